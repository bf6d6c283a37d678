#pragma once

#include "engine/gfx/cpu_canvas.hpp"
#include "engine/gfx/matrix.hpp"
#include "engine/util/geom.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class BitmapData;
class Renderer;

// The vector drawing of a display sprite or shape (`sprite.graphics()`): rectangles and
// straight lines, rasterised on the CPU without smoothing.
//
// Stroke placement: a line of thickness t covers round(t) pixels (at least one) starting at
// the pixel the edge falls in, so a 1-pixel outline lies on the rectangle's integer edge
// pixels. A fill covers the pixels whose centres lie inside. Paths of lineTo are stroked only;
// they are not filled.
class VectorGraphics {
public:
    // Forgets every shape and the styles.
    void clear();
    // Later shapes are outlined; a NaN thickness (the default) draws no outline and 0 draws
    // the thinnest one (one pixel). The alpha is clamped to 0..1.
    void lineStyle(double thickness = std::nan(""), uint32_t rgb = 0, double alpha = 1);
    // Later rectangles are filled until endFill.
    void beginFill(uint32_t rgb, double alpha = 1);
    void endFill();
    void drawRect(double x, double y, double width, double height);
    void moveTo(double x, double y);
    void lineTo(double x, double y);

    bool empty() const { return shapes_.empty(); }
    // Union of the shapes, outlines widened by half their thickness; nullopt when empty.
    std::optional<Rect> bounds() const;
    // Counts every change, so cached pictures know when to draw again.
    uint64_t version() const { return version_; }

    void rasterise(CpuCanvas& canvas, const Matrix& matrix, double alpha) const;
    // Draws on the GPU through a picture rasterised at the drawing's own scale.
    void render(Renderer& renderer, const Matrix& matrix, double alpha);

private:
    struct Line {
        double thickness;
        uint32_t rgb;
        double alpha;
    };
    struct Fill {
        uint32_t rgb;
        double alpha;
    };
    struct Shape {
        bool isRect;
        Rect rect;      // rectangles
        Point from, to; // lines
        std::optional<Fill> fill;
        std::optional<Line> line;
    };

    void rasteriseRect(CpuCanvas& canvas, const Shape& shape, const Matrix& m, double alpha) const;
    void rasteriseLine(CpuCanvas& canvas, Point a, Point b, const Line& line, double scale,
                       double alpha) const;
    void changed() { ++version_; }

    std::vector<Shape> shapes_;
    std::optional<Line> line_;
    std::optional<Fill> fill_;
    Point pen_;
    uint64_t version_ = 0;
    // The GPU picture and what it shows.
    std::shared_ptr<BitmapData> picture_;
    uint64_t pictureVersion_ = ~uint64_t(0);
    Point pictureOrigin_;
};

} // namespace engine
