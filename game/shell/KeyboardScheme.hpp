#pragma once

// A keyboard layout choice. Callers hand one to the action set, which keeps no use for it; the
// flag of Duo is stored and never read.
class KeyboardScheme {
public:
    enum class Kind : int { Solo = 0, Duo = 1, None = 2, Custom = 3 };

    static const KeyboardScheme Solo;
    static const KeyboardScheme None;
    static const KeyboardScheme Custom;
    static constexpr KeyboardScheme Duo(bool first) { return KeyboardScheme(Kind::Duo, first); }

    constexpr Kind kind() const { return kind_; }
    constexpr int index() const { return static_cast<int>(kind_); }
    constexpr bool duoFirst() const { return duoFirst_; }

    constexpr bool operator==(const KeyboardScheme&) const = default;

private:
    constexpr KeyboardScheme(Kind kind, bool duoFirst = false) : kind_(kind), duoFirst_(duoFirst) {}

    Kind kind_;
    bool duoFirst_;
};

inline constexpr KeyboardScheme KeyboardScheme::Solo{KeyboardScheme::Kind::Solo};
inline constexpr KeyboardScheme KeyboardScheme::None{KeyboardScheme::Kind::None};
inline constexpr KeyboardScheme KeyboardScheme::Custom{KeyboardScheme::Kind::Custom};
