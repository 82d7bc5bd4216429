// The rules of the game: every operation a story action may name, and the statistics mirror.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.hpp"
#include "story/item_manager.hpp"

#include "story/interface_texts.hpp"
#include "story/operation_table.hpp"
#include "story/play_state.hpp"
#include "story/rules.hpp"

namespace gloam::character {

// A rules operation that cannot do its work (a parameter that is not a number, a stored dice
// face that is not a number). The action dispatch catches it and logs the message.
class RuleFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Runs a rules query for a screen: a failure (a damaged record in the store) is logged and gives
// the fallback, so the screen goes on.
template <typename T, typename Query>
T queryOr(T fallback, std::string_view what, Query&& query) {
    try {
        return query();
    } catch (const RuleFailure& failure) {
        engine::Log::error(std::string(what) + ": " + failure.what());
        return fallback;
    }
}

// A numeric action parameter: decimal digits with an optional sign, blanks (spaces, tabs) allowed
// around, within 32 bits. Anything else throws a RuleFailure naming the parameter and the text.
std::int32_t parseNumber(std::string_view text, std::string_view parameterName);

// The faces of a remembered roll from the fields after its section id, or none when one of them
// does not read as a number (a damaged record).
std::optional<std::vector<std::int32_t>> readDiceFaces(const std::vector<std::string>& fields);

// What the actions of the story are dispatched to: the rules' own sheet, or another kind that has
// no operations. A screen's sheet component starts it when it starts.
class BaseCharacterSheet {
  public:
    virtual ~BaseCharacterSheet() = default;
    virtual void start() {}
};

class CharacterSheet : public BaseCharacterSheet {
  public:
    CharacterSheet() = default;
    // The rules' steps refer to the sheet that runs them.
    CharacterSheet(const CharacterSheet&) = delete;
    CharacterSheet& operator=(const CharacterSheet&) = delete;

    // Loads the mirror from the store.
    void start() override;

    // Words with a fixed meaning in action parameters.
    static constexpr std::array<std::string_view, 5> kStatNames = {"Strength", "Agility", "Will",
                                                                   "HP", "Psych"};
    // The statistics the mirror-based operations (dice rolls) know.
    static constexpr std::array<std::string_view, 3> kMirrorStatNames = {"Strength", "Agility",
                                                                         "Will"};
    static constexpr std::array<std::string_view, 2> kComparisonWords = {"greater", "less"};
    static constexpr std::array<std::string_view, 6> kDamageKinds = {
        "2d6", "1d4", "1d5", "1d6", "2d6Strength", "1d6Will"};
    static constexpr const char* kGun = "gun";
    static constexpr const char* kBullets = "bullets";
    static constexpr std::int32_t kMaxBullets = 3;
    static constexpr const char* kBonusSection = "96";
    static constexpr const char* kBonusCodeWord = "chandelier";
    static constexpr std::int32_t kBonus = 2;

    // The statistics mirror: copies of the stored character numbers as of the last start of
    // this sheet, and the item list last built by getPlayerItems (none until then).
    std::int32_t strength = 0;
    std::int32_t agility = 0;
    std::int32_t will = 0;
    std::int32_t HP = 0;
    std::int32_t psych = 0;
    std::int32_t maxHP = 0;
    std::int32_t maxPsych = 0;
    std::optional<std::vector<ItemPtr>> items;

    // The catalogue getPlayerItems finds the items in (empty until its InitItems).
    ItemManager catalogue;
    // The interface's texts (the bullets a shot wastes); without one every text is "".
    story::TextLookup texts;
    // The random source of the damage dice: a uniform real within [low, high].
    std::function<float(float low, float high)> random;

    // Every operation below is a step of its own, unless a step is open already (see step).

    // Requirements (truths). All read the run, except where noted.
    bool CheckStats(const std::string& stats, const std::string& value,
                    const std::string& greaterOrLess);
    bool CheckItem(const std::string& itemName, const std::string& hasToBeWrittenDown);
    bool CheckTwoItems(const std::string& itemOne, const std::string& itemTwo,
                       const std::string& hasToBeWrittenDown);
    bool CheckCodeWord(const std::string& codeWord, const std::string& hasToBeWrittenDown);
    bool CheckGunEmpty(const std::string& bulletsQty);
    bool isHeroDead();
    bool IsRolled(const std::string& episodeNumber);
    // The dice of the active section plus the mirror's statistic.
    bool RollAbilityCheck(const std::string& statsName, const std::string& hardness,
                          const std::string& greaterOrLess);
    bool RollAbilityCheckBetween(const std::string& statsName, const std::string& lowBound,
                                 const std::string& highBound);
    bool SaveThrowCheck(const std::string& statsName, const std::string& modifier,
                        const std::string& greaterOrLess);

    // Events.
    void ChangeStats(const std::string& stats, const std::string& valueStr);
    // Draws through random; "2d6Strength" reads the mirror's strength, "1d6Will" its will.
    void ChangeStatsAtRandom(const std::string& abilityName, const std::string& diceQty);
    void AddItem(const std::string& newItemName);
    void RemoveItem(const std::string& itemName);
    void AddCodeWord(const std::string& newCodeWord);
    void AddBullet();
    void RemoveBullet();
    void Shoot(const std::string& bullets);
    // By the mirror's agility.
    void WasteBullets(const std::string& statsName);

    // Dice-check events: the final value of a section's check.
    std::int32_t RollAbility(const std::string& statsName);
    std::int32_t SaveThrow(const std::string& statsName, const std::string& modifier);

    // Queries.
    std::int32_t getBullets();
    std::vector<std::string> getPlayerItemNames();
    // One catalogue item per stored name (null for a name without one); also kept in items.
    std::vector<ItemPtr> getPlayerItems();
    // The mirror's strength, agility or will; 0 for any other name.
    std::int32_t GetCharStatsByName(const std::string& statsName) const;
    // The faces of the first dice record of the section, or none.
    std::optional<std::vector<std::int32_t>> GetSavedDiceResult(const std::string& sectionId);
    std::int32_t GetSavedDiceSum(const std::string& sectionId);
    std::int32_t GetDamageBySection(const std::string& sectionId);
    // The current language's text telling what WasteBullets takes (by the mirror's agility).
    std::string GetBulletsWastedByAgility() const;

    // Remembers the faces of a section's roll: a damaged record of the section (one that counts
    // as not rolled) gives way to it; every record that reads stays, in its place.
    void rememberRoll(const std::string& sectionId, const std::vector<std::int32_t>& faces);

    // One operation of the action table on the run, beside the mirror, the random source and
    // the active section. Expects the operation's number of arguments; may throw RuleFailure.
    OperationResult apply(const Operation& operation, const std::vector<std::string>& arguments);

    // A step: the run is read from the save, the work is done on it, and what it changed is
    // written back once at the end (also when the work throws). A step opened inside another
    // works on the outer one's run, so a section's events and links make one write.
    template <typename Work>
    auto step(Work&& work) {
        const OpenStep open(*this);
        return work();
    }

    // The run of the open step (outside one, as the last step left it).
    story::PlayState& run() { return state_; }
    const story::PlayState& run() const { return state_; }

  private:
    class OpenStep {
      public:
        explicit OpenStep(CharacterSheet& sheet);
        ~OpenStep();
        OpenStep(const OpenStep&) = delete;
        OpenStep& operator=(const OpenStep&) = delete;

      private:
        CharacterSheet& sheet_;
    };

    story::rules::Mirror mirror() const;
    // A damaged remembered roll is reported once, until another one is.
    void reportDamagedRoll(const std::string& sectionId, const std::string& record);
    story::rules::RandomReal randomSource() const;
    story::rules::DamagedRoll damaged();

    story::PlayState state_;
    int openSteps_ = 0;
    std::string reportedRoll_;
};

}  // namespace gloam::character
