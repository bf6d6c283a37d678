#pragma once

#include <functional>
#include <vector>

namespace content {

// Runs independent jobs on a fixed number of threads. Each job writes its own files, so the order
// in which they finish does not change the output.
class TaskList {
public:
    void add(std::function<void()> job) { jobs_.push_back(std::move(job)); }
    // Runs every job and returns the number that threw; their messages go to stderr.
    int run(unsigned threads);

private:
    std::vector<std::function<void()>> jobs_;
};

} // namespace content
