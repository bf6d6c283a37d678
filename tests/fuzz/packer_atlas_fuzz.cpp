// Feeds arbitrary text to the packer text atlas reader. A description is either refused with a
// reason or gives frames on the sheet that animations can be built from and played without fault.

#include "atlas_drive.hpp"
#include "engine/util/log.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto frames = engine::AtlasFrames::parsePacker(atlas_fuzz::sheet(), text, &error);
    if (!frames && error.empty()) {
        std::abort();
    }
    atlas_fuzz::drive(frames);
    return 0;
}
