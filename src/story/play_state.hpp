// Everything a run of the story is, as one value that can be copied, compared, kept and put
// back: the character, its items, bullets and codewords, the visited marks, the remembered rolls
// and damage, and the place in the story. The gallery's record outlives runs and resets, so it is
// not part of it.
//
// Each part is absent while the save holds none, and lists keep every entry as stored (a damaged
// dice record too), so that a save read into a PlayState and written back is unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gloam::story {

struct PlayState {
    std::optional<std::int32_t> strength;
    std::optional<std::int32_t> agility;
    std::optional<std::int32_t> will;
    std::optional<std::int32_t> hp;
    std::optional<std::int32_t> maxHP;
    std::optional<std::int32_t> psych;
    std::optional<std::int32_t> maxPsych;
    std::optional<std::int32_t> bullets;
    // As stored: 1 when the character was created (any other number reads as not created).
    std::optional<std::int32_t> characterCreated;
    // Item names and codewords in the order they were added.
    std::optional<std::vector<std::string>> items;
    std::optional<std::vector<std::string>> codeWords;
    // One record per roll or damage: the section id, then the faces or the damage.
    std::optional<std::vector<std::vector<std::string>>> diceRecords;
    std::optional<std::vector<std::vector<std::string>>> damageRecords;
    std::optional<std::string> activeSection;
    std::optional<std::string> lastSection;
    // The sections of the story that carry a visited mark.
    std::set<std::string> visited;

    bool operator==(const PlayState&) const = default;
};

}  // namespace gloam::story
