// Finding a section by its id in stories of 1k, 10k and 100k sections: ids that exist, in an
// order that defeats the caches, and one id in ten that no section has.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "story/gamebook.hpp"

namespace {

using gloam::content::Episode;
using gloam::content::Gamebook;

struct Story {
    Gamebook book;
    std::vector<std::string> asked;
};

Story makeStory(int sections) {
    Story story;
    for (int i = 1; i <= sections; ++i) {
        auto episode = std::make_shared<Episode>();
        episode->number = std::to_string(i);
        episode->text = "section " + std::to_string(i);
        story.book.Episodes.push_back(std::move(episode));
    }
    story.book.indexSections();
    std::mt19937 random(17);
    for (int i = 0; i < 4096; ++i) {
        const bool missing = i % 10 == 9;
        const int id = std::uniform_int_distribution<int>(1, sections)(random);
        story.asked.push_back(missing ? std::to_string(id) + "x" : std::to_string(id));
    }
    return story;
}

void BM_SectionLookup(benchmark::State& state) {
    const Story story = makeStory(static_cast<int>(state.range(0)));
    std::size_t next = 0;
    for (auto _ : state) {
        auto episode = story.book.getEpisodeById(story.asked[next]);
        benchmark::DoNotOptimize(episode);
        next = (next + 1) % story.asked.size();
    }
}

// The walk in document order that the index replaces, for comparison.
void BM_SectionScanInDocumentOrder(benchmark::State& state) {
    const Story story = makeStory(static_cast<int>(state.range(0)));
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string& id = story.asked[next];
        auto found = std::find_if(story.book.Episodes.begin(), story.book.Episodes.end(),
                                  [&](const auto& e) { return e->number == id; });
        benchmark::DoNotOptimize(found);
        next = (next + 1) % story.asked.size();
    }
}

}  // namespace

BENCHMARK(BM_SectionLookup)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SectionScanInDocumentOrder)->Arg(100000)->Unit(benchmark::kMicrosecond);
