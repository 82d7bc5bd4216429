// The dice check inside a section: shows the tested statistic, lets the player roll once,
// remembers the faces for the section and has the section shown again against the roll.
#pragma once

#include <string>
#include <vector>

#include "engine/widgets.hpp"
#include "ui/dice_roll_helper.hpp"

namespace gloam::reading {
class GameBookController;
}

namespace gloam::dice {

class DiceController : public engine::CloneableComponent<DiceController> {
  public:
    static constexpr const char* kSplat = "Splat";
    static constexpr const char* kSplatClip = "BloodSplat";

    // The reading screen that made the panel: it shows the section again after a roll.
    reading::GameBookController* gamebookController = nullptr;
    DiceRollHelper* diceM = nullptr;
    std::string diceRollType;
    std::vector<std::string> parameters;
    // The section the panel was made for.
    std::string sectionId;
    // Set with the panel's layout.
    engine::Text* diceResultValue = nullptr;
    engine::Text* diceResultLabel = nullptr;
    engine::Text* charStatsValue = nullptr;
    engine::Text* charStatsLabel = nullptr;
    engine::Text* finalResultValue = nullptr;
    engine::Text* finalResultLabel = nullptr;
    engine::Toggle* currentToggleBtn = nullptr;

    // Called by the reading screen right after it made the panel, before the panel starts.
    void InitDiceRollType(const std::string& type, const std::vector<std::string>& params);
    void start() override;
    // On every change of the toggle.
    void RollDice();
    void DiceResultTrigger(const std::vector<std::int32_t>& diceResult);
    void CalculateFinalResultValue();

    void remapReferences(const engine::CloneMap& map) override;
    std::string_view typeName() const override { return "DiceController"; }

  private:
    void AdjustLanguage();
    std::string finalValue() const;
    bool bound_ = false;
};

}  // namespace gloam::dice
