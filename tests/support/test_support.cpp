/*
 * Gives the tests their file helpers and a known starting state. Set-up and tear-down both install
 * an empty in-memory store, so what one test saves does not reach the next, and temporary folders
 * live exactly as long as their objects.
 */
#include "test_support.hpp"

#include <png.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/preferences.hpp"
#include "engine/resources.hpp"
#include "engine/sprite.hpp"

namespace gloam::test {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    // For a file that did not open, this inserts nothing and the string stays empty.
    text << in.rdbuf();
    return text.str();
}
namespace {

// Tests never need a display or a sound card; SDL takes its dummy drivers.
const bool kDummyDrivers = [] {
    // The last argument 0 keeps a driver already set in the environment. This runs during static
    // initialisation, before main.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace

std::filesystem::path fixturesFolder() {
    return GLOAM_TEST_FIXTURES;
}
std::filesystem::path sourceAssetsFolder() {
    return GLOAM_SOURCE_ASSETS;
}

void writePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    // A failed ASSERT returns from this function only; the calling test goes on.
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::filesystem::create_directories(file.parent_path());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    const bool written =
        png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr) != 0;
    EXPECT_TRUE(written) << file << ": " << image.message;
    png_image_free(&image);
}

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    std::random_device device;
    // The random number keeps test processes apart, the counter keeps folders within one process
    // apart.
    path_ = std::filesystem::temp_directory_path() /
            ("gloam-test-" + std::to_string(device()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ec);
}

void GameTest::SetUp() {
    engine::Log::setStderr(false);
    engine::Preferences::install(std::make_unique<engine::MemoryPreferences>());
    engine::Resources::setRoot(fixturesFolder());
    engine::Sprite::clearCache();
}

void GameTest::TearDown() {
    engine::Preferences::install(std::make_unique<engine::MemoryPreferences>());
    engine::Log::setStderr(true);
}

}  // namespace gloam::test
