// The placeholders of section texts that show values of the current character.
#pragma once

#include <string>

namespace gloam::reading {

// Applied after TextHelper::ParseBBCode, for the section on show:
//   "###X###"       -> the damage stored for sectionId (0 when none), in decimal;
//   "###GUNSHOT###" -> the current language's text of the bullets lost by the hero's agility.
// The bullets text is built on every call, whether or not the placeholder occurs.
std::string ConvertSpecialTags(std::string text, const std::string& sectionId);

inline constexpr const char* kDamagePlaceholder = "###X###";
inline constexpr const char* kGunshotPlaceholder = "###GUNSHOT###";

}  // namespace gloam::reading
