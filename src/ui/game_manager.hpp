// The names of the screens and the navigation commands that buttons and dialogs call.
#pragma once

#include <optional>
#include <string>

namespace gloam::shell {

// The stored language when the game has it; an unknown name (a damaged or foreign save) counts
// as none, so the menu asks for a language again.
std::optional<std::string> chosenLanguage();

namespace screens {
inline constexpr const char* kFirst = "Start";
inline constexpr const char* kSplash = "SplashScreen";
inline constexpr const char* kMenu = "GameMenu";
inline constexpr const char* kCreation = "GameCreation";
inline constexpr const char* kBook = "GameBook";
inline constexpr const char* kHelp = "Help";
inline constexpr const char* kSheet = "GameSheet";
inline constexpr const char* kGallery = "Gallery";
inline constexpr const char* kSettings = "GameSettings";
}  // namespace screens

// Each command loads its screen in place of the current one at the end of the frame; a screen
// that does not exist is logged and the current one stays.
class GameManager {
  public:
    static void LoadMenu();
    static void LoadGamebook();
    static void LoadCharacterCreation();
    static void LoadCharSheet();
    static void LoadHelp();
    static void LoadGallery();
    static void LoadSettings();
    // A new game: the stored game is reset, the intro section of the language becomes the
    // active section and the story opens.
    static void NewGame();
    // Wipes the game (settings, gallery and language stay) and returns to the menu.
    static void ResetGamebook();
    // The last reading-type screen the player left, or the menu.
    static void Resume();
    static void NoAction() {}
};

}  // namespace gloam::shell
