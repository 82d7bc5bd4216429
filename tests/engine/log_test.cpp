/*
 * Writes through the static Log into a temporary folder or a LogCapture and checks the line
 * format, the file rotation and the captured levels. Output to stderr is a shared setting, so each
 * test turns it back on when its logging is done.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log.hpp"
#include "test_support.hpp"

namespace gloam::engine {
namespace {

TEST(Log, LinesCarryTimeAndLevelInTheFile) {
    test::TempFolder folder;
    Log::setStderr(false);
    ASSERT_TRUE(Log::openFile(folder.path()));
    Log::warning("the fog thickens");
    // Closed before reading, so the line is in the file.
    Log::closeFile();
    Log::setStderr(true);
    std::ifstream in(folder.path() / "gloamreach.log");
    std::string line;
    std::getline(in, line);
    EXPECT_NE(line.find("warning: the fog thickens"), std::string::npos) << line;
    // An ISO date such as 2000-01-31 takes ten characters, which puts the T at index 10.
    EXPECT_EQ(line.find('T'), 10u) << "an ISO time stamp opens the line: " << line;
}

TEST(Log, FileRotatesBeforePassingTheLimit) {
    test::TempFolder folder;
    Log::setStderr(false);
    ASSERT_TRUE(Log::openFile(folder.path()));
    const std::string chunk(1000, 'x');
    // Comes to over 1.2 million bytes, enough to force a rotation.
    for (int i = 0; i < 1200; ++i)
        Log::info(chunk);
    Log::closeFile();
    Log::setStderr(true);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "gloamreach.log.1"));
    EXPECT_LE(std::filesystem::file_size(folder.path() / "gloamreach.log"), Log::kMaxFileBytes);
    EXPECT_LE(std::filesystem::file_size(folder.path() / "gloamreach.log.1"), Log::kMaxFileBytes);
}

TEST(Log, CaptureSeesEveryLevel) {
    Log::setStderr(false);
    LogCapture capture;
    Log::info("a");
    Log::error("b");
    Log::setStderr(true);
    EXPECT_EQ(capture.count(LogLevel::Info), 1);
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.contains("b"));
}

}  // namespace
}  // namespace gloam::engine
