/*
 * Draws a frame's list of items with an SDL renderer, either into a window or into an offscreen
 * surface that can be saved as a PNG. SdlDrawer::draw fits the canvas to the target, clips and
 * draws the items in list order, then trims two caches: pictures by resource path, and rendered
 * text runs by face, size and wording. The frame counter raised at the start of draw tells both
 * caches what is in use, so entries of the current frame survive the trimming. The textures belong
 * to one SDL renderer and have to go before it does.
 */
#include "engine/sdl/sdl_renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace gloam::engine::sdl {
namespace {

// Out-of-range values are clamped first, so the cast cannot wrap round; 0.5 becomes 127.5 and
// rounds up to 128.
std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A canvas rectangle (y up) on the target (y down).
SDL_FRect toTarget(const Viewport& vp, const Rect& r) {
    // The target's y comes from the rectangle's top edge, because that is the edge nearest the
    // target's origin. With a canvas 100 high, a scale of 2 and no offset, a top at 30 lands on
    // pixel row 140.
    return {vp.x + r.x * vp.scale, vp.y + (vp.canvasHeight - r.top()) * vp.scale,
            r.width * vp.scale, r.height * vp.scale};
}

// A canvas rectangle on the target's whole pixels (see snapSpan): the letterbox puts the canvas
// at a fraction of a pixel, so the draw list's own snapping alone does not reach the pixels.
SDL_FRect onPixels(const Viewport& vp, const Rect& r) {
    const SDL_FRect f = toTarget(vp, r);
    float x0 = f.x;
    float x1 = f.x + f.w;
    float y0 = f.y;
    float y1 = f.y + f.h;
    snapSpan(x0, x1);
    snapSpan(y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The same with each edge on its nearest pixel whatever the width: the nine parts of a picture
// meet without a seam or an overlap.
SDL_FRect edgesOnPixels(const Viewport& vp, const Rect& r) {
    const SDL_FRect f = toTarget(vp, r);
    // The width comes from the two rounded edges and is not rounded by itself. Parts that meet at
    // 10.4 both take 10 as the shared edge; a part narrower than a pixel may end up with no width.
    const float x0 = std::round(f.x);
    const float y0 = std::round(f.y);
    return {x0, y0, std::round(f.x + f.w) - x0, std::round(f.y + f.h) - y0};
}

// The whole pixels a canvas rectangle covers; empty when it covers none.
SDL_Rect clipRect(const Viewport& vp, const Rect& r) {
    const SDL_FRect f = toTarget(vp, r);
    // Rounding outwards keeps partly covered pixels: a span from 3.2 to 7.1 becomes 3 to 8, five
    // pixels wide.
    const int x0 = static_cast<int>(std::floor(f.x));
    const int y0 = static_cast<int>(std::floor(f.y));
    const int x1 = static_cast<int>(std::ceil(f.x + f.w));
    const int y1 = static_cast<int>(std::ceil(f.y + f.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A texture of a picture at a smaller size, each pixel the average of the area it covers
// (colours weighted by their opacity), uploaded a band of rows at a time; null when no
// texture can be made.
SDL_Texture* scaledTexture(SDL_Renderer* renderer, SDL_Surface* picture, int width, int height) {
    SDL_Texture* out = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         width, height);
    if (!out) return nullptr;
    constexpr int kBand = 32;  // rows uploaded together
    const int pitch = width * 4;
    std::vector<std::uint8_t> band(static_cast<std::size_t>(pitch) * kBand);
    // Source rows are read one at a time as RGBA, so no full-size copy is ever made (a
    // paletted background would take four times its own memory).
    const SDL_PixelFormat* format = picture->format;
    const SDL_Palette* palette = format->palette;
    const bool indexed = palette && format->BitsPerPixel == 8;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(picture->w) * 4);
    // Gives one source row as RGBA bytes. A picture already in that format is read in place;
    // otherwise the row is converted into the shared buffer, so the pointer is good only until the
    // next call. Null means the conversion failed.
    auto readRow = [&](int y) -> const std::uint8_t* {
        const auto* line = static_cast<const std::uint8_t*>(picture->pixels) +
                           static_cast<std::ptrdiff_t>(y) * picture->pitch;
        if (format->format == SDL_PIXELFORMAT_RGBA32) return line;
        if (indexed) {
            Uint32 key = 0;
            // A palette picture may mark one index as transparent with a colour key instead of an
            // alpha value; those pixels get opacity 0 here. An index beyond the palette also reads
            // as fully transparent.
            const bool keyed = SDL_GetColorKey(picture, &key) == 0;
            for (int x = 0; x < picture->w; ++x) {
                const Uint8 i = line[x];
                const SDL_Color c =
                    i < palette->ncolors ? palette->colors[i] : SDL_Color{0, 0, 0, 0};
                std::uint8_t* p = &rgba[static_cast<std::size_t>(x) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = keyed && i == key ? 0 : c.a;
            }
        } else if (SDL_ConvertPixels(picture->w, 1, format->format, line, picture->pitch,
                                     SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                     static_cast<int>(rgba.size())) != 0) {
            return nullptr;
        }
        return rgba.data();
    };
    // Some surfaces have valid pixels only while locked. The lock covers all calls to readRow and
    // is released on the failure path as well.
    if (SDL_MUSTLOCK(picture)) SDL_LockSurface(picture);
    // Which source pixels cover an output pixel along one axis, and how much of the first and
    // last of them.
    struct Span {
        int first = 0;
        int last = 0;  // inclusive
        float firstWeight = 1;
        float lastWeight = 1;
    };
    // Cuts an axis of from source pixels into to equal stretches. For 5 pixels into 2, k is 2.5:
    // the first span covers pixels 0 to 2 with weights 1, 1 and 0.5, the second pixels 2 to 4 with
    // 0.5, 1 and 1. Each adds up to 2.5, and pixel 2 is shared between them.
    auto spans = [](int from, int to) {
        std::vector<Span> out(static_cast<std::size_t>(to));
        const double k = static_cast<double>(from) / to;
        for (int i = 0; i < to; ++i) {
            const double a = i * k;
            const double b = (i + 1) * k;
            Span s;
            s.first = static_cast<int>(a);
            // The limit of from - 1 guards against rounding: if the last (i + 1) * k came out a
            // hair above from, ceil would point one pixel past the end.
            s.last = std::min(from - 1, static_cast<int>(std::ceil(b)) - 1);
            s.firstWeight = static_cast<float>(std::min(b, s.first + 1.0) - a);
            // When one source pixel holds the whole span, both weights are the same. The loops
            // below test for the first pixel before the last, so it is still counted once.
            s.lastWeight = s.last == s.first ? s.firstWeight : static_cast<float>(b - s.last);
            out[static_cast<std::size_t>(i)] = s;
        }
        return out;
    };
    const auto across = spans(picture->w, width);
    const auto down = spans(picture->h, height);
    std::vector<float> sum(static_cast<std::size_t>(width) * 4);
    // The source pixels behind one output pixel, fractions included, which is what the weights of
    // a span across and a span down multiply up to. It turns the summed opacity back into an
    // average.
    const float area = static_cast<float>(picture->w) / static_cast<float>(width) *
                       static_cast<float>(picture->h) / static_cast<float>(height);
    bool ok = true;
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const Span& dy = down[static_cast<std::size_t>(y)];
        for (int sy = dy.first; sy <= dy.last; ++sy) {
            const float wy = sy == dy.first ? dy.firstWeight : sy == dy.last ? dy.lastWeight : 1;
            const std::uint8_t* line = readRow(sy);
            if (!line) {
                ok = false;
                break;
            }
            for (int x = 0; x < width; ++x) {
                const Span& dx = across[static_cast<std::size_t>(x)];
                float r = 0, g = 0, b = 0, a = 0;
                for (int sx = dx.first; sx <= dx.last; ++sx) {
                    const float wx = sx == dx.first  ? dx.firstWeight
                                     : sx == dx.last ? dx.lastWeight
                                                     : 1;
                    const std::uint8_t* p = line + static_cast<std::ptrdiff_t>(sx) * 4;
                    // Colour is weighted by opacity so that the hidden colour of transparent
                    // pixels does not bleed into the edges of a shape.
                    const float alpha = wx * p[3];
                    r += alpha * p[0];
                    g += alpha * p[1];
                    b += alpha * p[2];
                    a += alpha;
                }
                float* acc = &sum[static_cast<std::size_t>(x) * 4];
                acc[0] += wy * r;
                acc[1] += wy * g;
                acc[2] += wy * b;
                acc[3] += wy * a;
            }
        }
        auto* target = band.data() + static_cast<std::ptrdiff_t>(y % kBand) * pitch;
        for (int x = 0; x < width; ++x) {
            const float* acc = &sum[static_cast<std::size_t>(x) * 4];
            std::uint8_t* p = target + static_cast<std::ptrdiff_t>(x) * 4;
            // Colour is divided by the summed opacity, but opacity by the area. An opaque red
            // pixel averaged with a fully transparent green one stays pure red at opacity 128,
            // where a plain average would give a muddy mix. With no opacity at all the colour is
            // set to 0, which avoids a division by zero.
            const float a = acc[3];
            for (int c = 0; c < 3; ++c)
                p[c] = a > 0
                           ? static_cast<std::uint8_t>(std::clamp(acc[c] / a + 0.5f, 0.0f, 255.0f))
                           : 0;
            p[3] = static_cast<std::uint8_t>(std::clamp(a / area + 0.5f, 0.0f, 255.0f));
        }
        // A band goes up when it is full or when the picture ends. For a height of 70 the bands
        // are rows 0 to 31, 32 to 63 and 64 to 69; in the last, first is 69 - 5 = 64 and the
        // height is 6.
        if (y % kBand == kBand - 1 || y == height - 1) {
            const int first = y - y % kBand;
            const SDL_Rect rows{0, first, width, y - first + 1};
            if (SDL_UpdateTexture(out, &rows, band.data(), pitch) != 0) ok = false;
        }
        if (!ok) break;
    }
    if (SDL_MUSTLOCK(picture)) SDL_UnlockSurface(picture);
    // A failed row or upload discards the whole texture, so a half-filled one is not handed out.
    // The caller then falls back to uploading the picture unscaled.
    if (!ok) {
        SDL_DestroyTexture(out);
        return nullptr;
    }
    return out;
}

}  // namespace

std::pair<int, int> screenshotSize(const Canvas& canvas) {
    const float scale = canvas.pixelsPerUnit();
    // At least one pixel each way, so a tiny or empty canvas still gives a size that a surface can
    // be made with.
    return {std::max(1, static_cast<int>(std::lround(canvas.size.x * scale))),
            std::max(1, static_cast<int>(std::lround(canvas.size.y * scale)))};
}

Viewport Viewport::fit(int width, int height, Vec2 canvas) {
    Viewport vp;
    // Written as a negated comparison so that a canvas size that is not a number is refused too.
    // The viewport returned then has its default values.
    if (width <= 0 || height <= 0 || !(canvas.x > 0) || !(canvas.y > 0)) return vp;
    vp.canvasHeight = canvas.y;
    // The smaller ratio makes the whole canvas fit, and the rest is split into equal bars. A 1600
    // by 900 canvas on 1920 by 1200 has ratios 1.2 and 1.33, so the scale is 1.2, the drawn height
    // 1080, and y is 60.
    vp.scale =
        std::min(static_cast<float>(width) / canvas.x, static_cast<float>(height) / canvas.y);
    vp.x = (static_cast<float>(width) - canvas.x * vp.scale) / 2;
    vp.y = (static_cast<float>(height) - canvas.y * vp.scale) / 2;
    return vp;
}

Vec2 Viewport::toTarget(Vec2 canvas) const {
    return {x + canvas.x * scale, y + (canvasHeight - canvas.y) * scale};
}

Vec2 Viewport::toCanvas(Vec2 target) const {
    // The exact inverse of toTarget. A point in the bars is not clamped and gives a position
    // outside the canvas: with a scale of 1.2, y at 60 and a canvas 900 high, target row 30
    // becomes 925.
    return {(target.x - x) / scale, canvasHeight - (target.y - y) / scale};
}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, TtfTextLayout* layout)
    : renderer_(renderer), layout_(layout) {
    // SDL reads this hint when a texture is created, so it has to be set before the first one is
    // made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

SdlDrawer::~SdlDrawer() {
    clearCache();
}

void SdlDrawer::clearCache() {
    // Entries without a texture are remembered failures, hence the null checks. Clearing them
    // means that those pictures and texts are tried again at their next use. texts_ points into
    // textOrder_, so the two are emptied together.
    for (auto& [path, p] : pictures_) {
        if (p.texture.texture) SDL_DestroyTexture(p.texture.texture);
    }
    pictures_.clear();
    for (auto& e : textOrder_) {
        if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
    }
    textOrder_.clear();
    texts_.clear();
    textBytes_ = 0;
}

void SdlDrawer::keepOnlyPictures(const std::vector<std::string>& pictures) {
    // Takes effect once, in the sweep at the end of the next draw, when that frame's pictures are
    // known. A second call before then replaces the list.
    keep_.emplace(pictures.begin(), pictures.end());
}

std::pair<int, int> SdlDrawer::uploadedSize(const std::string& resourcePath) const {
    const auto it = pictures_.find(resourcePath);
    // A picture that is not cached and one that could not be read both give {0, 0}.
    if (it == pictures_.end() || !it->second.texture.texture) return {0, 0};
    return {it->second.texture.width, it->second.texture.height};
}

std::size_t SdlDrawer::pictureBytes() const {
    std::size_t bytes = 0;
    for (const auto& [path, p] : pictures_)
        bytes += static_cast<std::size_t>(p.texture.width) *
                 static_cast<std::size_t>(p.texture.height) * 4;
    return bytes;
}

void SdlDrawer::sweepPictures() {
    // Pictures nothing holds any more (a section's picture after the next section's) go once
    // they have not been drawn for a while.
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        const Picture& p = it->second;
        // The cache holds one reference itself, so a count of 1 means nobody else has the picture.
        // An entry whose file was not found has no sprite, counts 0 and goes the same way. A
        // picture last drawn in frame 100 can go from frame 101 + kUnheldPictureFrames on.
        if (p.drawnInFrame + kUnheldPictureFrames < frame_ && p.sprite.use_count() <= 1) {
            if (p.texture.texture) SDL_DestroyTexture(p.texture.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
    if (!keep_) return;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // What this frame drew stays even if the list lacks it, as it would otherwise be loaded
        // again for the next frame.
        if (it->second.drawnInFrame == frame_ || keep_->contains(it->first)) {
            ++it;
            continue;
        }
        if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
        it = pictures_.erase(it);
    }
    keep_.reset();
}

void SdlDrawer::trimTexts() {
    // What this frame drew stays, even past the budget.
    while (textBytes_ > textBudget_ && !textOrder_.empty() &&
           textOrder_.back().drawnInFrame != frame_) {
        // textOrder_ runs from the latest used to the oldest, so once its last entry belongs to
        // this frame, all the others do too and the loop can stop. The map entry is erased before
        // pop_back, because old and its key die with the list node.
        auto& old = textOrder_.back();
        if (old.texture.texture) SDL_DestroyTexture(old.texture.texture);
        textBytes_ -= old.bytes;
        texts_.erase(old.key);
        textOrder_.pop_back();
    }
}

TtfTextLayout& SdlDrawer::layoutEngine() {
    // Prefers the layout given to the constructor, then the engine installed for the whole program
    // if it is of the right kind, and makes its own on first need. Measuring with the engine that
    // laid the text out keeps widths and fonts in agreement.
    if (layout_) return *layout_;
    if (auto* installed = dynamic_cast<TtfTextLayout*>(&TextLayout::engine())) return *installed;
    if (!own_) own_ = std::make_unique<TtfTextLayout>();
    return *own_;
}

const SdlDrawer::Picture* SdlDrawer::picture(const std::string& resourcePath, float width,
                                             float height) {
    // Without a usable drawn size, the picture is wanted whole, at the size it has in its file.
    const bool ownSize = !picturesAtDrawnSize_ || width <= 0 || height <= 0;
    // The small allowance absorbs rounding noise: a width of 100.004 asks for 100 pixels, not 101.
    const int wantWidth = ownSize ? 0 : static_cast<int>(std::ceil(width - 0.01f));
    const int wantHeight = ownSize ? 0 : static_cast<int>(std::ceil(height - 0.01f));
    Picture* known = nullptr;
    if (const auto it = pictures_.find(resourcePath); it != pictures_.end()) {
        known = &it->second;
        known->drawnInFrame = frame_;
        const Texture& t = known->texture;
        if (!t.texture) return nullptr;  // cannot be read (logged once)
        // A cached texture is good enough when it is the whole picture, or at least as large as
        // wanted. The wish is capped at the source size, so a picture drawn enlarged is not loaded
        // again for pixels that its file does not have.
        const bool whole = t.width >= known->sourceWidth && t.height >= known->sourceHeight;
        if (whole || (!ownSize && t.width >= std::min(wantWidth, known->sourceWidth) &&
                      t.height >= std::min(wantHeight, known->sourceHeight)))
            return known;
    }
    const auto file = Resources::locate(resourcePath, ResourceKind::Picture);
    // A picture still on its way is drawn once it is here; nothing is remembered meanwhile.
    if (file && !Resources::ready(*file)) return nullptr;
    Picture p;
    p.drawnInFrame = frame_;
    if (file) {
        p.sprite = Sprite::load(resourcePath);  // the shared record, to know when nothing holds it
        // The header is read first: a picture too large is refused before it takes memory.
        const auto problem = pictureProblem(*file);
        SDL_Surface* surface = problem ? nullptr : IMG_Load(file->string().c_str());
        if (problem) {
            Log::error("the picture " + file->string() + " is not shown: " + *problem);
        } else if (!surface) {
            Log::error("the picture " + file->string() + " cannot be read: " + IMG_GetError());
        } else {
            p.sourceWidth = surface->w;
            p.sourceHeight = surface->h;
            int w = surface->w;
            int h = surface->h;
            if (!ownSize) {
                // A picture that has to grow again grows with room to spare, so a growing
                // animation does not read the file every frame.
                auto size = [](int want, int source, int before) {
                    // Growth is by at least a quarter. With a texture 400 wide and a source of
                    // 1000, a wish for 420 gives max(420, 500) = 500, and further wishes up to 500
                    // are then met from the cache. At the first load before is 0 and the wanted
                    // size is taken as it is.
                    const int grown = before > 0 ? before + before / 4 : 0;
                    return std::clamp(std::max(want, grown), 1, source);
                };
                w = size(wantWidth, surface->w, known ? known->texture.width : 0);
                h = size(wantHeight, surface->h, known ? known->texture.height : 0);
            }
            if (w < surface->w || h < surface->h)
                p.texture.texture = scaledTexture(renderer_, surface, w, h);
            // The recorded size has to be that of the texture really made, since the reuse test
            // and the slicing both rely on it. If scaling failed or was not needed, the whole
            // picture is uploaded instead.
            if (p.texture.texture) {
                p.texture.width = w;
                p.texture.height = h;
            } else {
                p.texture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                p.texture.width = surface->w;
                p.texture.height = surface->h;
            }
            SDL_FreeSurface(surface);
            if (p.texture.texture) SDL_SetTextureBlendMode(p.texture.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // The entry is overwritten in place, so its old texture has to be destroyed first or it would
    // leak. The new texture then belongs to the entry; p is a plain copy that frees nothing.
    if (known) {
        if (known->texture.texture) SDL_DestroyTexture(known->texture.texture);
        *known = p;
        return known->texture.texture ? known : nullptr;
    }
    const auto [it, added] = pictures_.emplace(resourcePath, p);
    return it->second.texture.texture ? &it->second : nullptr;
}

const SdlDrawer::TextEntry* SdlDrawer::text(const TextRun& run, float pixels) {
    // Colour is not part of the key: runs are rendered in white and tinted when drawn, so one
    // texture serves the same words in any colour.
    std::string key =
        std::to_string(run.face.id) + ':' + std::to_string(sizeSteps(pixels)) + ':' + run.text;
    if (const auto it = texts_.find(key); it != texts_.end()) {
        // splice moves the list node without copying it, so the iterators kept in texts_ stay
        // valid.
        textOrder_.splice(textOrder_.begin(), textOrder_, it->second);
        it->second->drawnInFrame = frame_;
        return it->second->texture.texture ? &*it->second : nullptr;
    }
    TextEntry e;
    e.key = key;
    e.drawnInFrame = frame_;
    // If the font does not open or the text does not render, the entry keeps no texture and no
    // bytes. It is still cached, so the attempt is not repeated in every frame.
    if (TTF_Font* font = layoutEngine().fonts().open(run.face, pixels)) {
        e.ascent = TTF_FontAscent(font);
        const auto a = FontLibrary::advance(font, run.text);
        e.advance = a.advance;
        e.lead = a.lead;
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.text.c_str(), {255, 255, 255, 255})) {
            e.texture.texture = SDL_CreateTextureFromSurface(renderer_, s);
            e.texture.width = s->w;
            e.texture.height = s->h;
            e.bytes = static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4;
            SDL_FreeSurface(s);
            if (e.texture.texture) SDL_SetTextureBlendMode(e.texture.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // Drawn again once its face has arrived.
    if (!e.texture.texture && FontLibrary::arriving(run.face)) return nullptr;
    // The entry joins the list and the map before the trimming, and trimming spares what this
    // frame drew. The new entry is therefore still at the front afterwards, and pointers given out
    // earlier in the same frame stay valid, which placeLine needs while it collects a line.
    textBytes_ += e.bytes;
    textOrder_.push_front(std::move(e));
    texts_.emplace(std::move(key), textOrder_.begin());
    trimTexts();
    const auto& front = textOrder_.front();
    return front.texture.texture ? &front : nullptr;
}

void SdlDrawer::draw(const DrawList& frame, int width, int height) {
    // Raised before anything is drawn, because the caches compare their entries with this number
    // to tell what the current frame uses.
    ++frame_;
    // The text budget follows the target's size at four bytes a pixel. At 1000 by 500 a full
    // screen is 2,000,000 bytes, so each half screen allowed adds 1,000,000; the fixed minimum
    // takes over on small targets.
    const std::size_t screenBytes = 4 * static_cast<std::size_t>(std::max(0, width)) *
                                    static_cast<std::size_t>(std::max(0, height));
    textBudget_ = std::max(kTextCacheMinimumBytes, kTextCacheHalfScreens * screenBytes / 2);
    const Viewport vp = Viewport::fit(width, height, frame.canvas.size);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, byte(frame.background.r), byte(frame.background.g),
                           byte(frame.background.b), 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Items are kept inside the canvas, so the bars around it show just the background colour.
    const SDL_Rect canvas = clipRect(vp, frame.canvas.rect());
    for (const auto& item : frame.items) {
        const float alpha = item.color.a * item.opacity;
        // An invisible item is skipped before its picture is looked up, so it neither loads the
        // picture nor counts as drawing it.
        if (alpha <= 0.0f) continue;
        SDL_Rect clip = canvas;
        if (item.clip) {
            const SDL_Rect own = clipRect(vp, *item.clip);
            // An item whose own clip lies wholly outside the canvas has nothing to show and is
            // skipped.
            if (!SDL_IntersectRect(&canvas, &own, &clip)) continue;
        }
        SDL_RenderSetClipRect(renderer_, &clip);
        drawItem(item, vp);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The sweep comes after the items, when drawnInFrame is up to date for all that was drawn.
    // trimTexts runs once more because a frame served entirely from the cache adds no text and
    // would otherwise not apply a budget that has shrunk with the window.
    sweepPictures();
    trimTexts();
}

void SdlDrawer::drawItem(const DrawItem& item, const Viewport& vp) {
    const float alpha = item.color.a * item.opacity;
    if (item.kind != DrawItem::Kind::Image) {
        drawText(item, vp);
        return;
    }
    if (!item.sprite) {
        SDL_SetRenderDrawColor(renderer_, byte(item.color.r), byte(item.color.g),
                               byte(item.color.b), byte(alpha));
        const SDL_FRect r = onPixels(vp, item.rect);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    // The box the picture fills, in its own proportions when asked to keep them.
    auto fitted = [&](int width, int height) {
        Rect box = item.rect;
        if (!item.preserveAspect || width <= 0 || height <= 0 || box.width <= 0 || box.height <= 0)
            return box;
        // The side that is too long is shortened and the box centred. A square picture in a 200 by
        // 100 box has aspect 1 against 2, so it becomes 100 wide and moves 50 to the right.
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        if (box.width / box.height > aspect) {
            const float w = box.height * aspect;
            box.x += (box.width - w) / 2;
            box.width = w;
        } else {
            const float h = box.width / aspect;
            box.y += (box.height - h) / 2;
            box.height = h;
        }
        return box;
    };
    Rect box = fitted(item.sprite->width(), item.sprite->height());
    const SDL_FRect drawn = toTarget(vp, box);
    // A sliced picture's corners are as many layout units as picture pixels: it is needed at
    // the target's scale as a whole.
    const bool sliced = item.sliceBorder > 0;
    // Capped at 1, since asking for more than the picture's own pixels would gain nothing.
    const float scale = std::min(1.0f, vp.scale);
    const Picture* shown = sliced ? picture(item.sprite->resourcePath(),
                                            static_cast<float>(item.sprite->width()) * scale,
                                            static_cast<float>(item.sprite->height()) * scale)
                                  : picture(item.sprite->resourcePath(), drawn.w, drawn.h);
    if (!shown) return;  // a missing picture draws nothing (logged when loaded)
    // The first fit used the size the sprite states. If the file turns out to have another size,
    // the box is fitted again so that the proportions are those of the picture really drawn.
    if (shown->sourceWidth != item.sprite->width() || shown->sourceHeight != item.sprite->height())
        box = fitted(shown->sourceWidth, shown->sourceHeight);
    const Texture* t = &shown->texture;
    // Tint and opacity stay on the texture, which is shared by all items showing this picture, so
    // they are set again before every copy.
    SDL_SetTextureColorMod(t->texture, byte(item.color.r), byte(item.color.g), byte(item.color.b));
    SDL_SetTextureAlphaMod(t->texture, byte(alpha));
    const float b = item.sliceBorder;
    // Slicing needs something left between the borders, in the picture and in the box. With a
    // border of 10, a box 20 wide has no middle, so the picture is stretched as a whole.
    if (b <= 0 || 2 * b >= static_cast<float>(shown->sourceWidth) ||
        2 * b >= static_cast<float>(shown->sourceHeight) || 2 * b >= box.width ||
        2 * b >= box.height) {
        const SDL_FRect r = onPixels(vp, box);
        SDL_RenderCopyF(renderer_, t->texture, nullptr, &r);
        return;
    }
    // Nine parts: the corners unstretched, the edges stretched one way, the middle both ways.
    // The border in pixels of the texture, which may be smaller than the picture.
    const int bx = t->width == shown->sourceWidth
                       ? static_cast<int>(b)
                       : static_cast<int>(std::lround(b * static_cast<float>(t->width) /
                                                      static_cast<float>(shown->sourceWidth)));
    const int by = t->height == shown->sourceHeight
                       ? static_cast<int>(b)
                       : static_cast<int>(std::lround(b * static_cast<float>(t->height) /
                                                      static_cast<float>(shown->sourceHeight)));
    const int srcX[3] = {0, bx, t->width - bx};
    const int srcW[3] = {bx, t->width - 2 * bx, bx};
    const int srcY[3] = {0, by, t->height - by};  // picture rows, top first
    const int srcH[3] = {by, t->height - 2 * by, by};
    const float dstX[3] = {box.x, box.x + b, box.x + box.width - b};
    const float dstW[3] = {b, box.width - 2 * b, b};
    // The first row is the top one in the texture, so it is paired with the upper end of the box,
    // where y is largest.
    const float dstY[3] = {box.y + box.height - b, box.y + b, box.y};  // canvas y is up
    const float dstH[3] = {b, box.height - 2 * b, b};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{srcX[col], srcY[row], srcW[col], srcH[row]};
            const SDL_FRect dst =
                edgesOnPixels(vp, Rect{dstX[col], dstY[row], dstW[col], dstH[row]});
            SDL_RenderCopyF(renderer_, t->texture, &src, &dst);
        }
}

void SdlDrawer::drawText(const DrawItem& item, const Viewport& vp) {
    const float sx = item.scale.x;
    const float sy = item.scale.y;
    if (sx <= 0 || sy <= 0 || item.text.empty()) return;
    auto& engine = layoutEngine();
    // The layout works in unscaled units: a box 300 wide at a scale of 1.5 breaks its lines at 200
    // and fills the box once scaled.
    const auto laid = engine.layout(item.text, item.style, item.rect.width / sx);
    // The text's top-left corner on the canvas.
    float top = item.rect.top();
    // Negative when the text is taller than its box. With 100 of height and 60 of text, middle
    // alignment lowers the top by 20; with 140 of text it raises it by 20, so the text overhangs
    // equally at both ends.
    const float spare = item.rect.height - laid->height * sy;
    if (item.style.verticalAlign == VerticalAlign::Middle) top -= spare / 2;
    if (item.style.verticalAlign == VerticalAlign::Bottom) top -= spare;
    const float left = item.rect.x;
    const float opacity = item.opacity;
    // Pixels of the target per layout unit of the text, across and down.
    const float acrossPx = vp.scale * sx;
    const float downPx = vp.scale * sy;
    const Vec2 origin = vp.toTarget({left, top});

    for (const auto& line : laid->lines) {
        for (const auto& p : placeLine(*laid, line, acrossPx, downPx)) {
            // Whole pixels keep the glyph textures sharp; between pixels the linear filter would
            // blur them.
            const float x = std::round(origin.x + p.x);
            if (p.sprite) {
                const auto& s = laid->sprites[p.index];
                const SDL_FRect r = {x, origin.y + s.box.y * downPx, p.width,
                                     s.box.height * downPx};
                const Picture* shown = picture(s.resource, r.w, r.h);
                if (!shown) continue;
                SDL_Texture* t = shown->texture.texture;
                // The same cached texture may have been tinted by an image item, so the colour is
                // put back to white. Inline pictures take the text's opacity but not its colour.
                SDL_SetTextureColorMod(t, 255, 255, 255);
                SDL_SetTextureAlphaMod(t, byte(item.color.a * opacity));
                SDL_RenderCopyF(renderer_, t, nullptr, &r);
                continue;
            }
            const auto& run = laid->runs[p.index];
            // A run's own colour replaces the item's, but the item's opacity still counts, so
            // fading the whole text fades coloured runs as well.
            const Color c =
                run.colored ? run.color.withAlpha(run.color.a * item.color.a) : item.color;
            const float alpha = c.a * opacity;
            if (alpha <= 0) continue;
            const float baseline = std::round(origin.y + run.baseline * downPx);
            // Runs of nothing but spaces have no texture, yet an underline or strike still has to
            // cross them, so the lines below are drawn from the width alone.
            if (p.entry && p.entry->texture.texture) {
                const TextEntry* e = p.entry;
                SDL_SetTextureColorMod(e->texture.texture, byte(c.r), byte(c.g), byte(c.b));
                SDL_SetTextureAlphaMod(e->texture.texture, byte(alpha));
                // Glyphs are rendered at their height on the target and then stretched sideways: a
                // scale of 2 across and 1 down gives k = 2. The lead is in the texture's pixels,
                // so it is stretched by the same factor.
                const float k = acrossPx / downPx;  // a text stretched across by its scale
                const SDL_FRect r = {x - static_cast<float>(e->lead) * k,
                                     baseline - static_cast<float>(e->ascent),
                                     static_cast<float>(e->texture.width) * k,
                                     static_cast<float>(e->texture.height)};
                SDL_RenderCopyF(renderer_, e->texture.texture, nullptr, &r);
            }
            if (run.underline || run.strike) {
                SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(alpha));
                // At least one pixel, so the line does not vanish in small text. A size of 20 at 2
                // pixels a unit gives 2.4.
                const float thickness = std::max(1.0f, run.size * 0.06f * downPx);
                if (run.underline) {
                    const SDL_FRect r = {x, baseline + run.descent * 0.4f * downPx, p.width,
                                         thickness};
                    SDL_RenderFillRectF(renderer_, &r);
                }
                if (run.strike) {
                    const SDL_FRect r = {x, baseline - run.ascent * 0.32f * downPx, p.width,
                                         thickness};
                    SDL_RenderFillRectF(renderer_, &r);
                }
            }
        }
    }
}

// Finds where the pieces of a line go in target pixels, measured from the text's left edge. Font
// widths do not grow exactly with the size, so the pieces are measured again at the drawn size and
// moved along one after another, with the gaps of the layout between them. Using the laid-out
// positions directly would leave uneven spaces or overlaps.
std::vector<SdlDrawer::Placed> SdlDrawer::placeLine(const LaidOutText& laid, const TextLine& line,
                                                    float acrossPx, float downPx) {
    // The runs and pictures of the line, left to right as laid out.
    std::vector<Placed> out;
    out.reserve(line.runs.size() + line.sprites.size());
    for (const auto r : line.runs)
        out.push_back({false, r, laid.runs[r].x, laid.runs[r].width});
    for (const auto s : line.sprites)
        out.push_back({true, s, laid.sprites[s].box.x, laid.sprites[s].box.width});
    // Runs were added before pictures, so the order has to be restored before gaps between
    // neighbours can be measured.
    std::sort(out.begin(), out.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; });
    if (out.empty()) return out;

    // Each run is shaped at the size it is drawn at; its width there is what moves the pen.
    const float laidLeft = out.front().x;
    const float laidRight = out.back().x + out.back().width;
    float gaps = 0;  // between the pieces as laid out (justified lines widen them)
    for (std::size_t k = 1; k < out.size(); ++k)
        gaps += std::max(0.0f, out[k].x - (out[k - 1].x + out[k - 1].width));
    float drawnWidths = 0;
    for (auto& p : out) {
        if (p.sprite) {
            p.width *= acrossPx;
        } else {
            const auto& run = laid.runs[p.index];
            const float pixels = run.size * downPx;
            // text marks the entry as drawn in this frame, so the pointer kept here outlasts the
            // caching of the later runs. Spaces have nothing to draw and are measured without
            // making a texture.
            p.entry =
                run.text.find_first_not_of(' ') == std::string::npos ? nullptr : text(run, pixels);
            p.width = p.entry ? static_cast<float>(p.entry->advance) * acrossPx / downPx
                              : layoutEngine().fonts().width(run.face, pixels, run.text) *
                                    acrossPx / downPx;
        }
        drawnWidths += p.width;
    }
    // The gaps of a justified line keep their laid-out share of it, so the line still ends at
    // the right edge of its box (but never shrink below half their size); other lines are as
    // wide as their pieces are drawn.
    const bool justified = line.align == TextAlign::Justified && gaps > 0;
    // With room for 400 pixels, pieces drawn 340 wide and 30 units of gaps, each unit gets 60 / 30
    // = 2 pixels and the line ends exactly at 400. If the pieces are too wide, the floor of half
    // the normal gap lets the line run over rather than push its words together.
    const float room = (laidRight - laidLeft) * acrossPx;
    const float gapScale =
        justified ? std::max(0.5f * acrossPx, (room - drawnWidths) / gaps) : acrossPx;
    const float drawnLine = drawnWidths + gaps * gapScale;
    float x = laidLeft * acrossPx;
    switch (line.align) {
        case TextAlign::Left:
        case TextAlign::Justified:
            break;
        case TextAlign::Centre:
            // Centred and right lines start from the width as drawn, not as laid out, so
            // differences in the measured widths do not shift them.
            x = (laid.boxWidth * acrossPx - drawnLine) / 2;
            break;
        case TextAlign::Right:
            x = laid.boxWidth * acrossPx - drawnLine;
            break;
    }
    // previousEnd stays in layout units while x runs in pixels. p.width already holds pixels here,
    // so the laid-out width is read from laid again, and p.x is used for the gap before it is
    // overwritten.
    float previousEnd = laidLeft;
    for (auto& p : out) {
        x += std::max(0.0f, p.x - previousEnd) * gapScale;
        previousEnd = p.x + (p.sprite ? laid.sprites[p.index].box.width : laid.runs[p.index].width);
        p.x = x;
        x += p.width;
    }
    return out;
}

OffscreenCanvas::OffscreenCanvas(int width, int height, TtfTextLayout* layout)
    : width_(width), height_(height) {
    // This format puts red, green, blue and alpha in that byte order on any machine, which pixel
    // relies on.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Log::error(std::string("no offscreen picture can be made: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // After a failure here drawer_ stays null: draw then does nothing, and the destructor frees
    // what had been made.
    if (!renderer_) {
        Log::error(std::string("no software renderer can be made: ") + SDL_GetError());
        return;
    }
    drawer_ = std::make_unique<SdlDrawer>(renderer_, layout);
}

OffscreenCanvas::~OffscreenCanvas() {
    // The drawer destroys its cached textures through the renderer, and the renderer draws into
    // the surface, so they go in this order.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCanvas::draw(const DrawList& frame) {
    if (!drawer_) return;
    drawer_->draw(frame, width_, height_);
    // SDL may hold drawing commands back in a batch. Without the flush, savePng and pixel could
    // read a surface that lacks the last of them.
    SDL_RenderFlush(renderer_);
}

namespace {

// Writes the bytes to the file, checking every step; a file that could not be written whole is
// removed.
bool writeWholeFile(const std::filesystem::path& file, const std::string& bytes,
                    std::string& error) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        // write may take fewer bytes than offered, so the loop goes on from where it got to; an
        // interruption by a signal is simply tried again.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    if (!ok) error = std::strerror(errno);
    // Some file systems report a failed write only when the file is closed, so this result counts
    // too. An earlier error keeps its own message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    if (!ok) {
        std::error_code ec;
        // Only a regular file is removed, so a path that names a device or a pipe is left in
        // place.
        if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
    }
    return ok;
}

}  // namespace

bool OffscreenCanvas::savePng(const std::filesystem::path& file, std::string& error) const {
    if (!surface_) {
        error = "no offscreen picture";
        return false;
    }
    // Encoded in memory and written by hand: SDL's file writer buffers, and a write that fails
    // only when the buffer goes (a full disk) would pass for a picture saved.
    std::string png;
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink) {
        error = std::string("cannot write ") + file.string() + ": " + SDL_GetError();
        return false;
    }
    // The sink writes into a local string. That works because the save call below closes the sink
    // before it returns (its last argument asks for that), so the sink does not outlive the string
    // and needs no freeing here.
    sink->hidden.unknown.data1 = &png;
    sink->write = [](SDL_RWops* rw, const void* bytes, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)
            ->append(static_cast<const char*>(bytes), size * count);
        return count;
    };
    sink->close = [](SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    };
    if (IMG_SavePNG_RW(surface_, sink, 1) != 0) {
        error = std::string("cannot write ") + file.string() + ": " + IMG_GetError();
        return false;
    }
    if (!writeWholeFile(file, png, error)) {
        error = "cannot write " + file.string() + ": " + error;
        return false;
    }
    return true;
}

std::uint32_t OffscreenCanvas::pixel(int x, int y) const {
    // Outside the picture the result is 0, the same as for a fully transparent black pixel.
    // Inside, red is in the highest byte: opaque red reads as 0xFF0000FF.
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

OffscreenRenderer::OffscreenRenderer(TtfTextLayout* layout) : layout_(layout) {}

bool OffscreenRenderer::screenshot(const DrawList& frame, const std::filesystem::path& file,
                                   std::string& error) {
    const auto [width, height] = screenshotSize(frame.canvas);
    // The canvas is kept between calls, so a series of screenshots of one size reuses its cached
    // pictures and texts. A change of size needs a new surface and starts with empty caches.
    if (!canvas_ || canvas_->width() != width || canvas_->height() != height)
        canvas_ = std::make_unique<OffscreenCanvas>(width, height, layout_);
    if (!canvas_->ready()) {
        error = "no offscreen target";
        return false;
    }
    canvas_->draw(frame);
    return canvas_->savePng(file, error);
}

WindowRenderer::WindowRenderer(SDL_Window* window, SDL_Renderer* renderer, TtfTextLayout* layout)
    : window_(window), renderer_(renderer), layout_(layout), drawer_(renderer, layout) {
    // Uploading pictures at the size they are drawn at saves texture memory; picture makes them
    // again when they have to grow.
    drawer_.setPicturesAtDrawnSize(true);
}

float WindowRenderer::pixelsPerUnit(const Canvas& canvas) const {
    int w = 0;
    int h = 0;
    // The output size is in real pixels, which on a high-density display are more than the
    // window's own units; the window size is the fallback.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    return Viewport::fit(w, h, canvas.size).scale;
}

void WindowRenderer::render(const DrawList& frame) {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    drawer_.draw(frame, w, h);
    SDL_RenderPresent(renderer_);
    // The log's time of this line is how long the start took (scripts/bench measures it).
    if (!presented_) Log::info("first frame shown");
    presented_ = true;
}

bool WindowRenderer::screenshot(const DrawList& frame, const std::filesystem::path& file,
                                std::string& error) {
    const auto [width, height] = screenshotSize(frame.canvas);
    // Textures cannot be shared between renderers, so the screenshot gets a canvas with its own
    // drawer. The window's target and caches stay as they are, and the canvas is freed on return.
    OffscreenCanvas canvas(width, height, layout_);
    if (!canvas.ready()) {
        error = "no offscreen target";
        return false;
    }
    canvas.draw(frame);
    return canvas.savePng(file, error);
}

}  // namespace gloam::engine::sdl
