// A tap on a link of the reading screen until the next section is laid out: the shipped English
// story, headless with the real text layout, and the real SQLite store in a temporary folder.
// Each tap enters its section for the first time (its visited mark, gallery record and events
// are written), so every tap ends a frame with writes to save. Reports the median and the 99th
// percentile of single taps as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "character/persistent_storage.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/resources.hpp"
#include "engine/sdl/window_app.hpp"
#include "engine/sqlite_preferences.hpp"
#include "engine/widgets.hpp"
#include "shell/screens.hpp"

namespace {

using gloam::character::PersistentStorage;
namespace engine = gloam::engine;

class Folder {
  public:
    Folder() {
        path_ = std::filesystem::temp_directory_path() /
                ("gloam-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path_);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Sections 7 and 34 lead to each other: link 4 of section 7 and link 1 of section 34.
struct Hop {
    const char* to;
    std::size_t link;
};
constexpr Hop kHops[] = {{"34", 4}, {"7", 1}};

void BM_TapOnALinkToTheNextSectionLaidOut(benchmark::State& state) {
    engine::Log::setStderr(false);
    Folder data;
    engine::Resources::setRoot(GLOAM_SOURCE_ASSETS);
    engine::Preferences::install(
        engine::SqlitePreferences::open(data.path() / "preferences.sqlite3"));
    engine::Audio::install(std::make_unique<engine::SilentAudio>());
    engine::Platform::install(
        std::make_unique<engine::HeadlessPlatform>(engine::PlatformId::Other));
    engine::sdl::installBackends(false);
    std::vector<double> taps;
    {
        engine::Engine e;
        e.setFrameDuration(1.0f / 60.0f);
        gloam::shell::registerGameScreens(e.screens());
        PersistentStorage::SetLanguage("English");
        using W = gloam::character::PersistentStorageWrapper;
        W::setStrength(5);
        W::setAgility(5);
        W::setWill(5);
        W::setMaxHP(12);
        W::setHP(12);
        W::setMaxPsych(12);
        W::setPsych(12);
        W::setCharacterCreated(true);
        PersistentStorage::setActiveEpisode("7");
        e.loadScene("GameBook");
        for (int i = 0; i < 10; ++i)
            e.step();

        std::size_t hop = 0;
        for (auto _ : state) {
            const Hop& next = kHops[hop];
            hop = (hop + 1) % 2;
            // The next section is entered for the first time, as in a new game.
            engine::Preferences::store().deleteKey(next.to);
            PersistentStorage::setGallery("");
            e.forceLayout();
            auto links = e.findAll("tag:Episode_Link");
            if (links.size() < next.link) {
                state.SkipWithError("the section has too few links");
                break;
            }
            auto& link = *links[next.link - 1];
            engine::scrollIntoView(link);
            e.forceLayout();
            const engine::Vec2 at = link.rect().world.centre();
            e.input().pointerDown(at);
            e.step();
            const auto start = std::chrono::steady_clock::now();
            e.input().pointerUp(at);
            e.step();
            e.forceLayout();
            const auto end = std::chrono::steady_clock::now();
            const double seconds = std::chrono::duration<double>(end - start).count();
            state.SetIterationTime(seconds);
            taps.push_back(seconds);
            if (PersistentStorage::getActiveEpisode() != next.to) {
                state.SkipWithError("the tap did not lead to the next section");
                break;
            }
            // The fade of the move ends, so that every tap starts from a still screen.
            for (int i = 0; i < 30; ++i)
                e.step();
        }
        e.shutdown();
    }
    engine::Preferences::install(nullptr);
    engine::Audio::install(nullptr);
    if (taps.empty()) return;
    std::sort(taps.begin(), taps.end());
    const auto at = [&](double q) {
        return taps[std::min(taps.size() - 1, static_cast<std::size_t>(q * taps.size()))] * 1e3;
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
}
BENCHMARK(BM_TapOnALinkToTheNextSectionLaidOut)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
