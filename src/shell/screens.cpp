#include "shell/screens.hpp"

#include "reading/game_book_layout.hpp"
#include "shell/gallery_layout.hpp"
#include "shell/game_manager.hpp"

namespace gloam::shell {

void registerGameScreens(engine::ScreenRegistry& registry) {
    registry.add(screens::kBook, reading::buildGameBookScreen);
    registry.add(screens::kHelp, reading::buildGameBookScreen);
    registry.add(screens::kGallery, buildGalleryScreen);
}

}  // namespace gloam::shell
