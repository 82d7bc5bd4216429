// Character creation: six panels, an introduction to the statistics and then one panel per
// statistic, on which the player rolls two dice exactly once. The last panel's link stores the
// new character and opens the story at section "1".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/widgets.hpp"

namespace gloam::reading {
class ModalHelper;
}
namespace gloam::shell {
class SoundManager;
}

namespace gloam::dice {

class DiceRollHelper;

// The parts of character creation: its layout builds them and hands them over whole, and its
// controller keeps them under the names its operations use.
struct CreationParts {
    static constexpr std::size_t kPanels = 6;
    static constexpr std::size_t kStatistics = 5;

    engine::RichText* txt_Heading = nullptr;
    engine::Text* txt_Panel_1_Figure_1 = nullptr;
    engine::RichText* txt_Panel_1_Figure_1_Body = nullptr;
    engine::Text* txt_Panel_1_Figure_2 = nullptr;
    engine::RichText* txt_Panel_1_Figure_2_Body = nullptr;
    engine::Text* txt_Panel_1_Link = nullptr;
    engine::RichText* txt_Panel_2_Body = nullptr;
    engine::Text* txt_Panel_2_DiceLabel = nullptr;
    engine::Text* txt_Panel_2_StrengthLabel = nullptr;
    engine::Text* txt_Panel_2_Link = nullptr;
    engine::RichText* txt_Panel_3_Body = nullptr;
    engine::Text* txt_Panel_3_DiceLabel = nullptr;
    engine::Text* txt_Panel_3_AgilityLabel = nullptr;
    engine::Text* txt_Panel_3_Link = nullptr;
    engine::RichText* txt_Panel_4_Body = nullptr;
    engine::Text* txt_Panel_4_DiceLabel = nullptr;
    engine::Text* txt_Panel_4_WillLabel = nullptr;
    engine::Text* txt_Panel_4_Link = nullptr;
    engine::RichText* txt_Panel_5_Body = nullptr;
    engine::Text* txt_Panel_5_DiceLabel = nullptr;
    engine::Text* txt_Panel_5_HPLabel = nullptr;
    engine::Text* txt_Panel_5_Link = nullptr;
    engine::RichText* txt_Panel_6_Body = nullptr;
    engine::Text* txt_Panel_6_DiceLabel = nullptr;
    engine::Text* txt_Panel_6_PsychLabel = nullptr;
    engine::Text* txt_Panel_6_Link = nullptr;
    engine::GameObject* scrollView = nullptr;
    DiceRollHelper* diceM = nullptr;
    engine::Text* strengthDiceResult = nullptr;
    engine::Text* strengthValue = nullptr;
    engine::Text* agilityDiceResult = nullptr;
    engine::Text* agilityValue = nullptr;
    engine::Text* willDiceResult = nullptr;
    engine::Text* willValue = nullptr;
    engine::Text* hpDiceResult = nullptr;
    engine::Text* hpValue = nullptr;
    engine::Text* psychDiceResult = nullptr;
    engine::Text* psychValue = nullptr;
    engine::Toggle* toggleStrength = nullptr;
    engine::Toggle* toggleAgility = nullptr;
    engine::Toggle* toggleWill = nullptr;
    engine::Toggle* toggleHP = nullptr;
    engine::Toggle* togglePsych = nullptr;
    engine::Image* figure1 = nullptr;
    engine::Image* figure2 = nullptr;
    // Introduction, Strength, Agility, Will, HP, Psych; each carries an opacity group.
    std::array<engine::GameObject*, kPanels> screens{};
    // The blood splat over the dice when a roll ends.
    engine::Animation* splat = nullptr;

    // One statistic's panel, with the key its toggle passes.
    struct StatPanel {
        const char* key;
        engine::RichText* body;
        engine::Text* diceLabel;
        engine::Text* statLabel;
        engine::Text* link;
        engine::Text* diceResult;
        engine::Text* value;
        engine::Toggle* toggle;
        bool vitality;  // HP and Psych: the sum plus 10 instead of the table
    };
    // Strength, Agility, Will, HP, Psych: the panels after the introduction, in order.
    std::array<StatPanel, kStatistics> statPanels() const;

    // Points every part at its copy.
    void remap(const engine::CloneMap& map);
};

class RulesController : public engine::CloneableComponent<RulesController>, public CreationParts {
  public:
    static constexpr float kFadeFrames = 25;
    static constexpr const char* kSplat = "Splat";
    static constexpr const char* kSplatClip = "BloodSplat";
    static constexpr const char* kTextTag = "Rules_Text";

    reading::ModalHelper* modalHelper = nullptr;
    shell::SoundManager* sh = nullptr;

    void awake() override;
    void start() override;
    void onDestroy() override;
    // Sent to the background (the page hidden), the screen keeps itself as it does on closing.
    void onApplicationPause() override;

    // Each statistic toggle's change of state, with the statistic's key.
    void RollDice(const std::string& rollType);
    void DiceResultTrigger(const std::vector<std::int32_t>& diceResult);
    // Shows the panel, provided the one being left is complete.
    void InitScreen(std::int32_t screenIndex);
    // The panel shown may be left: its statistic has been rolled (always, on the introduction).
    bool ValidateChoice() const;
    // The last panel's link: stores the character and opens the story.
    void StartGame();
    void AdjustLanguage();
    void AdjustFonts();
    // A tap that no control took slides the control bar in or out.
    void OnTapScreen();

    std::int32_t currentScene() const { return _currentScene; }
    const std::string& rollType() const { return _rollType; }
    std::int32_t strength() const { return _strength; }
    std::int32_t agility() const { return _agility; }
    std::int32_t will() const { return _will; }
    std::int32_t hp() const { return _hp; }
    std::int32_t psych() const { return _psych; }

    void remapReferences(const engine::CloneMap& map) override;
    std::string_view typeName() const override { return "RulesController"; }

  private:
    static std::int32_t ConvertDiceResultToStats(std::int32_t sum);
    void PersistStatsInCharSheet() const;
    void showRollError();
    engine::Toggle* toggleFor(const std::string& key) const;
    shell::SoundManager* sound();

    std::int32_t _currentScene = 0;
    std::string _rollType;
    std::int32_t _strength = 0;
    std::int32_t _agility = 0;
    std::int32_t _will = 0;
    std::int32_t _hp = 0;
    std::int32_t _psych = 0;
};

}  // namespace gloam::dice
