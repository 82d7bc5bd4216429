// The keyboard focus beside the pointer, and over controls that cannot be seen: a press hides the
// ring without moving or forgetting the focus, so the next key shows it where it was; a control
// faded out (alone or with its parents) takes no focus, and a see-through layer that lets presses
// pass leaves the controls under it in reach.
#include <gtest/gtest.h>

#include <string>

#include "focus_fixture.hpp"

namespace gloam::engine {
namespace {

using test::EngineTest;
using test::makeButton;

class FocusPointerTest : public test::FocusFixture {
  protected:
    Button& button(GameObject& parent, const std::string& name, Vec2 at) {
        auto& b = makeButton(parent, name, at);
        b.onClick.addListener([this, name] { taps += name + " "; });
        return b;
    }
    // Top, Middle and Bottom down the screen, Middle with the "2" key, and a list below them.
    void openColumn() {
        open("Column", [this](Scene& s) {
            button(s.root(), "Top", {540, 1700});
            button(s.root(), "Middle", {540, 1400}).shortcut = "2";
            button(s.root(), "Bottom", {540, 1100});
            auto& view = s.create("View");
            view.rect().place({0, 0}, {1080, 600}, {0, 0}, {0, 0});
            auto& content = view.addChild("Content");
            content.rect().topStretch(3000);
            auto& scroll = view.addComponent<ScrollView>();
            scroll.content = &content;
            scroll.inertia = false;
        });
    }
    // Each case starts as a new screen does after a press: the ring hidden.
    void hideRing() { tapAt({1000, 1850}); }
    std::string taps;
};

TEST_F(FocusPointerTest, APressHidesTheRingAndTheNextKeyFindsTheFocusWhereItWas) {
    const struct {
        const char* what;
        Vec2 press;           // where the pointer goes down and up
        const char* key;      // the key after the press
        const char* focused;  // where the focus is after that key
        bool ring;            // whether the ring shows after that key
        const char* taps;     // what was tapped, press and key together
        bool scrolled;        // whether the list moved
    } cases[] = {
        {"tab after a press on nothing shows the ring where it was",
         {900, 800},
         "tab",
         "Middle",
         true,
         "",
         false},
        {"shift+tab likewise does not move it back",
         {900, 800},
         "shift+tab",
         "Middle",
         true,
         "",
         false},
        {"enter after a press shows the ring and taps nothing",
         {900, 800},
         "enter",
         "Middle",
         true,
         "",
         false},
        {"space likewise", {900, 800}, "space", "Middle", true, "", false},
        {"down after a press scrolls the list under the pointer",
         {540, 300},
         "down",
         "Middle",
         false,
         "",
         true},
        {"a press on another control taps it and leaves the focus",
         {540, 1100},
         "tab",
         "Middle",
         true,
         "Bottom ",
         false},
        {"a shortcut after a press taps its control with the ring hidden",
         {900, 800},
         "2",
         "Middle",
         false,
         "Middle ",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        taps.clear();
        openColumn();
        hideRing();
        key("tab");
        key("tab");
        ASSERT_EQ(focused(), "Middle");
        ASSERT_TRUE(engine.focus().ringShown());
        auto* view = engine.find("View")->getComponent<ScrollView>();
        const float top = view->verticalNormalizedPosition();

        tapAt(c.press);
        EXPECT_FALSE(engine.focus().ringShown()) << "a press hides the ring";
        EXPECT_EQ(focused(), "Middle") << "a press does not move the focus";
        const std::string shortName = c.key;
        if (shortName == "shift+tab")
            key("tab", true);
        else
            key(shortName);
        EXPECT_EQ(focused(), c.focused);
        EXPECT_EQ(engine.focus().ringShown(), c.ring);
        EXPECT_EQ(taps, c.taps);
        EXPECT_EQ(view->verticalNormalizedPosition() != top, c.scrolled);
    }
}

TEST_F(FocusPointerTest, APressInTheSameFrameAsAKeyCountsInTheOrderTheyCame) {
    openColumn();
    key("tab");
    // The key first, then the press: the ring hides.
    engine.input().key({"tab", false});
    engine.input().pointerDown({900, 800});
    engine.step();
    engine.input().pointerUp({900, 800});
    engine.step();
    EXPECT_FALSE(engine.focus().ringShown());
    EXPECT_EQ(focused(), "Middle");
    // The press first, then the key: the ring shows, still on Middle.
    engine.input().pointerDown({900, 800});
    engine.input().pointerUp({900, 800});
    engine.input().key({"tab", false});
    engine.step();
    EXPECT_TRUE(engine.focus().ringShown());
    EXPECT_EQ(focused(), "Middle");
    EXPECT_EQ(taps, "");
}

// Three controls in a column, each under its own opacity group (or groups).
TEST_F(FocusPointerTest, OnlyControlsThatCanBeSeenAndTakeInputAreInTheFocusOrder) {
    struct Group {
        float alpha = 1;
        bool interactable = true;
    };
    const struct {
        const char* what;
        Group outer;  // on a parent of the middle control
        Group inner;  // on the middle control itself
        bool focusable;
    } cases[] = {
        {"fully shown", {}, {}, true},
        {"half faded", {}, {0.5f, true}, true},
        {"faint but visible", {}, {0.05f, true}, true},
        {"faded out", {}, {0, true}, false},
        {"faded out to almost nothing", {}, {0.004f, true}, false},
        {"its parent faded out", {0, true}, {}, false},
        {"faint parent and faint self: too faint together", {0.05f, true}, {0.1f, true}, false},
        {"half and half: a quarter, visible", {0.5f, true}, {0.5f, true}, true},
        {"shown but its group takes no input", {}, {1, false}, false},
        {"shown but its parent's group takes no input", {1, false}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        taps.clear();
        open("Faded", [&](Scene& s) {
            button(s.root(), "First", {540, 1700});
            auto& holder = s.create("Holder");
            holder.rect().stretch();
            auto& outer = holder.addComponent<OpacityGroup>();
            outer.setAlpha(c.outer.alpha);
            outer.interactable = c.outer.interactable;
            auto& middle = button(holder, "Middle", {540, 1400});
            auto& inner = middle.gameObject().addComponent<OpacityGroup>();
            inner.setAlpha(c.inner.alpha);
            inner.interactable = c.inner.interactable;
            button(s.root(), "Last", {540, 1100});
        });
        hideRing();
        key("tab");
        key("tab");
        EXPECT_EQ(focused(), c.focusable ? "Middle" : "Last");
        key("enter");
        EXPECT_EQ(taps, c.focusable ? "Middle " : "Last ");
    }
}

TEST_F(FocusPointerTest, ASeeThroughLayerThatLetsPressesPassLeavesTheControlsUnderItInReach) {
    const struct {
        const char* what;
        float alpha;
        bool blocksRaycasts;
        const char* focused;  // after two tabs
        const char* taps;     // after enter
    } cases[] = {
        // A veil fading out after its dialog closed: presses go through to the screen.
        {"an invisible layer that lets presses through", 0, false, "Under", "Under "},
        {"a visible layer that lets presses through", 1, false, "Under", "Under "},
        // A veil fading in: it already takes every press, so nothing under it is in reach, and
        // its own control is not yet seen.
        {"an invisible layer that takes presses", 0, true, "Other", "Other "},
        {"a visible layer that takes presses", 1, true, "OnLayer", "OnLayer "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        taps.clear();
        open("Layered", [&](Scene& s) {
            button(s.root(), "Other", {540, 1700});
            button(s.root(), "Under", {540, 1000});
            auto& layer = s.create("Layer");
            layer.rect().place({0, 0}, {1080, 1200}, {540, 900});
            layer.addComponent<Image>();
            auto& group = layer.addComponent<OpacityGroup>();
            group.setAlpha(c.alpha);
            group.blocksRaycasts = c.blocksRaycasts;
            button(layer, "OnLayer", {540, 600});
        });
        hideRing();
        key("tab");
        key("tab");
        EXPECT_EQ(focused(), c.focused);
        key("enter");
        EXPECT_EQ(taps, c.taps);
    }
}

TEST_F(FocusPointerTest, AFocusedControlThatFadesOutGivesUpTheFocus) {
    open("Fading", [this](Scene& s) {
        button(s.root(), "Stays", {540, 1700});
        button(s.root(), "Fades", {540, 1400}).gameObject().addComponent<OpacityGroup>();
    });
    key("tab");
    key("tab");
    ASSERT_EQ(focused(), "Fades");
    engine.find("Fades")->getComponent<OpacityGroup>()->setAlpha(0);
    engine.step();
    EXPECT_EQ(focused(), "Stays");
    key("enter");
    EXPECT_EQ(taps, "Stays ") << "Enter never taps a control that cannot be seen";
}

}  // namespace
}  // namespace gloam::engine
