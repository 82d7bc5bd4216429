/*
 * Runs the game in an SDL window: events become engine input, and the engine is stepped while
 * something moves or has just happened. run() repeats pass(), which takes the waiting events
 * through handle() and then makes at most one engine step; in a browser build the page calls
 * pass() itself. Mouse, wheel and touch share one pointer position, brought from window points to
 * canvas units by windowToCanvas(). The window's place is read from the preferences on opening,
 * followed while it moves and written back on closing, so the store must still be open then.
 * installBackends() belongs before the window, whose renderer picks up the installed text layout.
 */
#include "engine/sdl/window_app.hpp"

#include "engine/sdl/key_names.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/instance_lock.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/preferences.hpp"
#include "engine/resources.hpp"
#include "engine/sdl/mixer_audio.hpp"
#include "engine/sdl/sdl_platform.hpp"
#include "engine/sdl/sdl_renderer.hpp"
#include "engine/sdl/ttf_text_layout.hpp"
#include "engine/sdl/window_placement.hpp"
#include "engine/sprite.hpp"
#include "engine/stop_signals.hpp"
#include "engine/text_layout.hpp"

#ifdef __EMSCRIPTEN__
#include "engine/sdl/browser/browser_host.hpp"
#include "engine/sdl/browser/site_files.hpp"
#endif

namespace gloam::engine::sdl {
namespace {

// Both the pace run() keeps to and the time step of the first turn, which has no earlier turn to
// measure from.
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kLongestStep = 0.1f;  // a frame after a long sleep does not jump further
// With nothing moving, pass() still comes round about once a second, so a stop signal or another
// copy's request to show the window is noticed without an event.
constexpr int kIdleWaitMs = 1000;

// An event's stamp in seconds: a fling measures the finger by when its events happened, not
// by when the loop read them.
double stamp(Uint32 milliseconds) {
    // A stamp of 1500 becomes 1.5. Double matters here: past 16384 seconds, about four and a half
    // hours, a float could no longer tell neighbouring milliseconds apart.
    return static_cast<double>(milliseconds) / 1000.0;
}

// The app may be frozen or stopped once the system announces these, so the save is brought up
// to date as they are announced (on the system's thread), not when the loop next reads events.
int flushBeforeSuspend(void*, SDL_Event* event) {
    if (event->type == SDL_APP_WILLENTERBACKGROUND || event->type == SDL_APP_TERMINATING)
        Preferences::flush();
    // SDL ignores what an event watch returns, so the event is still queued and handle() sees the
    // move to the background as well.
    return 0;
}

// Owns the SDL window, its renderer and the video subsystem. The constructor may stop at any
// stage, leaving a message in error_ and renderer_ null; the destructor therefore checks how far
// it got before undoing each part.
class Window {
  public:
    Window(Engine& engine, const WindowOptions& options)
        : engine_(engine), instance_(options.instance) {
        // Touch and mouse are handled as separate sources. If SDL also made mouse events from
        // touches, or the reverse, one tap could arrive as two presses.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // Android's back button then arrives as the key SDLK_AC_BACK, which handle() treats like
        // Escape, instead of closing the activity.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error_ = std::string("the video system cannot start: ") + SDL_GetError();
            return;
        }
        videoUp_ = true;
        // The destructor removes the watch under videoUp_, with the same function and null
        // argument, since SDL matches on both.
        SDL_AddEventWatch(flushBeforeSuspend, nullptr);
        const auto displays = usableAreas();
        placement_ = choosePlacement(displays, loadPlacement(Preferences::store()));
        // The option can turn full screen on but not off: when it is false, the placement chosen
        // above stands.
        if (options.fullscreen) placement_.fullscreen = true;
        // High DPI lets the drawable have more pixels than the window has points, which is why
        // positions and sizes below are kept apart as one or the other.
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (placement_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        const ScreenRect& r = placement_.rect;
        // With no display area known, a remembered position cannot be trusted to be on screen, so
        // SDL centres the window; the width and height still come from the placement.
        const int x = displays.empty() ? SDL_WINDOWPOS_CENTERED : r.x;
        const int y = displays.empty() ? SDL_WINDOWPOS_CENTERED : r.y;
        window_ = SDL_CreateWindow(options.title.c_str(), x, y, r.width, r.height, flags);
        if (!window_) {
            error_ = std::string("no window can be opened: ") + SDL_GetError();
            return;
        }
        SDL_SetWindowMinimumSize(window_, kMinimumWindowWidth, kMinimumWindowHeight);
        Log::info("window of " + std::to_string(r.width) + " x " + std::to_string(r.height) +
                  " points" + (placement_.fullscreen ? ", full screen" : ""));
        setIcon();
        renderer_ = SDL_CreateRenderer(
            window_, -1,
            SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        if (!renderer_) {
            Log::info(std::string("no accelerated renderer (") + SDL_GetError() +
                      "); drawing in software");
            // No vsync is requested here, so the delay in run() is what holds the frame rate.
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            error_ = std::string("no renderer for the window: ") + SDL_GetError();
            return;
        }
        SDL_RendererInfo info{};
        // Reports what the driver granted, which can differ from the vsync that was asked for.
        if (SDL_GetRendererInfo(renderer_, &info) == 0) {
            Log::info(
                std::string("drawing with the ") + info.name + " renderer" +
                ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", in step with the display" : ""));
        }
        // Null when another kind of layout engine is installed; the drawer then makes a private
        // one.
        auto* layout = dynamic_cast<TtfTextLayout*>(&TextLayout::engine());
        // The engine owns this object, but it holds bare pointers to the window and renderer, so
        // it has to be dropped before either is destroyed.
        engine_.setRenderer(std::make_unique<WindowRenderer>(window_, renderer_, layout));
        followsWindow_ = options.canvasFollowsWindow;
        // The canvas must have its size before the first step, as no resize event need come first.
        fitCanvas();
    }

    ~Window() {
        // Saved with the rest when the store closes. Tracked once more: the frame's borders
        // may have come after the last move.
        if (window_) {
            track();
            savePlacement(Preferences::store(), placement_);
        }
        engine_.setRenderer(nullptr);  // its textures go before the renderer
        // The renderer belongs to the window, so it goes first.
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoUp_) {
            SDL_DelEventWatch(flushBeforeSuspend, nullptr);
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        }
    }

    const std::string& error() const { return error_; }
    // The renderer is the last thing that can fail, so having one means the window and video
    // system are up too.
    bool ok() const { return renderer_ != nullptr; }

    int run() {
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        while (running_) {
            const Uint64 started = SDL_GetPerformanceCounter();
            bool stepped = false;
            if (!pass(true, true, stepped)) break;
            // Such a turn found nothing to do after sleeping in pass(), so a further delay would
            // only hold up the next event.
            if (!stepped) continue;
            // Keep to the frame rate when no present waited for the display (an unchanged
            // frame, or a renderer without vsync).
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - started) / frequency;
            // A turn that took 5 ms leaves about 11.67 ms, cut to an 11 ms delay. The time
            // includes any wait for an event, so a turn woken after 400 ms has a negative rest and
            // goes straight on.
            const double rest = kFrameSeconds - spent;
            if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
        }
        return 0;
    }

    // One turn of the loop: the events that arrived (waiting up to a second for one when
    // nothing moves and `mayWait`), then, when `mayStep`, a frame if anything moved or
    // happened. False once the window closes or the game quits.
    bool pass(bool mayWait, bool mayStep, bool& stepped) {
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        // Decided before reading events: a turn that already has a frame to make must not sleep.
        const bool busy = engine_.needsFrames() || redraw_;
        SDL_Event e;
        bool woke = busy;
        if (!busy && mayWait) {
            // Nothing moves: sleep until something happens.
            if (SDL_WaitEventTimeout(&e, kIdleWaitMs)) {
                handle(e);
                woke = true;
            }
        }
        // Empties the queue before the step, so one frame answers all the input that has arrived,
        // including what came behind the event that ended the wait.
        while (SDL_PollEvent(&e)) {
            handle(e);
            woke = true;
        }
        // A stop signal ends the run as closing the window does.
        if (!running_ || stopRequested()) return false;
        if (instance_ && instance_->showRequested()) bringForward();
        const Uint64 now = SDL_GetPerformanceCounter();
        float dt = last_ ? static_cast<float>(static_cast<double>(now - last_) / frequency)
                         : kFrameSeconds;
        // Renewed even on turns that make no step, so idle turns do not add up. Waking 0.7 s into
        // a wait gives a dt of 0.7, which the clamp below cuts to 0.1.
        last_ = now;
        // Returning here leaves redraw_ set, so a repaint asked for while steps are not allowed is
        // kept for a later turn.
        if (!woke || !mayStep) return true;
        dt = std::clamp(dt, 0.0f, kLongestStep);
        if (redraw_) engine_.requestRedraw();
        redraw_ = false;
        engine_.step(dt);
        stepped = true;
        // Asked after the step, because the game's own code may request the quit during it.
        return !Platform::services().quitRequested();
    }

  private:
    Engine& engine_;
    // Not owned, and may be null, in which case no other copy is listened for.
    InstanceLock* instance_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoUp_ = false;
    std::string error_;
    bool running_ = true;
    // Starts true so that the first turn draws at once instead of waiting for an event.
    bool redraw_ = true;
    // Performance counter at the previous turn; 0 means there has been none.
    Uint64 last_ = 0;
    bool followsWindow_ = false;
    bool mouseHeld_ = false;
    // Has meaning only while fingerDown_ is true; 0 is not a marker for no finger.
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    // The wheel acts at this point, so it starts in the middle of the reference canvas for a wheel
    // turned before the mouse has moved.
    Vec2 pointer_{kCanvasWidth / 2, kCanvasHeight / 2};
    WindowPlacement placement_;  // the last size and place out of full screen, and full screen

    static std::vector<ScreenRect> usableAreas() {
        std::vector<ScreenRect> out;
        const int n = SDL_GetNumVideoDisplays();
        for (int i = 0; i < n; ++i) {
            SDL_Rect r{};
            // The full bounds are asked for only when the usable ones fail, and a display is
            // skipped when both do. The result may be empty, which the constructor allows for.
            if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0)
                continue;
            if (r.w > 0 && r.h > 0) out.push_back({r.x, r.y, r.w, r.h});
        }
        return out;
    }

    // Follows the window as the player moves and resizes it.
    void track() {
        placement_.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        // In these states the size and position are the system's, not the player's choice. Leaving
        // the rectangle alone keeps the last ordinary one to come back to.
        if (placement_.fullscreen ||
            (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0)
            return;
        ScreenRect content;
        SDL_GetWindowPosition(window_, &content.x, &content.y);
        SDL_GetWindowSize(window_, &content.width, &content.height);
        FrameBorders frame;
        if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom,
                                     &frame.right) != 0)
            frame = {};  // no window manager, or a system that does not tell
        placement_.rect = framePlace(content, frame);
    }

    // Another copy was started on this data folder and left: the player meant this one.
    void bringForward() {
        Log::info("another copy of the game was started on this data folder; showing this one");
        if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
        // pass() has settled by now whether this turn steps. If it does not, the flag keeps the
        // next turn from sleeping and the frame is made there.
        redraw_ = true;
    }

    void setIcon() {
        const auto file = Resources::find("Icons/icon_64", ResourceKind::Picture);
        // The icon is optional: a missing or unsuitable picture leaves the system's default.
        if (!file || pictureProblem(*file)) return;
        if (SDL_Surface* icon = IMG_Load(file->string().c_str())) {
            SDL_SetWindowIcon(window_, icon);
            // SDL keeps its own copy of the icon, so the surface can go at once.
            SDL_FreeSurface(icon);
        }
    }

    // Pixels of the renderer's output when drawable is true, window points otherwise. A window of
    // 800 x 600 points on a display at double density gives 1600 x 1200 and 800 x 600.
    Vec2 sizes(bool drawable) const {
        int w = 0;
        int h = 0;
        if (drawable) {
            if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0)
                SDL_GetWindowSize(window_, &w, &h);
        } else {
            SDL_GetWindowSize(window_, &w, &h);
        }
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    Vec2 fromWindow(int x, int y) const {
        return windowToCanvas({static_cast<float>(x), static_cast<float>(y)}, sizes(false),
                              sizes(true), engine_.canvas().size);
    }

    // Touch positions are fractions of the window.
    Vec2 fromTouch(float x, float y) const {
        // A touch at (0.5, 0.25) of an 800 x 600 window is the point (400, 150), which then takes
        // the same path as a mouse position.
        const Vec2 w = sizes(false);
        return windowToCanvas({x * w.x, y * w.y}, w, sizes(true), engine_.canvas().size);
    }

    // A canvas that follows the window takes its drawable size at the display's DPI.
    void fitCanvas() {
        if (!followsWindow_) return;
        float dpi = 0;
        const int display = SDL_GetWindowDisplayIndex(window_);
        // 0 stands for an unknown density; the log line below then names kDefaultDpi.
        if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0;
        const Canvas canvas = Canvas::display(sizes(true), dpi);
        // Size and display events also come when nothing relevant changed; stopping here spares
        // the engine a needless canvas change.
        if (canvas == engine_.canvas()) return;
        engine_.setCanvas(canvas);
        Log::info("the canvas follows the window: " + std::to_string(canvas.size.x) + " x " +
                  std::to_string(canvas.size.y) + " units at " +
                  std::to_string(dpi > 0 ? dpi : kDefaultDpi) + " DPI");
    }

    void toggleFullscreen() {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        placement_.fullscreen = !full;
        redraw_ = true;
    }

    // Input goes straight to the engine, while events that alter the window or its contents set
    // redraw_, which pass() turns into a redraw request before the step.
    void handle(const SDL_Event& e) {
        auto& input = engine_.input();
        switch (e.type) {
            case SDL_QUIT:
                // Takes effect in pass() once the queue is empty, before another step is made.
                running_ = false;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                // The app may not come back: the screens keep what they keep on closing (the
                // event watch has saved what was there before).
                engine_.applicationPaused();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        running_ = false;
                        Preferences::flush();
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                        track();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                        track();
                        fitCanvas();
                        redraw_ = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        redraw_ = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                redraw_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID)
                    break;
                pointer_ = fromWindow(e.button.x, e.button.y);
                mouseHeld_ = true;
                // Keeps moves and the release coming when a drag leaves the window; without it a
                // press could stay held.
                SDL_CaptureMouse(SDL_TRUE);
                input.pointerDown(pointer_, stamp(e.button.timestamp));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                pointer_ = fromWindow(e.motion.x, e.motion.y);
                // Without a held button the move just updates the position that the wheel uses.
                if (mouseHeld_) input.pointerMove(pointer_, stamp(e.motion.timestamp));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID ||
                    !mouseHeld_)
                    break;
                pointer_ = fromWindow(e.button.x, e.button.y);
                mouseHeld_ = false;
                SDL_CaptureMouse(SDL_FALSE);
                input.pointerUp(pointer_, stamp(e.button.timestamp));
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // The precise value keeps the fractions that touchpads and fine wheels report. One
                // notch up reaches the engine as -kWheelStep, after a flipped direction has been
                // undone.
                float notches = e.wheel.preciseY;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                // Up on the wheel goes back towards the start of the content.
                if (notches != 0) input.wheel(pointer_, -notches * kWheelStep);
                break;
            }
            case SDL_FINGERDOWN:
                if (fingerDown_) break;  // the first finger is the pointer
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                pointer_ = fromTouch(e.tfinger.x, e.tfinger.y);
                input.pointerDown(pointer_, stamp(e.tfinger.timestamp));
                break;
            case SDL_FINGERMOTION:
                // Other fingers are ignored until the first lifts. One that was already down by
                // then stays ignored, since a pointer begins with a new SDL_FINGERDOWN.
                if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
                pointer_ = fromTouch(e.tfinger.x, e.tfinger.y);
                input.pointerMove(pointer_, stamp(e.tfinger.timestamp));
                break;
            case SDL_FINGERUP:
                if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
                fingerDown_ = false;
                pointer_ = fromTouch(e.tfinger.x, e.tfinger.y);
                input.pointerUp(pointer_, stamp(e.tfinger.timestamp));
                break;
            case SDL_KEYDOWN:
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK:
                        // Repeats are dropped so that holding the key goes back once, not through
                        // several screens.
                        if (e.key.repeat == 0) input.backKey();
                        break;
                    case SDLK_F11:
                        if (e.key.repeat == 0) toggleFullscreen();
                        break;
                    case SDLK_PAGEDOWN:
                        input.pageKey(1);
                        break;
                    case SDLK_PAGEUP:
                        input.pageKey(-1);
                        break;
                    default:
                        // Tab, Enter, Space, the arrows, digits and letters go to the focus.
                        if (auto press =
                                keyPressOf(e.key.keysym.sym, e.key.keysym.mod, e.key.repeat != 0))
                            input.key(std::move(*press));
                        break;
                }
                break;
            default:
                break;
        }
    }
};

}  // namespace

// Mouse positions come in window points, but the viewport is worked out in drawable pixels, so the
// point is scaled first. With a 540 x 960 window and a 1080 x 1920 drawable, (270, 240) becomes
// pixel (540, 480). A window side of zero uses a ratio of 1 rather than dividing by zero.
Vec2 windowToCanvas(Vec2 point, Vec2 window, Vec2 drawable, Vec2 canvas) {
    const float kx = window.x > 0 ? drawable.x / window.x : 1;
    const float ky = window.y > 0 ? drawable.y / window.y : 1;
    return Viewport::fit(static_cast<int>(drawable.x), static_cast<int>(drawable.y), canvas)
        .toCanvas({point.x * kx, point.y * ky});
}

// Does nothing outside a browser build.
void prepareAssets() {
#ifdef __EMSCRIPTEN__
    browser::installSiteFiles();
#endif
}

TtfTextLayout& installBackends(bool window) {
    auto layout = std::make_unique<TtfTextLayout>();
    // Moving the pointer below does not move the object, so this reference holds for as long as
    // the layout stays installed.
    auto& installed = *layout;
    TextLayout::install(std::move(layout));
    // A run without a window leaves sound and platform services as they were and gets the text
    // layout alone.
    if (window) {
#ifdef __EMSCRIPTEN__
        Audio::install(browser::arrivingSound(std::make_unique<MixerAudio>()));
#else
        Audio::install(std::make_unique<MixerAudio>());
#endif
        Platform::install(std::make_unique<SdlPlatform>());
    }
    return installed;
}

// Lets the header name an implementation without showing Window, which lives in the unnamed
// namespace; the constructor is inherited as it is.
class GameWindow::Impl : public Window {
  public:
    using Window::Window;
};

GameWindow::GameWindow(Engine& engine, const WindowOptions& options)
    : impl_(std::make_unique<Impl>(engine, options)) {}

// Defaulted here because destroying the unique_ptr needs the complete Impl.
GameWindow::~GameWindow() = default;

bool GameWindow::ok() const {
    return impl_->ok();
}

const std::string& GameWindow::error() const {
    return impl_->error();
}

int GameWindow::run() {
    return impl_->run();
}

int runWindow(Engine& engine, const WindowOptions& options) {
#ifdef __EMSCRIPTEN__
    // The page owns the loop: the window lives as long as the page and its turns run once per
    // animation frame of the browser. This call does not return.
    WindowOptions sized = browser::pageOptions(options);
    // Allocated without a matching delete because the callback handed over below goes on using the
    // bare pointer.
    auto* window = new Window(engine, sized);
    if (!window->ok()) {
        Log::error(window->error());
        return 1;
    }
    browser::handOver(engine, [window](bool mayStep) {
        bool stepped = false;
        // Waiting is off, since blocking here would freeze the page; the browser paces the turns,
        // so stepped goes unused.
        window->pass(false, mayStep, stepped);
    });
#else
    GameWindow window(engine, options);
    if (!window.ok()) {
        Log::error(window.error() + " (--headless runs without a display)");
        return 1;
    }
    // The window closes as this returns, saving its place and taking its renderer out of the
    // engine, so the engine must outlive this call.
    return window.run();
#endif
}

}  // namespace gloam::engine::sdl
