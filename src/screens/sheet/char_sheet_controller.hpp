// The character sheet screen ("GameSheet"): shows the stored character (the three main
// statistics, HP and Psych as bars, the inventory with each item's name and the gun's bullets,
// the codewords written down) and changes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/widgets.hpp"

namespace gloam::dice {

// The parts of the character sheet screen: its layout builds them and hands them over whole.
struct SheetParts {
    engine::GameObject* charSheet = nullptr;
    engine::Text* strength = nullptr;
    engine::Text* agility = nullptr;
    engine::Text* will = nullptr;
    engine::Slider* hpBar = nullptr;
    engine::Slider* psychBar = nullptr;
    std::vector<engine::Image*> items;
    std::vector<engine::Text*> itemSlots;
    // The name of the item in each slot, in the reader's language.
    std::vector<engine::Text*> itemNames;
    // The codewords written down, in the order they were first written, in the reader's words.
    engine::Text* codewords = nullptr;
    engine::RichText* txt_Title = nullptr;
    engine::Text* txt_MainStatsLabel = nullptr;
    engine::Text* txt_StrengthLabel = nullptr;
    engine::Text* txt_AgilityLabel = nullptr;
    engine::Text* txt_WillLabel = nullptr;
    engine::Text* txt_LifeLabel = nullptr;
    engine::Text* txt_PsychLabel = nullptr;
    engine::Text* txt_InventoryLabel = nullptr;
    engine::Text* txt_CodewordsLabel = nullptr;

    // Points every part at its copy.
    void remap(const engine::CloneMap& map);
};

class CharSheetController : public engine::CloneableComponent<CharSheetController>,
                            public SheetParts {
  public:
    static constexpr float kFadeFrames = 25;
    // The bars run from 0 (nothing lost) to 100 (all lost).
    static constexpr float kBarMax = 100;

    void awake() override;
    void start() override;
    void onDestroy() override;
    // Sent to the background (the page hidden), the screen keeps itself as it does on closing.
    void onApplicationPause() override;

    // Fills the sheet from the statistics mirror, the stored items and the stored bullets.
    void UpdateCharSheetUI();
    // A tap on the screen that no control took: the control bar slides in or out.
    void OnTapScreen();

    // The share of a statistic lost, 0 to 100, in whole numbers truncated toward zero; 0 when
    // there is no maximum (no character yet).
    static std::int32_t lostPercent(std::int32_t value, std::int32_t maximum);
    // "14/18".
    static std::string valueLabel(std::int32_t value, std::int32_t maximum);
    // The written codewords as the current language names them ("codeword_" slugs; a codeword
    // without one shows as written, the spaces of each no-break), each once, in the order first
    // written, joined by " · "; the "codewords_none" text when there are none.
    static std::string codewordList(const std::string& stored);

    void remapReferences(const engine::CloneMap& map) override;
    std::string_view typeName() const override { return "CharSheetController"; }

  private:
    void ClearInventory();
    void AnimateCharSheet();
    void AdjustLanguage();
};

// The text on a bar (on its object or among its children), or null.
engine::Text* barLabel(const engine::Slider& bar);

}  // namespace gloam::dice
