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

void registerGameScreens(engine::ScreenRegistry& registry) {
    registry.add(screens::kFirst, buildStartScreen);
    registry.add(screens::kSplash, buildSplashScreen);
    registry.add(screens::kMenu, buildMenuScreen);
    registry.add(screens::kBook, reading::buildGameBookScreen);
    registry.add(screens::kHelp, reading::buildGameBookScreen);
    registry.add(screens::kCreation, dice::buildCreationScreen);
    registry.add(screens::kSheet, dice::buildCharSheetScreen);
    registry.add(screens::kSettings, buildSettingsScreen);
    registry.add(screens::kGallery, buildGalleryScreen);
}

}  // namespace gloam::shell
