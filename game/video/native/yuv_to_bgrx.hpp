#pragma once

#include <cstdint>

namespace video_native {

// Three 8-bit planes of a 4:2:0 picture, as a decoder hands them out.
struct YuvPlanes {
    const uint8_t* y;
    const uint8_t* u;
    const uint8_t* v;
    int yStride;
    int uStride;
    int vStride;
};

// Converts a limited-range BT.601 picture of width × height into B, G, R, 255 bytes, rows of
// width × 4 bytes.
void yuv420ToBgrx(const YuvPlanes& planes, int width, int height, uint8_t* out);

} // namespace video_native
