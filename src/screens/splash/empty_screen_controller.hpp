// The first screen of the build: it waits for the platform's own start-up splash to be gone
// and then opens the game's splash screen.
#pragma once

#include "engine/game_object.hpp"

namespace gloam::shell {

class EmptyScreenController : public engine::CloneableComponent<EmptyScreenController> {
  public:
    void update() override;
    // Whether the runtime still shows its own logo screen. The desktop has none.
    static bool platformSplashShowing() { return false; }
    std::string_view typeName() const override { return "EmptyScreenController"; }
};

}  // namespace gloam::shell
