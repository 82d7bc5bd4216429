// Drawing frames with SDL2's renderer: pictures through SDL2_image, text through the layout
// engine and SDL2_ttf, coloured rectangles, clipping and opacity. The reference canvas is
// scaled to fit the target and centred; the rest is filled with the background colour. The
// same drawer serves the window and the offscreen software target of headless runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render.hpp"
#include "engine/sdl/ttf_text_layout.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace gloam::engine::sdl {

// Where the canvas lands on a target of a given size in pixels.
struct Viewport {
    float scale = 1;
    float x = 0;  // pixels from the target's left to the canvas' left
    float y = 0;  // pixels from the target's top to the canvas' top

    static Viewport fit(int width, int height);
    // A canvas point (y up) on the target (y down).
    Vec2 toTarget(Vec2 canvas) const;
    // A target point back on the canvas.
    Vec2 toCanvas(Vec2 target) const;
};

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
    std::size_t cachedPictures() const { return pictures_.size(); }
    std::size_t cachedTexts() const { return texts_.size(); }
    void clearCache();

    static constexpr std::size_t kTextCacheSize = 2048;

  private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    struct TextEntry {
        std::string key;
        Texture texture;
        int ascent = 0;
        int advance = 0;  // how far the text moves the pen, in pixels
        int lead = 0;     // pixels of the picture left of the pen's start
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

    const Texture* picture(const std::string& resourcePath);
    const TextEntry* text(const TextRun& run, float pixels);
    std::vector<Placed> placeLine(const LaidOutText& laid, const TextLine& line, float acrossPx,
                                  float downPx);
    void drawItem(const DrawItem& item, const Viewport& vp);
    void drawText(const DrawItem& item, const Viewport& vp);

    SDL_Renderer* renderer_;
    TtfTextLayout* layout_;
    std::unique_ptr<TtfTextLayout> own_;
    std::unordered_map<std::string, Texture> pictures_;
    std::list<TextEntry> textOrder_;  // most recent first
    std::unordered_map<std::string, std::list<TextEntry>::iterator> texts_;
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
// into the offscreen target and writes it.
class OffscreenRenderer final : public RenderBackend {
  public:
    explicit OffscreenRenderer(TtfTextLayout* layout = nullptr);
    void render(const DrawList&) override { ++frames_; }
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
    bool screenshot(const DrawList& frame, const std::filesystem::path& file,
                    std::string& error) override;
    // The scale of the canvas in the window's drawable pixels.
    float pixelsPerUnit() const override;
    SdlDrawer& drawer() { return drawer_; }

  private:
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    TtfTextLayout* layout_;
    SdlDrawer drawer_;
};

}  // namespace gloam::engine::sdl
