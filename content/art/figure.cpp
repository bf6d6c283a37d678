/*
 * Draws a cartoon singer in three ways: a whole body animated frame by frame, a head-and-shoulders
 * portrait with a moving mouth, and a bare face in a normal or losing mood. For the body, poseFor
 * turns an animation name and frame number into a Pose of angles and size shares, and figureFrame
 * turns that into joints and paints them from back to front. The portrait and the face skip Pose
 * and set their features directly. All three choose headgear through topperOf and drawTopper, so a
 * name wears the same kind in each. Sizes follow the frame or radius, and later shapes cover
 * earlier ones, so the drawing order matters.
 */
#include "art/figure.hpp"

#include "art/painter.hpp"
#include "art/shapes.hpp"
#include "core/rng.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace content {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Matches the word anywhere, even inside a longer one, so "hit" is also found in "white". The text
// must already be lower case, and callers depend on the order of their tests when several words
// could match.
bool has(const std::string& lowPrefix, const char* word) {
    return lowPrefix.find(word) != std::string::npos;
}

// Arm angles in degrees: 0 points right, 90 down, -90 up.
struct Pose {
    double lean = 0;   // shoulders' shift, share of the width
    double crouch = 0; // share of the leg length the hips drop
    double bob = 0;    // whole body, share of the height
    double jitter = 0; // sideways shake, share of the width
    double tilt = 0;   // head shift sideways, share of the width
    double nod = 0;    // head shift down, share of the height
    // Both angles of an arm are measured from the picture's axes; the lower one is not relative to
    // the upper. Left and right mean sides of the picture, so the default 100 hangs slightly
    // outwards on the left and 80 does so on the right.
    double leftUpper = 100, leftLower = 100;
    double rightUpper = 80, rightLower = 80;
    double mouth = 0.15; // 0 closed .. 1 wide open
    double look = 0;     // eyes: -1 left .. 1 right
    double lookUp = 0;   // eyes: -1 up .. 1 down
    double lying = 0;    // 0 standing .. 1 lying on the floor
    // Alpha is the strength of the tint, and 0 leaves the colours alone.
    Rgba tint{0, 0, 0, 0};
    enum class Prop { None, Shield, Stick, Wave } prop = Prop::None;
};

// Builds the pose in layers: a sing direction or a resting stance first, then the first matching
// gesture word, then the miss changes. A later layer overwrites only the fields it sets, so the
// rest carries over from the layer before.
Pose poseFor(const std::string& prefix, int index, int count) {
    const std::string low = lower(prefix);
    const int dir = directionOf(prefix);
    // Phase stops short of 1, so a loop does not show its first frame twice: four frames give 0,
    // 0.25, 0.5, 0.75. Over them swing runs 0, 1, 0, -1 and pulse 0, 0.71, 1, 0.71. A lone frame
    // gets pulse 1, which shows the gesture at full reach.
    const double phase = count > 1 ? static_cast<double>(index) / count : 0.0;
    const double swing = std::sin(phase * 2 * kPi);
    const double pulse = count > 1 ? std::sin(phase * kPi) : 1.0; // 0 → 1 → 0 over the frames
    Pose p;
    if (dir == 180) {
        p.lean = -0.06;
        // The arm sweeps through the horizontal, from 185 (slightly raised) to 175 (slightly
        // lowered), while the other arm stays down.
        p.leftUpper = 185 - pulse * 10;
        p.leftLower = 178 - pulse * 14;
        p.rightUpper = 95, p.rightLower = 70;
        p.look = -1;
        p.tilt = -0.03;
    } else if (dir == 0) {
        p.lean = 0.06;
        p.rightUpper = -5 + pulse * 10;
        p.rightLower = 2 + pulse * 14;
        p.leftUpper = 85, p.leftLower = 110;
        p.look = 1;
        p.tilt = 0.03;
    } else if (dir == 270) {
        // Negative bob lifts the body, because y grows downwards.
        p.bob = -0.02 - pulse * 0.015;
        p.leftUpper = -120, p.leftLower = -105;
        p.rightUpper = -60, p.rightLower = -75;
        p.lookUp = -1;
        p.nod = -0.01;
    } else if (dir == 90) {
        p.crouch = 0.32 + pulse * 0.06;
        p.leftUpper = 125, p.leftLower = 100;
        p.rightUpper = 55, p.rightLower = 80;
        p.lookUp = 1;
        p.nod = 0.02;
    }
    if (dir >= 0) {
        // Applies to all four directions: the mouth runs from 0.55 to fully open at mid-animation.
        p.mouth = 0.55 + 0.45 * pulse;
    }
    const bool resting = has(low, "idle") || has(low, "danc") || has(low, "palidle") ||
                         has(low, "bop") || has(low, "bob") || has(low, "sketch");
    // A direction outranks a resting word, so a sing pose whose name happens to contain one of
    // these words keeps its arms.
    if (dir < 0 && resting) {
        p.lean = swing * 0.045;
        // The lean goes left and right once per loop, but the absolute value makes the body rise
        // twice. The hips are lowest when swing is 0, with a crouch of 0.12, and the legs are
        // straight at either extreme.
        p.bob = -std::abs(swing) * 0.02;
        p.crouch = (1 - std::abs(swing)) * 0.12;
        // A hand on the hip and the other arm out: a stance that reads the same way round
        // as the singer faces.
        p.leftUpper = 140 + swing * 10, p.leftLower = 40 + swing * 10;
        p.rightUpper = 20 + swing * 25, p.rightLower = -35 + swing * 30;
        p.tilt = swing * 0.02;
        p.mouth = 0.1;
        if (has(low, "hair")) {
            p.leftUpper = -130 + swing * 20, p.leftLower = -80;
            p.rightUpper = -50 + swing * 20, p.rightLower = -100;
        }
    }
    // Only the first matching branch runs, so its place in the chain decides names that hold
    // several words. A name matching none falls through to the generated gesture at the end,
    // unless it already has a direction or a resting stance.
    if (has(low, "hey") || has(low, "cheer") || has(low, "byebye")) {
        p.leftUpper = -140 + pulse * 15, p.leftLower = -110;
        p.rightUpper = -40 - pulse * 15, p.rightLower = -70;
        p.mouth = 1;
        p.bob = -0.03 * pulse;
        if (has(low, "byebye")) {
            // Undoes the raised right arm set just above; only the left forearm swings, 35 degrees
            // either way.
            p.rightUpper = 80, p.rightLower = 90;
            p.leftLower = -110 + swing * 35;
            p.prop = Pose::Prop::Wave;
        }
    } else if (has(low, "attack")) {
        p.lean = -0.06 + pulse * 0.1;
        p.rightUpper = -10, p.rightLower = -20 + pulse * 20;
        p.leftUpper = 140, p.leftLower = 100;
        p.mouth = 0.6;
    } else if (has(low, "shield")) {
        p.crouch = 0.35;
        p.leftUpper = 40, p.leftLower = -30;
        p.rightUpper = 140, p.rightLower = 210;
        p.prop = Pose::Prop::Shield;
        p.mouth = 0.3;
    } else if (has(low, "dies") || has(low, "dead") || has(low, "retry")) {
        // Only "dies" animates the fall; the other words start fully down. The factor 1.4 finishes
        // the fall before the last frames: with ten frames, frame 5 is at 0.7 and frame 8 is
        // capped at 1, so the end holds still.
        const double down = has(low, "dies") ? std::min(1.0, phase * 1.4) : 1.0;
        p.lying = down * 0.85;
        p.crouch = 0.2 + down * 0.3;
        p.leftUpper = 110, p.leftLower = 130;
        p.rightUpper = 70, p.rightLower = 50;
        p.mouth = 0.4;
        p.tint = {70, 80, 140, static_cast<std::uint8_t>(90 + 90 * down)};
        // Replaces the lying pose with an almost upright one that straightens as the white tint
        // fades. Over four frames the alpha is 140, 105, 70, 35.
        if (has(low, "confirm")) {
            p.lying = 0.2 * (1 - phase);
            p.tint = {255, 255, 255, static_cast<std::uint8_t>(140 * (1 - phase))};
            p.leftUpper = -120, p.rightUpper = -60, p.leftLower = -100, p.rightLower = -80;
        } else if (has(low, "loop")) {
            p.bob = swing * 0.006;
        }
    } else if (has(low, "fear") || has(low, "shaking") || has(low, "scared")) {
        // Alternates by frame number instead of phase, so the shake flips at each frame whatever
        // the count. In a frame 200 wide, even frames sit 4 pixels left and odd ones 4 pixels
        // right.
        p.jitter = (index % 2 ? 1 : -1) * 0.02;
        p.crouch = 0.25;
        p.leftUpper = -60, p.leftLower = -20;
        p.rightUpper = -120, p.rightLower = -160;
        p.mouth = 0.8;
        p.tint = {120, 160, 255, 70};
    } else if (has(low, "sad")) {
        p.nod = 0.03;
        p.lookUp = 1;
        p.leftUpper = 95, p.leftLower = 92;
        p.rightUpper = 85, p.rightLower = 88;
        p.mouth = 0.05;
        p.tint = {60, 90, 200, 80};
    } else if (has(low, "tnt")) {
        p.leftUpper = -100 + pulse * 30, p.leftLower = -95 + pulse * 60;
        p.rightUpper = 80, p.rightLower = 60;
        p.prop = Pose::Prop::Stick;
        p.mouth = 0.7;
        p.lean = -pulse * 0.05;
    } else if (has(low, "ouch") || has(low, "hit") || has(low, "ugh")) {
        p.lean = -0.06 * pulse;
        p.tilt = -0.04 * pulse;
        p.leftUpper = -70, p.leftLower = -150;
        p.rightUpper = 60, p.rightLower = 120;
        p.mouth = 0.9;
        // Flashes on every fourth frame starting with frame 0; alpha 0 means no tint on the
        // others.
        p.tint = {255, 255, 255, static_cast<std::uint8_t>(index % 4 == 0 ? 90 : 0)};
    } else if (dir < 0 && !resting) {
        // Other gestures: arms placed by the name, so every one differs from the others.
        Rng rng(hashName(prefix));
        // The seed comes from the prefix, not the frame, so the arms hold the same place through
        // an animation while lean and mouth move. The draws are taken in a fixed order, and adding
        // or swapping one would change the existing gestures.
        p.leftUpper = 90 + rng.range(-150, 60), p.leftLower = p.leftUpper + rng.range(-60, 60);
        p.rightUpper = 90 - rng.range(-150, 60);
        p.rightLower = p.rightUpper + rng.range(-60, 60);
        p.lean = (rng.unit() - 0.5) * 0.1 + swing * 0.02;
        p.mouth = 0.3 + 0.5 * pulse;
    }
    // Runs last so that it can adjust whatever pose was chosen. Nod, crouch and forearms are
    // shifted, which keeps the direction readable, while tint, mouth and gaze are replaced. A
    // downward pose at pulse 0 goes from crouch 0.32 to 0.40.
    if (isMissPose(prefix)) {
        p.tint = {90, 40, 150, 150};
        p.nod += 0.025;
        p.mouth = 0.35;
        p.lookUp = 1;
        p.crouch += 0.08;
        p.leftLower += 25, p.rightLower -= 25;
    }
    return p;
}

// Steps a length from a point at an angle; with y growing downwards, 90 degrees leads down the
// picture.
std::pair<double, double> along(std::pair<double, double> from, double degrees, double length) {
    double rad = degrees * kPi / 180;
    return {from.first + std::cos(rad) * length, from.second + std::sin(rad) * length};
}

// Hair, hat or horns, picked by the singer's name.
void drawTopper(Canvas& c, int kind, double hx, double hy, double r, Rgba hair, double outline) {
    // Offsets are multiples of the head radius around the head's centre, so the same shapes fit a
    // small figure and a large portrait. The kinds match the 0 to 4 that topperOf returns, with 4
    // landing in the default.
    switch (kind) {
    case 0: { // cap with a peak
        Points cap;
        for (int i = 0; i <= 16; ++i) {
            // From pi to 2 pi with y pointing down, the arc runs from the left side over the crown
            // to the right. Step 8 of 16 is the top.
            double a = kPi + kPi * i / 16;
            cap.emplace_back(hx + std::cos(a) * r * 1.02, hy - r * 0.1 + std::sin(a) * r * 0.95);
        }
        // The peak reaches 1.6 radii on the right only, so the cap faces right.
        cap.emplace_back(hx + r * 1.6, hy - r * 0.05);
        cap.emplace_back(hx + r * 1.5, hy + r * 0.12);
        cap.emplace_back(hx - r * 1.02, hy + r * 0.05);
        outlined(c, cap, hair, outline);
        break;
    }
    case 1: { // spikes
        Points spikes;
        spikes.emplace_back(hx - r * 1.05, hy);
        for (int i = 0; i <= 5; ++i) {
            double a = kPi + kPi * i / 5;
            // Odd steps stick out to 1.55 radii and even ones stay near the head, which makes the
            // zigzag.
            double rr = i % 2 ? r * 1.55 : r * 1.05;
            spikes.emplace_back(hx + std::cos(a) * rr, hy + std::sin(a) * rr);
        }
        spikes.emplace_back(hx + r * 1.05, hy);
        spikes.emplace_back(hx, hy - r * 0.3);
        outlined(c, spikes, hair, outline);
        break;
    }
    case 2: { // long hair falling behind
        Points hairShape;
        for (int i = 0; i <= 16; ++i) {
            double a = kPi + kPi * i / 16;
            hairShape.emplace_back(hx + std::cos(a) * r * 1.12, hy + std::sin(a) * r * 1.12);
        }
        hairShape.emplace_back(hx + r * 1.2, hy + r * 1.6);
        hairShape.emplace_back(hx + r * 0.7, hy + r * 1.3);
        // The outline turns back inwards here, up one cheek and across the forehead at 0.2 radii
        // above centre. The face below stays open although the hair is painted after the skin.
        hairShape.emplace_back(hx + r * 0.75, hy - r * 0.2);
        hairShape.emplace_back(hx - r * 0.75, hy - r * 0.2);
        hairShape.emplace_back(hx - r * 0.7, hy + r * 1.3);
        hairShape.emplace_back(hx - r * 1.2, hy + r * 1.6);
        outlined(c, hairShape, hair, outline);
        break;
    }
    case 3: { // horns
        for (int side : {-1, 1}) {
            // side mirrors the shape. The horns have their own fixed colour and ignore the hair
            // colour.
            Points horn = {{hx + side * r * 0.45, hy - r * 0.7},
                           {hx + side * r * 1.15, hy - r * 1.5},
                           {hx + side * r * 0.95, hy - r * 0.45}};
            outlined(c, horn, {240, 230, 210, 255}, outline);
        }
        break;
    }
    default: { // bow on top
        for (int side : {-1, 1}) {
            Points wing = {{hx, hy - r * 0.95},
                           {hx + side * r * 0.85, hy - r * 1.45},
                           {hx + side * r * 0.85, hy - r * 0.55}};
            outlined(c, wing, hair, outline);
        }
        // The knot covers the point where the two wings meet.
        c.fillCircle(hx, hy - r * 0.95, r * 0.22, hair.scaled(0.8));
    }
    }
}

// The first match wins, so the order settles names that contain more than one of the words.
int topperOf(const std::string& who) {
    const std::string low = lower(who);
    if (has(low, "hero")) {
        return 0;
    }
    if (has(low, "pal")) {
        return 4;
    }
    if (has(low, "quorvane") || has(low, "pranked") || has(low, "qor") || has(low, "imps")) {
        return 3;
    }
    if (has(low, "diva") || has(low, "idol")) {
        return 2;
    }
    // Other names get a kind from their hash, so one singer keeps the same topper from frame to
    // frame. Hashing the lower-case form makes the spelling's case irrelevant.
    return static_cast<int>(hashName(low) % 5);
}

} // namespace

// Works out the joints from the feet upwards, then paints the ink silhouette, the coloured body,
// the head and face, and finally the prop. The canvas starts transparent, so only the figure
// itself is visible.
Canvas figureFrame(int w, int h, Rgba colour, const std::string& who, const std::string& prefix,
                   int index, int count) {
    Canvas c(w, h);
    const Pose p = poseFor(prefix, index, count);
    // Thickness and head size follow the tighter of the two sides, so a narrow frame gets a
    // thinner figure and not a squashed head. A 100 x 240 frame gives unit 0.5, hence limbs 7.5
    // wide and a head radius of 13.5. The lower limits below keep tiny frames legible.
    const double unit = std::min(w / 200.0, h / 240.0);
    const double o = std::max(1.0, 3.5 * unit); // outline width
    const double limb = std::max(2.0, 15 * unit);
    const double cx = w / 2.0 + p.jitter * w;
    // bob moves the floor line itself, so the feet and all that is built on them shift together.
    // At height 240 the line is at 232.8, and a bob of -0.02 raises it to 228.
    const double floor = h * 0.97 + p.bob * h;
    const double leg = h * 0.27;
    const double torso = h * 0.25;
    const double headR = std::max(3.0, 27 * unit);
    const double upperArm = h * 0.11, lowerArm = h * 0.095;

    Rgba body = colour;
    Rgba dark = colour.scaled(0.55);
    Rgba skin = mix(colour, {255, 226, 196, 255}, 0.55);
    if (p.tint.a > 0) {
        // The tint's alpha becomes the mixing share, so 150 gives about 0.59. The tint is made
        // opaque first so that its alpha is not also mixed into the body colour. Skin gets a
        // smaller share.
        double t = p.tint.a / 255.0;
        body = mix(body, p.tint.withAlpha(255), t);
        dark = mix(dark, p.tint.scaled(0.5).withAlpha(255), t);
        skin = mix(skin, p.tint.withAlpha(255), t * 0.8);
    }

    // Lying down turns the body about the feet.
    const double fall = p.lying * 75; // degrees toward the left
    // Takes a point of the upright figure to its place after the fall. At the deepest lying value,
    // 0.85, the turn is 63.75 degrees and lengths shrink to 0.66: a point 100 above the feet ends
    // about 59 to the left of them and 29 above. The shift of w * 0.3 * lying to the right makes
    // room for that.
    auto place = [&](double x, double y) {
        if (fall == 0) {
            return std::pair<double, double>{x, y};
        }
        // Shrunk about the feet as it falls, so the body lying along the floor still fits.
        double rad = -fall * kPi / 180;
        double k = 1 - 0.4 * p.lying;
        double dx = (x - cx) * k, dy = (y - floor) * k;
        return std::pair<double, double>{cx + w * 0.3 * p.lying + dx * std::cos(rad) -
                                             dy * std::sin(rad),
                                         floor + dx * std::sin(rad) + dy * std::cos(rad)};
    };

    // Crouching shortens the legs' height while the feet stay put. At height 240 the leg is 64.8,
    // and a crouch of 0.12 puts the hips about 57 above the floor. This is the upright height;
    // place applies the fall afterwards.
    const double hipY = floor - leg * (1 - p.crouch);
    const auto hip = place(cx + p.lean * w * 0.3, hipY);
    // Lean counts 0.3 at the hips, 1 here, 1.1 at the neck and 1.25 at the head, so the body bends
    // over planted feet instead of sliding sideways.
    const auto shoulder = place(cx + p.lean * w, hipY - torso);
    const auto neck = place(cx + p.lean * w * 1.1, hipY - torso - headR * 0.3);
    const auto head =
        place(cx + (p.lean * 1.25 + p.tilt) * w, hipY - torso - headR * 1.15 + p.nod * h);
    const double sw = w * 0.13; // half the shoulder width
    const auto lShoulder = std::pair{shoulder.first - sw, shoulder.second + limb * 0.3};
    const auto rShoulder = std::pair{shoulder.first + sw, shoulder.second + limb * 0.3};
    // The arms are built from angles on the turned shoulders, not passed through place, so the
    // fall has to be added to their angles. Without it they would keep their upright directions on
    // a lying body.
    const double turn = -fall;
    const auto lElbow = along(lShoulder, p.leftUpper + turn, upperArm);
    const auto lHand = along(lElbow, p.leftLower + turn, lowerArm);
    const auto rElbow = along(rShoulder, p.rightUpper + turn, upperArm);
    const auto rHand = along(rElbow, p.rightLower + turn, lowerArm);
    // Knees bend outwards when the hips drop.
    const double kneeOut = p.crouch * w * 0.12;
    const auto lFoot = place(cx - w * 0.1 - kneeOut * 0.3, floor);
    const auto rFoot = place(cx + w * 0.1 + kneeOut * 0.3, floor);
    const auto lKnee =
        place((hip.first + lFoot.first) / 2 - kneeOut - w * 0.03, (hipY + floor) / 2);
    const auto rKnee =
        place((hip.first + rFoot.first) / 2 + kneeOut + w * 0.03, (hipY + floor) / 2);
    const auto lHip = std::pair{hip.first - w * 0.07, hip.second};
    const auto rHip = std::pair{hip.first + w * 0.07, hip.second};

    Points torsoShape = {{lShoulder.first - limb * 0.2, lShoulder.second - limb * 0.4},
                         {rShoulder.first + limb * 0.2, rShoulder.second - limb * 0.4},
                         {rHip.first + limb * 0.3, rHip.second},
                         {lHip.first - limb * 0.3, lHip.second}};

    // Paints legs, torso, neck and arms in one pass. It is called first with extra above 0 and
    // ink, then with 0 and the real colours. Inking the whole body before colouring any of it
    // leaves a line around the figure but none where parts overlap.
    auto limbs = [&](double extra, Rgba legColour, Rgba armColour, Rgba torsoColour) {
        const double t = limb + extra;
        using Joint = std::pair<double, double>;
        using Chain = std::array<Joint, 3>;
        for (const Chain& chain : {Chain{lHip, lKnee, lFoot}, Chain{rHip, rKnee, rFoot}}) {
            const auto& [a, b, k] = chain;
            c.line(a.first, a.second, b.first, b.second, t, legColour);
            c.line(b.first, b.second, k.first, k.second, t, legColour);
            // Lines end flat, so a disc fills the notch at the bend.
            c.fillCircle(b.first, b.second, t / 2, legColour);
            fillEllipse(c, k.first, k.second - t * 0.2, t * 0.8 + extra * 0.2,
                        t * 0.45 + extra * 0.3, legColour);
        }
        if (extra > 0) {
            // Limbs grow by a thicker line, but a filled polygon has no thickness to raise, so the
            // ink pass strokes its border as well.
            strokePath(c, torsoShape, extra * 2, torsoColour, true);
        }
        c.fillPolygon(torsoShape, torsoColour);
        c.line(neck.first, neck.second, shoulder.first, shoulder.second, t, torsoColour);
        for (const Chain& chain :
             {Chain{lShoulder, lElbow, lHand}, Chain{rShoulder, rElbow, rHand}}) {
            const auto& [a, b, k] = chain;
            c.line(a.first, a.second, b.first, b.second, t * 0.9, armColour);
            c.line(b.first, b.second, k.first, k.second, t * 0.85, armColour);
            c.fillCircle(a.first, a.second, t * 0.45, armColour);
            c.fillCircle(b.first, b.second, t * 0.43, armColour);
            c.fillCircle(k.first, k.second, t * 0.55, armColour);
        }
    };
    // The outline first, as one silhouette, then the parts over it.
    limbs(o * 2, ink(), ink(), ink());
    // Inked before the coloured pass so that the neck and shoulders cover the lower rim. The skin
    // circle drawn later is smaller by o, which leaves the ring.
    c.fillCircle(head.first, head.second, headR + o, ink());
    limbs(0, dark, body, body);
    // Hands in skin tone.
    c.fillCircle(lHand.first, lHand.second, limb * 0.45, skin);
    // The skin disc is smaller than the arm's end disc, 0.45 against 0.55 of the limb width, so a
    // rim of sleeve colour stays around it.
    c.fillCircle(rHand.first, rHand.second, limb * 0.45, skin);
    // A belt line, so the torso reads as clothing.
    c.line(lHip.first, lHip.second - limb * 0.6, rHip.first, rHip.second - limb * 0.6,
           std::max(1.0, limb * 0.4), dark);

    // Head, face and topper.
    c.fillCircle(head.first, head.second, headR, skin);
    const int topper = topperOf(who);
    // Drawn over the skin but before the eyes and mouth, so hair or a cap can't hide them. The cap
    // keeps a lighter shade than the other toppers.
    drawTopper(c, topper, head.first, head.second, headR, body.scaled(topper == 0 ? 0.8 : 0.6), o);
    const double eyeY = head.second - headR * 0.05 + p.lookUp * headR * 0.12;
    // Both eyes shift the same way with the gaze. With a head radius of 27 they sit 10.3 from the
    // centre, and a full look moves them by 4.9.
    const double eyeDX = headR * 0.38, lookDX = p.look * headR * 0.18;
    const double eyeR = std::max(1.0, headR * 0.13);
    c.fillCircle(head.first - eyeDX + lookDX, eyeY, eyeR, ink());
    c.fillCircle(head.first + eyeDX + lookDX, eyeY, eyeR, ink());
    // At least one pixel high, so a closed mouth still shows as a line.
    const double mouthW = headR * 0.42, mouthH = std::max(1.0, headR * 0.45 * p.mouth);
    fillEllipse(c, head.first + lookDX * 0.8, head.second + headR * 0.48, mouthW, mouthH, ink());
    // The tongue appears once the mouth value passes one third: 0.3 gives 0.135 of the head radius
    // and stays plain, 0.35 gives 0.1575 and gets one. On very small heads the one-pixel minimum
    // can pass the test by itself.
    if (mouthH > headR * 0.15) {
        fillEllipse(c, head.first + lookDX * 0.8, head.second + headR * 0.48 + mouthH * 0.4,
                    mouthW * 0.6, mouthH * 0.45, {220, 70, 90, 255});
    }

    // Props.
    if (p.prop == Pose::Prop::Shield) {
        // Props come last and so lie over the body; the shield is slightly translucent and lets
        // the torso show through.
        double sx = shoulder.first, sy = shoulder.second + torso * 0.45;
        Points shield = {{sx - w * 0.2, sy - h * 0.14},
                         {sx + w * 0.2, sy - h * 0.14},
                         {sx + w * 0.2, sy + h * 0.05},
                         {sx, sy + h * 0.17},
                         {sx - w * 0.2, sy + h * 0.05}};
        outlined(c, shield, {150, 200, 255, 230}, o);
        outlined(c, starShape(sx, sy - h * 0.02, w * 0.08, w * 0.035, 5), {255, 255, 255, 255}, 0);
    } else if (p.prop == Pose::Prop::Stick) {
        // Anchored to the left hand, so the stick follows the arm's swing without turning with it.
        double sx = lHand.first, sy = lHand.second;
        Points stick = {{sx - w * 0.05, sy - h * 0.1},
                        {sx + w * 0.05, sy - h * 0.1},
                        {sx + w * 0.05, sy + h * 0.04},
                        {sx - w * 0.05, sy + h * 0.04}};
        outlined(c, stick, {220, 40, 40, 255}, o);
        c.line(sx, sy - h * 0.1, sx + w * 0.04, sy - h * 0.15, std::max(1.0, o), ink());
        // The spark cycles through three sizes by frame number: 12, 15.6 and 19.2 in a frame 200
        // wide. It sits where the fuse line above ends.
        radialGlow(c, sx + w * 0.04, sy - h * 0.15, w * 0.06 * (1 + (index % 3) * 0.3),
                   {255, 220, 80, 255});
    } else if (p.prop == Pose::Prop::Wave) {
        for (int i = 0; i < 3; ++i) {
            // Three short strokes beside the waving hand, stepping further left and down one after
            // another.
            c.line(lHand.first - w * 0.08 - i * w * 0.03, lHand.second - h * 0.05 + i * h * 0.04,
                   lHand.first - w * 0.12 - i * w * 0.03, lHand.second - h * 0.07 + i * h * 0.04,
                   std::max(1.0, o * 0.8), {255, 255, 255, 220});
        }
    }
    return c;
}

Canvas portraitFrame(int w, int h, Rgba colour, const std::string& who, const std::string& prefix,
                     int index, int count) {
    Canvas c(w, h);
    const std::string low = lower(prefix);
    const double phase = count > 1 ? static_cast<double>(index) / count : 0.0;
    // The absolute value opens the mouth twice per loop: four frames give 0.2, 1, 0.2, 1. A single
    // frame stays at 0.2.
    const double mouth = 0.2 + 0.8 * std::abs(std::sin(phase * 2 * kPi));
    const double o = std::max(2.0, w / 80.0);
    const double cx = w * 0.5, headR = w * 0.26, headY = h * 0.42;
    Rgba body = colour;
    Rgba skin = mix(colour, {255, 226, 196, 255}, 0.55);
    // Shoulders.
    Points shoulders = {{w * 0.08, h * 1.0}, {w * 0.14, h * 0.8}, {w * 0.3, h * 0.7},
                        {w * 0.7, h * 0.7},  {w * 0.86, h * 0.8}, {w * 0.92, h * 1.0}};
    outlined(c, shoulders, body, o);
    // The neck goes over the shoulders but under the head, which hides its top edge.
    c.fillRect(static_cast<int>(cx - w * 0.07), static_cast<int>(h * 0.6),
               static_cast<int>(w * 0.14), static_cast<int>(h * 0.12), skin);
    c.fillCircle(cx, headY, headR + o, ink());
    c.fillCircle(cx, headY, headR, skin);
    const int topper = topperOf(who);
    drawTopper(c, topper, cx, headY, headR, body.scaled(0.7), o);
    // The mood of the line: brows and eyes.
    double brow = 0, eyeOpen = 1;
    if (has(low, "devilish") || has(low, "christ")) {
        brow = 0.25;
    } else if (has(low, "tired")) {
        // Scales only the height of the eyes, here to about a third; names with none of these
        // words keep 1.
        eyeOpen = 0.35;
    } else if (has(low, "wah")) {
        brow = -0.2;
        eyeOpen = 1.3;
    }
    for (int side : {-1, 1}) {
        double ex = cx + side * headR * 0.38, ey = headY - headR * 0.05;
        fillEllipse(c, ex, ey, headR * 0.11, headR * 0.15 * eyeOpen, ink());
        c.line(ex - headR * 0.18, ey - headR * (0.3 + side * brow * 0.3 * 0), ex + headR * 0.18,
               ey - headR * (0.3 - side * brow), std::max(1.5, o), ink());
    }
    fillEllipse(c, cx, headY + headR * 0.5, headR * 0.3, std::max(2.0, headR * 0.28 * mouth),
                ink());
    // The tongue shrinks and sinks with the same mouth value, so it stays in the lower part of the
    // opening.
    fillEllipse(c, cx, headY + headR * 0.5 + headR * 0.1 * mouth, headR * 0.18,
                std::max(1.0, headR * 0.12 * mouth), {220, 70, 90, 255});
    return c;
}

// Paints onto a canvas the caller supplies, centred on (cx, cy), and leaves the rest of it alone.
// losing changes the skin, eyes, brows and mouth; the topper keeps its usual colour.
void drawFace(Canvas& c, double cx, double cy, double r, Rgba colour, const std::string& who,
              bool losing) {
    const double o = std::max(2.0, r / 12);
    Rgba skin = mix(colour, {255, 226, 196, 255}, 0.55);
    if (losing) {
        skin = mix(skin, {120, 130, 200, 255}, 0.45);
    }
    c.fillCircle(cx, cy, r + o, ink());
    c.fillCircle(cx, cy, r, skin);
    const int topper = topperOf(who);
    drawTopper(c, topper, cx, cy, r, colour.scaled(topper == 0 ? 0.8 : 0.6), o);
    for (int side : {-1, 1}) {
        double ex = cx + side * r * 0.38, ey = cy - r * 0.02;
        if (losing) {
            // Screwed-up eyes and a worried brow.
            c.line(ex - r * 0.14, ey - r * 0.08, ex + r * 0.14, ey + r * 0.08 * side * side, o,
                   ink());
            // side flips the slope so that the inner ends are the raised ones, 0.38 radii above
            // the eye against 0.18 at the outer ends.
            c.line(ex - r * 0.16, ey - r * (0.28 + 0.1 * side), ex + r * 0.16,
                   ey - r * (0.28 - 0.1 * side), o, ink());
        } else {
            fillEllipse(c, ex, ey, r * 0.11, r * 0.16, ink());
            c.fillCircle(ex + r * 0.04, ey - r * 0.06, r * 0.04, {255, 255, 255, 255});
        }
    }
    Points mouth;
    for (int i = 0; i <= 12; ++i) {
        double t = static_cast<double>(i) / 12;
        double x = cx - r * 0.38 + t * r * 0.76;
        // Zero at both corners and deepest in the middle. Added, it makes a smile, with corners at
        // 0.45 radii below centre and the middle at 0.67. Subtracted, with a shift of 0.12, it
        // makes a frown, with corners at 0.57 and the middle at 0.35.
        double bend = std::sin(t * kPi) * r * 0.22;
        mouth.emplace_back(x, cy + r * 0.45 + (losing ? -bend + r * 0.12 : bend));
    }
    strokePath(c, mouth, std::max(2.0, r * 0.09), ink(), false);
}

} // namespace content
