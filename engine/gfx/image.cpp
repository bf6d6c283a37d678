/*
 * Holds pictures as rows of four bytes per pixel in the order red, green, blue, alpha, and
 * converts between that layout, image files and packed ARGB numbers. Loading reads the whole file
 * and hands it to decode, which checks the header and size first. PNG data then goes straight into
 * the pixel buffer, while other formats pass through an SDL surface that is converted and copied.
 * A failed load or decode logs a warning and gives null.
 */
#include "engine/gfx/image.hpp"

#include "engine/gfx/image_header.hpp"
#include "engine/gfx/png_rows.hpp"
#include "engine/util/log.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {
namespace {

const char* formatName(ImageFormat format) {
    switch (format) {
    case ImageFormat::Png:
        return "PNG";
    case ImageFormat::Jpeg:
        return "JPEG";
    case ImageFormat::Bmp:
        return "BMP";
    case ImageFormat::Gif:
        return "GIF";
    case ImageFormat::Webp:
        return "WebP";
    case ImageFormat::Qoi:
        return "QOI";
    }
    return "?";
}

// The decoder of the format whose header was checked, so that no other decoder guesses at the
// bytes. PNG files never come here: they are decoded straight into the image.
SDL_Surface* decodeAs(ImageFormat format, SDL_RWops* rw) {
    switch (format) {
    case ImageFormat::Png:
        return nullptr;
    case ImageFormat::Jpeg:
        return IMG_LoadJPG_RW(rw);
    case ImageFormat::Bmp:
        return IMG_LoadBMP_RW(rw);
    case ImageFormat::Gif:
        return IMG_LoadGIF_RW(rw);
    case ImageFormat::Webp:
        return IMG_LoadWEBP_RW(rw);
    case ImageFormat::Qoi:
        return IMG_LoadQOI_RW(rw);
    }
    return nullptr;
}

// Takes 64 bits so that a side is tested before decode narrows it to int.
bool sideAllowed(int64_t side) {
    return side > 0 && side <= kMaxImageSide;
}

} // namespace

// Negative sides become 0, and one zero side leaves no pixels at all. The buffer size is worked
// out from width_ and height_, so both must be declared before pixels_ in the class. The factors
// are widened to size_t first, so the product is not computed in int.
Image::Image(int width, int height, uint32_t fillArgb)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      pixels_(size_t(width_) * size_t(height_) * 4) {
    // A fill of 0 needs no loop because the buffer already starts as zeros.
    if (fillArgb != 0) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                setPixel32(x, y, fillArgb);
            }
        }
    }
}

std::shared_ptr<Image> Image::decode(std::span<const uint8_t> bytes,
                                     const std::string& nameForLog) {
    if (bytes.empty()) {
        logWarn("image \"" + nameForLog + "\" is empty");
        return nullptr;
    }
    // The size comes from the header before any decoder runs: a small file may declare a
    // picture too large to allocate or to index.
    const std::optional<ImageHeader> header = readImageHeader(bytes);
    if (!header) {
        logWarn("image \"" + nameForLog +
                "\" is not a PNG, JPEG, BMP, GIF, WebP or QOI image, or its header is damaged");
        return nullptr;
    }
    if (!sideAllowed(header->width) || !sideAllowed(header->height)) {
        logWarn("image \"" + nameForLog + "\" is " + std::to_string(header->width) + " x " +
                std::to_string(header->height) + " pixels; images must be 1 to " +
                std::to_string(kMaxImageSide) + " pixels a side, so it is not loaded");
        return nullptr;
    }
    // SDL_RWFromConstMem takes the length as an int. The limit stands before the PNG branch, so it
    // holds for that format too.
    if (bytes.size() > size_t(INT32_MAX)) {
        logWarn("image \"" + nameForLog + "\" is too large a file");
        return nullptr;
    }
    if (header->format == ImageFormat::Png) {
        // Decoded straight into the image's own pixels: a large sheet is never held twice.
        auto image = std::make_shared<Image>(int(header->width), int(header->height));
        std::string error;
        // On failure the partly written image is dropped with its shared pointer, so callers get a
        // complete picture or null.
        if (!decodePngInto(bytes, image->width(), image->height(), image->pixels_, error)) {
            logWarn("could not decode PNG image \"" + nameForLog + "\": " + error);
            return nullptr;
        }
        return image;
    }
    // The stream reads the caller's bytes in place, so they must stay alive until decoding ends.
    // The typed IMG_Load functions leave the stream open, which is why it is closed here on
    // success and failure alike.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = rw ? decodeAs(header->format, rw) : nullptr;
    if (rw) {
        SDL_RWclose(rw);
    }
    // The decoded surface is held to the same limit as the header. The image made below takes its
    // size from the surface.
    if (loaded && (!sideAllowed(loaded->w) || !sideAllowed(loaded->h))) {
        SDL_FreeSurface(loaded);
        logWarn("image \"" + nameForLog + "\" decoded to another size than its header declares");
        return nullptr;
    }
    if (!loaded) {
        logWarn("could not decode " + std::string(formatName(header->format)) + " image \"" +
                nameForLog + "\": " + IMG_GetError());
        return nullptr;
    }
    // Converting gives one layout whatever the decoder returned, such as palette or 24-bit pixels.
    // The source surface is freed before the result is checked, so neither outcome leaks it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        logWarn("could not convert image \"" + nameForLog + "\": " + SDL_GetError());
        return nullptr;
    }
    auto image = std::make_shared<Image>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may exceed its pixel data: a row 3 pixels wide
    // has 12 bytes to copy, even if the next row starts 16 bytes further on.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image->pixels_.data() + size_t(y) * size_t(rgba->w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::shared_ptr<Image> Image::load(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        logWarn("could not open image \"" + path + "\"");
        return nullptr;
    }
    Sint64 size = SDL_RWsize(rw);
    // SDL_RWsize is negative when the size is unknown; the buffer then stays empty and decode
    // reports it.
    std::vector<uint8_t> bytes(size > 0 ? size_t(size) : 0);
    size_t read = bytes.empty() ? 0 : SDL_RWread(rw, bytes.data(), 1, bytes.size());
    SDL_RWclose(rw);
    // A short read leaves just the bytes that arrived, without a tail of zeros.
    bytes.resize(read);
    return decode(bytes, path);
}

bool Image::savePNG(const std::string& path) const {
    if (empty()) {
        return false;
    }
    // The surface borrows pixels_ instead of copying it, and freeing the surface leaves the buffer
    // alone. The const_cast is needed for SDL's signature; saving only reads.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_,
                                           32, width_ * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        logWarn("could not write \"" + path + "\": " + IMG_GetError());
    }
    return ok;
}

// Outside the picture the result is 0, the same as for a fully transparent black pixel. Bytes 10
// 20 30 FF (hex) give 0xFF102030.
uint32_t Image::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    const uint8_t* p = pixels_.data() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
    return (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

void Image::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // In an image 10 pixels wide, x 2 and y 1 give byte offset (10 + 2) * 4 = 48.
    uint8_t* p = pixels_.data() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
    // The inverse of getPixel32: 0x80FF4000 is stored as FF 40 00 80.
    p[0] = uint8_t(argb >> 16);
    p[1] = uint8_t(argb >> 8);
    p[2] = uint8_t(argb);
    p[3] = uint8_t(argb >> 24);
}

} // namespace engine
