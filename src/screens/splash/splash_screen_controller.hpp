// The splash screen: the logo fades in and out while the menu loads behind it; the menu takes
// over when both are done.
#pragma once

#include <memory>

#include "engine/widgets.hpp"

namespace gloam::engine {
class SceneLoad;
}

namespace gloam::shell {

class SplashScreenController : public engine::CloneableComponent<SplashScreenController> {
  public:
    static constexpr const char* kAnimation = "Splash";

    // Set with the layout.
    engine::GameObject* logo = nullptr;
    // The animation player of the logo; taken when the screen starts.
    engine::Animation* logoAnimation = nullptr;

    void start() override;
    // Plays the logo's animation and starts loading the menu.
    void Splash();

    // The menu's background load, once it has begun.
    const std::shared_ptr<engine::SceneLoad>& menuLoad() const { return load_; }

    void remapReferences(const engine::CloneMap& map) override { logo = map.map(logo); }
    std::string_view typeName() const override { return "SplashScreenController"; }

  private:
    engine::Routine LoadMenuWhenShown();
    std::shared_ptr<engine::SceneLoad> load_;
};

}  // namespace gloam::shell
