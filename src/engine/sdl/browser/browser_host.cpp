#include "engine/sdl/browser/browser_host.hpp"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/automation.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/numbers.hpp"
#include "engine/preferences.hpp"
#include "engine/sdl/browser/site_files.hpp"

// The page's side of these calls is Module.gloamreachHost, set up by pre.js.
// clang-format off
EM_JS(void, gloam_request_sync, (), { Module.gloamreachHost.requestSync(); });
EM_JS(void, gloam_game_ready, (), { Module.gloamreachHost.gameReady(); });
EM_JS(void, gloam_game_ended, (), { Module.gloamreachHost.gameEnded(); });
EM_JS(void, gloam_open_tab, (const char* address), {
    Module.gloamreachHost.openInNewTab(UTF8ToString(address));
});
EM_JS(void, gloam_keep_awake, (int awake), { Module.gloamreachHost.keepAwake(!!awake); });
EM_JS(void, gloam_page_language, (const char* code), {
    Module.gloamreachHost.pageLanguage(UTF8ToString(code));
});
EM_JS(int, gloam_device_kind, (), { return Module.gloamreachHost.deviceKind(); });
EM_JS(void, gloam_keep_put_away, (const char* text), {
    Module.gloamreachHost.keepPutAway(UTF8ToString(text));
});
EM_JS(char*, gloam_take_put_away, (), {
    var text = Module.gloamreachHost.takePutAway();
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// clang-format on

// From library.js: brings the runtime functions that SDL calls by name into the loader.
extern "C" void gloam_browser_runtime();

namespace gloam::engine::sdl::browser {
namespace {

// The writes made while the page is put away, one a line: a kind letter (i, f, s, d for a
// deleted key, D for all deleted), a tab, the key, a tab, the value; backslash, tab and newline
// in keys and values escaped as \\, \t and \n.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

// The installed store behind a door that asks for persistent storage to be written back once
// a frame's writes are committed (or at once for a write outside a frame). Requests made while
// a write-back runs are gathered into one more. While the page is put away, its writes are also
// noted in `putAway`.
class PersistingStore final : public PreferencesStore {
  public:
    explicit PersistingStore(std::unique_ptr<PreferencesStore> inner) : inner_(std::move(inner)) {}

    std::string* putAway = nullptr;

    bool hasKey(const std::string& key) override { return inner_->hasKey(key); }
    std::optional<std::int32_t> getInt(const std::string& key) override {
        return inner_->getInt(key);
    }
    std::optional<float> getFloat(const std::string& key) override { return inner_->getFloat(key); }
    std::optional<std::string> getString(const std::string& key) override {
        return inner_->getString(key);
    }
    void setInt(const std::string& key, std::int32_t value) override {
        inner_->setInt(key, value);
        wrote('i', key, std::to_string(value));
    }
    void setFloat(const std::string& key, float value) override {
        inner_->setFloat(key, value);
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
        wrote('f', key, text);
    }
    void setString(const std::string& key, const std::string& value) override {
        inner_->setString(key, value);
        wrote('s', key, value);
    }
    void deleteKey(const std::string& key) override {
        inner_->deleteKey(key);
        wrote('d', key, "");
    }
    void deleteAll() override {
        inner_->deleteAll();
        wrote('D', "", "");
    }
    void beginFrame() override {
        inFrame_ = true;
        inner_->beginFrame();
    }
    void endFrame() override {
        inner_->endFrame();
        inFrame_ = false;
        if (dirty_) persist();
    }

    // Applies writes noted while an earlier visit of the page was put away.
    void replay(std::string_view lines) {
        while (!lines.empty()) {
            const auto end = std::min(lines.size(), lines.find('\n'));
            const std::string_view line = lines.substr(0, end);
            lines.remove_prefix(std::min(lines.size(), end + 1));
            const auto tab1 = line.find('\t');
            const auto tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
            if (line.size() < 1 || tab2 == std::string_view::npos) continue;
            const std::string key = unescape(line.substr(tab1 + 1, tab2 - tab1 - 1));
            const std::string value = unescape(line.substr(tab2 + 1));
            switch (line[0]) {
                case 'i':
                    if (const auto v = parse<std::int32_t>(value)) setInt(key, *v);
                    break;
                case 'f':
                    if (const auto v = parse<float>(value)) setFloat(key, *v);
                    break;
                case 's':
                    setString(key, value);
                    break;
                case 'd':
                    deleteKey(key);
                    break;
                case 'D':
                    deleteAll();
                    break;
                default:
                    Log::warning("a put-away write of an unknown kind is left out");
                    break;
            }
        }
    }

  private:
    template <typename Number>
    static std::optional<Number> parse(const std::string& text) {
        Number value{};
        const char* end = text.data() + text.size();
        std::from_chars_result read{};
        if constexpr (std::is_floating_point_v<Number>)
            read = fromChars(text.data(), end, value);
        else
            read = std::from_chars(text.data(), end, value);
        if (read.ec != std::errc() || read.ptr != end) return std::nullopt;
        return value;
    }

    void wrote(char kind, const std::string& key, const std::string& value) {
        if (putAway)
            *putAway += std::string(1, kind) + '\t' + escape(key) + '\t' + escape(value) + '\n';
        dirty_ = true;
        if (!inFrame_) persist();
    }
    void persist() {
        dirty_ = false;
        gloam_request_sync();
    }

    std::unique_ptr<PreferencesStore> inner_;
    bool inFrame_ = false;
    bool dirty_ = false;
};

struct Host {
    Engine* engine = nullptr;
    PersistingStore* store = nullptr;
    std::function<void(bool)> turn;
    bool driven = false;  // the page's driver holds the clock
    bool readyTold = false;
    std::string reply;
};

Host& host() {
    static Host h;
    return h;
}

void animationFrame() {
    Host& h = host();
    h.turn(!h.driven);
    filesTurn(h.engine->holdingForFiles());
    if (!h.readyTold && h.engine->frameCount() > 0) {
        h.readyTold = true;
        gloam_game_ready();
    }
    if (Platform::services().quitRequested()) {
        emscripten_cancel_main_loop();
        Log::info("the game has ended; the page stays");
        gloam_game_ended();
    }
}

}  // namespace

WindowOptions pageOptions(WindowOptions options) {
    // The window takes the canvas' size from the page's style sheet whatever it is opened at.
    options.fullscreen = false;
    options.vsync = false;
    return options;
}

void handOver(Engine& engine, std::function<void(bool mayStep)> turn) {
    gloam_browser_runtime();
    Host& h = host();
    h.engine = &engine;
    h.turn = std::move(turn);
    auto persisting = std::make_unique<PersistingStore>(Preferences::install(nullptr));
    h.store = persisting.get();
    Preferences::install(std::move(persisting));
    // The last writes of the visit before, if it was put away without time to write them back.
    char* putAway = gloam_take_put_away();
    if (putAway && *putAway) {
        Log::info("applying the writes the last visit made while it was put away");
        h.store->replay(putAway);
    }
    std::free(putAway);
    // Never returns: the browser calls animationFrame from now on.
    emscripten_set_main_loop(animationFrame, 0, 1);
    __builtin_unreachable();
}

void openInNewTab(const std::string& address) {
    gloam_open_tab(address.c_str());
}

void keepScreenAwake(bool awake) {
    gloam_keep_awake(awake ? 1 : 0);
}

void setPageLanguage(const std::string& code) {
    gloam_page_language(code.c_str());
}

PlatformId deviceKind() {
    switch (gloam_device_kind()) {
        case 1:
            return PlatformId::Android;
        case 2:
            return PlatformId::IOS;
        default:
            return PlatformId::Other;
    }
}

}  // namespace gloam::engine::sdl::browser

using gloam::engine::sdl::browser::host;

// The page's driver. One command of the --script language; 1 when it ran, 0 when it failed.
// Its output or its error is then read with gloamreach_reply. The first command that moves the
// game (anything but dump and screenshot) hands the clock to the driver: from then on frames
// pass only through the commands, as in a --script run, so that a script plays the same game
// in the page as on the desktop (the dice draw from the seeded generator in every frame).
extern "C" EMSCRIPTEN_KEEPALIVE int gloamreach_command(const char* line) {
    auto& h = host();
    if (!h.engine) {
        h.reply = "the game has not started";
        return 0;
    }
    // Reading the game (dump, screenshot) leaves the clock alone; any other command takes it.
    std::string_view text = line ? line : "";
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t")));
    const auto word = text.substr(0, text.find_first_of(" \t"));
    if (word != "dump" && word != "screenshot") h.driven = true;
    h.turn(false);  // input that arrived since the last frame goes to the engine first
    std::ostringstream out;
    gloam::engine::Automation driver(*h.engine, out);
    std::string error;
    const bool ok = driver.run(line ? line : "", error);
    h.reply = ok ? out.str() : error;
    return ok ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* gloamreach_reply() {
    return host().reply.c_str();
}

// The page is hidden or left (another tab, the phone's home screen, a reload): the browser
// may end it there without another event, so the game keeps what it keeps on closing; the
// page then writes the storage back.
extern "C" EMSCRIPTEN_KEEPALIVE void gloamreach_paused() {
    auto& h = host();
    if (!h.engine || !h.store) return;
    std::string writes;
    h.store->putAway = &writes;
    h.engine->applicationPaused();
    h.store->putAway = nullptr;
    gloam_keep_put_away(writes.c_str());
}

// The browser's Back button: the game's back key, as Escape gives it.
extern "C" EMSCRIPTEN_KEEPALIVE void gloamreach_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
}
