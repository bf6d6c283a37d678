/*
 * Places a falling, spinning sprite in the column its number word names, then moves it by fixed
 * steps per update, whatever the elapsed time.
 */
#include "game/gameplay/Scythelight.hpp"

#include "game/gameplay/ProjectileLook.hpp"

#include <array>
#include <string_view>

int Scythelight::columnNumber(const std::string& word) {
    static constexpr std::array<std::string_view, 10> kWords{
        "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    for (size_t i = 0; i < kWords.size(); ++i) {
        if (word == kWords[i]) {
            return int(i) + 1;
        }
    }
    return 0;
}

Scythelight::Scythelight(std::optional<std::string> kind) : engine::Sprite(0, 0) {
    if (kind) {
        this->kind = std::move(*kind);
    }
    projectile_look::useImage(*this, "bullets/NO");
    y = kStartY;
    // "three" gives n 3 and x 128 * 2 = 256. An unknown word gives 0, which would otherwise put
    // the sprite at -128.
    if (int n = columnNumber(this->kind); n > 0) {
        x = kColumnWidth * (n - 1);
    }
}

void Scythelight::update(double elapsed) {
    angle += 10;
    y += 8;
    engine::Sprite::update(elapsed);
}
