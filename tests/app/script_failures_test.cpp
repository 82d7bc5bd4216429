// The project's scripts when a step fails: each says which script, line and command failed and
// with what status, also when the command runs inside a command substitution.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "test_support.hpp"

namespace gloam::app {
namespace {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;
    std::string output;  // standard output and error
};

Ran run(const std::string& command) {
    Ran ran;
    FILE* pipe = popen((command + " 2>&1 </dev/null").c_str(), "r");
    if (!pipe) return ran;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        ran.output.append(buffer, n);
    const int status = pclose(pipe);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

TEST(Scripts, AFailingStepIsNamedWithItsLineAndStatus) {
    const fs::path root = fs::path(GLOAM_TEST_SOURCE).parent_path();
    test::TempFolder folder;
    const struct {
        const char* name;
        std::string script;
        const char* fails;  // the command made to fail, silently, with status 3
        const char* step;   // what the message must name
    } cases[] = {
        {"a substitution in an assignment", "scripts/test", "nproc", "nproc"},
        {"a substitution inside a default value", "scripts/web", "nproc", "nproc"},
        {"a plain command", "scripts/build.sh " + (folder.path() / "b").string(), "cmake", "cmake"},
        {"a pipeline inside a substitution, in a sourced script", "fuzz/check.sh /bin/true markup",
         "wc", "wc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path bin = folder.path() / c.fails;
        fs::create_directories(bin);
        {
            std::ofstream fake(bin / c.fails);
            fake << "#!/bin/sh\nexit 3\n";
        }
        fs::permissions(bin / c.fails, fs::perms::owner_all);
        const Ran ran =
            run("cd " + folder.path().string() + " && env -u GLOAMREACH_JOBS PATH=" + bin.string() +
                ":\"$PATH\" bash " + (root / c.script).string());
        EXPECT_NE(ran.status, 0) << ran.output;
        EXPECT_NE(ran.output.find("line "), std::string::npos) << ran.output;
        EXPECT_NE(ran.output.find(std::string("'") + c.step), std::string::npos) << ran.output;
        EXPECT_NE(ran.output.find("failed with exit status 3"), std::string::npos) << ran.output;
    }
}

}  // namespace
}  // namespace gloam::app
