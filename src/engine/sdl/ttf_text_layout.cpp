/*
 * Turns text with optional rich-text tags into positioned runs, sprites and lines, and keeps
 * finished layouts in a least-recently-used cache. A Builder serves one layout: it reads the
 * tokens in order, keeps the tags in force, gathers the current paragraph as measured pieces and
 * breaks them into lines at each line feed and at the end of the text. Lines are first placed from
 * x = 0; alignment is added after the last one, because the box width can depend on the widest
 * line. Measuring goes through the same cache as layout, so measuring a text and then drawing it
 * builds it once.
 */
#include "engine/sdl/ttf_text_layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/sdl/rich_text.hpp"
#include "engine/sprite.hpp"

namespace gloam::engine::sdl {
namespace {

void appendBytes(std::string& key, const void* data, std::size_t size) {
    key.append(static_cast<const char*>(data), size);
}

// Appends the raw bytes of the value, so T has to be a plain type without padding. Floats are told
// apart by their bits: 0.0 and -0.0 make two keys.
template <typename T>
void appendValue(std::string& key, const T& value) {
    appendBytes(key, &value, sizeof value);
}

// The font name ends with a zero byte so that it cannot run into the text: font "A" with text "Bc"
// and font "AB" with text "c" get different keys. These are the style fields the Builder reads; a
// new field that affects the layout must be added here too, or a cached layout of another style
// would be returned.
std::string cacheKey(std::string_view text, const TextStyle& style, float maxWidth) {
    std::string key;
    key.reserve(text.size() + style.font.size() + 48);
    appendValue(key, maxWidth);
    appendValue(key, style.size);
    appendValue(key, style.align);
    appendValue(key, style.lineSpacing);
    // One bit per switch: bold and wrap together give 1 | 4 = 5.
    const char flags = static_cast<char>((style.bold ? 1 : 0) | (style.italic ? 2 : 0) |
                                         (style.wrap ? 4 : 0) | (style.rich ? 8 : 0));
    key += flags;
    key += style.font;
    key += '\0';
    key += text;
    return key;
}

// A resolved look. Pieces refer to it by index, so the face and its metrics are fetched once for
// each distinct look in a text.
struct RunStyle {
    FontFace face;
    float size = 0;
    Color color;
    bool colored = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    FontMetrics metrics;
};

// The smallest unit the line breaker places: a stretch without blanks, a single blank or a sprite.
// A word is made of several neighbouring fragments when a tag changes inside it.
struct Piece {
    enum class Kind { Fragment, Space, Sprite };
    Kind kind = Kind::Fragment;
    // Index into Builder::styles_.
    int style = 0;
    std::string text;
    float width = 0;
    TextAlign align = TextAlign::Left;
    int sprite = -1;  // into the result's sprites
};

// The style in force while the tags are read.
struct TagState {
    // Counts rather than flags, so that nested tags of one kind work: in "<b><b>x</b>y" the y is
    // still bold.
    int bold = 0;
    int italic = 0;
    int underline = 0;
    int strike = 0;
    // In these three stacks the last entry is in force, and closing a tag brings back the one
    // outside it.
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<TextAlign> aligns;
};

// Good for one run(), which moves the result out. It keeps references to the font library and the
// style, so both must outlive it.
class Builder {
  public:
    Builder(FontLibrary& fonts, const TextStyle& style, float maxWidth)
        : fonts_(fonts), style_(style), maxWidth_(maxWidth) {
        // An infinite limit switches wrapping off, since no line can exceed it. A negative width
        // counts as 0.
        limit_ = style.wrap && std::isfinite(maxWidth) ? std::max(0.0f, maxWidth)
                                                       : std::numeric_limits<float>::infinity();
    }

    LaidOutText run(std::string_view text) {
        // Empty text has no lines and no height. Text made only of tags still gets one line, from
        // the endParagraph() after the loop.
        if (text.empty()) return std::move(out_);
        for (const auto& token : tokenizeRichText(text, style_.rich)) {
            switch (token.kind) {
                case RichToken::Kind::Text:
                    addText(token.text);
                    break;
                case RichToken::Kind::LineFeed:
                    endParagraph();
                    break;
                case RichToken::Kind::Open:
                    open(token);
                    break;
                case RichToken::Kind::Close:
                    close(token.tag);
                    break;
                case RichToken::Kind::Sprite:
                    addSprite(token);
                    break;
            }
        }
        // The last paragraph has no line feed behind it. For the same reason a text that ends in a
        // line feed gets an empty line at its end.
        endParagraph();
        finish();
        return std::move(out_);
    }

  private:
    FontLibrary& fonts_;
    const TextStyle& style_;
    float maxWidth_;
    float limit_;
    TagState tags_;
    // Only appended to, because pieces hold indices into it.
    std::vector<RunStyle> styles_;
    std::vector<Piece> pieces_;  // of the paragraph being read
    LaidOutText out_;
    // Top of the next line; after the last line it is the height of the text.
    float y_ = 0;

    TextAlign currentAlign() const {
        return tags_.aligns.empty() ? style_.align : tags_.aligns.back();
    }
    float currentSize() const { return tags_.sizes.empty() ? style_.size : tags_.sizes.back(); }

    // Finds the look now in force among those already met, or adds it. The font name is not
    // compared, since one name serves the whole text.
    int currentStyle() {
        RunStyle s;
        s.bold = style_.bold || tags_.bold > 0;
        s.italic = style_.italic || tags_.italic > 0;
        s.underline = tags_.underline > 0;
        s.strike = tags_.strike > 0;
        s.size = currentSize();
        s.colored = !tags_.colors.empty();
        // Without a colour tag the default colour stays, so that uncoloured looks compare equal.
        if (s.colored) s.color = tags_.colors.back();
        for (std::size_t i = 0; i < styles_.size(); ++i) {
            const auto& o = styles_[i];
            if (o.bold == s.bold && o.italic == s.italic && o.underline == s.underline &&
                o.strike == s.strike && o.size == s.size && o.colored == s.colored &&
                o.color == s.color) {
                return static_cast<int>(i);
            }
        }
        s.face = fonts_.face(style_.font, s.bold, s.italic);
        s.metrics = fonts_.metrics(s.face, s.size);
        styles_.push_back(s);
        return static_cast<int>(styles_.size() - 1);
    }

    void open(const RichToken& t) {
        switch (t.tag) {
            case RichTag::Bold:
                ++tags_.bold;
                break;
            case RichTag::Italic:
                ++tags_.italic;
                break;
            case RichTag::Underline:
                ++tags_.underline;
                break;
            case RichTag::Strike:
                ++tags_.strike;
                break;
            case RichTag::Color:
                tags_.colors.push_back(t.color);
                break;
            case RichTag::Size:
                // A relative size scales the size of the style, not the size in force, so nesting
                // does not compound: with a style of 36, a factor of 1.5 gives 54 even inside
                // another 1.5.
                tags_.sizes.push_back(t.relativeSize ? style_.size * t.size : t.size);
                break;
            case RichTag::Align:
                tags_.aligns.push_back(t.align);
                break;
        }
    }

    // Each kind of tag is undone on its own, so tags may close in a different order from the one
    // they opened in. A closing tag without an opening one changes nothing.
    void close(RichTag tag) {
        auto drop = [](int& n) { n = std::max(0, n - 1); };
        switch (tag) {
            case RichTag::Bold:
                drop(tags_.bold);
                break;
            case RichTag::Italic:
                drop(tags_.italic);
                break;
            case RichTag::Underline:
                drop(tags_.underline);
                break;
            case RichTag::Strike:
                drop(tags_.strike);
                break;
            case RichTag::Color:
                if (!tags_.colors.empty()) tags_.colors.pop_back();
                break;
            case RichTag::Size:
                if (!tags_.sizes.empty()) tags_.sizes.pop_back();
                break;
            case RichTag::Align:
                if (!tags_.aligns.empty()) tags_.aligns.pop_back();
                break;
        }
    }

    // Cuts a token into words and single blanks: "ab  c" becomes fragment, space, space, fragment.
    // The look is taken once because tags change only between tokens, and the reference to it
    // holds because the loop adds no styles.
    void addText(std::string_view text) {
        const int style = currentStyle();
        const auto& rs = styles_[static_cast<std::size_t>(style)];
        std::size_t i = 0;
        while (i < text.size()) {
            Piece p;
            p.style = style;
            p.align = currentAlign();
            if (text[i] == ' ' || text[i] == '\t') {
                p.kind = Piece::Kind::Space;
                // A tab is stored as one space, so it is measured and drawn as one.
                p.text.assign(1, ' ');
                ++i;
            } else {
                const auto end = text.find_first_of(" \t", i);
                const auto n = (end == std::string_view::npos ? text.size() : end) - i;
                p.text = std::string(text.substr(i, n));
                i += n;
            }
            p.width = fonts_.width(rs.face, rs.size, p.text);
            pieces_.push_back(std::move(p));
        }
    }

    // The height follows the font size in force and the width follows the picture's proportions;
    // without a usable picture the box is a square. At size 36 the height is 43.2, so a 200 x 100
    // picture is 86.4 wide.
    void addSprite(const RichToken& t) {
        InlineSprite s;
        s.set = t.spriteSet;
        s.index = t.spriteIndex;
        s.resource = spriteSetPicture(t.spriteSet, t.spriteIndex);
        const auto picture = Sprite::load(s.resource);
        s.found = picture != nullptr;
        float h = currentSize() * TtfTextLayout::kSpriteHeight;
        float w = h;
        if (picture && picture->width() > 0 && picture->height() > 0) {
            w = h * static_cast<float>(picture->width()) / static_cast<float>(picture->height());
        }
        // Scales both sides so that the picture fits a line by itself: with a limit of 50, the
        // 86.4 x 43.2 box becomes 50 x 25.
        if (std::isfinite(limit_) && w > limit_ && w > 0) {
            h *= limit_ / w;
            w = limit_;
        }
        // Only the size is known here; emitLine() sets the position.
        s.box = {0, 0, w, h};
        Piece p;
        p.kind = Piece::Kind::Sprite;
        p.style = currentStyle();
        p.align = currentAlign();
        p.width = w;
        p.sprite = static_cast<int>(out_.sprites.size());
        out_.sprites.push_back(std::move(s));
        pieces_.push_back(std::move(p));
    }

    // A piece by its index in pieces_, with its x from the start of the line before alignment.
    struct Placed {
        std::size_t piece;
        float x;
    };

    // Fills lines greedily. Blanks are held back until the next word shows whether they stay on
    // the line or vanish at a break. With a limit of 100, words of 60 and 50 and a blank of 10
    // need 120, so the second word starts a new line at x = 0.
    void endParagraph() {
        std::vector<Placed> line;
        std::vector<std::size_t> spaces;  // waiting before the next word
        float x = 0;
        bool content = false;  // the line has a word
        std::size_t i = 0;
        while (i < pieces_.size()) {
            if (pieces_[i].kind == Piece::Kind::Space) {
                spaces.push_back(i++);
                continue;
            }
            // Neighbouring fragments are measured as one word, so a line cannot break where only
            // the style changes. A sprite is a word by itself, so a break may fall on either side
            // of it.
            std::size_t j = i + 1;
            if (pieces_[i].kind == Piece::Kind::Fragment) {
                while (j < pieces_.size() && pieces_[j].kind == Piece::Kind::Fragment)
                    ++j;
            }
            float word = 0;
            for (std::size_t k = i; k < j; ++k)
                word += pieces_[k].width;
            float gap = 0;
            for (const auto s : spaces)
                gap += pieces_[s].width;
            // A word that is too wide for an empty line is placed anyway and sticks out; without
            // the content test an empty line would be emitted before it. The small tolerance keeps
            // rounding in the sums from pushing out a word that just fits.
            if (content && x + gap + word > limit_ + 0.01f) {
                emitLine(line, false);
                line.clear();
                x = 0;
            } else {
                for (const auto s : spaces) {
                    line.push_back({s, x});
                    x += pieces_[s].width;
                }
            }
            spaces.clear();
            for (std::size_t k = i; k < j; ++k) {
                line.push_back({k, x});
                x += pieces_[k].width;
            }
            content = true;
            i = j;
        }
        // Blanks at the end of a paragraph are still handed over: emitLine() trims them from the
        // width, but a paragraph of blanks alone takes its alignment and height from them.
        for (const auto s : spaces) {
            line.push_back({s, x});
            x += pieces_[s].width;
        }
        // Also runs without pieces, which gives an empty paragraph its blank line. It must come
        // before the clear, because the placed entries index pieces_.
        emitLine(line, true);
        pieces_.clear();
    }

    // Works in a fixed order: metrics, height and baseline, runs, corrected widths, justification.
    // Each step uses the numbers of the one before.
    void emitLine(const std::vector<Placed>& placed, bool lastOfParagraph) {
        TextLine line;
        line.top = y_;
        // Trailing spaces take no room.
        std::size_t end = placed.size();
        while (end > 0 && pieces_[placed[end - 1].piece].kind == Piece::Kind::Space)
            --end;
        float ascent = 0;
        float descent = 0;
        float skip = 0;
        float spriteHeight = 0;
        // This can add to styles_ and move its elements, so it comes before references into that
        // vector are taken.
        const int emptyStyle = currentStyle();
        auto takeMetrics = [&](const RunStyle& rs) {
            ascent = std::max(ascent, rs.metrics.ascent);
            descent = std::max(descent, rs.metrics.descent);
            skip = std::max(skip, rs.metrics.lineSkip);
        };
        // The first piece decides the alignment of the whole line, even when an align tag changes
        // further along.
        line.align = placed.empty() ? currentAlign() : pieces_[placed.front().piece].align;
        if (end == 0)
            takeMetrics(styles_[static_cast<std::size_t>(
                placed.empty() ? emptyStyle : pieces_[placed.front().piece].style)]);
        for (std::size_t k = 0; k < end; ++k) {
            const Piece& p = pieces_[placed[k].piece];
            if (p.kind == Piece::Kind::Sprite) {
                spriteHeight = std::max(
                    spriteHeight, out_.sprites[static_cast<std::size_t>(p.sprite)].box.height);
            } else {
                takeMetrics(styles_[static_cast<std::size_t>(p.style)]);
            }
        }
        // A line of sprites alone has taken no font metrics yet; the look of its first piece
        // supplies them.
        if (skip == 0 && !placed.empty())
            takeMetrics(styles_[static_cast<std::size_t>(pieces_[placed.front().piece].style)]);
        // Line spacing stretches only the text height. A taller sprite makes the line just as high
        // as itself.
        line.height = std::max(skip * style_.lineSpacing, spriteHeight);
        // Centres ascent plus descent in the line: with a height of 60, an ascent of 30 and a
        // descent of 10, the baseline lies 10 + 30 = 40 below the top.
        line.baseline = line.top + (line.height - (ascent + descent)) / 2 + ascent;
        line.width = end == 0 ? 0 : placed[end - 1].x + pieces_[placed[end - 1].piece].width;

        // Justified lines keep each word a run of its own so that the gaps can widen.
        const bool split = line.align == TextAlign::Justified && !lastOfParagraph;
        std::size_t runStart = out_.runs.size();
        std::vector<std::pair<bool, std::size_t>> order;  // (sprite, index) left to right
        std::vector<bool> afterSpace;                     // of each entry of order
        for (std::size_t k = 0; k < end; ++k) {
            const Piece& p = pieces_[placed[k].piece];
            if (p.kind == Piece::Kind::Sprite) {
                auto& s = out_.sprites[static_cast<std::size_t>(p.sprite)];
                s.box.x = placed[k].x;
                s.box.y = line.top + (line.height - s.box.height) / 2;
                line.sprites.push_back(static_cast<std::size_t>(p.sprite));
                order.emplace_back(true, static_cast<std::size_t>(p.sprite));
                afterSpace.push_back(k > 0 &&
                                     pieces_[placed[k - 1].piece].kind == Piece::Kind::Space);
                continue;
            }
            // A piece extends the run before it when the look is the same and no sprite lies
            // between, so "one two" becomes one run. On a justified line a blank ends the run.
            const bool joins =
                !line.runs.empty() && out_.runs.size() > runStart &&
                line.runs.back() == out_.runs.size() - 1 && k > 0 &&
                pieces_[placed[k - 1].piece].kind != Piece::Kind::Sprite &&
                pieces_[placed[k - 1].piece].style == p.style &&
                !(split && (p.kind == Piece::Kind::Space ||
                            pieces_[placed[k - 1].piece].kind == Piece::Kind::Space));
            if (joins) {
                auto& r = out_.runs.back();
                r.text += p.text;
                r.width = placed[k].x + p.width - r.x;
                continue;
            }
            // The blank gets no run, but its width remains as the distance between the
            // neighbouring words.
            if (split && p.kind == Piece::Kind::Space) continue;
            const auto& rs = styles_[static_cast<std::size_t>(p.style)];
            TextRun r;
            r.text = p.text;
            r.face = rs.face;
            r.size = rs.size;
            r.color = rs.color;
            r.colored = rs.colored;
            r.bold = rs.bold;
            r.italic = rs.italic;
            r.underline = rs.underline;
            r.strike = rs.strike;
            r.x = placed[k].x;
            r.width = p.width;
            r.baseline = line.baseline;
            r.ascent = rs.metrics.ascent;
            r.descent = rs.metrics.descent;
            out_.runs.push_back(std::move(r));
            line.runs.push_back(out_.runs.size() - 1);
            order.emplace_back(false, out_.runs.size() - 1);
            afterSpace.push_back(k > 0 && pieces_[placed[k - 1].piece].kind == Piece::Kind::Space);
        }
        // A run is drawn as one shaped string, which can be a little wider or narrower than
        // its words measured one by one: measure it whole and move what follows along.
        float drift = 0;
        for (const auto& [sprite, index] : order) {
            if (sprite) {
                out_.sprites[index].box.x += drift;
                continue;
            }
            // If a run was placed with a width of 100 and measures 98 whole, everything after it
            // on the line moves 2 to the left.
            auto& r = out_.runs[index];
            r.x += drift;
            const float whole = fonts_.width(r.face, r.size, r.text);
            drift += whole - r.width;
            r.width = whole;
        }
        line.width += drift;
        // The room left widens the spaces between words; a word whose style changes inside it
        // ("note</i>,") stays whole.
        const auto gaps = std::count(afterSpace.begin(), afterSpace.end(), true);
        if (split && gaps > 0 && std::isfinite(limit_)) {
            // With a limit of 300, a width of 270 and three gaps, each gap grows by 10, and the
            // words behind them move by 10, 20 and 30. Several blanks in a row count as one gap,
            // since only the word after them is marked. An overfull line gets nothing extra.
            const float extra = std::max(0.0f, limit_ - line.width) / static_cast<float>(gaps);
            float shift = 0;
            for (std::size_t k = 0; k < order.size(); ++k) {
                if (afterSpace[k]) shift += extra;
                const auto [sprite, index] = order[k];
                (sprite ? out_.sprites[index].box.x : out_.runs[index].x) += shift;
            }
            line.width = std::max(line.width, limit_);
        }
        y_ += line.height;
        out_.lines.push_back(std::move(line));
    }

    // Needs two passes: the widest line must be known before any line is aligned, as it becomes
    // the box when no finite, positive width was given.
    void finish() {
        for (const auto& l : out_.lines)
            out_.width = std::max(out_.width, l.width);
        out_.height = y_;
        out_.boxWidth = std::isfinite(maxWidth_) && maxWidth_ > 0 ? maxWidth_ : out_.width;
        for (auto& l : out_.lines) {
            // Negative when a line is wider than the box; a centred line then sticks out on both
            // sides and a right-aligned one on the left.
            const float room = out_.boxWidth - l.width;
            switch (l.align) {
                case TextAlign::Left:
                case TextAlign::Justified:
                    l.offset = 0;
                    break;
                case TextAlign::Centre:
                    l.offset = room / 2;
                    break;
                case TextAlign::Right:
                    l.offset = room;
                    break;
            }
            // Each run and sprite belongs to one line, so the offset is added to it once.
            for (const auto r : l.runs)
                out_.runs[r].x += l.offset;
            for (const auto s : l.sprites)
                out_.sprites[s].box.x += l.offset;
        }
    }
};

}  // namespace

TtfTextLayout::TtfTextLayout(FontLibrary& fonts) : fonts_(fonts) {}

TextMetrics TtfTextLayout::measure(std::string_view text, const TextStyle& style, float maxWidth) {
    const auto laid = layout(text, style, maxWidth);
    return {laid->width, laid->height, static_cast<int>(laid->lines.size())};
}

LaidOutTextPtr TtfTextLayout::layout(std::string_view text, const TextStyle& style,
                                     float maxWidth) {
    std::string key = cacheKey(text, style, maxWidth);
    if (const auto it = cache_.find(key); it != cache_.end()) {
        // Moves the entry to the front without copying it. The iterator in the map and the view of
        // its key stay valid, since the list node itself stays where it is in memory.
        order_.splice(order_.begin(), order_, it->second);
        return it->second->layout;
    }
    auto laid = compute(text, style, maxWidth);
    order_.push_front({std::move(key), laid});
    // The map's key is a view of the string inside the list node, so it is taken from there and
    // not from the local key, which has been moved from.
    cache_.emplace(order_.front().key, order_.begin());
    while (order_.size() > kCacheSize) {
        // The map entry goes first: its key points into the node that is removed next. Callers
        // that still hold the layout keep it alive through their shared pointer.
        cache_.erase(order_.back().key);
        order_.pop_back();
    }
    return laid;
}

LaidOutTextPtr TtfTextLayout::compute(std::string_view text, const TextStyle& style,
                                      float maxWidth) {
    return std::make_shared<const LaidOutText>(Builder(fonts_, style, maxWidth).run(text));
}

void TtfTextLayout::clearCache() {
    // The map is emptied before the list that owns the strings its keys point to.
    cache_.clear();
    order_.clear();
}

}  // namespace gloam::engine::sdl
