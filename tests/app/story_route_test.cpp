// The shipped game played from its first screen to the story's ending by the automation driver,
// along a fixed route: the language window, the menu, a new game, character creation, and the
// sections from 1 to 100; once with taps, once with the keyboard alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/sqlite_preferences.hpp"
#include "test_support.hpp"

namespace gloam::app {
namespace {

class StoryRoute : public ::testing::TestWithParam<const char*> {};

TEST_P(StoryRoute, TheEnglishStoryFromTheFirstScreenToTheEnding) {
    test::TempFolder data;
    const std::string script = std::string(GLOAM_TEST_SOURCE) + "/app/" + GetParam();
    const auto output = data.path() / "run.txt";
    const std::string command = std::string("\"") + GLOAM_EXECUTABLE +
                                "\" --headless --seed 7 --data-dir \"" + data.path().string() +
                                "\" --script \"" + script + "\" > \"" + output.string() + "\" 2>&1";
    if (std::system(command.c_str()) != 0) {
        std::ifstream in(output);
        std::stringstream text;
        text << in.rdbuf();
        // The driver names the failing line of the script ("english_route.txt:12: ...").
        const std::string name = std::string(GetParam()) + ":";
        std::string message;
        for (std::string line; message.empty() && std::getline(text, line);)
            if (line.find(name) != std::string::npos) message = line;
        std::string failing = "(the driver named no line)";
        if (const auto at = message.find(name); at != std::string::npos) {
            const int number = std::atoi(message.c_str() + at + name.size());
            std::ifstream lines(script);
            std::string line;
            for (int k = 0; k < number && std::getline(lines, line); ++k) {
            }
            failing = "line " + std::to_string(number) + ": " + line;
        }
        FAIL() << GetParam() << " failed at " << failing << "\n"
               << message << "\n\nthe driver's output:\n"
               << text.str();
    }
    auto store = engine::SqlitePreferences::open(data.path() / "preferences.sqlite3");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getString("Active Episode"), "100");
    EXPECT_TRUE(store->hasKey("100")) << "the ending was entered";
    EXPECT_EQ(store->getInt("isCharacterCreated"), 1);
    EXPECT_GT(store->getInt("HP").value_or(0), 0);
    EXPECT_GT(store->getInt("Psych").value_or(0), 0);
    EXPECT_EQ(store->getString("Language"), "English");
}

INSTANTIATE_TEST_SUITE_P(TapsAndKeys, StoryRoute,
                         ::testing::Values("english_route.txt", "english_route_keys.txt"),
                         [](const auto& info) {
                             return std::string(info.param).find("keys") != std::string::npos
                                        ? std::string("WithTheKeyboardAlone")
                                        : std::string("WithTaps");
                         });

}  // namespace
}  // namespace gloam::app
