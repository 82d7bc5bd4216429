// Shared test helpers: a fresh store per test, resources from the fixtures folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.hpp"

namespace gloam::test {

std::filesystem::path fixturesFolder();
// The whole content of a file, as bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);
// Writes a PNG of 8-bit RGBA pixels, rows top to bottom, making its folders; fails the test
// when it cannot.
void writePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba);
std::filesystem::path sourceAssetsFolder();

// A new temporary folder, removed with the object.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Each test starts with an empty in-memory store, resources under tests/fixtures and a quiet
// stderr; the log is captured.
class GameTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    engine::LogCapture log;
};

}  // namespace gloam::test
