/*
 * Builds the splash scene: a dimmed background, the logo over it, and the clip that the controller
 * plays by name.
 */
#include "screens/splash/splash_screen_layout.hpp"

#include "screens/splash/splash_screen_controller.hpp"
#include "story/persistent_storage.hpp"
#include "text/resource_table.hpp"
#include "ui/holders_layout.hpp"
#include "ui/theme.hpp"

namespace gloam::shell {

engine::Animation::Clip splashClip() {
    engine::Animation::Clip clip;
    clip.name = SplashScreenController::kAnimation;
    using Key = engine::Animation::Key;
    // Each key pairs a time with an opacity: full at 1.0, held until 1.6, gone at 2.5. The
    // controller waits for the clip to end, so a longer clip also delays the menu.
    clip.tracks.push_back({"",
                           engine::Animation::Property::Opacity,
                           {Key{0.0f, 0.0f}, Key{1.0f, 1.0f}, Key{1.6f, 1.0f}, Key{2.5f, 0.0f}}});
    return clip;
}

void buildSplashScreen(engine::Scene& scene) {
    addShellHolders(scene);
    scene.background = theme::kInk;

    auto& canvas = scene.create("Canvas");
    canvas.rect().stretch();
    auto& sky = canvas.addComponent<engine::Image>();
    sky.setSprite(text::res::kMenuBackground);
    // The night only hints at itself behind the logo.
    sky.color = engine::Color{0.38f, 0.38f, 0.42f, 1.0f};
    sky.raycastTarget = false;
    auto& controller = canvas.addComponent<SplashScreenController>();

    auto& logo = canvas.addChild("Logo");
    logo.rect().place({0.5f, 0.5f}, {900, 360}, {0, 120});
    auto& picture = logo.addComponent<engine::Image>();
    // The logo of the chosen language; before the first choice, the English one.
    picture.setSprite(text::res::kLogo +
                      character::PersistentStorage::GetLanguage().value_or("English"));
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    // Starts transparent like the clip's first key, so the logo does not flash up before the
    // animation begins.
    picture.color.a = 0;
    auto& animation = logo.addComponent<engine::Animation>();
    animation.addClip(splashClip());
    // The values follow the order of the fields in SplashParts; the cast leaves the rest of the
    // controller untouched.
    static_cast<SplashParts&>(controller) = SplashParts{&logo, &picture, &animation};
}

}  // namespace gloam::shell
