#include "engine/sdl/font_library.hpp"

#include <SDL_ttf.h>

#include <array>

#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace gloam::engine::sdl {
namespace {

// face() reads meaning from the index: 1 and 3 are bold, 2 and 3 italic. A new order needs the
// same change there.
constexpr std::array<std::string_view, 4> kSuffixes = {"-Regular", "-Bold", "-Italic",
                                                       "-BoldItalic"};

// The code point that starts at s[i] (a stray byte stands for itself).
Uint32 codePointAt(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the text also yields its lead byte, so nothing is read past
    // the end.
    if (extra == 0 || i + extra >= s.size()) return b;
    // The mask drops the length bits of the lead byte. For C3 A9, extra is 1: C3 & 1F gives 3, and
    // 3 << 6 | 29 gives E9, the letter é.
    Uint32 c = b & (0x3Fu >> extra);
    for (std::size_t k = 1; k <= extra; ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    return c;
}

// The start of the last code point of a non-empty text.
std::size_t lastCodePoint(std::string_view s) {
    // Steps back over continuation bytes (binary 10xxxxxx). An empty text would make the index
    // wrap around.
    std::size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        --i;
    return i;
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

FontLibrary::FontLibrary() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::error(std::string("the font renderer cannot start: ") + TTF_GetError());
        // With ready_ left unset, open() returns null for every face and the measurements are
        // estimates.
        return;
    }
    ready_ = true;
}

FontLibrary::~FontLibrary() {
    clear();
}

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

void FontLibrary::clear() {
    for (auto& [key, font] : open_)
        if (font.font) TTF_CloseFont(font.font);
    open_.clear();
    widths_.clear();
    olderWidths_.clear();
    metrics_.clear();
    exists_.clear();
    byRequest_.clear();
    faces_.clear();
}

// Misses are remembered as well: a font file added later is not noticed until clear().
bool FontLibrary::exists(const std::string& path) {
    if (const auto it = exists_.find(path); it != exists_.end()) return it->second;
    const bool found = Resources::find(path, ResourceKind::Font).has_value();
    exists_.emplace(path, found);
    return found;
}

// Returns the one face with this path and these flags. Each face is allocated on its own, so
// references and the pointers in byRequest_ survive the growth of faces_.
const FontFace& FontLibrary::intern(const std::string& path, bool synthBold, bool synthItalic) {
    for (const auto& f : faces_) {
        if (f->path == path && f->synthBold == synthBold && f->synthItalic == synthItalic) {
            return *f;
        }
    }
    auto f = std::make_unique<FontFace>();
    f->id = static_cast<int>(faces_.size());
    f->path = path;
    f->synthBold = synthBold;
    f->synthItalic = synthItalic;
    faces_.push_back(std::move(f));
    return *faces_.back();
}

const FontFace& FontLibrary::face(std::string_view font, bool bold, bool italic) {
    const auto key = std::make_tuple(std::string(font), bold, italic);
    if (const auto it = byRequest_.find(key); it != byRequest_.end()) return *it->second;

    std::string base(font.empty() ? kDefaultFont : font);
    if (!exists(base)) {
        Log::warning("no font \"" + base + "\"; the default face is used instead");
        base = std::string(kDefaultFont);
    }
    // The family's stem and the weight and slant the named face has already.
    std::string stem;
    bool baseBold = false;
    bool baseItalic = false;
    for (std::size_t k = kSuffixes.size(); k-- > 0;) {
        if (endsWith(base, kSuffixes[k])) {
            stem = base.substr(0, base.size() - kSuffixes[k].size());
            baseBold = k == 1 || k == 3;
            baseItalic = k == 2 || k == 3;
            break;
        }
    }
    // A style in the name counts as a wish: "Sans-Bold" asked for in italic wants both. It tries
    // Sans-BoldItalic first, then Sans-Bold with a synthesised slant.
    const bool wantBold = bold || baseBold;
    const bool wantItalic = italic || baseItalic;
    const FontFace* chosen = nullptr;
    if (!stem.empty()) {
        // Real faces first, the nearest real face with the rest synthesised next.
        struct Candidate {
            std::string_view suffix;
            bool faceBold;
            bool faceItalic;
        };
        const std::array<Candidate, 4> candidates = {{{"-BoldItalic", true, true},
                                                      {"-Bold", true, false},
                                                      {"-Italic", false, true},
                                                      {"-Regular", false, false}}};
        for (const auto& c : candidates) {
            // Synthesis can add a style but not take one away, so a face with an unwanted style is
            // passed over.
            if ((c.faceBold && !wantBold) || (c.faceItalic && !wantItalic)) continue;
            const std::string path = stem + std::string(c.suffix);
            if (!exists(path)) continue;
            chosen = &intern(path, wantBold && !c.faceBold, wantItalic && !c.faceItalic);
            break;
        }
    }
    // Reached when the name has no known suffix, or when not even the default face has a fitting
    // file.
    if (!chosen) chosen = &intern(base, wantBold && !baseBold, wantItalic && !baseItalic);
    byRequest_.emplace(key, chosen);
    return *chosen;
}

TTF_Font* FontLibrary::open(const FontFace& face, float pixels) {
    if (!ready_ || face.id < 0) return nullptr;
    const int steps = sizeSteps(pixels);
    const auto key = std::make_pair(face.id, steps);
    ++uses_;
    if (const auto it = open_.find(key); it != open_.end()) {
        it->second.lastUse = uses_;
        return it->second.font;
    }
    // Each open size holds its own copy of the face's tables and glyphs: the least recently
    // used size is closed (and opened again when it is needed).
    std::size_t opened = 0;
    auto oldest = open_.end();
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (!it->second.font) continue;
        ++opened;
        if (oldest == open_.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    if (opened >= kOpenFontLimit && oldest != open_.end()) {
        TTF_CloseFont(oldest->second.font);
        open_.erase(oldest);
    }
    TTF_Font* font = nullptr;
    const auto file = Resources::locate(face.path, ResourceKind::Font);
    // A face on its way is opened once it is here; meanwhile nothing of it is remembered.
    if (file && !Resources::ready(*file)) return nullptr;
    if (file) {
        // A point is 1/72 inch: at 72 / kSizeSteps dots per inch, `steps` points are
        // steps / kSizeSteps pixels.
        static_assert(72 % kSizeSteps == 0);
        constexpr unsigned dpi = 72 / kSizeSteps;
        font = TTF_OpenFontDPI(file->string().c_str(), steps, dpi, dpi);
        if (!font) {
            Log::error("the font " + file->string() + " cannot be read: " + TTF_GetError());
        } else {
            int style = TTF_STYLE_NORMAL;
            if (face.synthBold) style |= TTF_STYLE_BOLD;
            if (face.synthItalic) style |= TTF_STYLE_ITALIC;
            TTF_SetFontStyle(font, style);
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
            TTF_SetFontKerning(font, 1);
        }
    }
    open_.emplace(key, OpenFont{font, uses_});  // a failure is remembered too, so it is logged once
    return font;
}

bool FontLibrary::arriving(const FontFace& face) {
    const auto file = Resources::find(face.path, ResourceKind::Font);
    std::error_code ec;
    return file && !std::filesystem::is_regular_file(*file, ec);
}

FontLibrary::Advance FontLibrary::advance(TTF_Font* font, std::string_view text) {
    Advance a;
    if (!font || text.empty()) return a;
    int w = 0;
    int h = 0;
    // The copy supplies the terminating zero that a string_view may lack.
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return a;
    // The rendered width takes in ink that reaches left of the pen's start (the first glyph's
    // negative bearing, which also shifts everything right by as much) and ink right of the
    // pen's end (an italic's last stroke); neither moves the pen.
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int step = 0;
    if (TTF_GlyphMetrics32(font, codePointAt(text, 0), &minX, &maxX, &minY, &maxY, &step) == 0)
        a.lead = std::max(0, -minX);
    int overhang = 0;
    if (TTF_GlyphMetrics32(font, codePointAt(text, lastCodePoint(text)), &minX, &maxX, &minY, &maxY,
                           &step) == 0)
        overhang = std::max(0, maxX - step);
    // With w 50, a first glyph starting at -2 and a last one whose ink ends at 12 for a step of
    // 10, lead and overhang are 2 each and the advance is 46.
    a.advance = std::max(0, w - a.lead - overhang);
    return a;
}

FontMetrics FontLibrary::metrics(const FontFace& face, float size) {
    const float px = openedSize(size);
    const auto key = std::make_pair(face.id, sizeSteps(size));
    FontMetrics m;
    if (const auto it = metrics_.find(key); it != metrics_.end()) {
        m = it->second;
    } else {
        if (TTF_Font* font = open(face, px)) {
            m.ascent = static_cast<float>(TTF_FontAscent(font));
            m.descent = static_cast<float>(-TTF_FontDescent(font));
            m.lineSkip = static_cast<float>(TTF_FontLineSkip(font));
        } else {
            m = {px * 0.8f, px * 0.2f, px * 1.2f};
        }
        if (!arriving(face)) metrics_.emplace(key, m);
    }
    const float k = size / px;
    return {m.ascent * k, m.descent * k, m.lineSkip * k};
}

float FontLibrary::width(const FontFace& face, float size, std::string_view text) {
    if (text.empty()) return 0;
    const float px = openedSize(size);
    std::string key;
    key.reserve(text.size() + 12);
    key += std::to_string(face.id);
    key += ':';
    key += std::to_string(sizeSteps(size));
    key += ':';
    key += text;
    if (const auto it = widths_.find(key); it != widths_.end()) return it->second * size / px;
    float w = 0;
    if (const auto it = olderWidths_.find(key); it != olderWidths_.end()) {
        w = it->second;
        olderWidths_.erase(it);
    } else if (TTF_Font* font = open(face, px)) {
        w = static_cast<float>(advance(font, text).advance);
    } else {
        w = static_cast<float>(text.size()) * px * 0.5f;
    }
    // A face still on its way measures by a guess that must not outlive its arrival.
    if (arriving(face)) return w * size / px;
    if (widths_.size() >= kWidthCacheLimit / 2) {
        olderWidths_ = std::move(widths_);
        widths_.clear();
    }
    widths_.emplace(std::move(key), w);
    return w * size / px;
}

}  // namespace gloam::engine::sdl
