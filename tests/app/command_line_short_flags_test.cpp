// Short flags: -h is the only one (help); every other word of one dash is refused by name, and a
// value that starts with a dash is still the value of the flag before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.hpp"

namespace gloam::app {
namespace {

TEST(CommandLineShortFlags, OnlyDashHIsAShortFlagAndItMeansHelp) {
    const struct {
        std::vector<std::string> args;
        bool help;
    } accepted[] = {
        {{"-h"}, true},     {{"--headless", "-h"}, true}, {{"-h", "--seed", "3"}, true},
        {{"--help"}, true}, {{"--headless"}, false},
    };
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.args.back());
        const auto result = parseCommandLine(c.args);
        ASSERT_TRUE(result.line) << result.error;
        EXPECT_EQ(result.line->help, c.help);
        EXPECT_FALSE(result.line->version) << "-h is not --version";
        EXPECT_FALSE(result.line->fullscreen);
    }
    const auto withSeed = parseCommandLine({"-h", "--seed", "3"});
    ASSERT_TRUE(withSeed.line);
    EXPECT_EQ(withSeed.line->seed, 3u) << "the flags after -h are still read";
}

TEST(CommandLineShortFlags, OtherShortWordsAreRefusedByName) {
    // Guesses a player might make from other programs: none of them may quietly mean a flag.
    for (const char* word : {"-v", "-V", "-H", "-f", "-s", "-d", "-a", "-x", "-", "-hh", "-help",
                             "--h", "-h=1", "-headless", "---help", "h"}) {
        SCOPED_TRACE(word);
        const auto result = parseCommandLine({word});
        EXPECT_FALSE(result.line);
        EXPECT_EQ(result.error, "unknown argument '" + std::string(word) + "'");
    }
    const auto late = parseCommandLine({"--headless", "-v"});
    EXPECT_FALSE(late.line) << "an unknown short word after good flags";
    EXPECT_EQ(late.error, "unknown argument '-v'");
}

TEST(CommandLineShortFlags, AValueStartingWithADashBelongsToTheFlagBeforeIt) {
    const struct {
        std::vector<std::string> args;
        std::string script;
        std::string scene;
        std::string dataDir;
        bool help;
    } cases[] = {
        {{"--script", "-"}, "-", "", "", false},  // standard input
        {{"--script", "-h"}, "-h", "", "", false},
        {{"--scene", "-h", "--script", "-"}, "-", "-h", "", false},
        {{"--data-dir", "-v", "-h"}, "", "", "-v", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args[1]);
        const auto result = parseCommandLine(c.args);
        ASSERT_TRUE(result.line) << result.error;
        EXPECT_EQ(result.line->script.value_or(""), c.script);
        EXPECT_EQ(result.line->scene.value_or(""), c.scene);
        EXPECT_EQ(result.line->dataDir.value_or("").string(), c.dataDir);
        EXPECT_EQ(result.line->help, c.help);
    }
}

}  // namespace
}  // namespace gloam::app
