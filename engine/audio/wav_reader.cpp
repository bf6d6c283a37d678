/*
 * Recognises WAV data by its RIFF and WAVE tags and decodes it with SDL: load, convert to float
 * stereo without changing the rate, then copy into the result.
 */
#include "engine/audio/wav_reader.hpp"

#include <SDL.h>

#include <cstring>

namespace engine {

bool looksLikeWav(std::span<const uint8_t> bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

bool decodeWav(std::span<const uint8_t> bytes, DecodedPcm& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 hands `rw` to SDL, which closes it on failure too, so no path here frees it.
    if (SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length) == nullptr) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, spec.freq) <
        0) {
        error = SDL_GetError();
        SDL_FreeWAV(buffer);
        return false;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size,
    // `len_mult` times the input.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    if (length > 0) {
        std::memcpy(work.data(), buffer, length);
    }
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return false;
    }
    // `len_cvt` is set by the conversion, so unconverted data uses its own length. 1000 bytes of
    // 16-bit mono become 4000 bytes, or 500 frames.
    size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    size_t frames = converted / (2 * sizeof(float));
    out.stereo.resize(frames * 2);
    if (frames > 0) {
        std::memcpy(out.stereo.data(), work.data(), frames * 2 * sizeof(float));
    }
    out.sampleRate = spec.freq;
    return true;
}

} // namespace engine
