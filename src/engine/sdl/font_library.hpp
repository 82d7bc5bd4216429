// Fonts by resource path and pixel size, on SDL2_ttf (shaped with HarfBuzz). Bold and italic
// take the family's own faces when they exist ("Fonts/PTSerif-Regular" has -Bold, -Italic and
// -BoldItalic beside it) and are synthesised otherwise.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace gloam::engine::sdl {

// The face a style ends up with.
struct FontFace {
    int id = -1;       // index in the library, for cache keys
    std::string path;  // resource path of the face's file
    bool synthBold = false;
    bool synthItalic = false;
};

// Vertical metrics of a face at a size, in the units of that size.
struct FontMetrics {
    float ascent = 0;
    float descent = 0;  // positive: below the baseline
    float lineSkip = 0;
};

class FontLibrary {
  public:
    // The default face: the story's serif.
    static constexpr std::string_view kDefaultFont = "Fonts/PTSerif-Regular";

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The one library of the process (fonts are not tied to a renderer).
    static FontLibrary& shared();

    // The face for a widget's font with bold and italic; "" is the default font. A font that
    // does not exist falls back to the default one (logged once).
    const FontFace& face(std::string_view font, bool bold, bool italic);
    // The face opened at a pixel size (to the nearest step of kSizeSteps, at least 1 pixel);
    // null when no font file can be read. Glyphs are shaped and drawn at that very size, so a
    // text drawn at a fractional scale keeps the proportions it was laid out with.
    _TTF_Font* open(const FontFace& face, float pixels);
    // The face's file is listed by the site but has not been fetched yet.
    static bool arriving(const FontFace& face);
    // The face's metrics at a size in layout units (scaled from the nearest opened size).
    FontMetrics metrics(const FontFace& face, float size);
    // The advance of a text at a size in layout units; cached.
    float width(const FontFace& face, float size, std::string_view text);

    // How far a text drawn with an opened font moves the pen, and how many pixels its picture
    // reaches left of the pen's start; whole pixels.
    struct Advance {
        int advance = 0;
        int lead = 0;
    };
    static Advance advance(_TTF_Font* font, std::string_view text);

    // At most this many measured widths are kept; the ones not asked for longest go first.
    static constexpr std::size_t kWidthCacheLimit = 4096;
    std::size_t cachedWidths() const { return widths_.size() + olderWidths_.size(); }

    // At most this many faces and sizes are open at once.
    static constexpr std::size_t kOpenFontLimit = 8;

    // Sizes are opened in steps of 1/kSizeSteps of a pixel.
    static constexpr int kSizeSteps = 8;

    std::size_t openFonts() const {
        std::size_t n = 0;
        for (const auto& [key, f] : open_)
            n += f.font ? 1 : 0;
        return n;
    }
    // Forgets every open font and cached measure (after the assets root changed).
    void clear();

  private:
    std::vector<std::unique_ptr<FontFace>> faces_;
    std::map<std::tuple<std::string, bool, bool>, const FontFace*, std::less<>> byRequest_;
    struct OpenFont {
        _TTF_Font* font = nullptr;  // null: the file cannot be read
        std::uint64_t lastUse = 0;
    };
    std::map<std::pair<int, int>, OpenFont> open_;
    std::uint64_t uses_ = 0;
    // Two generations: a width asked for moves to the young one; when that is full, the old one
    // is dropped and the young one takes its place.
    std::unordered_map<std::string, float> widths_;
    std::unordered_map<std::string, float> olderWidths_;
    std::map<std::pair<int, int>, FontMetrics> metrics_;
    std::map<std::string, bool, std::less<>> exists_;
    bool ready_ = false;

    bool exists(const std::string& path);
    const FontFace& intern(const std::string& path, bool synthBold, bool synthItalic);
};

// The size in steps of 1/FontLibrary::kSizeSteps pixel that a size is opened at.
inline int sizeSteps(float size) {
    constexpr float steps = FontLibrary::kSizeSteps;
    return size * steps < steps + 0.5f ? FontLibrary::kSizeSteps
                                       : static_cast<int>(size * steps + 0.5f);
}

// The pixel size a size is opened at.
inline float openedSize(float size) {
    return static_cast<float>(sizeSteps(size)) / FontLibrary::kSizeSteps;
}

}  // namespace gloam::engine::sdl
