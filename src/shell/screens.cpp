/*
 * Ties each screen name to the function that builds it, so that the registry can create a screen
 * from its name alone. A new screen needs an entry here.
 */
#include "shell/screens.hpp"

#include "dice/char_sheet_layout.hpp"
#include "dice/creation_layout.hpp"
#include "reading/game_book_layout.hpp"
#include "shell/gallery_layout.hpp"
#include "shell/game_manager.hpp"
#include "shell/menu_layout.hpp"
#include "shell/settings_layout.hpp"
#include "shell/splash_screen_layout.hpp"
#include "shell/start_screen_layout.hpp"

namespace gloam::shell {

void registerGameScreens(engine::ScreenRegistry& registry) {
    registry.add(screens::kFirst, buildStartScreen);
    registry.add(screens::kSplash, buildSplashScreen);
    registry.add(screens::kMenu, buildMenuScreen);
    registry.add(screens::kBook, reading::buildGameBookScreen);
    // Help shares its builder with the book, so a change to that layout affects both screens.
    registry.add(screens::kHelp, reading::buildGameBookScreen);
    registry.add(screens::kCreation, dice::buildCreationScreen);
    registry.add(screens::kSheet, dice::buildCharSheetScreen);
    registry.add(screens::kSettings, buildSettingsScreen);
    registry.add(screens::kGallery, buildGalleryScreen);
}

}  // namespace gloam::shell
