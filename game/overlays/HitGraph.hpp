#pragma once

#include "engine/app/display_shape.hpp"
#include "engine/app/display_sprite.hpp"
#include "engine/text/text_field.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The timing of a finished song on the display list: one square per note event placed by its
// song time (across) and its timing offset (up is later), coloured by its judgement, over the
// judgement bands; optionally a marker per key press. Its scales come from the current replay.
// It is drawn once and shown through a sprite that copies its drawing.
class HitGraph : public engine::DisplaySprite {
public:
    struct Point {
        double diff; // timing offset, ms
        std::optional<std::string> judge;
        double time; // song time, ms
    };

    HitGraph(int X, int Y, int Width, int Height);

    double minValue = 0;
    double maxValue = 0;
    // Draw key-press markers (the `inputShow` setting).
    bool showInput = false;
    // Outline colour of everything drawn.
    uint32_t graphColor = 0x000000;
    std::vector<Point> history;
    // Band scale: the safe zone over 166 ms.
    double ts = 1;

    void addToHistory(double diff, std::optional<std::string> judge, double time);
    // Draws the graph (drawGraph).
    void update();
    void drawGraph();
    void drawAxes();
    // One judgement band at `ms`, inside the fill the caller began.
    void drawJudgementLine(double ms);
    // Across position of song time `x`: the graph's current width times x over the length of
    // the music playing; 0 while no music with a length plays.
    double fitX(double x) const;
    // Up-down position of a timing offset.
    double fitY(double value) const;

    static std::shared_ptr<engine::TextField>
    createTextField(double x = 0, double y = 0, uint32_t color = 0xFFFFFFFF, int size = 12);
    static engine::TextField& initTextField(engine::TextField& field, double x = 0, double y = 0,
                                            uint32_t color = 0xFFFFFFFF, int size = 12);

    const std::shared_ptr<engine::DisplayShape>& axis() const { return _axis; }

private:
    std::shared_ptr<engine::DisplayShape> _axis;
    int _width;
    int _height;
    int _labelWidth = 0;
};
