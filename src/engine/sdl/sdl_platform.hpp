// The system's services through SDL: its identity, the browser, the screen saver, quitting.
#pragma once

#include <string>

#include "engine/platform.hpp"

namespace gloam::engine::sdl {

// The identity for one of SDL's platform names ("Android", "iOS", "Linux", ...).
PlatformId platformFromName(const std::string& name);

class SdlPlatform final : public PlatformServices {
  public:
    SdlPlatform();
    PlatformId identity() const override { return id_; }
    // Hands the address to the system (never to a shell); only web and mail addresses.
    void openUrl(const std::string& address) override;
    void quit() override;
    bool quitRequested() const override { return quit_; }
    bool canQuit() const override;
    void setLanguage(const std::string& code) override;
    void setKeepScreenAwake(bool awake) override;

  private:
    PlatformId id_;
    bool quit_ = false;
};

}  // namespace gloam::engine::sdl
