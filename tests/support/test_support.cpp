#include "test_support.hpp"

#include <atomic>
#include <cstdlib>
#include <random>

#include "engine/preferences.hpp"
#include "engine/resources.hpp"
#include "engine/sprite.hpp"

namespace gloam::test {
namespace {

// Tests never need a display or a sound card; SDL takes its dummy drivers.
const bool kDummyDrivers = [] {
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

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() /
            ("gloam-test-" + std::to_string(device()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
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
