/*
 * Writes the stored font size and the language's face into the styles of text widgets. The size is
 * set on each call, while the face changes only when a language is stored and has a face for that
 * kind of text.
 */
#include "ui/font_helper.hpp"

#include "story/persistent_storage.hpp"

namespace gloam::localisation {
namespace {

void applyFace(std::string& font, text::TextKind kind) {
    const auto language = character::PersistentStorage::GetLanguage();
    if (!language) return;
    const std::string_view face = text::faceFor(*language, kind);
    // An empty name means no special face, so the template's font stays.
    if (!face.empty()) font = std::string(face);
}

}  // namespace

void FontHelper::AdjustFontSize(engine::Text& textComp) {
    textComp.style.size = unitsForPoints(character::PersistentStorage::getFontSizeOption());
}

void FontHelper::AdjustRichTextFontSize(engine::RichText& textComp) {
    textComp.style.size = unitsForPoints(character::PersistentStorage::getFontSizeOption());
}

void FontHelper::AdjustFontStyle(engine::Text& textComp) {
    applyFace(textComp.style.font, text::TextKind::Plain);
}

void FontHelper::AdjustRichTextFontStyle(engine::RichText& textComp) {
    applyFace(textComp.style.font, text::TextKind::Rich);
}

}  // namespace gloam::localisation
