#include "engine/sdl/font_library.hpp"

#include <SDL_ttf.h>

#include <array>

#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace gloam::engine::sdl {
namespace {

constexpr std::array<std::string_view, 4> kSuffixes = {"-Regular", "-Bold", "-Italic",
                                                       "-BoldItalic"};

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

FontLibrary::FontLibrary() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::error(std::string("the font renderer cannot start: ") + TTF_GetError());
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
        TTF_CloseFont(font);
    open_.clear();
    widths_.clear();
    metrics_.clear();
    exists_.clear();
    byRequest_.clear();
    faces_.clear();
}

bool FontLibrary::exists(const std::string& path) {
    if (const auto it = exists_.find(path); it != exists_.end()) return it->second;
    const bool found = Resources::find(path, ResourceKind::Font).has_value();
    exists_.emplace(path, found);
    return found;
}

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
            if ((c.faceBold && !wantBold) || (c.faceItalic && !wantItalic)) continue;
            const std::string path = stem + std::string(c.suffix);
            if (!exists(path)) continue;
            chosen = &intern(path, wantBold && !c.faceBold, wantItalic && !c.faceItalic);
            break;
        }
    }
    if (!chosen) chosen = &intern(base, wantBold && !baseBold, wantItalic && !baseItalic);
    byRequest_.emplace(key, chosen);
    return *chosen;
}

TTF_Font* FontLibrary::open(const FontFace& face, int pixels) {
    if (!ready_ || face.id < 0) return nullptr;
    pixels = std::max(1, pixels);
    const auto key = std::make_pair(face.id, pixels);
    if (const auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (const auto file = Resources::locate(face.path, ResourceKind::Font)) {
        font = TTF_OpenFont(file->string().c_str(), pixels);
        if (!font) {
            Log::error("the font " + file->string() + " cannot be read: " + TTF_GetError());
        } else {
            int style = TTF_STYLE_NORMAL;
            if (face.synthBold) style |= TTF_STYLE_BOLD;
            if (face.synthItalic) style |= TTF_STYLE_ITALIC;
            TTF_SetFontStyle(font, style);
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            TTF_SetFontKerning(font, 1);
        }
    }
    open_.emplace(key, font);  // a failure is remembered too, so it is logged once
    return font;
}

FontMetrics FontLibrary::metrics(const FontFace& face, float size) {
    const int px = pixelSize(size);
    const auto key = std::make_pair(face.id, px);
    FontMetrics m;
    if (const auto it = metrics_.find(key); it != metrics_.end()) {
        m = it->second;
    } else {
        if (TTF_Font* font = open(face, px)) {
            m.ascent = static_cast<float>(TTF_FontAscent(font));
            m.descent = static_cast<float>(-TTF_FontDescent(font));
            m.lineSkip = static_cast<float>(TTF_FontLineSkip(font));
        } else {
            m = {static_cast<float>(px) * 0.8f, static_cast<float>(px) * 0.2f,
                 static_cast<float>(px) * 1.2f};
        }
        metrics_.emplace(key, m);
    }
    const float k = size / static_cast<float>(px);
    return {m.ascent * k, m.descent * k, m.lineSkip * k};
}

float FontLibrary::width(const FontFace& face, float size, std::string_view text) {
    if (text.empty()) return 0;
    const int px = pixelSize(size);
    std::string key;
    key.reserve(text.size() + 12);
    key += std::to_string(face.id);
    key += ':';
    key += std::to_string(px);
    key += ':';
    key += text;
    float w = 0;
    if (const auto it = widths_.find(key); it != widths_.end()) {
        w = it->second;
    } else {
        int iw = 0;
        int ih = 0;
        if (TTF_Font* font = open(face, px)) {
            if (TTF_SizeUTF8(font, std::string(text).c_str(), &iw, &ih) != 0) iw = 0;
        } else {
            iw = static_cast<int>(static_cast<float>(text.size()) * static_cast<float>(px) * 0.5f);
        }
        w = static_cast<float>(iw);
        widths_.emplace(std::move(key), w);
    }
    return w * size / static_cast<float>(px);
}

}  // namespace gloam::engine::sdl
