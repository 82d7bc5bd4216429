/*
 * Maps each screen name to the function that builds it. The registry keeps one small wrapper per
 * name, which builds the scene and then hands it the shared services.
 */
#include "app/screens.hpp"

#include "screens/book/game_book_layout.hpp"
#include "screens/creation/creation_layout.hpp"
#include "screens/gallery/gallery_layout.hpp"
#include "screens/menu/menu_layout.hpp"
#include "screens/settings/settings_layout.hpp"
#include "screens/sheet/char_sheet_layout.hpp"
#include "screens/splash/splash_screen_layout.hpp"
#include "screens/splash/start_screen_layout.hpp"
#include "ui/game_manager.hpp"

namespace gloam::shell {

void registerGameScreens(engine::ScreenRegistry& registry, ui::Services* services) {
    const auto add = [&](const char* name, void (*build)(engine::Scene&)) {
        // Captures copies, since the wrapper outlives this call; what services points to must live
        // as long as the registry can build screens. Services come after build, when the scene has
        // its objects.
        registry.add(name, [build, services](engine::Scene& scene) {
            build(scene);
            if (services) ui::handServices(scene, *services);
        });
    };
    add(screens::kFirst, buildStartScreen);
    add(screens::kSplash, buildSplashScreen);
    add(screens::kMenu, buildMenuScreen);
    add(screens::kBook, reading::buildGameBookScreen);
    add(screens::kHelp, reading::buildGameBookScreen);
    add(screens::kCreation, dice::buildCreationScreen);
    add(screens::kSheet, dice::buildCharSheetScreen);
    add(screens::kSettings, buildSettingsScreen);
    add(screens::kGallery, buildGalleryScreen);
}

}  // namespace gloam::shell
