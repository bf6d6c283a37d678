#pragma once

namespace engine {

// Registers the by-name fields of Text (and TypeText) once; constructors call it, so the tables
// exist whenever such an object does.
void registerTextProps();

} // namespace engine
