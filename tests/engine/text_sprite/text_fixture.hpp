#pragma once

#include "engine/scene/state.hpp"
#include "engine/text/fonts.hpp"
#include "engine/text/text.hpp"
#include "engine/text/text_layout.hpp"
#include "tests/engine/text/font_fixture.hpp"
#include "tests/support/headless_game.hpp"

#include <memory>

namespace text_sprite_test {

inline const char* kRetro = "assets/fonts/retro.ttf";

// A running headless game inside the font folder of FontFolderTest, with retro.ttf registered
// in the process-wide font library (which is emptied again afterwards).
class TextSpriteTest : public engine::testing::FontFolderTest {
protected:
    void SetUp() override {
        FontFolderTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        engine::Fonts::library().clear();
        ASSERT_TRUE(engine::Fonts::registerFont(kRetro));
        game = std::make_unique<zestrel::test::HeadlessGame>(
            [] { return std::make_shared<engine::State>(); }, 400, 300);
    }
    void TearDown() override {
        game.reset();
        engine::Fonts::library().clear();
        FontFolderTest::TearDown();
    }

    template <class T = engine::Text, class... Args> std::shared_ptr<T> add(Args&&... args) {
        auto t = std::make_shared<T>(std::forward<Args>(args)...);
        game->game().state()->add(t);
        return t;
    }

    // The frame size a text of this style would render at.
    static engine::TextLayout measure(const std::string& text, const engine::TextStyle& style) {
        return engine::layoutText(text, style, engine::Fonts::library());
    }

    std::unique_ptr<zestrel::test::HeadlessGame> game;
};

} // namespace text_sprite_test
