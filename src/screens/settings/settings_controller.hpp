// The settings screen ("GameSettings"): music and sound switches, the reading text size, the
// font style, the language, the credits crawl, the reset of the game, the rate-this-app prompt
// and the way back to the menu. Every change is stored the moment it is made; a change of
// language builds the screen again in the new language.
#pragma once

#include <string>
#include <vector>

#include "engine/widgets.hpp"

namespace gloam::reading {
class ModalHelper;
class RatePrompt;
}  // namespace gloam::reading

namespace gloam::shell {

class SoundManager;

// The parts of the settings screen: its layout builds them and hands them over whole.
struct SettingsParts {
    engine::Toggle* musicToggle = nullptr;
    engine::Toggle* soundToggle = nullptr;
    engine::Toggle* readAloudToggle = nullptr;
    engine::GameObject* settingsControls = nullptr;  // with an opacity group
    engine::GameObject* credits = nullptr;
    engine::Text* fontSize = nullptr;
    engine::Text* languageValue = nullptr;
    engine::Text* txt_Music = nullptr;
    engine::Text* txt_Sound = nullptr;
    engine::Text* txt_ReadAloud = nullptr;
    engine::Text* txt_Font = nullptr;
    engine::Text* txt_Language = nullptr;
    engine::Text* txt_Credits = nullptr;
    engine::Text* txt_Rate = nullptr;
    engine::Text* txt_Back = nullptr;
    engine::Text* txt_Reset = nullptr;
    engine::Text* txt_RateUsTitle = nullptr;
    engine::Text* txt_RateUsBtn = nullptr;
    engine::Text* txt_RateUsMail = nullptr;
    engine::RichText* txt_CreditsBody = nullptr;
    engine::Image* logo = nullptr;
    reading::RatePrompt* ratePrompt = nullptr;
    // A sample of the reading text at the chosen size (the font style control).
    engine::Text* fontSample = nullptr;

    // Points every part at its copy.
    void remap(const engine::CloneMap& map);
};

class SettingsController : public engine::CloneableComponent<SettingsController>,
                           public SettingsParts {
  public:
    static constexpr float kFadeFrames = 25;
    static constexpr int kSmallestFontSize = 27;
    static constexpr int kLargestFontSize = 36;
    // The credits stop once the top of their text has risen above this line (canvas units).
    static constexpr float kCreditsEndLine = 1900;
    static constexpr const char* kCreditsTextName = "TextCredits";
    // The reset dialog speaks English in every language.
    static constexpr const char* kResetTitle = "Warning!";
    static constexpr const char* kResetContent =
        "You will lose all game data including your character sheet and gamebook progress. Do "
        "you really want to proceed?";

    // Taken by the controller.
    SoundManager* sh = nullptr;
    reading::ModalHelper* modalHelper = nullptr;
    engine::RectTransform* creditsTransform = nullptr;
    engine::GameObject* creditsRect = nullptr;
    engine::Vec2 startPosition;

    // Own values.
    float speed = 100;
    bool crawling = false;
    bool haveCreditsEnded = false;
    int defaultFontSize = 30;
    std::string defaultFontStyle = "normal";
    const std::vector<std::string> languages{"English", "French", "Bulgarian"};
    const std::vector<std::string> languageLabels{
        "English", "Fran\u00e7ais", "\u0411\u044a\u043b\u0433\u0430\u0440\u0441\u043a\u0438"};

    void awake() override;
    void start() override;
    void update() override;

    // Bound to the controls.
    void ToggleMusic();
    void ToggleSound();
    // Reading aloud on: the click, and the switch says that it is on. Off: silence at once.
    void ToggleReadAloud();
    void ChangeFontSize(bool increase);
    void ChangeFontStyle();
    void ChangeLanguage(bool increase);
    void ShowCredits();
    void ResetGamebook();
    void RateApplication();
    void LoadMenuScene();
    // A tap that reached the screen rather than a control.
    void OnTapScreen();

    // The label shown for a stored language name; the first label for an unknown one.
    std::string labelOf(const std::string& language) const;
    // The height of the credits text's pivot on the canvas.
    float creditsWorldY() const;

    void remapReferences(const engine::CloneMap& map) override;
    std::string_view typeName() const override { return "SettingsController"; }

  private:
    void playClick();
    void AdjustLanguage();
    void showFontSize();
    void resetCreditsPosition();
    int languageIndex() const;

    std::int64_t creditsShownAt_ = -1;  // the frame the credits were last shown in
};

}  // namespace gloam::shell
