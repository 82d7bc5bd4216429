/*
 * Pins down when the steps of a routine run. The first step runs inside startRoutine, and later
 * ones follow as the engine steps its frames. Small components record frame numbers or count their
 * steps, and the tests compare these records with the engine's frame count and its number of
 * running routines. They also cover how routines pause or end with their owner, including one
 * started while the owner is being destroyed.
 */
#include <gtest/gtest.h>

#include "engine_fixture.hpp"

namespace gloam::engine {
namespace {

using test::EngineTest;

// Records the frame of every step of its routine.
struct Stepper : CloneableComponent<Stepper> {
    std::vector<std::int64_t> steps;
    bool finished = false;

    // Records a frame and then suspends, n times. The flag is set on the resumption after the last
    // record, so n = 3 needs three further frames to finish.
    Routine frames(int n) {
        for (int i = 0; i < n; ++i) {
            steps.push_back(Time::frameCount());
            co_await nextFrame();
        }
        finished = true;
    }
    Routine wait(float s) {
        steps.push_back(Time::frameCount());
        co_await seconds(s);
        steps.push_back(Time::frameCount());
        finished = true;
    }
    Routine nested() {
        co_await frames(2);
        steps.push_back(-1);
    }
    Routine forever() {
        while (true) {
            steps.push_back(Time::frameCount());
            co_await nextFrame();
        }
    }
};

class RoutineTest : public EngineTest {
  protected:
    Stepper& stepper() {
        engine.screens().add("S", [](Scene& s) { s.create("Host").addComponent<Stepper>(); });
        engine.loadScene("S");
        // loadScene takes effect at the end of a frame, so Host can be found only after a step.
        // Calling this again reloads the screen and gives a fresh Stepper.
        engine.step();
        return *engine.find("Host")->getComponent<Stepper>();
    }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOncePerFrame) {
    auto& s = stepper();
    const auto f = engine.frameCount();
    s.startRoutine(s.frames(3));
    EXPECT_EQ(s.steps, (std::vector<std::int64_t>{f}));
    frames(3);
    EXPECT_EQ(s.steps, (std::vector<std::int64_t>{f, f + 1, f + 2}));
    EXPECT_TRUE(s.finished);
    EXPECT_EQ(engine.runningRoutines(), 0u);
}

TEST_F(RoutineTest, SecondsWaitCountsGameTime) {
    struct Case {
        float seconds;
        // 0.1 s x 60 = 6 frames; a wait of zero still gives up the current frame and ends in the
        // next.
        int frames;  // at 60 frames a second
    };
    for (const Case c : {Case{0.1f, 6}, Case{0.0f, 1}, Case{1.0f, 60}, Case{0.2f, 12}}) {
        auto& s = stepper();
        s.startRoutine(s.wait(c.seconds));
        int n = 0;
        // The limit of 200, well above the 60 frames of the longest case, turns a wait that never
        // ends into a failed check.
        while (!s.finished && n < 200) {
            engine.step();
            ++n;
        }
        EXPECT_EQ(n, c.frames) << c.seconds << " s";
    }
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndInside) {
    auto& s = stepper();
    const auto f = engine.frameCount();
    s.startRoutine(s.nested());
    frames(2);
    // The second resumption ends the inner routine and goes on into the outer one in the same
    // frame, so -1 is there after two frames, not three.
    EXPECT_EQ(s.steps, (std::vector<std::int64_t>{f, f + 1, -1}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
    struct Case {
        const char* how;
        std::function<void(Engine&, Stepper&)> end;
    };
    const Case cases[] = {
        {"object destroyed", [](Engine& e, Stepper& s) { e.destroy(s.gameObject()); }},
        {"screen left", [](Engine& e, Stepper&) { e.loadScene("S"); }},
        {"stopped", [](Engine&, Stepper& s) { s.stopAllRoutines(); }},
    };
    for (const auto& c : cases) {
        auto& s = stepper();
        s.startRoutine(s.forever());
        engine.step();
        EXPECT_EQ(engine.runningRoutines(), 1u) << c.how;
        c.end(engine, s);
        // Destruction and screen changes are completed at the end of the frame, so the count is
        // read after a step.
        engine.step();
        EXPECT_EQ(engine.runningRoutines(), 0u) << c.how;
    }
}

TEST_F(RoutineTest, HiddenOwnerPausesItsRoutines) {
    auto& s = stepper();
    s.startRoutine(s.forever());
    s.gameObject().setActive(false);
    frames(3);
    // The one entry comes from startRoutine, before the object was hidden.
    EXPECT_EQ(s.steps.size(), 1u);
    s.gameObject().setActive(true);
    engine.step();
    EXPECT_EQ(s.steps.size(), 2u);
}

}  // namespace
}  // namespace gloam::engine

namespace gloam::engine {
namespace {

// Starts a routine from its end hook, as a closing fade would.
struct Farewell : CloneableComponent<Farewell> {
    int* steps = nullptr;
    Routine wave(int* counter) {
        while (true) {
            ++*counter;
            co_await nextFrame();
        }
    }
    void onDestroy() override { startRoutine(wave(steps)); }
};

TEST_F(RoutineTest, ARoutineStartedByAnEndHookEndsWithItsOwner) {
    // The counter lives in the test because the component is gone before the count is read.
    int steps = 0;
    const std::function<void(Engine&, GameObject&)> ends[] = {
        [](Engine& e, GameObject& o) { e.destroy(o); },
        [](Engine& e, GameObject&) { e.loadScene("S"); },
    };
    for (const auto& end : ends) {
        auto& host = stepper().gameObject();
        host.addComponent<Farewell>().steps = &steps;
        engine.step();
        end(engine, host);
        engine.step();
        // Taken after the owner's last frame, so steps made by the end hook itself do not count
        // against the check.
        const int after = steps;
        frames(3);
        EXPECT_EQ(steps, after) << "nothing runs on for an owner that is gone";
        EXPECT_EQ(engine.runningRoutines(), 0u);
    }
}

}  // namespace
}  // namespace gloam::engine
