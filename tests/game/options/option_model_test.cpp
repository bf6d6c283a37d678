// The entry contract: stubs, categories, the cached label and the two-press arming.
#include "options_fixture.hpp"

#include "game/options/ActionOptions.hpp"
#include "game/options/OptionCategory.hpp"
#include "game/options/ToggleOptions.hpp"
#include "game/options/TwoPressOption.hpp"
#include "game/options/ValueOptions.hpp"

#include <functional>
#include <string>

namespace {

// Entries are built and pressed directly here, with no menu or game running. The fixture has
// already filled the save record with start-up defaults, so the tests start from known values such
// as an upscroll label. They then compare three things that can move apart: the saved value, the
// label an entry holds, and what a press returns.
class OptionModelTest : public options_test::OptionsTest {};

TEST_F(OptionModelTest, ABareOptionHasNoOperations) {
    Option bare;
    EXPECT_EQ(bare.getDescription(), "");
    EXPECT_FALSE(bare.getAccept());
    const std::vector<std::function<void()>> calls = {
        [&] { bare.getValue(); }, [&] { bare.press(); }, [&] { bare.updateDisplay(); },
        [&] { bare.left(); },     [&] { bare.right(); },
    };
    for (const auto& call : calls) {
        try {
            call();
            // Reached when a call returns normally; without it the loop would pass even if nothing
            // was thrown.
            ADD_FAILURE() << "no stub exception";
        } catch (const OptionStub& stub) {
            EXPECT_STREQ(stub.what(), "stub!");
        }
    }
    // Entries without values keep the stubs for the value operations.
    DownscrollOption toggle("d");
    EXPECT_THROW(toggle.getValue(), OptionStub);
    EXPECT_THROW(toggle.left(), OptionStub);
}

TEST_F(OptionModelTest, CategoriesKeepTheirNameAndTheirOwnList) {
    OptionList entries{std::make_shared<DownscrollOption>("a"),
                       std::make_shared<GhostTapOption>("b")};
    // Taken before the move, which leaves `entries` unusable for this. The same address showing up
    // later proves the category holds this very object and not a copy.
    const Option* first = entries[0].get();
    OptionCategory category("Gameplay", std::move(entries));
    EXPECT_EQ(category.getName(), "Gameplay");
    // Equal addresses from two calls show that one stored list is handed out by reference.
    EXPECT_EQ(&category.getOptions(), &category.getOptions());
    ASSERT_EQ(category.getOptions().size(), 2u);
    EXPECT_EQ(category.getOptions()[0].get(), first);

    OptionCategory empty("Nothing", {});
    EXPECT_EQ(empty.getName(), "Nothing");
    EXPECT_TRUE(empty.getOptions().empty());
}

TEST_F(OptionModelTest, KeyBindingEntryHasNoDescriptionAndNeedsARunningMenu) {
    DFJKOption keys(PlayerSettings::player1->controls);
    EXPECT_EQ(keys.getDescription(), "");
    EXPECT_EQ(keys.getDisplay(), "Key Bindings");
    EXPECT_EQ(keys.controls, PlayerSettings::player1->controls);
    // No options menu runs: nothing opens, and the row is left alone.
    ASSERT_EQ(OptionsMenu::instance, nullptr);
    EXPECT_FALSE(keys.press());
}

TEST_F(OptionModelTest, TheLabelIsACachedCopy) {
    DownscrollOption downscroll("d");
    EXPECT_EQ(downscroll.getDisplay(), "Upscroll");
    // Writes to the record behind the entry's back: the label stays "Upscroll" until
    // updateDisplay() reads the setting again.
    save().set("downscroll", true);
    EXPECT_EQ(downscroll.getDisplay(), "Upscroll");
    EXPECT_EQ(downscroll.updateDisplay(), "Downscroll");
    // The press refreshes it.
    downscroll.press();
    EXPECT_EQ(downscroll.getDisplay(), "Upscroll");
    EXPECT_EQ(save()["downscroll"], engine::Value(false));
}

TEST_F(OptionModelTest, AnArmedResetStaysArmedUntilItsSecondPress) {
    LockWeeksOption lock("l");
    EXPECT_FALSE(lock.confirm);
    EXPECT_EQ(lock.getDisplay(), "Reset Story Progress");
    EXPECT_TRUE(lock.press());
    EXPECT_TRUE(lock.confirm);
    // Something else pressed in between does not disarm it.
    DownscrollOption other("d");
    other.press();
    EXPECT_EQ(lock.getDisplay(), "Confirm Story Reset");
    // The first press only arms the entry, so the record still holds 7; the second press writes 1
    // and disarms.
    EXPECT_EQ(save()["weekUnlocked"], engine::Value(int32_t(7)));
    EXPECT_TRUE(lock.press());
    EXPECT_FALSE(lock.confirm);
    EXPECT_EQ(save()["weekUnlocked"], engine::Value(int32_t(1)));
}

} // namespace
