// One copy of the game per data folder: a second copy started on the folder of a running game
// brings the first one's window forward and leaves; runs on their own folders go on as ever.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "test_support.hpp"

extern char** environ;

namespace gloam::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::readFile;

// The game in a window on SDL's display-less driver, on the folder given, until stopped.
class WindowedGame {
  public:
    explicit WindowedGame(const fs::path& data) {
        std::vector<std::string> args = {GLOAM_EXECUTABLE, "--data-dir", data.string(), "--assets",
                                         GLOAM_SOURCE_ASSETS};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, GLOAM_EXECUTABLE, &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~WindowedGame() { stop(); }
    bool running() {
        int status = 0;
        return pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0;
    }
    // Closes it as the desktop would (SDL turns the signal into a quit).
    int stop() {
        int status = -1;
        if (pid_ <= 0) return status;
        ::kill(pid_, SIGTERM);
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

  private:
    pid_t pid_ = -1;
};

bool lockTaken(const fs::path& data) {
    const int fd = open((data / "gloamreach.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool taken = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return taken;
}

template <typename Predicate>
bool within(std::chrono::milliseconds limit, Predicate ok) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (ok()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return ok();
}

struct LaterRun {
    int code;
    std::string err;
};

// A later copy with these flags; one that does not leave by itself is stopped and fails.
LaterRun later(const fs::path& folder, const std::string& flags) {
    const auto err = folder / "later.txt";
    const std::string command = "cd '" + folder.string() + "' && timeout 20 '" + GLOAM_EXECUTABLE +
                                "' --assets '" + GLOAM_SOURCE_ASSETS + "' " + flags +
                                " </dev/null >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    return {WEXITSTATUS(status), readFile(err)};
}

class SingleCopy : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(SingleCopy, ASecondCopyOnTheFolderShowsTheFirstAndLeaves) {
    test::TempFolder folder;
    const fs::path data = folder.path() / "data";
    fs::create_directories(folder.path() / "other");
    std::ofstream(folder.path() / "script.txt") << "frames 2\n";
    WindowedGame first(data);
    ASSERT_TRUE(within(10s, [&] {
        return readFile(data / "gloamreach.log").find("screen ") != std::string::npos;
    })) << "the first copy never started";
    EXPECT_TRUE(lockTaken(data));
    const auto shownBefore = [&] {
        const std::string log = readFile(data / "gloamreach.log");
        std::size_t n = 0;
        for (auto at = log.find("showing this one"); at != std::string::npos;
             at = log.find("showing this one", at + 1))
            ++n;
        return n;
    };

    struct Case {
        const char* what;
        std::string flags;
        int code;
        const char* says;  // on stderr
        bool shows;        // the first copy's window is brought forward
    };
    const Case cases[] = {
        {"a window on the same folder", "--data-dir data", 0, "already running", true},
        {"the same folder by another path", "--data-dir other/../data/", 0, "already running",
         true},
        {"a script on the same folder", "--headless --script script.txt --data-dir data", 1,
         "give this run its own --data-dir", false},
        {"a script on its own folder", "--headless --script script.txt --data-dir own", 0, "",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t shown = shownBefore();
        const LaterRun run = later(folder.path(), c.flags);
        EXPECT_EQ(run.code, c.code) << run.err;
        if (*c.says) {
            EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        }
        if (c.shows) {
            EXPECT_TRUE(within(5s, [&] { return shownBefore() == shown + 1; }))
                << readFile(data / "gloamreach.log");
        }
        EXPECT_TRUE(first.running()) << "the first copy goes on";
    }
    EXPECT_EQ(first.stop(), 0);
    // Once the first has closed, the folder is free again.
    const LaterRun after = later(folder.path(), "--headless --script script.txt --data-dir data");
    EXPECT_EQ(after.code, 0) << after.err;
}

}  // namespace
}  // namespace gloam::app
