// The rules of the story as operations on a run (story/play_state.hpp). The character sheet's
// operations, which the actions name (story/character_sheet.hpp), apply these to the run of the
// sheet's step; the parameters travel as strings and a parameter that is not a number throws a
// RuleFailure, as there.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "story/play_state.hpp"

namespace gloam::character {
class CharacterSheet;
}

namespace gloam::story::rules {

// The three statistics of the mirror that the dice operations read (the numbers as of the last
// start of a sheet, not the run's own).
struct Mirror {
    std::int32_t strength = 0;
    std::int32_t agility = 0;
    std::int32_t will = 0;
};

// A uniform real within [low, high].
using RandomReal = std::function<float(float low, float high)>;
// The active section; asked only by the operations that work on it.
using ActiveSection = std::function<std::string()>;
// Told of each remembered roll of the section that does not read, with its record as stored.
using DamagedRoll = std::function<void(const std::string& sectionId, const std::string& record)>;

// What an operation of the action table works on: the run, and what the rules read beside it
// (the sheet, for the operations that answer from its catalogue and its texts).
struct Context {
    character::CharacterSheet& sheet;
    PlayState& state;
    Mirror mirror;
    RandomReal random;
    ActiveSection active;
    DamagedRoll damaged;
};

// Statistics, items, bullets and codewords as the save reads them: an absent number is 0, an
// absent or empty list has no entries.
std::int32_t valueOf(const std::optional<std::int32_t>& part);
std::vector<std::string> itemNames(const PlayState& state);
std::vector<std::string> codeWords(const PlayState& state);

// Requirements.
bool checkStats(const PlayState& state, const std::string& stats, const std::string& value,
                const std::string& greaterOrLess);
bool checkItem(const PlayState& state, const std::string& itemName,
               const std::string& hasToBeWrittenDown);
bool checkTwoItems(const PlayState& state, const std::string& itemOne, const std::string& itemTwo,
                   const std::string& hasToBeWrittenDown);
bool checkCodeWord(const PlayState& state, const std::string& codeWord,
                   const std::string& hasToBeWrittenDown);
bool checkGunEmpty(const PlayState& state, const std::string& bulletsQty);
bool isHeroDead(const PlayState& state);

// Events.
void changeStats(PlayState& state, const std::string& stats, const std::string& valueStr);
void changeStatsAtRandom(PlayState& state, const Mirror& mirror, const std::string& abilityName,
                         const std::string& diceQty, const RandomReal& random,
                         const ActiveSection& active);
void addItem(PlayState& state, const std::string& newItemName);
void removeItem(PlayState& state, const std::string& itemName);
void addCodeWord(PlayState& state, const std::string& newCodeWord);
void addBullet(PlayState& state);
void removeBullet(PlayState& state);
void wasteBullets(PlayState& state, const Mirror& mirror);
// The slug of the text telling how many bullets wasteBullets takes.
const char* bulletsWastedSlug(const Mirror& mirror);

// Remembered rolls and damage.
std::optional<std::vector<std::int32_t>> savedDiceResult(const PlayState& state,
                                                         const std::string& sectionId,
                                                         const DamagedRoll& damaged);
std::int32_t savedDiceSum(const PlayState& state, const std::string& sectionId,
                          const DamagedRoll& damaged);
std::int32_t damageBySection(const PlayState& state, const std::string& sectionId);
// Adds the record of a section's roll; a damaged record of the section (one that counts as not
// rolled) gives way to it, and every record that reads stays in its place.
void rememberRoll(PlayState& state, const std::string& sectionId,
                  const std::vector<std::int32_t>& faces);

// The dice checks of the active section.
std::int32_t mirrorStat(const Mirror& mirror, const std::string& statsName);
std::int32_t rollAbility(const PlayState& state, const Mirror& mirror, const std::string& statsName,
                         const ActiveSection& active, const DamagedRoll& damaged);
bool rollAbilityCheck(const PlayState& state, const Mirror& mirror, const std::string& statsName,
                      const std::string& hardness, const std::string& greaterOrLess,
                      const ActiveSection& active, const DamagedRoll& damaged);
bool rollAbilityCheckBetween(const PlayState& state, const Mirror& mirror,
                             const std::string& statsName, const std::string& lowBound,
                             const std::string& highBound, const ActiveSection& active,
                             const DamagedRoll& damaged);
std::int32_t saveThrow(const PlayState& state, const std::string& modifier,
                       const ActiveSection& active, const DamagedRoll& damaged);
bool saveThrowCheck(const PlayState& state, const Mirror& mirror, const std::string& statsName,
                    const std::string& modifier, const std::string& greaterOrLess,
                    const ActiveSection& active, const DamagedRoll& damaged);

}  // namespace gloam::story::rules
