// The command line: one table of flags behind the parser, --help, the README and the manual page.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/command_line.hpp"
#include "test_support.hpp"

namespace gloam::app {
namespace {

// The README may set words of a meaning in backticks while the flag table holds plain text, so
// they are dropped before the two are compared.
std::string withoutBackticks(std::string text) {
    std::erase(text, '`');
    return text;
}

// Rows are compared by position, so the README must keep the order of the flag table as well as
// its words.
TEST(CommandLine, TheReadmeTableIsTheFlagTable) {
    std::ifstream in(std::string(GLOAM_TEST_SOURCE) + "/../README.md");
    ASSERT_TRUE(in);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    const auto section = text.find("## Command line");
    ASSERT_NE(section, std::string::npos);
    // If no further heading follows, find gives npos and the count stays huge, so substr simply
    // runs to the end of the text.
    const std::string table = text.substr(section, text.find("\n## ", section + 1) - section);

    std::vector<std::pair<std::string, std::string>> rows;
    // Group 1 is the flag, group 2 its optional value with the leading space, group 3 the meaning:
    // a cell `--seed N` gives "--seed" and " N", joined again below. Lines of another shape, such
    // as the table's heading, are passed over.
    const std::regex row(R"(\| `(--[a-z-]+)( [A-Z][A-Za-z@]*)?` \| (.*) \|)");
    for (std::sregex_iterator it(table.begin(), table.end(), row), end; it != end; ++it)
        rows.emplace_back((*it)[1].str() + (*it)[2].str(), withoutBackticks((*it)[3].str()));

    const auto flags = flagTable();
    // This must stop the test on a mismatch, because the loop indexes rows by the flag table's
    // size.
    ASSERT_EQ(rows.size(), flags.size()) << "every flag has one README row";
    for (std::size_t i = 0; i < flags.size(); ++i) {
        std::string name(flags[i].name);
        if (!flags[i].value.empty()) name += " " + std::string(flags[i].value);
        EXPECT_EQ(rows[i].first, name);
        EXPECT_EQ(rows[i].second, flags[i].meaning) << name;
    }
}

TEST(CommandLine, TheUsageHasOneLineForEveryFlagAndEveryFlagParses) {
    const std::string text = usage();
    for (const FlagInfo& flag : flagTable()) {
        const std::string line = "  " + std::string(flag.name);
        EXPECT_NE(text.find(line), std::string::npos) << flag.name;
        // The newline makes the meaning end its line in the usage, so trailing words there would
        // fail.
        EXPECT_NE(text.find(std::string(flag.meaning) + "\n"), std::string::npos) << flag.name;
        std::vector<std::string> args{std::string(flag.name)};
        const bool screen = flag.name == "--screen";
        // "7" serves as a number and as a plain name or path, since the line is only parsed and
        // nothing is opened. --screen needs its own form, and also --headless, without which it is
        // refused. A new flag with a stricter value needs a case here too.
        if (!flag.value.empty()) args.emplace_back(screen ? "412x915@2.625" : "7");
        if (screen) args.emplace_back("--headless");
        EXPECT_TRUE(parseCommandLine(args).line) << flag.name << " is in the table but not parsed";
    }
}

TEST(CommandLine, WrongLinesAreRefusedWithAReason) {
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"--assets"}, "--assets needs a value"},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--seed", "12x"}, "--seed takes a whole number, not '12x'"},
        {{"--seed", "-1"}, "--seed takes a whole number, not '-1'"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--assets", "", "--headless"}, "--assets needs a value"},
        {{"--script", ""}, "--script needs a value"},
        {{"--scene", ""}, "--scene needs a value"},
        {{"--headless", "--screen", "412x915"}, "--screen takes WIDTHxHEIGHT@RATIO"},
        {{"--headless", "--screen", "412x915@0"}, "--screen takes WIDTHxHEIGHT@RATIO"},
        {{"--headless", "--screen", "-412x915@2"}, "--screen takes WIDTHxHEIGHT@RATIO"},
        {{"--headless", "--screen", "412x915@2.6x"}, "--screen takes WIDTHxHEIGHT@RATIO"},
        {{"--headless", "--screen", "99999x915@2"}, "--screen takes WIDTHxHEIGHT@RATIO"},
        {{"--headless", "--screen", "412x915@nan"}, "--screen takes WIDTHxHEIGHT@RATIO"},
        {{"--screen", "412x915@2.625"}, "--screen is for headless runs"},
    };
    for (const auto& c : cases) {
        const auto result = parseCommandLine(c.args);
        EXPECT_FALSE(result.line) << c.args.front();
        // Only the start of the message is compared, so the parser may add details after the
        // expected words; a shorter message still fails.
        EXPECT_EQ(result.error.substr(0, c.error.size()), c.error);
    }
}

TEST(CommandLine, AnEmulatedScreenIsItsCssSizeAndRatio) {
    // --script makes --screen acceptable without --headless; alone, the same flag is refused in
    // the test above.
    const auto result = parseCommandLine({"--screen", "360x800@3", "--script", "-"});
    ASSERT_TRUE(result.line) << result.error;
    ASSERT_TRUE(result.line->screen);
    EXPECT_EQ(result.line->screen->width, 360);
    EXPECT_EQ(result.line->screen->height, 800);
    EXPECT_EQ(result.line->screen->ratio, 3);
    EXPECT_FALSE(parseCommandLine({"--headless"}).line->screen) << "none unless asked for";
}

TEST(CommandLine, TheProgramPrintsHelpAndRefusesAnUnknownFlagWithStatusTwo) {
    test::TempFolder out;
    // Runs the real executable through the shell and returns its exit code and all it printed. The
    // flags are left unquoted so that the shell splits them into words, and both output streams go
    // to one file.
    const auto run = [&](const std::string& flags, const std::string& file) {
        const std::string command = std::string("\"") + GLOAM_EXECUTABLE + "\" " + flags + " > \"" +
                                    (out.path() / file).string() + "\" 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(out.path() / file);
        std::stringstream text;
        text << in.rdbuf();
        // The exit status means something only after a normal exit; otherwise -1 is returned,
        // which matches neither expected code.
        return std::pair{WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
    };
    const auto [helpCode, help] = run("--help", "help.txt");
    EXPECT_EQ(helpCode, 0);
    // Equality also proves that --help writes nothing else to either stream.
    EXPECT_EQ(help, usage());
    const auto [wrongCode, wrong] = run("--no-such-flag", "wrong.txt");
    EXPECT_EQ(wrongCode, 2);
    // The error and the usage are searched for separately, so other text may stand around them.
    EXPECT_NE(wrong.find("unknown argument '--no-such-flag'"), std::string::npos) << wrong;
    EXPECT_NE(wrong.find(usage()), std::string::npos) << "the usage follows the error";
}

}  // namespace
}  // namespace gloam::app
