// A fling that reaches an end of its list: the content stops at that end, at once and for good,
// and leaves the engine idle; a fling from an end towards it moves nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.hpp"

namespace gloam::engine {
namespace {

class FlingEndTest : public test::EngineTest {
  protected:
    ScrollView* view = nullptr;

    // A list over the whole canvas whose content is four canvases long.
    void openList() {
        open("List", [this](Scene& s) {
            auto& v = s.create("View");
            v.rect().stretch();
            view = &v.addComponent<ScrollView>();
            auto& content = v.addChild("Content");
            content.rect().topStretch(4 * kCanvasHeight);
            view->content = &content;
        });
    }
    // A throw: the finger goes down mid-screen, moves `by` units up (negative: down) in each of
    // four frames and lets go.
    void fling(float by) {
        Vec2 at{540, by > 0 ? 300.0f : 1600.0f};
        engine.input().pointerDown(at);
        engine.step();
        for (int i = 0; i < 4; ++i) {
            at.y += by;
            engine.input().pointerMove(at);
            engine.step();
        }
        engine.input().pointerUp(at);
        engine.step();
    }
    // Steps until the list stops (at most 20 s); false when it never does.
    bool settle() {
        for (int frame = 0; frame < 60 * 20; ++frame) {
            if (!view->isMoving()) return true;
            engine.step();
        }
        return !view->isMoving();
    }
};

TEST_F(FlingEndTest, AFlingThatReachesAnEndStopsThereAndStays) {
    const struct {
        const char* what;
        float startAt;  // the list's position before the throw (1 top, 0 end)
        float by;       // units the finger moves up in each frame
        float endsAt;
    } cases[] = {
        {"thrown hard towards the end from the top", 1, 250, 0},
        {"thrown hard towards the end from the middle", 0.5f, 250, 0},
        {"thrown hard back to the top from the end", 0, -250, 1},
        {"thrown hard back to the top from the middle", 0.5f, -250, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openList();
        view->setVerticalNormalizedPosition(c.startAt);
        engine.step();
        fling(c.by);
        // Frame by frame: the list stops in the frame it reaches the end, not seconds later.
        for (int frame = 0; frame < 60 * 20 && view->isMoving(); ++frame) {
            engine.step();
            if (view->verticalNormalizedPosition() == c.endsAt) {
                EXPECT_FALSE(view->isMoving()) << "frame " << frame << " reached the end";
                break;
            }
        }
        ASSERT_TRUE(settle()) << "a fling ends";
        EXPECT_EQ(view->verticalNormalizedPosition(), c.endsAt);
        // Nothing after the stop: no creep, no bounce, and the engine may sleep.
        frames(3);
        EXPECT_EQ(view->verticalNormalizedPosition(), c.endsAt);
        EXPECT_FALSE(view->isMoving());
        EXPECT_FALSE(engine.needsFrames()) << "a list at rest keeps no frames coming";
    }
}

TEST_F(FlingEndTest, AFlingFromAnEndTowardsItMovesNothing) {
    const struct {
        const char* what;
        float at;
        float by;
    } cases[] = {
        {"at the end, thrown further on", 0, 250},
        {"at the top, thrown further back", 1, -250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openList();
        view->setVerticalNormalizedPosition(c.at);
        engine.step();
        fling(c.by);
        EXPECT_EQ(view->verticalNormalizedPosition(), c.at);
        engine.step();
        EXPECT_FALSE(view->isMoving()) << "a list already at its end does not keep flinging";
        EXPECT_EQ(view->verticalNormalizedPosition(), c.at);
        EXPECT_FALSE(engine.needsFrames());
    }
}

TEST_F(FlingEndTest, AfterStoppingAtTheEndTheListStillFlingsBack) {
    openList();
    fling(250);
    ASSERT_TRUE(settle());
    ASSERT_EQ(view->verticalNormalizedPosition(), 0);
    fling(-60);
    const float released = view->verticalNormalizedPosition();
    EXPECT_GT(released, 0) << "the drag back moved the list";
    engine.step();
    EXPECT_TRUE(view->isMoving()) << "and the throw carries it on";
    ASSERT_TRUE(settle());
    EXPECT_GT(view->verticalNormalizedPosition(), released);
}

}  // namespace
}  // namespace gloam::engine
