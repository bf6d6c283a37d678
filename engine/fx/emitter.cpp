/*
 * Runs a fixed pool of particles: loading fills it with dead ones, start() arms a run, and
 * update() launches them all at once or spaced by a timer. Each launch picks a pool slot, draws
 * random values from the ranges and hands the particle its start and end spans, which
 * Particle::update then follows. When a run has launched its quantity, the emitter waits out the
 * longest lifespan and kills itself. Particles must be loaded before anything can be launched.
 */
#include "engine/fx/emitter.hpp"

#include "engine/scene/camera_list.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

PointRangeBounds&
PointRangeBounds::set(double startMinX, std::optional<double> startMinY,
                      std::optional<double> startMaxX, std::optional<double> startMaxY,
                      std::optional<double> endMinX, std::optional<double> endMinY,
                      std::optional<double> endMaxX, std::optional<double> endMaxY) {
    // Fallbacks go by coordinate and build on each other, so the order of these lines matters.
    // set(-10, -20, 10) gives a start from (-10, -20) to (10, -20), and both end corners become
    // (-10, -20).
    double sny = startMinY.value_or(startMinX);
    double sxx = startMaxX.value_or(startMinX);
    double sxy = startMaxY.value_or(sny);
    double enx = endMinX.value_or(startMinX);
    double eny = endMinY.value_or(sny);
    double exx = endMaxX.value_or(enx);
    double exy = endMaxY.value_or(eny);
    start.set({startMinX, sny}, Point{sxx, sxy});
    end.set({enx, eny}, Point{exx, exy});
    return *this;
}

Emitter::Emitter(double px, double py, int size) : TypedGroup<Particle>(size), x(px), y(py) {
    velocity.set(-100, -100, 100, 100);
    // Only the start range is given, so the end speed is 0..0 and particles in CIRCLE mode slow to
    // a stop over their life.
    speed.set(0, 100);
    angularVelocity.set(0, 0);
    angle.set(0);
    scale.set(1, 1);
    alpha.set(1);
    color.set(Color::WHITE);
    drag.set(0, 0);
    acceleration.set(0, 0);
    launchAngle.set(-180, 180);
    lifespan.set(3);
}

Emitter& Emitter::loadParticles(const std::function<std::shared_ptr<Particle>()>& make,
                                int quantity) {
    if (maxSize > 0) {
        // With a size limit, only the free places are filled. A full pool gives 0 and the loop
        // does not run.
        quantity = std::min(quantity, maxSize - length());
    }
    for (int i = 0; i < quantity; ++i) {
        auto p = make();
        if (!p) {
            break;
        }
        // Killed before joining, so that recycle() finds it free and it is neither updated nor
        // drawn until launched.
        p->kill();
        add(std::move(p));
    }
    return *this;
}

Emitter& Emitter::loadParticles(std::shared_ptr<Graphic> graphic, int quantity, int,
                                bool multipleFrames) {
    if (!graphic) {
        logWarn("Emitter::loadParticles: no graphic; no particles");
        return *this;
    }
    // One frame collection for every particle.
    int side = graphic->height();
    // A 64 by 16 image is cut into 16-pixel squares, giving four frames. A zero height falls back
    // to the single frame.
    auto frames = multipleFrames && side > 0 ? FrameCollection::grid(graphic, side, side)
                                             : FrameCollection::single(graphic);
    Random& random = G::fxRandom();
    return loadParticles(
        [&] {
            auto p = std::make_shared<Particle>();
            p->setFrames(frames);
            if (multipleFrames && frames->size() > 1) {
                p->setFrameIndex(random.integer(0, frames->size() - 1));
            }
            return p;
        },
        quantity);
}

Emitter& Emitter::loadParticles(const std::string& assetId, int quantity, int bakedRotations,
                                bool multipleFrames) {
    return loadParticles(graphicFromAsset(assetId, false, ""), quantity, bakedRotations,
                         multipleFrames);
}

Emitter& Emitter::makeParticles(int w, int h, Color argb, int quantity) {
    auto graphic = G::bitmap().solid(w, h, argb);
    return loadParticles(graphic, quantity, 0, false);
}

Emitter& Emitter::start(bool explode, double newFrequency, int quantity) {
    exists = true;
    visible = true;
    // Nothing is launched here; even an explosion waits for the next update().
    emitting = true;
    explode_ = explode;
    frequency = newFrequency;
    // Adds to any quantity still pending, while the count restarts: 10 pending plus 5 more means
    // 15 launches from now.
    quantity_ += quantity;
    counter_ = 0;
    timer_ = 0;
    waitForKill_ = false;
    return *this;
}

// Searches at most one full turn from cursor_ and leaves the cursor just past the particle it
// returns. With five slots and the cursor at 4, the order is 4, 0, 1, 2, 3.
Particle* Emitter::recycle() {
    const auto& pool = members();
    if (pool.empty()) {
        return nullptr;
    }
    // From where the last search stopped: particles die in about the order they were launched.
    for (size_t n = 0; n < pool.size(); ++n) {
        size_t i = (cursor_ + n) % pool.size();
        if (pool[i] && !pool[i]->exists) {
            cursor_ = (i + 1) % pool.size();
            return pool[i].get();
        }
    }
    // All busy: take the next in turn, which is the oldest launched.
    Particle* p = pool[cursor_].get();
    cursor_ = (cursor_ + 1) % pool.size();
    return p;
}

Particle* Emitter::emitParticle() {
    Particle* p = recycle();
    if (p) {
        launch(*p);
    }
    return p;
}

void Emitter::launch(Particle& p) {
    Random& random = G::fxRandom();
    auto pick = [&](const Bounds<double>& b) { return random.real(b.min, b.max); };
    // Draws x and y independently, so points fill the whole rectangle between the two corners.
    auto pickPoint = [&](const Bounds<Point>& b) {
        return Point{random.real(b.min.x, b.max.x), random.real(b.min.y, b.max.y)};
    };
    // Channels are drawn separately, so a result may be a mix that lies on no straight blend
    // between the two colours.
    auto pickColor = [&](const Bounds<Color>& b) {
        return Color::fromRGB(random.integer(b.min.red(), b.max.red()),
                              random.integer(b.min.green(), b.max.green()),
                              random.integer(b.min.blue(), b.max.blue()),
                              random.integer(b.min.alpha(), b.max.alpha()));
    };

    // Must come first, because it clears motion, angle and age, which the draws below then fill
    // in. It sets no scale, alpha or colour itself.
    p.reset(0, 0);
    p.blend = blend;
    p.lifespan =
        lifespan.active ? random.real(std::max(lifespan.min, 0.0), std::max(lifespan.max, 0.0)) : 0;
    bool lives = p.lifespan > 0;
    // Draws a span's ends from a range; the particle lerps only between ends that differ.
    auto draw = [lives](auto& span, const auto& start, const auto& end) {
        span.start = start;
        span.end = end;
        span.active = lives && !(span.start == span.end);
        return span.start;
    };

    // Switched off first, as here for each range below, because a recycled particle may still
    // carry an active span from its previous launch.
    p.velocityRange.active = false;
    if (velocity.active) {
        if (launchMode == EmitterMode::CIRCLE) {
            double degrees = launchAngle.active ? pick(launchAngle) : 0;
            double radians = degrees * std::numbers::pi / 180;
            // One direction serves both speeds, so the path stays straight and only the pace
            // changes. At 0 degrees, speeds of 100 and 40 give velocities (100, 0) and (40, 0).
            Point dir{std::cos(radians), std::sin(radians)};
            double s0 = pick(speed.start), s1 = pick(speed.end);
            p.velocity =
                draw(p.velocityRange, Point{dir.x * s0, dir.y * s0}, Point{dir.x * s1, dir.y * s1});
        } else {
            p.velocity = draw(p.velocityRange, pickPoint(velocity.start), pickPoint(velocity.end));
        }
    }
    p.angularVelocityRange.active = false;
    if (angularVelocity.active) {
        p.angularVelocity =
            draw(p.angularVelocityRange, pick(angularVelocity.start), pick(angularVelocity.end));
    }
    if (angle.active) {
        p.angle = pick(angle.start);
    }
    p.scaleRange.active = false;
    if (scale.active) {
        Point s0 = pickPoint(scale.start), s1 = pickPoint(scale.end);
        if (keepScaleRatio) {
            // Reuses the x draw for y, keeping the scale uniform at both ends.
            s0.y = s0.x;
            s1.y = s1.x;
        }
        p.scale = draw(p.scaleRange, s0, s1);
    }
    p.alphaRange.active = false;
    if (alpha.active) {
        p.setAlpha(draw(p.alphaRange, pick(alpha.start), pick(alpha.end)));
    }
    p.colorRange.active = false;
    if (color.active) {
        p.setColor(draw(p.colorRange, pickColor(color.start), pickColor(color.end)));
    }
    p.dragRange.active = false;
    if (drag.active) {
        p.drag = draw(p.dragRange, pickPoint(drag.start), pickPoint(drag.end));
    }
    p.accelerationRange.active = false;
    if (acceleration.active) {
        p.acceleration =
            draw(p.accelerationRange, pickPoint(acceleration.start), pickPoint(acceleration.end));
    }

    // Shifts by half the particle's size so that its centre, not its corner, falls on the random
    // point.
    p.x = random.real(x, x + width) - p.width / 2;
    p.y = random.real(y, y + height) - p.height / 2;
    // Called last, so an override sees the finished launch values and can still change them.
    p.onEmit();
}

void Emitter::emitContinuously(double elapsed) {
    auto once = [this] {
        emitParticle();
        counter_++;
        // A quantity of 0 skips this and emission continues until stopped from elsewhere.
        if (quantity_ > 0 && counter_ >= quantity_) {
            emitting = false;
            waitForKill_ = true;
            quantity_ = 0;
        }
    };
    // Besides giving one launch per frame, this keeps the loop below from running on a step that
    // would not shrink timer_.
    if (frequency <= 0) {
        once();
        return;
    }
    timer_ += elapsed;
    // Leftover time carries over: with a frequency of 0.1, a frame of 0.25 launches two and keeps
    // about 0.05. Testing emitting ends the loop once the quantity is reached, even if time
    // remains.
    while (emitting && timer_ > frequency) {
        timer_ -= frequency;
        once();
    }
}

void Emitter::update(double elapsed) {
    if (emitting) {
        if (explode_) {
            // Capped at the pool size, since launching more would only restart particles from this
            // same burst.
            int amount = quantity_ <= 0 || quantity_ > length() ? length() : quantity_;
            for (int i = 0; i < amount; ++i) {
                emitParticle();
            }
            emitting = false;
            waitForKill_ = true;
            quantity_ = 0;
        } else {
            emitContinuously(elapsed);
        }
    } else if (waitForKill_) {
        timer_ += elapsed;
        // By then every particle of the run has outlived the longest lifespan. With a maximum of 0
        // they do not expire, so the emitter stays alive too.
        if (lifespan.max > 0 && timer_ > lifespan.max) {
            kill();
            return;
        }
    }
    // The pool only changes when particles are loaded, so no snapshot is needed.
    const auto& pool = members();
    for (size_t i = 0; i < pool.size(); ++i) {
        Particle* p = pool[i].get();
        if (p && p->exists && p->active) {
            p->update(elapsed);
        }
    }
}

void Emitter::draw() {
    auto pass = [this] {
        const auto& pool = members();
        for (size_t i = 0; i < pool.size(); ++i) {
            Particle* p = pool[i].get();
            if (p && p->exists && p->visible) {
                p->draw();
            }
        }
    };
    if (cameras) {
        // The scope must stay alive until pass() returns, so the draws happen while it is in
        // force.
        CameraList::DrawTargetScope scope(*cameras);
        pass();
    } else {
        pass();
    }
}

void Emitter::kill() {
    // Both flags are cleared so that a later revival does not resume the old run; start() is
    // needed again.
    emitting = false;
    waitForKill_ = false;
    TypedGroup<Particle>::kill();
}

} // namespace engine
