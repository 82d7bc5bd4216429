/*
 * Runs the registered game screens on an empty in-memory store, with silent audio and a headless
 * platform that tests can watch through plain pointers. TearDown shuts the engine down before it
 * takes those services away.
 */
#include "game_fixture.hpp"

#include "app/screens.hpp"
#include "engine/resources.hpp"
#include "engine/sprite.hpp"
#include "engine/sqlite_preferences.hpp"

namespace gloam::test {

void GameScreensTest::SetUp() {
    EngineTest::SetUp();
    engine::Resources::setRoot(sourceAssetsFolder());
    engine::Sprite::clearCache();
    engine::Preferences::install(engine::SqlitePreferences::open(":memory:"));
    audio = new engine::SilentAudio();
    engine::Audio::install(std::unique_ptr<engine::AudioBackend>(audio));
    usePlatform(engine::PlatformId::Other);
    shell::registerGameScreens(engine.screens());
}

void GameScreensTest::TearDown() {
    engine.shutdown();
    engine::Audio::install(nullptr);
    engine::Platform::install(std::move(previousPlatform_));
    EngineTest::TearDown();
}

void GameScreensTest::usePlatform(engine::PlatformId id) {
    auto fresh = std::make_unique<engine::HeadlessPlatform>(id);
    platform = fresh.get();
    auto old = engine::Platform::install(std::move(fresh));
    // The first service replaced is the one TearDown puts back, so a test may switch platforms
    // again without losing it.
    if (!previousPlatform_) previousPlatform_ = std::move(old);
}

void GameScreensTest::go(const std::string& screen) {
    ASSERT_TRUE(engine.loadScene(screen));
    frames(2);
    ASSERT_EQ(engine.currentSceneName(), screen);
}

}  // namespace gloam::test
