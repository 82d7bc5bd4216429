// The driver's limits on how long one command may run: frames from 0 to an hour's 216000,
// wait from 0 to 3600 seconds, both ends included; anything else is refused before a frame runs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/automation.hpp"
#include "engine_fixture.hpp"

namespace gloam::engine {
namespace {

// The screen holds a single idle object, so the commands under test are what moves the frame
// count.
class AutomationLimits : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        open("Empty", [](Scene& s) { s.create("Nothing"); });
    }
};

TEST_F(AutomationLimits, FramesAndWaitRunExactlyWhatTheyAskForUpToAnHour) {
    // A second is 60 frames: 0.25 gives 15 and 3600 gives 216000. The wait of 0.0166667 comes to
    // 1.000002 frames and must still run one, so rounding up would fail here.
    const struct {
        const char* line;
        std::int64_t frames;  // the frames the command steps
    } cases[] = {
        {"frames 0", 0},
        {"frames 1", 1},
        {"frames 216000", 216000},  // the whole hour, the last frame included
        {"wait 0", 0},
        {"wait 0.0166667", 1},
        {"wait 0.25", 15},
        {"wait 3600", 216000},
        {"wait 3600.0", 216000},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        Automation driver(engine, out);
        std::string error;
        // Opening the screen may have stepped frames already, so the difference is compared and
        // not the count itself.
        const std::int64_t before = engine.frameCount();
        EXPECT_TRUE(driver.run(c.line, error)) << c.line << ": " << error;
        EXPECT_EQ(engine.frameCount() - before, c.frames) << c.line;
    }
}

TEST_F(AutomationLimits, ARunPastTheLimitsOrNotANumberIsRefusedBeforeAnyFrame) {
    // Each error is a part of the message: the longer ones also pin the range, the shorter ones
    // only the kind of argument. 216001 is one frame too many and 3600.5 half a second too long.
    // 1e3 is refused although it equals 1000, because frames takes plain whole numbers.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"frames 216001", "frames takes a whole number of frames from 0 to 216000"},
        {"frames -1", "frames takes a whole number of frames from 0 to 216000"},
        {"frames 1.5", "frames takes a whole number of frames"},
        {"frames 1e3", "frames takes a whole number of frames"},
        {"frames", "frames takes a whole number of frames"},
        {"frames 2 3", "frames takes a whole number of frames"},
        {"frames ten", "frames takes a whole number of frames"},
        {"wait 3600.5", "wait takes a number of seconds from 0 to 3600 (an hour)"},
        {"wait 3601", "wait takes a number of seconds from 0 to 3600"},
        {"wait -0.01", "wait takes a number of seconds from 0 to 3600"},
        {"wait -1", "wait takes a number of seconds from 0 to 3600"},
        {"wait nan", "wait takes a number of seconds"},
        {"wait", "wait takes a number of seconds"},
        {"wait 1 2", "wait takes a number of seconds"},
        {"wait 1s", "wait takes a number of seconds"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        Automation driver(engine, out);
        std::string error;
        const std::int64_t before = engine.frameCount();
        // Compared for exact equality below: a single step would add a sixtieth of a second, and a
        // refused command must add nothing.
        const double time = engine.time();
        EXPECT_FALSE(driver.run(c.line, error)) << c.line;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << ": " << error;
        EXPECT_EQ(engine.frameCount(), before) << c.line << ": a refused command runs no frame";
        EXPECT_EQ(engine.time(), time) << c.line;
    }
}

}  // namespace
}  // namespace gloam::engine
