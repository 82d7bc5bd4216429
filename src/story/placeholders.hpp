// The placeholders of section texts that show values of the current character.
#pragma once

#include <string>

namespace gloam::character {
class CharacterSheet;
}

namespace gloam::reading {

// Applied after TextHelper::ParseBBCode, for the section on show:
//   "###X###"       -> the damage the sheet's run holds for sectionId (0 when none), in decimal;
//   "###GUNSHOT###" -> the current language's text of the bullets lost by the mirror's agility.
// The bullets text is built on every call, whether or not the placeholder occurs.
std::string ConvertSpecialTags(std::string text, const std::string& sectionId,
                               character::CharacterSheet& sheet);

inline constexpr const char* kDamagePlaceholder = "###X###";
inline constexpr const char* kGunshotPlaceholder = "###GUNSHOT###";

}  // namespace gloam::reading
