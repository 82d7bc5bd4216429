/*
 * Feeds pointer, tap and back-key events to the engine and checks what reaches the controls: which
 * one takes a tap, how long selection and press state last, and how toggles, sliders and scroll
 * views respond. Most tests build a small screen in a lambda whose listeners write to locals
 * captured by reference, then send input, let frames run and compare those locals. Positions have
 * y pointing up from the bottom left, so a finger moving up the screen has a growing y.
 */
#include <gtest/gtest.h>

#include "engine_fixture.hpp"

namespace gloam::engine {
namespace {

using test::EngineTest;
using test::makeButton;

// Both buttons sit at the same point, with Top inside a group created after Bottom, so Top wins in
// the plain case. The empty results matter as much as the names: a disabled Top still takes the
// tap and nothing fires, while a hidden one lets it fall through to Bottom.
TEST_F(EngineTest, HitTestingFindsTheTopmostControlThatTakesInput) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> extra;  // changes to the screen below
        const char* expected;               // the tapped button, "" for none
    };
    const Case cases[] = {
        {"plain", [](Scene&) {}, "Top"},
        {"top disabled",
         [](Scene&) { GameObject::find("Top")->getComponent<Button>()->interactable = false; }, ""},
        {"top hidden", [](Scene&) { GameObject::find("Top")->setActive(false); }, "Bottom"},
        {"group not interactable",
         [](Scene&) {
             // A group that is not interactable still stops the ray, so the tap ends on Top
             // without a click and does not reach Bottom.
             GameObject::find("Group")->getComponent<OpacityGroup>()->interactable = false;
         },
         ""},
        {"group lets rays through",
         [](Scene&) {
             // This takes the group's children out of hit testing as well, so Top is passed over
             // although it is itself still enabled.
             GameObject::find("Group")->getComponent<OpacityGroup>()->blocksRaycasts = false;
         },
         "Bottom"},
        {"covered by a picture",
         [](Scene& s) {
             // The cover is created last and so lies above both buttons. A plain picture has no
             // click of its own, yet it absorbs the tap.
             auto& cover = s.create("Cover");
             cover.rect().stretch();
             cover.addComponent<Image>();
         },
         ""},
        {"clipped out of its scroll view",
         [](Scene& s) {
             // The view shows the canvas' bottom-left 300 x 300; the button sits beyond it.
             auto& view = s.create("View");
             view.rect().place({0, 0}, {300, 300}, {0, 0}, {0, 0});
             auto& content = view.addChild("Content");
             content.rect().stretch();
             view.addComponent<ScrollView>().content = &content;
             // Clipping has to count for hit testing too. The tap at (500, 500) is outside the 300
             // x 300 view, so neither the view nor the button moved into it takes the tap.
             GameObject::find("Top")->setParent(&content);
         },
         "Bottom"},
        {"covered by a picture that ignores rays",
         [](Scene& s) {
             auto& cover = s.create("Cover");
             cover.rect().stretch();
             cover.addComponent<Image>().raycastTarget = false;
         },
         "Top"},
    };
    for (const auto& c : cases) {
        // Starts empty for each case. The listeners append rather than assign, so a tap that fired
        // both buttons would show up as a joined string and fail.
        std::string tapped;
        engine.screens().add("Hit", [&](Scene& s) {
            makeButton(s.root(), "Bottom", {500, 500}).onClick.addListener([&] {
                tapped += "Bottom";
            });
            auto& group = s.create("Group");
            group.rect().stretch();
            group.addComponent<OpacityGroup>();
            makeButton(group, "Top", {500, 500}).onClick.addListener([&] { tapped += "Top"; });
        });
        // The step brings the loaded screen in before the case's change looks up its objects by
        // name.
        engine.loadScene("Hit");
        engine.step();
        c.extra(engine.scene());
        tapAt({500, 500});
        EXPECT_EQ(tapped, c.expected) << c.name;
    }
}

// A press on A released over B clicks neither. The full tap on B afterwards shows that the
// abandoned press leaves nothing behind that would block the next one.
TEST_F(EngineTest, TapNeedsPressAndReleaseOnTheSameControl) {
    int a = 0, b = 0;
    open("S", [&](Scene& s) {
        makeButton(s.root(), "A", {200, 200}).onClick.addListener([&] { ++a; });
        makeButton(s.root(), "B", {600, 200}).onClick.addListener([&] { ++b; });
    });
    engine.input().pointerDown({200, 200});
    engine.step();
    engine.input().pointerUp({600, 200});
    engine.step();
    EXPECT_EQ(a + b, 0);
    tap("B");
    EXPECT_EQ(b, 1);
}

TEST_F(EngineTest, TappedControlHoldsTheSelectionUntilTheFrameEnds) {
    GameObject* selectedDuringClick = nullptr;
    GameObject* selectedDuringUpdate = nullptr;
    struct Watch : CloneableComponent<Watch> {
        GameObject** seen = nullptr;
        void update() override {
            // Records only a non-null selection, because a later frame without one would otherwise
            // wipe what was seen.
            if (Engine::get().selected()) *seen = Engine::get().selected();
        }
    };
    open("S", [&](Scene& s) {
        makeButton(s.root(), "A", {200, 200}).onClick.addListener([&] {
            selectedDuringClick = Engine::get().selected();
        });
    });
    engine.scene().create("W").addComponent<Watch>().seen = &selectedDuringUpdate;
    tap("A");
    EXPECT_EQ(selectedDuringClick, engine.find("A"));
    EXPECT_EQ(selectedDuringUpdate, engine.find("A")) << "the frame's updates see it too";
    EXPECT_EQ(engine.selected(), nullptr) << "cleared at the end of the frame";
}

// The surface handler is for taps that land on no control. The background picture is hit but is
// not a control, so a tap on it counts; the disabled button is one, so a tap on it counts for
// neither the surface nor a click.
TEST_F(EngineTest, SurfaceTapReachesNoControl) {
    int surface = 0, button = 0;
    open("S", [&](Scene& s) {
        auto& bg = s.create("Background");
        bg.rect().stretch();
        bg.addComponent<Image>();
        auto& b = makeButton(s.root(), "A", {200, 200});
        b.onClick.addListener([&] { ++button; });
        makeButton(s.root(), "Off", {600, 200}).interactable = false;
        s.setSurfaceTapHandler([&] { ++surface; });
    });
    tapAt({900, 1500});
    tap("A");
    tap("Off");
    EXPECT_EQ(surface, 1);
    EXPECT_EQ(button, 1);
    // Down beside the controls and up on one: neither a tap on it nor on the surface.
    engine.input().pointerDown({500, 200});
    engine.step();
    engine.input().pointerUp({200, 200});
    engine.step();
    EXPECT_EQ(surface, 1);
    EXPECT_EQ(button, 1);
}

TEST_F(EngineTest, TogglesAndButtonsFireTheirHandlers) {
    std::vector<bool> changes;
    int clicks = 0;
    open("S", [&](Scene& s) {
        auto& t = s.create("T");
        t.rect().place({0, 0}, {100, 100}, {100, 100});
        auto& toggle = t.addComponent<Toggle>();
        auto& check = t.addChild("Check");
        toggle.graphic = &check.addComponent<Image>();
        toggle.onValueChanged.addListener([&](bool on) { changes.push_back(on); });
        auto& b = makeButton(s.root(), "B", {500, 500});
        b.onClick.addListener([&] { ++clicks; });
        // A second listener on the same button: one tap must run both once, giving 1 + 10 = 11.
        b.onClick.addListener([&] { clicks += 10; });
    });
    auto& toggle = *engine.find("T")->getComponent<Toggle>();
    tap("T");
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(toggle.graphic->crossFade, 1.0f);
    tap("T");
    EXPECT_EQ(toggle.graphic->crossFade, 0.0f);
    toggle.setIsOn(false);  // no change, no call
    toggle.interactable = false;
    tap("T");
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    tap("B");
    EXPECT_EQ(clicks, 11);
    auto& b = *engine.find("B")->getComponent<Button>();
    b.onClick.removeAllListeners();
    b.onClick.addListener([&] { clicks = -1; });
    tap("B");
    EXPECT_EQ(clicks, -1);
}

TEST_F(EngineTest, DisabledButtonShowsItsDisabledLook) {
    open("S", [](Scene& s) { makeButton(s.root(), "B", {500, 500}); });
    auto& b = *engine.find("B")->getComponent<Button>();
    b.interactable = false;
    engine.step();
    EXPECT_EQ(b.targetGraphic->tint, b.disabledColor);
    b.interactable = true;
    engine.step();
    EXPECT_EQ(b.targetGraphic->tint, b.normalColor);
}

TEST_F(EngineTest, SliderClampsItsValue) {
    Slider s;
    s.setRange(0, 100);
    std::vector<float> seen;
    s.onValueChanged.addListener([&](float v) { seen.push_back(v); });
    struct Case {
        float set;
        float expected;
    };
    // Each value differs from the one before once clamped, so each adds one entry to the list
    // below: -3 is stored and reported as 0, 250 as 100, and 99.5 stays fractional while whole
    // numbers are off.
    for (const Case c : {Case{50, 50}, Case{-3, 0}, Case{250, 100}, Case{99.5f, 99.5f}}) {
        s.setValue(c.set);
        EXPECT_EQ(s.value(), c.expected) << c.set;
    }
    s.setValue(99.5f);  // unchanged: no call
    EXPECT_EQ(seen, (std::vector<float>{50, 0, 100, 99.5f}));
    s.wholeNumbers = true;
    s.setValue(3.4f);
    EXPECT_EQ(s.value(), 3.0f);
    // A new range pulls the current value in without a call to set it: 3 lies below 10, so it
    // becomes 10.
    s.setRange(10, 20);
    EXPECT_EQ(s.value(), 10.0f);
}

TEST_F(EngineTest, SliderFollowsThePointer) {
    open("S", [](Scene& s) {
        auto& o = s.create("Slider");
        o.rect().place({0, 0}, {400, 40}, {300, 100});  // from x 100 to 500
        o.addComponent<Slider>().setRange(0, 10);
    });
    // The bar is 400 wide and starts at x 100, so x 200 is (200 - 100) / 400 = 0.25 of the way, or
    // 2.5 in a range of 0 to 10.
    tapAt({200, 100});
    EXPECT_FLOAT_EQ(engine.find("Slider")->getComponent<Slider>()->value(), 2.5f);
}

TEST_F(EngineTest, ScrollViewDragsWithinItsContent) {
    std::vector<std::string> events;
    open("S", [&](Scene& s) {
        auto& v = s.create("View");
        v.rect().place({0, 0}, {500, 1000}, {250, 500}, {0.5f, 0.5f});
        auto& view = v.addComponent<ScrollView>();
        // Without inertia the content stays where the finger left it, which the exact position
        // checked after the release depends on.
        view.inertia = false;
        auto& content = v.addChild("Content");
        content.rect().topStretch(0);
        auto& stack = content.addComponent<VerticalLayoutGroup>();
        stack.spacing = 0;
        for (int i = 0; i < 3; ++i)
            content.addChild("Row").addComponent<LayoutElement>().preferredHeight = 1000;
        view.content = &content;
        view.onBeginDrag.addListener([&] { events.push_back("begin"); });
        view.onEndDrag.addListener([&] { events.push_back("end"); });
    });
    auto& view = *engine.find("View")->getComponent<ScrollView>();
    // The content's height comes from its rows through the layout group, so layout has to run
    // before it is read.
    engine.forceLayout();
    EXPECT_FLOAT_EQ(view.contentHeight(), 3000);
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 1);
    // The finger moves up 500 units: half of the 1000 hidden units.
    engine.input().pointerDown({250, 300});
    engine.input().pointerMove({250, 550});
    engine.input().pointerMove({250, 800});
    engine.input().pointerUp({250, 800});
    engine.step();
    // The content is 3000 high in a view of 1000, leaving 2000 to scroll. The position runs from 1
    // at the top to 0 at the bottom, so 500 units up gives 1 - 500 / 2000 = 0.75.
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 0.75f);
    // Two moves make one drag, so each event comes once.
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
    // Only 1500 units remain below, so scrolling by 5000 stops at the end.
    view.scrollBy(5000);
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 0);
    engine.forceLayout();
    // At the bottom the content's bottom meets the view's bottom.
    EXPECT_FLOAT_EQ(engine.find("View/Content")->rect().world.bottom(), 0);
}

// Both inputs arrive before a frame runs and must show in exactly one. The pointer is never
// released, yet over three frames the press counts once, since it reports the moment of pressing
// and not the holding.
TEST_F(EngineTest, BackKeyAndPrimaryPressAreSeenInTheNextFrame) {
    int back = 0, presses = 0;
    struct Watch : CloneableComponent<Watch> {
        int* back = nullptr;
        int* presses = nullptr;
        void update() override {
            *back += Input::backKeyDown();
            *presses += Input::primaryPressedThisFrame();
        }
    };
    open("S", [](Scene& s) { s.create("X"); });
    auto& w = engine.scene().create("W").addComponent<Watch>();
    w.back = &back;
    w.presses = &presses;
    engine.input().backKey();
    engine.input().pointerDown({10, 10});
    frames(3);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace gloam::engine
