#pragma once

#include "engine/fx/particle.hpp"
#include "engine/scene/typed_group.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// A range a value is drawn from; `active` false leaves the value alone.
template <class T> struct Bounds {
    T min{};
    T max{};
    bool active = true;
    Bounds& set(T lo, std::optional<T> hi = std::nullopt) {
        min = lo;
        max = hi ? *hi : lo;
        return *this;
    }
};

// Ranges for a particle's value at its start and at its end. Left out, startMax is startMin,
// endMin is startMin and endMax is endMin.
template <class T> struct RangeBounds {
    Bounds<T> start;
    Bounds<T> end;
    bool active = true;

    RangeBounds& set(T startMin, std::optional<T> startMax = std::nullopt,
                     std::optional<T> endMin = std::nullopt,
                     std::optional<T> endMax = std::nullopt) {
        start.set(startMin, startMax ? *startMax : startMin);
        T e = endMin ? *endMin : startMin;
        end.set(e, endMax ? *endMax : e);
        return *this;
    }
};

// Point ranges by coordinates, as (startMinX, startMinY, startMaxX, startMaxY, endMinX, endMinY,
// endMaxX, endMaxY); a coordinate left out repeats its counterpart the same way.
struct PointRangeBounds : RangeBounds<Point> {
    using RangeBounds<Point>::set;
    PointRangeBounds& set(double startMinX, std::optional<double> startMinY = std::nullopt,
                          std::optional<double> startMaxX = std::nullopt,
                          std::optional<double> startMaxY = std::nullopt,
                          std::optional<double> endMinX = std::nullopt,
                          std::optional<double> endMinY = std::nullopt,
                          std::optional<double> endMaxX = std::nullopt,
                          std::optional<double> endMaxY = std::nullopt);
};

enum class EmitterMode {
    CIRCLE, // velocity: a random launch angle times a random speed
    SQUARE, // velocity: from the velocity ranges
};

// Launches particles from a pool loaded up front, so nothing is allocated while it runs. Every
// range is drawn when a particle is launched, from the cosmetic random stream.
class Emitter : public TypedGroup<Particle> {
public:
    // size 0: as many particles as loaded.
    explicit Emitter(double x = 0, double y = 0, int size = 0);

    double x, y;
    // Particles are centred on a random point of this area.
    double width = 0, height = 0;
    EmitterMode launchMode = EmitterMode::CIRCLE;

    PointRangeBounds velocity;
    RangeBounds<double> speed;
    RangeBounds<double> angularVelocity;
    // The particle's starting angle (drawn from `start`).
    RangeBounds<double> angle;
    PointRangeBounds scale;
    RangeBounds<double> alpha;
    RangeBounds<Color> color;
    PointRangeBounds drag;
    PointRangeBounds acceleration;
    // Degrees, for CIRCLE.
    Bounds<double> launchAngle;
    Bounds<double> lifespan;
    bool keepScaleRatio = false;
    BlendMode blend = BlendMode::Normal;

    // Seconds between launches while emitting continuously (0 or less: one per frame).
    double frequency = 0.1;
    bool emitting = false;

    // `quantity` particles showing the graphic; with multipleFrames the image is cut into
    // square frames (height × height) and each particle shows a random one. Baked rotations are
    // not needed: particles turn on the GPU.
    Emitter& loadParticles(std::shared_ptr<Graphic> graphic, int quantity = 50,
                           int bakedRotationAngles = 16, bool multipleFrames = false);
    Emitter& loadParticles(const std::string& assetId, int quantity = 50,
                           int bakedRotationAngles = 16, bool multipleFrames = false);
    // Plain rectangles.
    Emitter& makeParticles(int width = 2, int height = 2, Color argb = Color::WHITE,
                           int quantity = 50);
    // Particles of a subclass; `make` is called `quantity` times now, never while emitting.
    Emitter& loadParticles(const std::function<std::shared_ptr<Particle>()>& make, int quantity);

    // explode: every particle (or `quantity`) at once. Otherwise one per `frequency` seconds of
    // elapsed time until `quantity` were launched (0: without end).
    Emitter& start(bool explode = true, double frequency = 0.1, int quantity = 0);
    // Launches one particle, recycling a dead one or else the oldest launched; null without
    // particles.
    Particle* emitParticle();
    void setPosition(double nx, double ny) {
        x = nx;
        y = ny;
    }
    void setSize(double w, double h) {
        width = w;
        height = h;
    }

    void update(double elapsed) override;
    void draw() override;
    void kill() override;

private:
    Particle* recycle();
    void launch(Particle& p);
    void emitContinuously(double elapsed);

    bool explode_ = true;
    int quantity_ = 0;
    int counter_ = 0;
    double timer_ = 0;
    bool waitForKill_ = false;
    size_t cursor_ = 0;
};

} // namespace engine
