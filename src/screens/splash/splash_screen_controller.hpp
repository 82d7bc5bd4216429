// The splash screen: the logo fades in and out while the menu loads behind it; the menu takes
// over when both are done.
#pragma once

#include <memory>

#include "engine/widgets.hpp"

namespace gloam::engine {
class SceneLoad;
}

namespace gloam::shell {

// The parts of the splash screen: its layout builds them and hands them over whole.
struct SplashParts {
    engine::GameObject* logo = nullptr;
    // The logo of the chosen language.
    engine::Image* logoPicture = nullptr;
    // The animation player of the logo.
    engine::Animation* logoAnimation = nullptr;

    // Points every part at its copy.
    void remap(const engine::CloneMap& map);
};

class SplashScreenController : public engine::CloneableComponent<SplashScreenController>,
                               public SplashParts {
  public:
    static constexpr const char* kAnimation = "Splash";

    void start() override;
    // Plays the logo's animation and starts loading the menu.
    void Splash();

    // The menu's background load, once it has begun.
    const std::shared_ptr<engine::SceneLoad>& menuLoad() const { return load_; }

    void remapReferences(const engine::CloneMap& map) override { remap(map); }
    std::string_view typeName() const override { return "SplashScreenController"; }

  private:
    engine::Routine LoadMenuWhenShown();
    std::shared_ptr<engine::SceneLoad> load_;
};

}  // namespace gloam::shell
