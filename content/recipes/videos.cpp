#include "recipes/recipes.hpp"

namespace content {

void addVideoJobs(TaskList&, Pack&) {}

} // namespace content
