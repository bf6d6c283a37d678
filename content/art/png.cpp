/*
 * Encodes a canvas as PNG in memory. SDL_image writes through a custom SDL_RWops whose write
 * callback appends to a vector, reached through the stream's data1 pointer, so the vector has to
 * outlive the stream. Closing the stream frees the SDL_RWops but leaves the vector to encodePng,
 * which returns it or throws.
 */
#include "art/png.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

namespace content {

namespace {

// An SDL stream that appends to a byte vector.
size_t writeToVector(SDL_RWops* ctx, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<unsigned char>*>(ctx->hidden.unknown.data1);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}
// Ignores the requested offset and reports the current length, since writes go to the end.
Sint64 seekNowhere(SDL_RWops* ctx, Sint64, int) {
    return static_cast<Sint64>(
        static_cast<std::vector<unsigned char>*>(ctx->hidden.unknown.data1)->size());
}
Sint64 sizeOf(SDL_RWops* ctx) {
    return seekNowhere(ctx, 0, 0);
}
size_t readNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
int closeStream(SDL_RWops* ctx) {
    SDL_FreeRW(ctx);
    return 0;
}

} // namespace

std::vector<unsigned char> encodePng(const Canvas& canvas) {
    std::vector<unsigned char> out;
    // The surface borrows the canvas's pixels, four bytes each in R, G, B, A order, so the canvas
    // must live until the surface is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(canvas.pixels().data()), canvas.width(), canvas.height(), 32,
        canvas.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        throw std::runtime_error(std::string("SDL surface: ") + SDL_GetError());
    }
    SDL_RWops* rw = SDL_AllocRW();
    rw->size = sizeOf;
    rw->seek = seekNowhere;
    rw->read = readNothing;
    rw->write = writeToVector;
    rw->close = closeStream;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    // The last argument makes SDL_image close the stream, so it must not be closed again here.
    int rc = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (rc != 0 || out.empty()) {
        throw std::runtime_error(std::string("PNG encoding failed: ") + IMG_GetError());
    }
    return out;
}

} // namespace content
