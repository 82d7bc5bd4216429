/*
 * Runs opacity fades frame by frame and compares the values seen with those expected. The fixture
 * opens a screen with one panel, and a component of that panel runs the fade routine while the
 * engine is stepped by hand. A fade reports its end through the static
 * `AnimationHelper::isFinished`, which outlives the test that changed it, so the tests must leave
 * it true.
 */
#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "ui/animation_helper.hpp"

namespace gloam::dice {
namespace {

// Records the group's opacity after every frame.
class FadeTest : public test::EngineTest {
  protected:
    // Both pointers belong to the open scene and are set when it is built; after `owner` is
    // destroyed neither may be used.
    engine::OpacityGroup* group = nullptr;
    engine::GameObject* owner = nullptr;
    void SetUp() override {
        test::EngineTest::SetUp();
        open("Fades", [this](engine::Scene& scene) {
            auto& panel = scene.create("Panel");
            group = &panel.addComponent<engine::OpacityGroup>();
            owner = &panel;
        });
    }
    // The first value is read before any frame, because starting a routine already runs its first
    // step. `maxFrames` keeps a fade that fails to end from hanging the test.
    std::vector<float> run(engine::Routine routine, int maxFrames) {
        std::vector<float> seen;
        owner->components().front()->startRoutine(std::move(routine));
        seen.push_back(group->alpha());
        for (int i = 0; i < maxFrames && !AnimationHelper::isFinished; ++i) {
            engine.step();
            seen.push_back(group->alpha());
        }
        return seen;
    }
};

// One routine in both directions: the first step at once, one step per frame after it, and a
// further step that ends the fade.
TEST_F(FadeTest, AFadeStepsOncePerFrameAndEndsOnTheStepAfterItsLast) {
    // Each step moves the opacity by 1 / time. Over 4 the start gives 0.25 and three frames reach
    // 1.0; the fourth frame only ends the fade, so the last value appears twice.
    const struct {
        const char* name;
        bool in;
        float time;
        std::vector<float> seen;  // the opacity at the start and after every frame
    } cases[] = {
        {"in over 4", true, 4, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
        {"out over 4", false, 4, {0.75f, 0.5f, 0.25f, 0.0f, 0.0f}},
        {"in over 1", true, 1, {1.0f, 1.0f}},
        {"out over 1", false, 1, {0.0f, 0.0f}},
    };
    EXPECT_TRUE(AnimationHelper::isFinished) << "true before any fade";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        group->setAlpha(c.in ? 0.0f : 1.0f);
        auto routine = c.in ? AnimationHelper::FadeIn(c.time, *group)
                            : AnimationHelper::FadeOut(c.time, *group);
        owner->components().front()->startRoutine(std::move(routine));
        std::vector<float> seen{group->alpha()};
        EXPECT_FALSE(AnimationHelper::isFinished) << "a fade runs from its first step";
        for (int i = 0; i < 100 && !AnimationHelper::isFinished; ++i) {
            engine.step();
            seen.push_back(group->alpha());
        }
        // A hard stop, since the loop below indexes both lists by the same position.
        ASSERT_EQ(seen.size(), c.seen.size());
        for (std::size_t k = 0; k < seen.size(); ++k)
            EXPECT_NEAR(seen[k], c.seen[k], 1e-5f) << "frame " << k;
        EXPECT_TRUE(AnimationHelper::isFinished);
    }
}

TEST_F(FadeTest, TheScreensFadesOfTwentyFiveFramesEndOnTheTwentySixthStep) {
    group->setAlpha(0);
    const auto seen = run(AnimationHelper::FadeIn(25, *group), 100);
    EXPECT_FLOAT_EQ(seen.front(), 0.04f) << "the first step runs at once";
    EXPECT_EQ(seen.size(), 26u) << "25 steps set the opacity, the 26th ends the fade";
    EXPECT_FLOAT_EQ(seen.back(), 1.0f) << "the group clamps the last value";

    // This fade starts from the 1.0 the fade in left behind, so its first step gives 1 - 1/25 =
    // 0.96.
    const auto out = run(AnimationHelper::FadeOut(25, *group), 100);
    EXPECT_FLOAT_EQ(out.front(), 0.96f);
    EXPECT_EQ(out.size(), 26u);
    EXPECT_FLOAT_EQ(out.back(), 0.0f);
    EXPECT_TRUE(AnimationHelper::isFinished);
}

TEST_F(FadeTest, AFadeEndedByItsOwnerLeavesIsFinishedFalse) {
    owner->components().front()->startRoutine(AnimationHelper::FadeIn(25, *group));
    engine.step();
    // Destroying the owner stops the routine after two of its steps, so the step that would set
    // the flag does not come.
    engine.destroy(*owner);
    frames(3);
    EXPECT_FALSE(AnimationHelper::isFinished);
    // Puts the shared flag back, because the next test in this process may expect it to be true
    // before its first fade.
    AnimationHelper::isFinished = true;
}

}  // namespace
}  // namespace gloam::dice
