/*
 * Splits marked-up text into a flat list of tokens: plain text, line feeds, opening and closing
 * tags, and inline pictures. tokenizeRichText scans once and hands what stands between two
 * brackets to parseTag, which passes sprite tags on to parseSprite. Both return nothing for a tag
 * they do not accept, and the scanner then leaves the characters in the pending text. Nesting is
 * not checked here: a closing tag becomes a token whether or not one was opened.
 */
#include "engine/sdl/rich_text.hpp"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/numbers.hpp"

namespace gloam::engine::sdl {
namespace {

// A size tag beyond these is drawn as the text it is: nothing the story writes needs more, and
// a glyph of that size would be a picture larger than the screen.
constexpr float kMaxSize = 512;
// Percent of the base size, so 400 allows up to four times that size.
constexpr float kMaxSizePercent = 400;

// The casts to unsigned char matter here and in lower(): bytes of UTF-8 text can be negative as
// char, and the C character functions are undefined for those.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A value with or without double quotes.
std::string_view unquote(std::string_view s) {
    s = trim(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

// The number must fill the whole string: "12" parses, "12px" gives none because characters are
// left over.
std::optional<float> parseNumber(std::string_view s) {
    float value = 0;
    const auto [ptr, ec] = fromChars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

// As parseNumber, but for whole numbers: "3" parses, "3.5" gives none because the parse stops at
// the point.
std::optional<int> parseInt(std::string_view s) {
    int value = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<RichTag> tagNamed(std::string_view name) {
    if (name == "b") return RichTag::Bold;
    if (name == "i") return RichTag::Italic;
    if (name == "u") return RichTag::Underline;
    if (name == "s") return RichTag::Strike;
    if (name == "color") return RichTag::Color;
    if (name == "size") return RichTag::Size;
    if (name == "align") return RichTag::Align;
    return std::nullopt;
}

// <sprite="NAME" index=N>, <sprite=NAME>, <sprite name="NAME" index=N>.
std::optional<RichToken> parseSprite(std::string_view rest) {
    RichToken t;
    t.kind = RichToken::Kind::Sprite;
    rest = trim(rest);
    // Takes one value off the front of s and leaves s just behind it. A quoted value may hold
    // spaces and ends at its closing quote, which must exist; an unquoted one ends at the next
    // space or tab.
    auto readValue = [&](std::string_view& s) -> std::optional<std::string_view> {
        s = trim(s);
        if (s.empty()) return std::nullopt;
        std::size_t end;
        if (s.front() == '"') {
            end = s.find('"', 1);
            if (end == std::string_view::npos) return std::nullopt;
            const auto v = s.substr(1, end - 1);
            s.remove_prefix(end + 1);
            return v;
        }
        end = s.find_first_of(" \t");
        const auto v = s.substr(0, end);
        s.remove_prefix(end == std::string_view::npos ? s.size() : end);
        return v;
    };
    bool named = false;
    // The short form gives the set's name directly after the tag's name: ="faces" index=3 yields
    // the set "faces" and leaves index=3 for the loop.
    if (!rest.empty() && rest.front() == '=') {
        rest.remove_prefix(1);
        const auto v = readValue(rest);
        if (!v || v->empty()) return std::nullopt;
        t.spriteSet = std::string(*v);
        named = true;
    }
    // Attributes may come in any order, and a repeated one overrides the earlier. An unknown key
    // or a word without "=" rejects the whole tag.
    while (!(rest = trim(rest)).empty()) {
        const auto eq = rest.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const std::string key = lower(trim(rest.substr(0, eq)));
        rest.remove_prefix(eq + 1);
        const auto v = readValue(rest);
        if (!v) return std::nullopt;
        if (key == "index") {
            const auto n = parseInt(*v);
            if (!n || *n < 0) return std::nullopt;
            t.spriteIndex = *n;
        } else if (key == "name") {
            if (v->empty()) return std::nullopt;
            t.spriteSet = std::string(*v);
            named = true;
        } else {
            return std::nullopt;
        }
    }
    // An index alone does not say which set it belongs to.
    if (!named) return std::nullopt;
    return t;
}

// The tag between the brackets (without them), or none when it is not understood.
std::optional<RichToken> parseTag(std::string_view body) {
    RichToken t;
    if (!body.empty() && body.front() == '/') {
        const std::string name = lower(trim(body.substr(1)));
        // A closing br counts as a line break, so it is caught before tagNamed, which does not
        // know the name.
        if (name == "br") {
            t.kind = RichToken::Kind::LineFeed;
            return t;
        }
        const auto tag = tagNamed(name);
        if (!tag) return std::nullopt;
        t.kind = RichToken::Kind::Close;
        t.tag = *tag;
        return t;
    }
    std::string_view head = body;
    std::string_view value;
    bool hasValue = false;
    // The name ends at the first "=" or blank. Only "=" directly after the name sets hasValue, so
    // <size=20> is accepted while <size 20> stays text.
    const auto split = body.find_first_of("= \t");
    if (split != std::string_view::npos) {
        head = body.substr(0, split);
        if (body[split] == '=') {
            value = body.substr(split + 1);
            hasValue = true;
        } else {
            value = body.substr(split);
        }
    }
    const std::string name = lower(head);
    // Without a blank the slash is part of the name, as in <br/>; with one, as in <br />, it
    // arrives as the value.
    if (name == "br" || name == "br/") {
        if (!trim(value).empty() && trim(value) != "/") return std::nullopt;
        t.kind = RichToken::Kind::LineFeed;
        return t;
    }
    // The rest is passed on with its leading "=" or blank, by which parseSprite tells the two
    // forms apart.
    if (name == "sprite") return parseSprite(body.substr(head.size()));
    const auto tag = tagNamed(name);
    if (!tag) return std::nullopt;
    t.kind = RichToken::Kind::Open;
    t.tag = *tag;
    const std::string_view v = unquote(value);
    switch (*tag) {
        case RichTag::Bold:
        case RichTag::Italic:
        case RichTag::Underline:
        case RichTag::Strike:
            // The plain styles take no value, so <b=1> and <b x> stay text, while <b > is
            // accepted.
            if (hasValue || !trim(value).empty()) return std::nullopt;
            return t;
        case RichTag::Color: {
            if (!hasValue) return std::nullopt;
            const auto c = Color::parse(v);
            if (!c) return std::nullopt;
            t.color = *c;
            return t;
        }
        case RichTag::Size: {
            if (!hasValue || v.empty()) return std::nullopt;
            // A percentage is stored as a fraction of the base size: "150%" gives size 1.5 with
            // relativeSize set.
            if (v.back() == '%') {
                const auto n = parseNumber(v.substr(0, v.size() - 1));
                // The range test also turns away zero, negative and infinite sizes, which could
                // not be laid out.
                if (!n || !std::isfinite(*n) || *n <= 0 || *n > kMaxSizePercent)
                    return std::nullopt;
                t.size = *n / 100.0f;
                t.relativeSize = true;
                return t;
            }
            const auto n = parseNumber(v);
            if (!n || !std::isfinite(*n) || *n <= 0 || *n > kMaxSize) return std::nullopt;
            t.size = *n;
            return t;
        }
        case RichTag::Align: {
            if (!hasValue) return std::nullopt;
            const std::string a = lower(v);
            if (a == "left")
                t.align = TextAlign::Left;
            else if (a == "center" || a == "centre")
                t.align = TextAlign::Centre;
            else if (a == "right")
                t.align = TextAlign::Right;
            else if (a == "justified")
                t.align = TextAlign::Justified;
            else
                return std::nullopt;
            return t;
        }
    }
    return std::nullopt;
}

}  // namespace

// For example, "a<b>c" gives the text "a", an opening Bold and the text "c". The text from start
// up to i is pending and is flushed just before each other token, which keeps the order.
std::vector<RichToken> tokenizeRichText(std::string_view text, bool rich) {
    std::vector<RichToken> out;
    auto appendText = [&](std::string_view s) {
        if (s.empty()) return;
        if (!out.empty() && out.back().kind == RichToken::Kind::Text) {
            out.back().text += s;
        } else {
            RichToken t;
            t.text = std::string(s);
            out.push_back(std::move(t));
        }
    };
    std::size_t start = 0;  // of pending plain text
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            appendText(text.substr(start, i - start));
            RichToken t;
            t.kind = RichToken::Kind::LineFeed;
            out.push_back(t);
            // A carriage return followed by a line feed is one break, so the second character is
            // skipped here and start moves past both.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = ++i;
            continue;
        }
        if (rich && c == '<') {
            // The search stops at another "<" or a line feed as well, so in "a < b <i>" the first
            // bracket stays text and the second is still read as a tag.
            const auto close = text.find_first_of("<>\n", i + 1);
            if (close != std::string_view::npos && text[close] == '>') {
                if (auto tag = parseTag(text.substr(i + 1, close - i - 1))) {
                    appendText(text.substr(start, i - start));
                    out.push_back(std::move(*tag));
                    start = i = close + 1;
                    continue;
                }
            }
        }
        // A bracket that is no tag comes here too. start has not moved, so the bracket goes out
        // with the text around it.
        ++i;
    }
    appendText(text.substr(start));
    return out;
}

std::string spriteSetPicture(std::string_view set, int index) {
    return "Sprites/Sets/" + std::string(set) + "_" + std::to_string(index);
}

}  // namespace gloam::engine::sdl
