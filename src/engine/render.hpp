// What a renderer needs of a frame: the shown widgets in drawing order, each with its place
// on the canvas, its effective opacity, colour, picture or text and style.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas.hpp"
#include "engine/geometry.hpp"
#include "engine/sprite.hpp"
#include "engine/text_layout.hpp"

namespace gloam::engine {

class GameObject;
class Component;

struct DrawItem {
    enum class Kind { Image, Text, RichText };
    Kind kind = Kind::Image;
    Rect rect;                 // on the canvas, in layout units (y up)
    std::optional<Rect> clip;  // drawing is limited to this rectangle (scroll views)
    float opacity = 1;         // the product of the opacity groups above, 0..1
    Color color;               // the widget's colour with its tint; multiply alpha by opacity
    Vec2 scale{1, 1};          // the world scale (text sizes scale with it)
    SpritePtr sprite;          // Image: the picture (may be null: a plain coloured rectangle)
    bool preserveAspect = false;
    // Image: corners this many picture pixels wide keep their size (as layout units) while the
    // middle stretches, so rounded cards and buttons keep their corners at any size.
    float sliceBorder = 0;
    std::string text;                    // Text and RichText: the text as given
    TextStyle style;                     // Text and RichText
    const GameObject* object = nullptr;  // for caches keyed by the widget
    const Component* widget = nullptr;

    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

struct DrawList {
    Canvas canvas;  // what the rectangles are on
    Color background = kBackgroundColor;
    std::vector<DrawItem> items;  // back to front
    friend bool operator==(const DrawList&, const DrawList&) = default;
};

// A span [lo, hi] of device pixels moved onto whole pixels. Each end goes to the nearest whole
// pixel, so that pictures drawn edge to edge (the nine parts of a card or a button whose height
// works out to 127.9999) meet without a seam. A thin span (a hairline, under kThinSpan pixels)
// instead keeps its width rounded, at least one pixel, centred where it was: every rule of one
// width is as wide as the others wherever it falls, and none vanishes in a small window. An
// empty span stays empty.
inline constexpr float kThinSpan = 2.0f;
void snapSpan(float& lo, float& hi);

// The rectangle with its edges on whole device pixels (as snapSpan), at that many device pixels
// per layout unit.
Rect snapToPixels(const Rect& r, float pixelsPerUnit);

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // Device pixels per layout unit of what render() draws this canvas on; the canvas' own
    // (1 for the reference canvas) for a target of the canvas' size.
    virtual float pixelsPerUnit(const Canvas& canvas) const { return canvas.pixelsPerUnit(); }
    // Draws one frame; called only when the frame differs from the last one drawn (or when
    // a redraw was forced).
    virtual void render(const DrawList& frame) = 0;
    // A new screen is shown; it holds these pictures (by resource path). Pictures it does not
    // hold and its first frame does not draw need not be kept.
    virtual void screenChanged(const std::vector<std::string>& pictures) { (void)pictures; }
    // Writes the frame as a PNG of the canvas' size in device pixels (1080 x 1920 for the
    // reference canvas); false with the reason on failure.
    virtual bool screenshot(const DrawList& frame, const std::filesystem::path& file,
                            std::string& error) = 0;
};

// Draws nothing, so it has no screenshots (they come from a drawing backend).
class HeadlessRenderer final : public RenderBackend {
  public:
    void render(const DrawList&) override { ++frames_; }
    bool screenshot(const DrawList& frame, const std::filesystem::path& file,
                    std::string& error) override;
    int framesRendered() const { return frames_; }

  private:
    int frames_ = 0;
};

}  // namespace gloam::engine
