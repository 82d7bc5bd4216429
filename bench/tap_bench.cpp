// A tap on a link of the reading screen until the next section is laid out: the shipped English
// story, headless with the real text layout, and the real SQLite store in a temporary folder.
// The taps go round every plain move of the story; each enters its section for the first time
// (its visited mark, gallery record and events are written), so every tap ends a frame with
// writes to save. Reports the median and the 99th
// percentile of single taps as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/screens.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/resources.hpp"
#include "engine/sdl/window_app.hpp"
#include "engine/sqlite_preferences.hpp"
#include "engine/widgets.hpp"
#include "story/gamebook_repository.hpp"
#include "story/persistent_storage.hpp"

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

// A move of the story: link `link` (from 1) of section `from` leads to section `to`.
struct Hop {
    std::string from;
    std::size_t link;
    std::string to;
};

bool declaresDice(const gloam::content::Episode& section) {
    for (const auto& event : section.episodeEvents)
        if (event.method.starts_with("Roll") || event.method.starts_with("SaveThrow")) return true;
    return false;
}

// Every move between numbered sections of the story that no requirement holds back and that
// neither starts nor ends at a dice check, so that a tap always moves on.
std::vector<Hop> storyHops() {
    std::vector<Hop> hops;
    const auto book = gloam::content::GamebookRepository::LoadGamebookFromXML("gloamreach_en_GB");
    if (!book) return hops;
    const auto numbered = [](const std::optional<std::string>& id) {
        return id && !id->empty() && id->find_first_not_of("0123456789") == std::string::npos;
    };
    for (const auto& section : book->Episodes) {
        if (!numbered(section->number) || declaresDice(*section)) continue;
        for (std::size_t k = 0; k < section->links.size(); ++k) {
            const auto& link = section->links[k];
            if (!link.requirements.empty() || !numbered(link.goTo)) continue;
            const auto target = book->getEpisodeById(*link.goTo);
            if (!target->number || declaresDice(*target)) continue;
            hops.push_back({*section->number, k + 1, *link.goTo});
        }
    }
    return hops;
}

void healthyCharacter() {
    using W = gloam::character::PersistentStorageWrapper;
    W::setStrength(5);
    W::setAgility(5);
    W::setWill(5);
    W::setMaxHP(12);
    W::setHP(12);
    W::setMaxPsych(12);
    W::setPsych(12);
    W::setCharacterCreated(true);
}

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
    const std::vector<Hop> hops = storyHops();
    if (hops.empty()) {
        state.SkipWithError("the story has no move to tap");
        return;
    }
    {
        engine::Engine e;
        e.setFrameDuration(1.0f / 60.0f);
        gloam::shell::registerGameScreens(e.screens());
        PersistentStorage::SetLanguage("English");
        healthyCharacter();
        PersistentStorage::setActiveEpisode(hops.front().from);
        e.loadScene("GameBook");
        for (int i = 0; i < 10; ++i)
            e.step();
        std::size_t round = 0;
        for (auto _ : state) {
            // The section is shown as after an earlier move, and its target is entered for the
            // first time, as in a new game.
            const Hop& hop = hops[round++ % hops.size()];
            healthyCharacter();
            PersistentStorage::setEpisodeVisited(hop.from);
            engine::Preferences::store().deleteKey(hop.to);
            PersistentStorage::setGallery("");
            PersistentStorage::setActiveEpisode(hop.from);
            e.loadScene("GameBook");
            // The screen's fade ends, so that every tap starts from a still screen.
            for (int i = 0; i < 40; ++i)
                e.step();
            e.forceLayout();
            auto links = e.findAll("tag:Episode_Link");
            if (links.size() < hop.link) {
                state.SkipWithError(("section " + hop.from + " shows too few links").c_str());
                break;
            }
            auto& link = *links[hop.link - 1];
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
            if (PersistentStorage::getActiveEpisode() != hop.to) {
                state.SkipWithError(
                    ("the tap in section " + hop.from + " did not lead to " + hop.to).c_str());
                break;
            }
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
BENCHMARK(BM_TapOnALinkToTheNextSectionLaidOut)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
