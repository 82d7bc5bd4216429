// The game's executable at start-up: what a wrong command line gives, and the first screen a
// script asks for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "test_support.hpp"

namespace gloam::app {
namespace {

using test::readFile;

// The result of one finished run: the exit code already taken out of the wait status, and the two
// output streams kept apart so that a dump on one cannot be mistaken for an error on the other.
struct Run {
    int code;
    std::string out;
    std::string err;
};

// The game with the flags given (a script file "script.txt" in the folder holds the script).
Run runGame(const test::TempFolder& folder, const std::string& flags, const std::string& script) {
    std::ofstream(folder.path() / "script.txt") << script;
    const auto out = folder.path() / "out.txt";
    const auto err = folder.path() / "err.txt";
    // The cd comes first so that relative names in the flags, such as missing.txt or empty, and
    // the data folder resolve inside the temporary folder and not where the tests were started.
    const std::string command = "cd '" + folder.path().string() + "' && '" + GLOAM_EXECUTABLE +
                                "' --headless --seed 7 --data-dir data " + flags + " >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so the code is extracted before a test
    // compares it with 0 or 1.
    return {WEXITSTATUS(status), readFile(out), readFile(err)};
}

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    // The search resumes one character after the last match, so overlapping matches count too.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(Startup, AWrongScriptOrAssetsFolderIsOneClearErrorAndExitOne) {
    struct Case {
        const char* flags;
        const char* message;
    };
    const Case cases[] = {
        {"--script .", "the script . is a folder, not a file"},
        {"--script missing.txt", "cannot read the script missing.txt"},
        {"--assets /nonexistent --script script.txt",
         "the assets folder /nonexistent holds no story"},
        {"--assets empty --script script.txt", "the assets folder empty holds no story"},
    };
    for (const auto& c : cases) {
        test::TempFolder folder;
        // An existing folder without files, so that the last case differs from the one whose
        // folder does not exist.
        std::filesystem::create_directory(folder.path() / "empty");
        const auto run = runGame(folder, c.flags, "frames 1\n");
        EXPECT_EQ(run.code, 1) << c.flags;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.flags << ": " << run.err;
        // The expected message need not hold the word itself, so none passes as well as one; a
        // second one fails.
        EXPECT_LE(countOf(run.err, "error"), 1) << c.flags << ": " << run.err;
        EXPECT_EQ(countOf(run.err, "no picture resource"), 0) << "no screen starts: " << run.err;
    }
}

TEST(Startup, AScriptsFirstScreenWinsOverTheStartUpChain) {
    test::TempFolder folder;
    const auto run =
        runGame(folder, "--script script.txt", "scene GameSettings\nframes 120\ndump\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("\"scene\": \"GameSettings\""), std::string::npos)
        << run.out.substr(0, 200);
}

}  // namespace
}  // namespace gloam::app
