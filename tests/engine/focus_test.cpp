// The keyboard focus: reading order, use through hit-testing, shortcuts, the ring, scrolling.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "focus_fixture.hpp"

namespace gloam::engine {
namespace {

using test::EngineTest;
using test::makeButton;

// Over the shipped assets, which hold the ring's picture.
class FocusTest : public test::FocusFixture {
  protected:
    const DrawItem* ring() {
        for (const DrawItem& item : engine.lastFrame().items)
            if (item.sprite && item.sprite->resourcePath() == KeyboardFocus::kRingSprite)
                return &item;
        return nullptr;
    }
    std::string taps;
    // A list 600 units high over content 3000 high, with a button at each distance from the
    // content's top; a tap on one adds its name to `taps`.
    void addList(Scene& s, const std::vector<std::pair<std::string, float>>& buttons) {
        auto& view = s.create("View");
        view.rect().place({0, 0}, {1080, 600}, {0, 0}, {0, 0});
        auto& content = view.addChild("Content");
        content.rect().topStretch(3000);
        auto& scroll = view.addComponent<ScrollView>();
        scroll.content = &content;
        scroll.inertia = false;
        for (const auto& [name, fromTop] : buttons) {
            auto& b = makeButton(content, name, {540, 0});
            b.gameObject().rect().place({0.5f, 1}, {600, 120}, {0, -fromTop});
            b.onClick.addListener([this, name] { taps += name + " "; });
        }
    }
    // Three buttons: two side by side at the top (B left of A in the tree), one below.
    void openRow() {
        open("Row", [this](Scene& s) {
            makeButton(s.root(), "Low", {540, 400}).onClick.addListener([this] { taps += "Low "; });
            makeButton(s.root(), "Right", {800, 1500}).onClick.addListener([this] {
                taps += "Right ";
            });
            makeButton(s.root(), "Left", {300, 1500}).onClick.addListener([this] {
                taps += "Left ";
            });
        });
    }
};

TEST_F(FocusTest, KeysMoveTheFocusInReadingOrderAndWrapAround) {
    openRow();
    const struct {
        const char* key;
        bool shift;
        const char* focused;
    } steps[] = {
        {"tab", false, "Left"},  // the first key shows the focus on the first control
        {"tab", false, "Right"},   {"down", false, "Low"}, {"tab", false, "Left"},
        {"tab", true, "Low"},      {"up", false, "Right"}, {"left", false, "Left"},
        {"right", false, "Right"},
    };
    for (const auto& s : steps) {
        key(s.key, s.shift);
        EXPECT_EQ(focused(), s.focused) << (s.shift ? "shift+" : "") << s.key;
    }
    EXPECT_EQ(taps, "") << "moving the focus taps nothing";
}

TEST_F(FocusTest, EnterAndSpaceTapTheFocusedControlAndSkipWhatCannotBeTapped) {
    openRow();
    engine.find("Right")->getComponent<Button>()->interactable = false;
    key("tab");
    key("tab");
    EXPECT_EQ(focused(), "Low") << "a disabled control is passed over";
    key("enter");
    key("tab");
    key("space");
    EXPECT_EQ(taps, "Low Left ");

    // A picture over the focused control takes the press, as it would from a finger.
    auto& cover = engine.scene().create("Cover");
    cover.rect().place({0, 0}, {400, 300}, {300, 1500});
    cover.addComponent<Image>();
    engine.step();
    EXPECT_EQ(focused(), "Low") << "a covered control loses the focus";
    key("enter");
    EXPECT_EQ(taps, "Low Left Low ");
}

TEST_F(FocusTest, TheRingShowsAfterAKeyAroundTheControlAndHidesOnThePointer) {
    openRow();
    EXPECT_EQ(ring(), nullptr) << "no ring before a key";
    key("tab");
    const DrawItem* shown = ring();
    ASSERT_NE(shown, nullptr);
    const Rect& r = engine.find("Left")->rect().world;
    const float out = KeyboardFocus::kRingGap + KeyboardFocus::kRingWidth;
    EXPECT_FLOAT_EQ(shown->rect.x, r.x - out);
    EXPECT_FLOAT_EQ(shown->rect.width, r.width + 2 * out);
    EXPECT_EQ(shown->color, KeyboardFocus::kRingColor);

    tapAt({10, 10});
    EXPECT_EQ(ring(), nullptr) << "a press hides the ring";
    EXPECT_FALSE(engine.focus().ringShown());
}

TEST_F(FocusTest, AShortcutTapsItsControlAndDialogsTakeTheFocusOnTheirCancelButton) {
    openRow();
    engine.find("Low")->getComponent<Button>()->shortcut = "2";
    key("2");
    EXPECT_EQ(taps, "Low ");
    key("7");
    EXPECT_EQ(taps, "Low ") << "a key no control names does nothing";

    std::string heard;
    engine.setKeyListener([&](const KeyPress& press) { heard += press.name; });
    key("v");
    EXPECT_EQ(heard, "v") << "keys nobody took reach the listener";

    key("tab");
    // A dialog over everything: a blocker and its two buttons.
    auto& dialog = engine.scene().create("Dialog");
    dialog.rect().stretch();
    dialog.addComponent<Image>();
    makeButton(dialog, "Confirm", {700, 900}).onClick.addListener([this] { taps += "Confirm "; });
    auto& cancel = makeButton(dialog, "Cancel", {300, 900});
    cancel.initialFocus = true;
    cancel.onClick.addListener([this] { taps += "Cancel "; });
    engine.step();
    EXPECT_EQ(focused(), "Cancel");
    key("tab");
    EXPECT_EQ(focused(), "Confirm");
    key("tab");
    EXPECT_EQ(focused(), "Cancel") << "the controls behind the dialog are out of reach";
    key("enter");
    EXPECT_EQ(taps, "Low Cancel ");
}

TEST_F(FocusTest, AFocusedControlBelowTheFoldIsScrolledIntoView) {
    open("List", [this](Scene& s) {
        addList(
            s, {{"Item1", 100}, {"Item2", 700}, {"Item3", 1300}, {"Item4", 1900}, {"Item5", 2500}});
    });
    for (int i = 0; i < 4; ++i)
        key("tab");
    EXPECT_EQ(focused(), "Item4");
    const Vec2 centre = engine.find("Item4")->rect().world.centre();
    EXPECT_EQ(engine.clipHiding(*engine.find("Item4"), centre), nullptr)
        << "the focused item was scrolled into its view";
    key("enter");
    EXPECT_EQ(taps, "Item4 ");

    // Without the ring Up and Down scroll the list under the pointer.
    tapAt({540, 300});
    auto* view = engine.find("View")->getComponent<ScrollView>();
    const float before = view->verticalNormalizedPosition();
    engine.input().pointerMove({540, 300});
    key("up");
    EXPECT_GT(view->verticalNormalizedPosition(), before) << "Up scrolls towards the top";
}

TEST_F(FocusTest, AScreenThatTakesTheFocusKeepsItsListAtTheTopAndTheRingInsideTheView) {
    // A screen whose only controls sit below the fold of its list, as the links of a long
    // section do; the focus comes to it from a control that went away.
    open("Section", [this](Scene& s) {
        makeButton(s.root(), "Leave", {540, 1800}).onClick.addListener([this] {
            taps += "Leave ";
        });
        // The last one lies past the content's end, where no scrolling brings it.
        addList(s, {{"Link1", 2000}, {"Link2", 2300}, {"Stray", 3400}});
    });
    std::string named;
    engine.focus().onFocusMoved = [&named](GameObject& control) { named += control.name() + " "; };
    auto* view = engine.find("View")->getComponent<ScrollView>();
    const float top = view->verticalNormalizedPosition();
    key("tab");
    ASSERT_EQ(focused(), "Leave");
    engine.find("Leave")->setActive(false);
    engine.step();
    EXPECT_EQ(focused(), "Link1");
    EXPECT_EQ(named, "Leave ") << "a focus that moved on its own is not named over the new screen";
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), top)
        << "the list stays where the screen put it: the reader starts at the top";
    const DrawItem* shown = ring();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->clip.has_value()) << "the ring is limited to the list, as its control is";
    EXPECT_EQ(*shown->clip, engine.find("View")->rect().world);

    // The first key brings the focused control into view, and names it, before it moves on.
    key("tab");
    EXPECT_EQ(focused(), "Link1");
    EXPECT_EQ(named, "Leave Link1 ");
    const Vec2 centre = engine.find("Link1")->rect().world.centre();
    EXPECT_EQ(engine.clipHiding(*engine.find("Link1"), centre), nullptr);
    key("tab");
    EXPECT_EQ(focused(), "Link2");
    key("enter");
    EXPECT_EQ(taps, "Link2 ");
    key("tab");
    ASSERT_EQ(focused(), "Stray");
    key("tab");
    EXPECT_EQ(focused(), "Link1") << "a control no scrolling brings into view keeps no focus";
}

}  // namespace
}  // namespace gloam::engine
