// The player's text size for reading texts, and the language's own face, applied to widgets.
#pragma once

#include "engine/widgets.hpp"
#include "text/font_choices.hpp"

namespace gloam::localisation {

class FontHelper {
  public:
    static constexpr float kUnitsPerPoint = text::kUnitsPerPoint;
    static constexpr const char* kFrenchFont = text::kFrenchFont;
    static constexpr int kMinPoints = text::kMinPoints;
    static constexpr int kMaxPoints = text::kMaxPoints;
    static float unitsForPoints(int points) { return text::unitsForPoints(points); }

    // Size := the stored font size option.
    static void AdjustFontSize(engine::Text& textComp);
    static void AdjustRichTextFontSize(engine::RichText& textComp);
    // In French the face becomes Kelly Slab; other languages keep the template's face.
    static void AdjustFontStyle(engine::Text& textComp);
    static void AdjustRichTextFontStyle(engine::RichText& textComp);
};

}  // namespace gloam::localisation
