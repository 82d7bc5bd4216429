// The game's screens over the shipped assets, with a real store, silent audio and a recording
// platform: the setting of the screen tests.
#pragma once

#include <memory>
#include <string>

#include "engine/audio.hpp"
#include "engine/platform.hpp"
#include "engine_fixture.hpp"

namespace gloam::test {

class GameScreensTest : public EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Installs fresh headless platform services that say they are this platform.
    void usePlatform(engine::PlatformId id);
    // Loads the screen and lets it start.
    void go(const std::string& screen);

    engine::SilentAudio* audio = nullptr;
    engine::HeadlessPlatform* platform = nullptr;

  private:
    std::unique_ptr<engine::PlatformServices> previousPlatform_;
};

}  // namespace gloam::test
