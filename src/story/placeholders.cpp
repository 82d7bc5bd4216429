#include "story/placeholders.hpp"

#include "engine/log.hpp"
#include "story/character_sheet.hpp"
#include "story/text_helper.hpp"

namespace gloam::reading {

std::string ConvertSpecialTags(std::string text, const std::string& sectionId,
                               character::CharacterSheet& sheet) {
    std::int32_t damage = 0;
    try {
        damage = sheet.GetDamageBySection(sectionId);
    } catch (const character::RuleFailure& failure) {
        // Only a damaged store holds a record that is not a number; show 0 rather than nothing.
        engine::Log::error("section \"" + sectionId + "\": " + failure.what());
    }
    replaceAll(text, kDamagePlaceholder, std::to_string(damage));
    replaceAll(text, kGunshotPlaceholder, sheet.GetBulletsWastedByAgility());
    return text;
}

}  // namespace gloam::reading
