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

namespace gloam::story::rules {
struct Context;
}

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

    // The statistics mirror: copies of the stored character numbers as of the last start of a
    // sheet, and the item list last built by getPlayerItems (none until then).
    static inline std::int32_t strength = 0;
    static inline std::int32_t agility = 0;
    static inline std::int32_t will = 0;
    static inline std::int32_t HP = 0;
    static inline std::int32_t psych = 0;
    static inline std::int32_t maxHP = 0;
    static inline std::int32_t maxPsych = 0;
    static inline std::optional<std::vector<ItemPtr>> items;

    // Requirements (truths). All read the store, except where noted.
    static bool CheckStats(const std::string& stats, const std::string& value,
                           const std::string& greaterOrLess);
    static bool CheckItem(const std::string& itemName, const std::string& hasToBeWrittenDown);
    static bool CheckTwoItems(const std::string& itemOne, const std::string& itemTwo,
                              const std::string& hasToBeWrittenDown);
    static bool CheckCodeWord(const std::string& codeWord, const std::string& hasToBeWrittenDown);
    static bool CheckGunEmpty(const std::string& bulletsQty);
    static bool isHeroDead();
    static bool IsRolled(const std::string& episodeNumber);
    // The dice of the active section plus the mirror's statistic.
    static bool RollAbilityCheck(const std::string& statsName, const std::string& hardness,
                                 const std::string& greaterOrLess);
    static bool RollAbilityCheckBetween(const std::string& statsName, const std::string& lowBound,
                                        const std::string& highBound);
    static bool SaveThrowCheck(const std::string& statsName, const std::string& modifier,
                               const std::string& greaterOrLess);

    // Events.
    static void ChangeStats(const std::string& stats, const std::string& valueStr);
    // Draws through engine::Random; "2d6Strength" reads the mirror's strength, "1d6Will" its will.
    static void ChangeStatsAtRandom(const std::string& abilityName, const std::string& diceQty);
    static void AddItem(const std::string& newItemName);
    static void RemoveItem(const std::string& itemName);
    static void AddCodeWord(const std::string& newCodeWord);
    static void AddBullet();
    static void RemoveBullet();
    static void Shoot(const std::string& bullets);
    // By the mirror's agility.
    static void WasteBullets(const std::string& statsName);

    // Dice-check events: the final value of a section's check.
    static std::int32_t RollAbility(const std::string& statsName);
    static std::int32_t SaveThrow(const std::string& statsName, const std::string& modifier);

    // Queries.
    static std::int32_t getBullets();
    static std::vector<std::string> getPlayerItemNames();
    // One catalogue item per stored name (null for a name without one); also kept in items.
    static std::vector<ItemPtr> getPlayerItems();
    // The mirror's strength, agility or will; 0 for any other name.
    static std::int32_t GetCharStatsByName(const std::string& statsName);
    // The faces of the first dice record of the section, or none.
    static std::optional<std::vector<std::int32_t>> GetSavedDiceResult(
        const std::string& sectionId);
    static std::int32_t GetSavedDiceSum(const std::string& sectionId);
    static std::int32_t GetDamageBySection(const std::string& sectionId);
    // The current language's text telling what WasteBullets takes (by the mirror's agility).
    static std::string GetBulletsWastedByAgility();

    // Runs a rule on the run as the save holds it, beside the mirror, the game's random source
    // and the active section; what it changed is written back (also when it throws).
    static void withRun(const std::function<void(story::rules::Context&)>& rule);
};

}  // namespace gloam::character
