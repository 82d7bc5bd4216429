/*
 * Sets up the world of the SDL tests. The dummy drivers are chosen during static initialisation;
 * before each test SetUp links fonts and sounds into the test's folder, writes two pictures, makes
 * that folder the resource root and empties the font and sprite caches, which TearDown empties
 * again.
 */
#include "sdl_fixture.hpp"

#include <stdlib.h>

#include <vector>

#include "engine/resources.hpp"
#include "engine/sdl/font_library.hpp"
#include "engine/sprite.hpp"

namespace gloam::test {
namespace {

// No display and no sound card: SDL's dummy drivers, unless the caller chose others. (CTest's
// per-test environment cannot carry both variables through test discovery.)
const bool kDummyDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace

void SdlTest::SetUp() {
    GameTest::SetUp();
    namespace fs = std::filesystem;
    fs::create_directory_symlink(sourceAssetsFolder() / "Fonts", assets() / "Fonts");
    fs::create_directory_symlink(sourceAssetsFolder() / "Audio", assets() / "Audio");
    writePicture("Sprites/Sets/separator_0", 600, 48, 0xA89F8EFF);
    writePicture("Sprites/UI/card", 64, 32, 0x8C1C13FF);
    engine::Resources::setRoot(assets());
    // The caches are shared between tests, so an entry from an earlier test's folder could
    // otherwise answer for the same path.
    engine::Sprite::clearCache();
    engine::sdl::FontLibrary::shared().clear();
}

void SdlTest::TearDown() {
    engine::sdl::FontLibrary::shared().clear();
    engine::Sprite::clearCache();
    GameTest::TearDown();
}

void SdlTest::writePicture(const std::string& resourcePath, int width, int height,
                           std::uint32_t rgba) {
    const auto file = assets() / (resourcePath + ".png");
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width * height * 4));
    for (int i = 0; i < width * height; ++i) {
        // Highest byte first: 0x8C1C13FF becomes 8C, 1C, 13, FF, that is red, green, blue, alpha.
        for (int shift = 24; shift >= 0; shift -= 8) {
            pixels.push_back(static_cast<std::uint8_t>((rgba >> shift) & 0xff));
        }
    }
    writePng(file, width, height, pixels);
}

}  // namespace gloam::test
