/*
 * Runs opacity fades on a panel frame by frame and checks the values they set and the moment they
 * report their end. A fade is a routine started on one of the panel's components, and it reports
 * through AnimationHelper::isFinished, a static flag that outlives the engine of a single test.
 * The tests therefore depend on that flag being true when they begin.
 */
#include <gtest/gtest.h>

#include "dice/animation_helper.hpp"
#include "engine_fixture.hpp"

namespace gloam::dice {
namespace {

// Records the group's opacity after every frame.
class FadeTest : public test::EngineTest {
  protected:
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
    std::vector<float> run(engine::Routine routine, int maxFrames) {
        std::vector<float> seen;
        // Starting the routine already runs its first step, so the opacity read next is the fade's
        // first value and the flag is false before the loop tests it.
        owner->components().front()->startRoutine(std::move(routine));
        seen.push_back(group->alpha());
        // The frame limit ends the loop if a fade never sets the flag.
        for (int i = 0; i < maxFrames && !AnimationHelper::isFinished; ++i) {
            engine.step();
            seen.push_back(group->alpha());
        }
        return seen;
    }
};

TEST_F(FadeTest, FadeInSetsTwentyFiveFramesAndEndsOnTheNextStep) {
    EXPECT_TRUE(AnimationHelper::isFinished) << "true before any fade";
    group->setAlpha(0);
    auto routine = AnimationHelper::FadeIn(25, *group);
    owner->components().front()->startRoutine(std::move(routine));
    EXPECT_FLOAT_EQ(group->alpha(), 0.04f) << "the first step runs at once";
    EXPECT_FALSE(AnimationHelper::isFinished);
    int steps = 1;
    while (!AnimationHelper::isFinished && steps < 100) {
        engine.step();
        ++steps;
    }
    EXPECT_EQ(steps, 26) << "25 steps set the opacity, the 26th ends the fade";
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "the group clamps the last value";
}

TEST_F(FadeTest, FadeOutGoesDownFromNearlyOpaque) {
    const auto seen = run(AnimationHelper::FadeOut(25, *group), 100);
    ASSERT_GE(seen.size(), 2u);
    // One step of 25 is 0.04, so the first value is 1 - 0.04 = 0.96.
    EXPECT_FLOAT_EQ(seen.front(), 0.96f);
    // One value from the start and 25 from the frames: the 25th value reaches 0 and the last frame
    // only ends the fade.
    EXPECT_EQ(seen.size(), 26u);
    EXPECT_FLOAT_EQ(seen.back(), 0.0f);
    EXPECT_TRUE(AnimationHelper::isFinished);
}

TEST_F(FadeTest, TimeOneIsOpaqueAfterItsFirstStep) {
    group->setAlpha(0);
    const auto seen = run(AnimationHelper::FadeIn(1, *group), 10);
    EXPECT_FLOAT_EQ(seen.front(), 1.0f);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(FadeTest, AFadeEndedByItsOwnerLeavesIsFinishedFalse) {
    owner->components().front()->startRoutine(AnimationHelper::FadeIn(25, *group));
    engine.step();
    engine.destroy(*owner);
    frames(3);
    EXPECT_FALSE(AnimationHelper::isFinished);
    // Put back by hand, because the fade that would have set it is gone and the flag is shared
    // with the other tests.
    AnimationHelper::isFinished = true;
}

}  // namespace
}  // namespace gloam::dice
