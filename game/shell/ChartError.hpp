#pragma once

#include "engine/util/error.hpp"

// A chart that cannot be loaded: missing, unreadable, not JSON, or without the fields play needs.
class ChartError : public engine::Error {
public:
    using engine::Error::Error;
};
