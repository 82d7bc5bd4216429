// Which face and size a kind of text takes: the reading size the player stores, and the face a
// language gives its labels and its rich texts (the templates' face when it gives none).
#pragma once

#include <algorithm>
#include <string_view>

namespace gloam::text {

// Layout units per point of the stored size: 30 points read like a paperback's body text
// (about 44 units of line height at 1.35).
inline constexpr float kUnitsPerPoint = 1.1f;
// The settings keep the size within 27..36; a damaged save's size is held to what can be read.
inline constexpr int kMinPoints = 12;
inline constexpr int kMaxPoints = 96;

inline float unitsForPoints(int points) {
    return kUnitsPerPoint * static_cast<float>(std::clamp(points, kMinPoints, kMaxPoints));
}

// The kinds of text whose face a language may choose.
enum class TextKind { Plain, Rich };

struct LanguageFace {
    std::string_view language;
    std::string_view plain;
    std::string_view rich;
};

// French sets its texts in Kelly Slab, plain and rich alike; the other languages keep the
// templates' faces.
inline constexpr const char* kFrenchFont = "Fonts/KellySlab-Regular";
inline constexpr LanguageFace kLanguageFaces[] = {
    {"French", kFrenchFont, kFrenchFont},
};

// The face of that kind of text in the language, or "" for the template's own.
inline std::string_view faceFor(std::string_view language, TextKind kind) {
    for (const auto& face : kLanguageFaces)
        if (face.language == language) return kind == TextKind::Plain ? face.plain : face.rich;
    return {};
}

}  // namespace gloam::text
