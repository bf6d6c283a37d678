#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Base of every error the engine raises; the message is what alerts and the fatal box show.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
