/*
 * Starts the game, runs it in a window or headless, and shuts it down. The command line decides
 * the mode; then the data folder, its lock, the log, the assets, the save, the random seed and the
 * backends are set up in that order, before the engine loads its first screen. A windowed run
 * hands control to the window loop, a script drives the engine through Automation, and a plain
 * headless run steps frames until nothing moves. Failures before the first frame return early with
 * a message or a nonzero exit code.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/screens.hpp"
#include "engine/audio.hpp"
#include "engine/automation.hpp"
#include "engine/data_folder.hpp"
#include "engine/engine.hpp"
#include "engine/instance_lock.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/preferences.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/sdl/mixer_speech_output.hpp"
#include "engine/sdl/sdl_renderer.hpp"
#include "engine/sdl/visual_test_screen.hpp"
#include "engine/sdl/window_app.hpp"
#include "engine/speech.hpp"
#include "engine/speech/platform_speech.hpp"
#include "engine/stop_signals.hpp"
#include "engine/test_screen.hpp"
#include "gloamreach/build_settings.hpp"
#include "story/info.hpp"
#include "ui/game_manager.hpp"
#include "ui/services.hpp"

using gloam::engine::Log;

namespace {

// The screen the game opens with when --scene does not name one: the first of the start-up
// chain, which moves on to the splash and the menu.
constexpr const char* kFirstScreen = gloam::shell::screens::kFirst;

// The assets root holds at least one language's story; without one nothing can be played.
bool holdsAStory() {
    for (const auto& [language, document] : gloam::content::Info::XML_FILE_NAME())
        if (gloam::engine::Resources::find(document, gloam::engine::ResourceKind::Text))
            return true;
    return false;
}

// Joins the file names with commas for the error message. The .xml ending is added only here;
// holdsAStory looks up the bare name.
std::string storyNames() {
    std::string names;
    for (const auto& [language, document] : gloam::content::Info::XML_FILE_NAME())
        names += (names.empty() ? "" : ", ") + document + ".xml";
    return names;
}

// The folder test comes first because on some platforms a folder opens as a stream and fails only
// when read. With the error code overload a missing path does not throw; it falls through to the
// open, which reports it. On success the stream is left open for the caller.
bool openScript(const std::string& file, std::ifstream& in, std::string& problem) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        problem = "the script " + file + " is a folder, not a file";
        return false;
    }
    in.open(file);
    if (!in) {
        problem = "cannot read the script " + file;
        return false;
    }
    return true;
}

// Without a script: frames until the game quits or nothing is left to move.
int runUntilIdle(gloam::engine::Engine& engine) {
    // The cap is 3600 frames, one minute of game time at the 1/60 second step set in main, so a
    // screen that animates forever still ends. Reaching it also returns 0.
    constexpr int kMaxFrames = 60 * 60;
    for (int i = 0; i < kMaxFrames; ++i) {
        engine.step();
        if (gloam::engine::Platform::services().quitRequested() || !engine.needsFrames() ||
            gloam::engine::stopRequested())
            break;
    }
    return 0;
}

}  // namespace

// Exit codes: 2 for a wrong command line, 1 for a start that fails, otherwise the code of the
// window loop, the script or the idle run.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = gloam::app::parseCommandLine(args);
    if (!parsed.line) {
        std::fprintf(stderr, "gloamreach: %s\n%s", parsed.error.c_str(),
                     gloam::app::usage().c_str());
        return 2;
    }
    const auto& line = *parsed.line;
    // Help and version answer before the data folder is resolved, so they work beside a running
    // copy. With both flags, help wins.
    if (line.help) {
        std::fputs(gloam::app::usage().c_str(), stdout);
        return 0;
    }
    if (line.version) {
        std::printf("gloamreach %s\n", gloam::build::kVersion);
        return 0;
    }

    gloam::engine::catchStopSignals();

    // The script is opened first, so a wrong name fails before anything starts.
    std::ifstream script;
    // For "-" the stream stays closed, which later selects standard input.
    if (line.script && *line.script != "-") {
        std::string problem;
        if (!openScript(*line.script, script, problem)) {
            std::fprintf(stderr, "gloamreach: %s\n", problem.c_str());
            return 1;
        }
    }

    // A script drives the game frame by frame, so it runs headless too.
    const bool window = !line.headless && !line.script;
    const auto dataFolder = gloam::engine::resolveDataFolder(line.dataDir);
    const bool writable = gloam::engine::ensureWritableFolder(dataFolder);
    // One copy per data folder, decided before the log or the save is opened.
    gloam::engine::InstanceLock instance;
    // The writable flag also guards the log file and the save below: a folder that cannot be
    // written gets no lock, no log file and no store.
    if (writable) instance = gloam::engine::InstanceLock::take(dataFolder);
    if (instance.state() == gloam::engine::InstanceLock::State::Taken) {
        // A second windowed start counts as success, since the player gets the window already
        // open. A headless run has to fail instead, so that its caller does not take an unplayed
        // script for a finished one. The log file is not open yet, so neither message goes into
        // the folder the other copy is using.
        if (window) {
            const bool shown = instance.askToShow();
            Log::info(std::string("gloamreach is already running on the data folder ") +
                      dataFolder.string() +
                      (shown ? "; its window is brought forward" : "; this copy leaves it"));
            return 0;
        }
        Log::error("another copy of the game is running on the data folder " + dataFolder.string() +
                   "; give this run its own --data-dir");
        return 1;
    }
    if (writable) Log::openFile(dataFolder);
    // The root has to be set before the assets are prepared and the stories looked up, as both
    // steps follow it.
    if (line.assets) gloam::engine::Resources::setRoot(*line.assets);
    gloam::engine::sdl::prepareAssets();
    Log::info(std::string("gloamreach ") + gloam::build::kVersion + ", assets " +
              gloam::engine::Resources::root().string() + ", data " + dataFolder.string());
    // Checked before the save is opened, so a wrong assets folder ends the run without touching
    // the player's progress.
    if (!holdsAStory()) {
        Log::error("the assets folder " + gloam::engine::Resources::root().string() +
                   " holds no story (" + storyNames() +
                   "); give the folder of the game's assets with --assets DIR");
        return 1;
    }
    if (writable) {
        gloam::engine::Preferences::install(gloam::engine::Preferences::openInFolder(dataFolder));
    } else {
        Log::error("the data folder " + dataFolder.string() +
                   " cannot be written; this run keeps its progress in memory only");
    }

    // Seeded before the engine exists, so draws made while the first screen loads are reproducible
    // too.
    if (line.seed)
        gloam::engine::Random::seed(*line.seed);
    else
        gloam::engine::Random::seedRandomly();

    auto& layout = gloam::engine::sdl::installBackends(window);
    // Reading aloud speaks in the window; a headless run stays voiceless.
    if (window)
        gloam::engine::Speech::install(gloam::engine::speech::makePlatformSpeech(
            std::make_shared<gloam::engine::sdl::MixerSpeechOutput>()));
    // The voice is chosen on the speech thread while the game starts.
    if (window) gloam::engine::Speech::backend().prepare();

    // The services every screen shares, built once and outliving the engine's screens.
    gloam::ui::Services services;
    // Declared after services and therefore destroyed before it; the game's screens are registered
    // with a pointer to services.
    gloam::engine::Engine engine;
    engine.setFrameDuration(1.0f / 60.0f);
    // The parser accepts --screen only with --headless or --script, so a window's canvas is never
    // set here.
    if (line.screen)
        engine.setCanvas(gloam::engine::Canvas::screen(line.screen->width, line.screen->height,
                                                       line.screen->ratio));
    if (!window)
        engine.setRenderer(std::make_unique<gloam::engine::sdl::OffscreenRenderer>(&layout));
    gloam::engine::registerEngineTestScreens(engine.screens());
    gloam::engine::sdl::registerVisualTestScreen(engine.screens());
    gloam::shell::registerGameScreens(engine.screens(), &services);
    // Screens are loaded by name, so all three registrations come first; --scene can therefore
    // open a test screen as well.
    const std::string first = line.scene.value_or(kFirstScreen);
    if (!engine.loadScene(first)) return 1;

    if (window) {
        gloam::engine::sdl::WindowOptions options;
        options.fullscreen = line.fullscreen;
        // Only a lock this run holds is passed on. The options carry a plain pointer, and instance
        // lives in main until the window loop has returned.
        if (instance.state() == gloam::engine::InstanceLock::State::Held)
            options.instance = &instance;
        const int code = gloam::engine::sdl::runWindow(engine, options);
        if (gloam::engine::stopRequested())
            Log::info("stopping on signal " + std::to_string(gloam::engine::stopSignal()));
        // The engine shuts down while speech and audio are still installed, so closing screens can
        // still reach them; the backends are removed afterwards.
        engine.shutdown();
        gloam::engine::Speech::install(nullptr);
        gloam::engine::Audio::install(nullptr);
        return code;
    }
    // One frame runs before the script's first command or the idle loop, so both start on a screen
    // that has already been stepped.
    engine.step();

    int code = 0;
    if (line.script) {
        gloam::engine::Automation driver(engine, std::cout);
        // The name passed along identifies the script in error lines. Results go to standard
        // output and errors to standard error, so the two can be separated.
        if (script.is_open())
            code = driver.runScript(script, *line.script, std::cerr);
        else
            code = driver.runScript(std::cin, "standard input", std::cerr);
    } else {
        code = runUntilIdle(engine);
    }
    // A stop signal is logged but leaves the exit code as the run returned it.
    if (gloam::engine::stopRequested())
        Log::info("stopping on signal " + std::to_string(gloam::engine::stopSignal()));
    engine.shutdown();
    return code;
}
