/*
 * Checks reading, writing and calling members by name on classes described at run time.
 * registerClasses() fills a registry shared by the whole process, and a name is looked up from the
 * object's own class up through the bases it extends. The cases then work on local objects, so
 * changed values do not carry over from one to the next.
 */
#include "engine/util/props.hpp"

#include <gtest/gtest.h>

namespace {

using engine::PropsError;
using engine::Value;
namespace props = engine::props;

struct Point2 {
    double x = 0;
    double y = 0;
};

class Shape {
public:
    // The virtual destructor makes the type polymorphic, which lets the real class of an object be
    // found through a Shape reference.
    virtual ~Shape() = default;
    double x = 0;
    bool visible = true;
    int id = 7;
    Point2 scale{1, 1};
};

class Label : public Shape {
public:
    std::string text;
    // A map inside a map, so that dotted paths have two levels to walk.
    Value meta = Value::map({{"author", "me"}, {"tags", Value::map({{"a", 1}})}});
    int danced = 0;
};

// Registered only for its own method; everything else comes from Label and Shape.
class FancyLabel : public Label {
public:
    int sparkles = 0;
};

// Derived but never registered: found through the closest registered static type.
class PlainLabel : public Label {};

void registerClasses() {
    // SetUp runs before each test but the registry outlives them, so the classes are defined only
    // once.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // The derived class first, naming a base that is defined afterwards.
    props::define<FancyLabel>("FancyLabel")
        .extends<Label>()
        .method("sparkle", [](FancyLabel& l, props::Args args) {
            // Adds 1 without arguments, otherwise the first argument, and returns the new total.
            l.sparkles += args.empty() ? 1 : args[0].toInt();
            return Value(l.sparkles);
        });
    // The flag after ID makes it read-only, and "count" is read-only because it has a getter
    // alone. "scale.x" is registered as one complete name, although it looks like a path.
    props::define<Shape>("Shape")
        .field("x", &Shape::x)
        .field("visible", &Shape::visible)
        .field("ID", &Shape::id, true)
        .property(
            "scale.x", [](const Shape& s) { return Value(s.scale.x); },
            [](Shape& s, const Value& v) { s.scale.x = v.toFloat(); })
        .staticProperty("count", [] { return Value(3); });
    props::define<Label>("Label")
        .extends<Shape>()
        .field("text", &Label::text)
        .property(
            "meta", [](const Label& l) { return l.meta; },
            [](Label& l, const Value& v) { l.meta = v; })
        .property("length", [](const Label& l) { return Value(l.text.size()); })
        .method("dance", [](Label& l, props::Args) {
            ++l.danced;
            return Value();
        });
}

class PropsTest : public ::testing::Test {
protected:
    void SetUp() override { registerClasses(); }
};

TEST_F(PropsTest, FieldsReadAndWriteThroughTheClassChain) {
    Label label;
    props::set(label, "x", 12.5);
    props::set(label, "text", "hi");
    // Values are converted to the member's type: the number 0 becomes false, and the string "2"
    // becomes 2.0.
    props::set(label, "visible", 0);
    props::set(label, "scale.x", "2");
    EXPECT_EQ(label.x, 12.5);
    EXPECT_EQ(label.text, "hi");
    EXPECT_FALSE(label.visible);
    EXPECT_EQ(label.scale.x, 2.0);
    EXPECT_EQ(props::get(label, "ID"), Value(7));
    EXPECT_EQ(props::get(label, "length"), Value(2));
    EXPECT_EQ(props::get(label, "scale.x"), Value(2.0));
    props::call(label, "dance");
    EXPECT_EQ(label.danced, 1);
}

TEST_F(PropsTest, DottedPathsWalkIntoMapValues) {
    Label label;
    EXPECT_EQ(props::get(label, "meta.author"), Value("me"));
    EXPECT_EQ(props::get(label, "meta.tags.a"), Value(1));
    props::set(label, "meta.tags.b", 2);
    // Writing creates the missing map "new" on the way to "deep".
    props::set(label, "meta.new.deep", true);
    EXPECT_EQ(label.meta["tags"]["b"], Value(2));
    EXPECT_EQ(label.meta["new"]["deep"], Value(true));
    // Reading creates nothing, so a missing key raises.
    EXPECT_THROW(props::get(label, "meta.missing"), PropsError);
    // "author" holds a string, and a path cannot continue into that.
    EXPECT_THROW(props::get(label, "meta.author.more"), PropsError);
}

TEST_F(PropsTest, UnknownNamesAndReadOnlyWritesRaise) {
    Label label;
    EXPECT_THROW(props::get(label, "nope"), PropsError);
    EXPECT_THROW(props::set(label, "nope", 1), PropsError);
    EXPECT_THROW(props::call(label, "nope"), PropsError);
    EXPECT_THROW(props::call(label, "x"), PropsError) << "a field is not a method";
    try {
        props::set(label, "ID", 3);
        FAIL() << "read-only write accepted";
    } catch (const PropsError& e) {
        EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos);
    }
    // The refused write must leave the old value in place.
    EXPECT_EQ(label.id, 7);
    EXPECT_THROW(props::set(label, "length", 3), PropsError);
    // Neither defined nor derived from a defined class, so no lookup can succeed.
    struct Unregistered {};
    Unregistered u;
    EXPECT_THROW(props::get(u, "x"), PropsError);
}

TEST_F(PropsTest, TheObjectsOwnClassIsUsedThroughABaseReference) {
    FancyLabel fancy;
    Shape& asShape = fancy;
    // The reference is a Shape, but "sparkle" exists only on FancyLabel, so the call proves that
    // the object's real class is used. The count goes from 0 to 4.
    EXPECT_EQ(props::call(asShape, "sparkle", std::vector<Value>{Value(4)}), Value(4));
    props::set(asShape, "text", "via base");
    EXPECT_EQ(fancy.text, "via base");
    EXPECT_TRUE(props::has(asShape, "dance"));

    const engine::PropsClass* cls = props::classOf(asShape);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->name(), "FancyLabel");
    EXPECT_TRUE(cls->isA(*props::findClass("Shape")));
    // Nearest class first: Label's three fields, then those of Shape. FancyLabel adds none, and
    // the static "count" is not listed.
    EXPECT_EQ(cls->fieldNames(), (std::vector<std::string>{"text", "meta", "length", "x", "visible",
                                                           "ID", "scale.x"}));
    EXPECT_EQ(cls->methodNames(), (std::vector<std::string>{"sparkle", "dance"}));

    PlainLabel plain;
    Label& asLabel = plain;
    props::set(asLabel, "x", 3);
    EXPECT_EQ(plain.x, 3.0);
    // The lookup ends at Label, the type of the reference, since PlainLabel itself is unknown to
    // the registry.
    EXPECT_EQ(props::classOf(asLabel)->name(), "Label");
}

TEST_F(PropsTest, StaticMembersByClassName) {
    const engine::PropsClass* shape = props::findClass("Shape");
    ASSERT_NE(shape, nullptr);
    // Static members are read from the class alone, with no object.
    EXPECT_EQ(shape->getStatic("count"), Value(3));
    EXPECT_THROW(shape->setStatic("count", 4), PropsError);
    EXPECT_THROW(shape->getStatic("other"), PropsError);
    // An unknown class name gives null and does not raise, so callers have to check the pointer
    // before using it.
    EXPECT_EQ(props::findClass("NoSuchClass"), nullptr);
}

} // namespace
