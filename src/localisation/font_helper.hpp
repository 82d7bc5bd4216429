// The player's text size for reading texts, and the French labels' own face.
#pragma once

#include <algorithm>

#include "engine/widgets.hpp"

namespace gloam::localisation {

class FontHelper {
  public:
    // Layout units per point of the stored size: 30 points read like a paperback's body text
    // (about 44 units of line height at 1.35).
    static constexpr float kUnitsPerPoint = 1.1f;
    static constexpr const char* kFrenchFont = "Fonts/KellySlab-Regular";

    // The settings keep the size within 27..36; a damaged save's size is held to what can be read.
    static constexpr int kMinPoints = 12;
    static constexpr int kMaxPoints = 96;
    static float unitsForPoints(int points) {
        return kUnitsPerPoint * static_cast<float>(std::clamp(points, kMinPoints, kMaxPoints));
    }

    // Size := the stored font size option.
    static void AdjustFontSize(engine::Text& textComp);
    static void AdjustRichTextFontSize(engine::RichText& textComp);
    // In French the face becomes Kelly Slab; other languages keep the template's face.
    static void AdjustFontStyle(engine::Text& textComp);
    static void AdjustRichTextFontStyle(engine::RichText& textComp);
};

}  // namespace gloam::localisation
