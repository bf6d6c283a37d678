#pragma once

#include "art/canvas.hpp"

#include <cstdint>

namespace content {

// Pieces of the backdrops and stage layers. Everything is drawn from a seed, so a picture is the
// same on every run.
void skyGradient(Canvas& c, Rgba top, Rgba bottom, int y0 = 0, int y1 = -1);
void starField(Canvas& c, int count, int maxY, std::uint64_t seed, Rgba colour);
// Buildings standing on `baseY`, from minH to maxH tall, with lit windows when `lit.a` > 0.
void skyline(Canvas& c, int baseY, int minH, int maxH, int minW, int maxW, Rgba colour, Rgba lit,
             std::uint64_t seed);
// Rolling hills: a wavy band from its crest down to the bottom of the picture.
void hills(Canvas& c, int crestY, int amplitude, int waves, Rgba colour, std::uint64_t seed);
// Light rays fanning out from a point (menu backdrops).
void sunburst(Canvas& c, double cx, double cy, int rays, Rgba colour);
void cloud(Canvas& c, double cx, double cy, double size, Rgba colour);
// A leafy tree standing on (x, baseY).
void tree(Canvas& c, double x, double baseY, double height, Rgba leaves, Rgba trunk);
void lampPost(Canvas& c, double x, double baseY, double height, Rgba glow);
// A row of onlookers' silhouettes standing on baseY; frame/frames make them bob to the beat.
void crowd(Canvas& c, int baseY, int count, double height, Rgba base, std::uint64_t seed, int frame,
           int frames);
// Flames licking up from the bottom edge.
void flames(Canvas& c, int baseY, double height, Rgba colour, std::uint64_t seed, int frame);
// Diagonal stripes over the whole picture.
void stripes(Canvas& c, int spacing, int width, Rgba colour);

} // namespace content
