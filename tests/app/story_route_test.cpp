// The shipped game played from its first screen to the story's ending by the automation driver,
// along a fixed route: the language window, the menu, a new game, character creation, and the
// sections from 1 to 100.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/sqlite_preferences.hpp"
#include "test_support.hpp"

namespace gloam::app {
namespace {

TEST(StoryRoute, TheEnglishStoryFromTheFirstScreenToTheEnding) {
    test::TempFolder data;
    const std::string script = std::string(GLOAM_TEST_SOURCE) + "/app/english_route.txt";
    const std::string command = std::string("\"") + GLOAM_EXECUTABLE +
                                "\" --headless --seed 7 --data-dir \"" + data.path().string() +
                                "\" --script \"" + script + "\" > \"" +
                                (data.path() / "run.txt").string() + "\" 2>&1";
    if (std::system(command.c_str()) != 0) {
        // The driver names the failing line of the script ("english_route.txt:12: ...").
        std::ifstream run(data.path() / "run.txt");
        std::string message;
        for (std::string line; std::getline(run, line);)
            if (message.empty() && line.find("english_route.txt:") != std::string::npos)
                message = line;
        std::string failing = "(the driver named no line)";
        const auto at = message.find("english_route.txt:");
        if (at != std::string::npos) {
            const int number = std::atoi(message.c_str() + at + std::strlen("english_route.txt:"));
            std::ifstream lines(script);
            std::string line;
            for (int k = 0; k < number && std::getline(lines, line); ++k) {
            }
            failing = "line " + std::to_string(number) + ": " + line;
        }
        FAIL() << "the script failed at " << failing << "\n" << message;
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

}  // namespace
}  // namespace gloam::app
