// Gestures on a list, as a finger makes them frame by frame: taps, jitter, drags, held drags
// and flings, and a slider in the list, through the engine's own input routing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine_fixture.hpp"

namespace gloam::engine {
namespace {

using test::EngineTest;

// The canvases the gestures run on.
struct CanvasCase {
    const char* name;
    Canvas canvas;
};
const CanvasCase kCanvases[] = {
    {"reference canvas", Canvas::reference()},
    {"412 x 915 phone", Canvas::screen(412, 915, 2.625f)},
    {"1366 x 768 desktop", Canvas::display({1366, 768}, 96)},
};

// One part of a gesture: a move by `by` in one frame, or `hold` frames without moving.
struct Stroke {
    Vec2 by;
    int hold = 0;
};

enum class Fling { None, StopsOnItsOwn, StopsAtTheEnd, Any };

class GestureTest : public EngineTest {
  protected:
    int taps = 0;
    ScrollView* view = nullptr;
    Slider* slider = nullptr;

    // A list over the whole canvas, three canvases long, with a row to tap near its top and
    // a slider below it.
    void openList(const Canvas& canvas) {
        engine.setCanvas(canvas);
        open("List", [this](Scene& s) {
            auto& v = s.create("View");
            v.rect().stretch();
            view = &v.addComponent<ScrollView>();
            auto& content = v.addChild("Content");
            view->content = &content;
            auto& stack = content.addComponent<VerticalLayoutGroup>();
            stack.paddingTop = 200;
            stack.spacing = 100;
            content.rect().topStretch(0);
            auto& row = content.addChild("Row");
            row.addComponent<LayoutElement>().preferredHeight = 150;
            auto& button = row.addComponent<Button>();
            button.targetGraphic = &row.addComponent<Image>();
            button.onClick.addListener([this] { ++taps; });
            auto& level = content.addChild("Level");
            level.addComponent<LayoutElement>().preferredHeight = 80;
            slider = &level.addComponent<Slider>();
            slider->wholeNumbers = true;
            slider->setRange(0, 10);
            auto& rest = content.addChild("Rest");
            rest.addComponent<LayoutElement>().preferredHeight = 0;
        });
        // The rest of the content makes it three canvases long.
        engine.forceLayout();
        auto* rest = engine.find("Rest")->getComponent<LayoutElement>();
        rest->preferredHeight = 3 * engine.find("View")->rect().height() - view->contentHeight();
        engine.forceLayout();
    }
    // Units the content has moved up from its top.
    float scrolled() const {
        return (1 - view->verticalNormalizedPosition()) *
               (view->contentHeight() - view->viewportHeight());
    }
    Vec2 centreOf(const std::string& name) {
        engine.forceLayout();
        return engine.find(name)->rect().world.centre();
    }
    // Presses at `at`, makes the strokes one frame each, releases where the finger is.
    void gesture(Vec2 at, const std::vector<Stroke>& strokes) {
        engine.input().pointerDown(at);
        engine.step();
        for (const Stroke& s : strokes) {
            if (s.hold > 0) {
                frames(s.hold);
                continue;
            }
            at = at + s.by;
            engine.input().pointerMove(at);
            engine.step();
        }
        engine.input().pointerUp(at);
        engine.step();
    }
};

TEST_F(GestureTest, APressIsATapADragOrAFlingByHowTheFingerMoves) {
    const std::vector<Stroke> jitter = {{{10, 0}}, {{-10, 6}}, {{4, -10}}, {{-4, 4}}};
    const std::vector<Stroke> thirty = {{{0, 10}}, {{0, 10}}, {{0, 10}}, {{0, 0}, 30}};
    const std::vector<Stroke> held = {{{0, 20}}, {{0, 20}}, {{0, 20}},
                                      {{0, 20}}, {{0, 20}}, {{0, 0}, 90}};
    const std::vector<Stroke> flick = {{{0, 40}}, {{0, 40}}, {{0, 40}}, {{0, 40}}, {{0, 40}}};
    const std::vector<Stroke> throwHard = {{{0, 200}}, {{0, 200}}, {{0, 200}}, {{0, 200}}};
    const struct {
        const char* name;
        std::vector<Stroke> strokes;
        int taps;
        bool dragged;  // the content followed the finger
        Fling fling;
    } cases[] = {
        {"a still tap", {}, 1, false, Fling::None},
        {"a tap with 10 units of jitter", jitter, 1, false, Fling::None},
        {"a 30-unit move is a drag, not a tap", thirty, 0, true, Fling::None},
        {"a drag held still for 1.5 s before the release does not fling", held, 0, true,
         Fling::None},
        {"a flick flings on, slows down every frame and stops on its own", flick, 0, true,
         Fling::StopsOnItsOwn},
        {"a hard throw flings to the end of the content and stops there", throwHard, 0, true,
         Fling::StopsAtTheEnd},
    };
    for (const auto& canvas : kCanvases) {
        for (const auto& c : cases) {
            const std::string where = std::string(c.name) + " on the " + canvas.name;
            openList(canvas.canvas);
            taps = 0;
            gesture(centreOf("Row"), c.strokes);
            const float atRelease = scrolled();
            EXPECT_EQ(taps, c.taps) << where;
            if (c.dragged) {
                EXPECT_GT(atRelease, 0) << where;
            } else {
                EXPECT_EQ(atRelease, 0) << where;
            }

            // Follow the content after the release, frame by frame.
            std::vector<float> steps;
            float last = atRelease;
            for (int frame = 0; frame < 60 * 20 && view->isMoving(); ++frame) {
                engine.step();
                steps.push_back(scrolled() - last);
                last = scrolled();
            }
            ASSERT_FALSE(view->isMoving()) << where << ": a fling ends";
            if (c.fling == Fling::None) {
                EXPECT_EQ(last, atRelease) << where << ": the content stays where it was let go";
                continue;
            }
            ASSERT_GT(steps.size(), 10u) << where << ": the fling carries on after the release";
            for (std::size_t i = 0; i < steps.size(); ++i) {
                EXPECT_GT(steps[i], 0) << where << ": frame " << i << " moves on, never back";
                if (i > 0) {
                    EXPECT_LT(steps[i], steps[i - 1]) << where << ": frame " << i << " slower";
                }
            }
            const float end = view->contentHeight() - view->viewportHeight();
            if (c.fling == Fling::StopsAtTheEnd) {
                EXPECT_FLOAT_EQ(last, end) << where;
                EXPECT_EQ(view->verticalNormalizedPosition(), 0) << where;
            } else {
                EXPECT_LT(last, end) << where;
            }
        }
    }
}

TEST_F(GestureTest, AFingerOnAMovingListHoldsItAndPlacingTheListStopsIt) {
    for (const auto& canvas : kCanvases) {
        openList(canvas.canvas);
        const std::vector<Stroke> flick = {{{0, 40}}, {{0, 40}}, {{0, 40}}, {{0, 40}}};
        gesture(centreOf("Row"), flick);
        frames(5);
        ASSERT_TRUE(view->isMoving()) << canvas.name;
        // A still tap on the moving list: it stops under the finger.
        engine.input().pointerDown({50, 50});
        engine.step();
        const float held = scrolled();
        engine.input().pointerUp({50, 50});
        frames(10);
        EXPECT_EQ(scrolled(), held) << canvas.name;

        // A new section is put at its top while the list still moves: it stays there.
        gesture(centreOf("View"), flick);
        frames(3);
        ASSERT_TRUE(view->isMoving()) << canvas.name;
        view->setVerticalNormalizedPosition(1);
        frames(10);
        EXPECT_EQ(view->verticalNormalizedPosition(), 1) << canvas.name;
        EXPECT_FALSE(view->isMoving()) << canvas.name;
    }
}

TEST_F(GestureTest, ASliderStepsByKeyAndFollowsADragWithoutMovingTheList) {
    for (const auto& canvas : kCanvases) {
        openList(canvas.canvas);
        const Rect bar = engine.find("Level")->rect().world;
        // Dragged from its left end to 60% of its width, in five moves.
        const float step = bar.width * 0.6f / 5;
        gesture({bar.x + 1, bar.centre().y}, std::vector<Stroke>(5, Stroke{{step, 0}}));
        EXPECT_EQ(slider->value(), 6) << canvas.name;
        EXPECT_EQ(scrolled(), 0) << canvas.name << ": the list stays under a slider";
        // An upward drag on the slider does not drag the list either.
        gesture(bar.centre(), std::vector<Stroke>(4, Stroke{{0, 60}}));
        EXPECT_EQ(scrolled(), 0) << canvas.name;

        // By keys: the focus goes to the slider (after the row), Right and Left step it.
        slider->setValue(2);
        for (const char* k : {"tab", "tab"}) {
            engine.input().key({k});
            engine.step();
        }
        ASSERT_EQ(engine.focus().focused(), &slider->gameObject()) << canvas.name;
        const struct {
            const char* key;
            float value;
        } keys[] = {{"right", 3}, {"right", 4}, {"left", 3}, {"left", 2}, {"left", 1}};
        for (const auto& k : keys) {
            engine.input().key({k.key});
            engine.step();
            EXPECT_EQ(slider->value(), k.value) << canvas.name << " after " << k.key;
        }
        EXPECT_EQ(taps, 0) << canvas.name;
    }
}

}  // namespace
}  // namespace gloam::engine
