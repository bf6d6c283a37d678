/*
 * Reads and writes fields of engine objects by name through the property registry. Each case works
 * on a bare object without a game, sets values by name, then compares the real members or reads
 * them back. The cases also cover values that need converting or clamping, names that are refused,
 * and lookup for classes derived from registered ones.
 */
#include "engine/fx/emitter.hpp"
#include "engine/fx/props_registry.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/scene/state.hpp"
#include "engine/util/props.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Value;
namespace props = engine::props;

// Left unregistered on purpose, to see which class stands in for it.
class Note : public engine::Sprite {};

class Session : public engine::State {
public:
    double chromnumber = 0;
};

class PropsRegistry : public ::testing::Test {
protected:
    // Runs before every test in the same process, so registering the engine's classes must bear
    // being repeated.
    void SetUp() override { engine::registerEngineProps(); }
};

TEST_F(PropsRegistry, SpriteFieldsByName) {
    engine::Sprite s;
    props::set(s, "x", 12.5);
    // A dotted name reaches into a member of the object.
    props::set(s, "scale.y", 3);
    props::set(s, "alpha", 2); // clamped by the sprite
    props::set(s, "scrollFactor.x", 0);
    props::set(s, "visible", false);
    props::set(s, "ID", 7);
    EXPECT_EQ(s.x, 12.5);
    EXPECT_EQ(s.scale.y, 3);
    EXPECT_EQ(s.alpha(), 1);
    EXPECT_EQ(s.scrollFactor.x, 0);
    EXPECT_FALSE(s.visible);
    EXPECT_EQ(props::get(s, "ID").toInt(), 7);
    // An unknown name raises an error instead of returning an empty value.
    EXPECT_THROW(props::get(s, "nothing"), engine::PropsError);
    EXPECT_THROW(props::set(s, "frameWidth", 3), engine::PropsError);
}

TEST_F(PropsRegistry, ColourTravelsAsTheArgbBitPattern) {
    engine::Sprite s;
    // As a signed 32-bit number this colour is −13408615; the cast back to unsigned restores the
    // same bits.
    props::set(s, "color", Value(int32_t(0xFF336699u)));
    EXPECT_EQ(uint32_t(s.color()), 0xFF336699u);
    EXPECT_EQ(uint32_t(props::get(s, "color").toInt()), 0xFF336699u);
    // A script's number beyond the Int range.
    props::set(s, "color", Value(4294901760.0));
    EXPECT_EQ(uint32_t(s.color()), 0xFFFF0000u);
}

TEST_F(PropsRegistry, UnregisteredSubclassesUseTheirNearestRegisteredClass) {
    auto note = std::make_shared<Note>();
    std::shared_ptr<engine::Basic> asBasic = note;
    // The argument is typed as the base class, so the fields must be found from the object's real
    // type.
    props::set(*asBasic, "angle", 45);
    EXPECT_EQ(note->angle, 45);
    EXPECT_EQ(props::classOf(*asBasic)->name(), "Sprite");
}

TEST_F(PropsRegistry, AStateRegistersItsOwnFields) {
    // Naming the parent is what lets persistentUpdate, a field of State, be set on a Session
    // below.
    props::define<Session>("Session").extends<engine::State>().field("chromnumber",
                                                                     &Session::chromnumber);
    auto s = std::make_shared<Session>();
    std::shared_ptr<engine::Basic> asBasic = s;
    props::set(*asBasic, "chromnumber", 0.0025);
    props::set(*asBasic, "persistentUpdate", true);
    EXPECT_EQ(s->chromnumber, 0.0025);
    EXPECT_TRUE(s->persistentUpdate);
}

TEST_F(PropsRegistry, CameraWindowAndEmitterTables) {
    engine::Camera c(0, 0, 100, 100);
    props::set(c, "zoom", 1.5);
    props::set(c, "scroll.x", 40);
    props::set(c, "followLerp", 100); // clamped by the camera
    EXPECT_EQ(c.zoom, 1.5);
    EXPECT_EQ(c.scroll.x, 40);
    EXPECT_EQ(c.followLerp(), engine::Camera::maxFollowLerp());
    for (const char* f : {"x", "y", "width", "height", "angle", "alpha", "scroll.y"}) {
        EXPECT_TRUE(props::classOf(c)->hasField(f)) << f;
    }
    // Looked up by name because no window object exists here; the assertion must come before the
    // pointer is used.
    const engine::PropsClass* window = props::findClass("Window");
    ASSERT_TRUE(window);
    for (const char* f : {"x", "y", "width", "height"}) {
        EXPECT_TRUE(window->hasField(f)) << f;
    }
    engine::Emitter e;
    props::set(e, "x", 10);
    EXPECT_EQ(e.x, 10);
}

} // namespace
