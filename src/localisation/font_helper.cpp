/*
 * Applies the stored font size to texts and, when the stored language is French, swaps in the
 * French face.
 */
#include "localisation/font_helper.hpp"

#include "character/persistent_storage.hpp"

namespace gloam::localisation {
namespace {

bool isFrench() {
    // With no language stored the comparison is false, so the template's face stays.
    return character::PersistentStorage::GetLanguage() == "French";
}

}  // namespace

void FontHelper::AdjustFontSize(engine::Text& textComp) {
    // A stored 30 gives 33 units; a stored 200 is held to 96 points first.
    textComp.style.size = unitsForPoints(character::PersistentStorage::getFontSizeOption());
}

void FontHelper::AdjustRichTextFontSize(engine::RichText& textComp) {
    textComp.style.size = unitsForPoints(character::PersistentStorage::getFontSizeOption());
}

void FontHelper::AdjustFontStyle(engine::Text& textComp) {
    if (isFrench()) textComp.style.font = kFrenchFont;
}

void FontHelper::AdjustRichTextFontStyle(engine::RichText& textComp) {
    if (isFrench()) textComp.style.font = kFrenchFont;
}

}  // namespace gloam::localisation
