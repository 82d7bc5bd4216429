// The main menu ("GameMenu"): the language choice on the very first start, the start sequence
// of each run (a tip while a progress slider fills, then a tap prompt), and the buttons.
#pragma once

#include <string>

#include "engine/widgets.hpp"

namespace gloam::reading {
class ModalHelper;
}

namespace gloam::shell {

// The parts of the main menu: its layout builds them and hands them over whole.
struct MenuParts {
    engine::GameObject* mainContentWindow = nullptr;
    engine::GameObject* languageWindow = nullptr;
    engine::GameObject* menu = nullptr;      // with an opacity group
    engine::GameObject* txtStart = nullptr;  // with a text and an animation
    engine::GameObject* btnResume = nullptr;
    engine::GameObject* btnNew = nullptr;
    engine::GameObject* btnHelp = nullptr;
    engine::GameObject* btnSettings = nullptr;
    engine::GameObject* btnGallery = nullptr;
    engine::GameObject* btnQuit = nullptr;  // absent where the program cannot end itself
    engine::GameObject* slider = nullptr;
    engine::Text* sliderText = nullptr;
    engine::Text* tipText = nullptr;
    reading::ModalHelper* modalHelper = nullptr;
    engine::Image* logo = nullptr;

    // Points every part at its copy.
    void remap(const engine::CloneMap& map);
};

class MenuController : public engine::CloneableComponent<MenuController>, public MenuParts {
  public:
    static constexpr float kFadeFrames = 25;
    static constexpr float kMinStep = 2;
    static constexpr float kMaxStep = 7;
    static constexpr float kMinWait = 0.1f;
    static constexpr float kMaxWait = 0.2f;
    // The clip of txtStart that the tap prompt plays.
    static constexpr const char* kPromptAnimation = "Prompt";

    // For the whole run, not stored: the player has tapped through the start sequence.
    static inline bool isMenuActive = false;
    // "Resume" is offered; worked out each time the screen starts.
    static inline bool isResumeBtnActive = false;

    void awake() override;
    void start() override;
    void update() override;

    // The language window's buttons: "English", "French" or "Bulgarian".
    void SetLanguage(const std::string& language);
    // The menu buttons: "New Game", "Resume", "Help" or "Settings".
    void MenuClick(const std::string& action);
    void LoadGallery();

    // The percentage the tips slider shows for its value: 100 minus the value, rounded to a whole
    // number (99 at most before the end), and "%".
    static std::string percentText(float sliderValue);
    // The tips in the order the starts show them.
    static constexpr const char* kTips[] = {"tip_text", "tip_2", "tip_3", "tip_4"};

    void remapReferences(const engine::CloneMap& map) override;
    std::string_view typeName() const override { return "MenuController"; }

  private:
    engine::Routine TipsSlider();
    // Takes the stored next tip for this start and moves the store on to the one after.
    void ChooseTip();
    const char* tipSlug = kTips[0];
    void StartPrompt();
    void AdjustLanguage();
    void FadeMenuIn();
    engine::Slider* progress() const;
};

}  // namespace gloam::shell
