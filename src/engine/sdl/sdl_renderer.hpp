// Drawing frames with SDL2's renderer: pictures through SDL2_image, text through the layout
// engine and SDL2_ttf, coloured rectangles, clipping and opacity. The reference canvas is
// scaled to fit the target and centred; the rest is filled with the background colour. The
// same drawer serves the window and the offscreen software target of headless runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/render.hpp"
#include "engine/sdl/ttf_text_layout.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace gloam::engine::sdl {

// Where the canvas lands on a target of a given size in pixels: as large as fits, centred (a
// canvas that follows the target fills it).
struct Viewport {
    float scale = 1;
    float x = 0;  // pixels from the target's left to the canvas' left
    float y = 0;  // pixels from the target's top to the canvas' top
    float canvasHeight = kCanvasHeight;

    static Viewport fit(int width, int height, Vec2 canvas = {kCanvasWidth, kCanvasHeight});
    // A canvas point (y up) on the target (y down).
    Vec2 toTarget(Vec2 canvas) const;
    // A target point back on the canvas.
    Vec2 toCanvas(Vec2 target) const;
};

// A screenshot's size in pixels: the canvas in device pixels (1080 x 1920 for the reference
// canvas).
std::pair<int, int> screenshotSize(const Canvas& canvas);

class SdlDrawer {
  public:
    // layout: the engine whose layouts are drawn; null takes the installed one when it is a
    // TtfTextLayout and a private one otherwise.
    explicit SdlDrawer(SDL_Renderer* renderer, TtfTextLayout* layout = nullptr);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Clears the target and draws the frame on it (the caller presents).
    void draw(const DrawList& frame, int width, int height);

    TtfTextLayout& layoutEngine();
    void clearCache();

    // Pictures are uploaded at the largest size they have been drawn at on this target, never
    // larger than the picture itself (a window); otherwise at their own size (screenshots,
    // which must not depend on what was drawn before).
    void setPicturesAtDrawnSize(bool on) { picturesAtDrawnSize_ = on; }
    // After the next frame, only the pictures in this list or drawn in that frame are kept.
    void keepOnlyPictures(const std::vector<std::string>& pictures);

    std::size_t cachedPictures() const { return pictures_.size(); }
    // The size a picture is uploaded at; 0 x 0 when it is not.
    std::pair<int, int> uploadedSize(const std::string& resourcePath) const;
    std::size_t pictureBytes() const;
    std::size_t cachedTexts() const { return texts_.size(); }
    std::size_t textBytes() const { return textBytes_; }
    // Text lines are kept up to one and a half screens' worth of pixels of the target (and at
    // least kTextCacheMinimumBytes); the least recently drawn go first.
    static constexpr std::size_t kTextCacheHalfScreens = 3;
    static constexpr std::size_t kTextCacheMinimumBytes = std::size_t{2} << 20;
    // A picture that nothing holds (only the shared picture records) is let go after this many
    // frames without being drawn.
    static constexpr std::uint64_t kUnheldPictureFrames = 60;

  private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    struct Picture {
        Texture texture;  // as uploaded
        int sourceWidth = 0;
        int sourceHeight = 0;
        std::uint64_t drawnInFrame = 0;
        std::weak_ptr<const Sprite> sprite;
    };
    struct TextEntry {
        std::string key;
        Texture texture;
        int ascent = 0;
        int advance = 0;  // how far the text moves the pen, in pixels
        int lead = 0;     // pixels of the picture left of the pen's start
        std::size_t bytes = 0;
        std::uint64_t drawnInFrame = 0;
    };

    // A piece of a line of text where it is drawn: x from the text's left edge and width, in
    // pixels of the target.
    struct Placed {
        bool sprite = false;
        std::size_t index = 0;  // into the layout's runs or sprites
        float x = 0;
        float width = 0;
        const TextEntry* entry = nullptr;  // a run's drawn text (null: only spaces)
    };

    // The picture for drawing at width x height pixels of the target (0 x 0: at its own size);
    // null when it cannot be read.
    const Picture* picture(const std::string& resourcePath, float width, float height);
    void sweepPictures();
    void trimTexts();
    const TextEntry* text(const TextRun& run, float pixels);
    std::vector<Placed> placeLine(const LaidOutText& laid, const TextLine& line, float acrossPx,
                                  float downPx);
    void drawItem(const DrawItem& item, const Viewport& vp);
    void drawText(const DrawItem& item, const Viewport& vp);

    SDL_Renderer* renderer_;
    TtfTextLayout* layout_;
    std::unique_ptr<TtfTextLayout> own_;
    std::unordered_map<std::string, Picture>
        pictures_;                    // a picture that cannot be read: no texture
    std::list<TextEntry> textOrder_;  // most recent first
    std::unordered_map<std::string, std::list<TextEntry>::iterator> texts_;
    std::size_t textBytes_ = 0;
    std::size_t textBudget_ = kTextCacheMinimumBytes;
    bool picturesAtDrawnSize_ = false;
    std::uint64_t frame_ = 0;
    std::optional<std::unordered_set<std::string>> keep_;  // a sweep after the next frame
};

// An offscreen software target of the canvas' size (or any size).
class OffscreenCanvas {
  public:
    OffscreenCanvas(int width = static_cast<int>(kCanvasWidth),
                    int height = static_cast<int>(kCanvasHeight), TtfTextLayout* layout = nullptr);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool ready() const { return renderer_ != nullptr; }
    void draw(const DrawList& frame);
    bool savePng(const std::filesystem::path& file, std::string& error) const;
    // The pixel at (x, y) from the top-left, as 0xRRGGBBAA.
    std::uint32_t pixel(int x, int y) const;
    int width() const { return width_; }
    int height() const { return height_; }
    SdlDrawer& drawer() { return *drawer_; }

  private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawer> drawer_;
};

// Headless drawing: frames are not drawn as they pass; a screenshot draws the frame it is given
// into an offscreen target of its canvas' size in device pixels and writes it.
class OffscreenRenderer final : public RenderBackend {
  public:
    explicit OffscreenRenderer(TtfTextLayout* layout = nullptr);
    void render(const DrawList&) override { ++frames_; }
    void screenChanged(const std::vector<std::string>& pictures) override {
        if (canvas_ && canvas_->ready()) canvas_->drawer().keepOnlyPictures(pictures);
    }
    bool screenshot(const DrawList& frame, const std::filesystem::path& file,
                    std::string& error) override;
    int framesRendered() const { return frames_; }

  private:
    TtfTextLayout* layout_;
    std::unique_ptr<OffscreenCanvas> canvas_;
    int frames_ = 0;
};

// Drawing into a window's renderer; screenshots are drawn offscreen at the canvas' size.
class WindowRenderer final : public RenderBackend {
  public:
    WindowRenderer(SDL_Window* window, SDL_Renderer* renderer, TtfTextLayout* layout = nullptr);
    void render(const DrawList& frame) override;
    void screenChanged(const std::vector<std::string>& pictures) override {
        drawer_.keepOnlyPictures(pictures);
    }
    bool screenshot(const DrawList& frame, const std::filesystem::path& file,
                    std::string& error) override;
    // The scale of the canvas in the window's drawable pixels.
    float pixelsPerUnit(const Canvas& canvas) const override;
    SdlDrawer& drawer() { return drawer_; }

  private:
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    TtfTextLayout* layout_;
    SdlDrawer drawer_;
    bool presented_ = false;
};

}  // namespace gloam::engine::sdl
