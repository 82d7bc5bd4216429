// The markup conversion and the placeholder filling of one very large section (about 5 MB), so
// that a conversion that copies the rest of the text at every tag shows at once.
#include <benchmark/benchmark.h>

#include <string>

#include "story/text_helper.hpp"

namespace {

const std::string& largeSection() {
    static const std::string text = [] {
        const std::string paragraph =
            "[meta]The ledger[/meta]You turn the page and the ink is still [i]wet[/i]. The "
            "names run down the margin in a hand you know, [b]your own[/b], and the last line "
            "reads ###X### in red. ###GUNSHOT### The lamp [sic] gutters.\n\n";
        std::string out;
        while (out.size() < 5 * 1024 * 1024)
            out += paragraph;
        return out + "[end]Nothing follows.[/end]";
    }();
    return text;
}

void BM_ParseBBCode5MB(benchmark::State& state) {
    const std::string& text = largeSection();
    for (auto _ : state) {
        auto out = gloam::reading::TextHelper::ParseBBCode(text);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ReplacePlaceholders5MB(benchmark::State& state) {
    const std::string& text = largeSection();
    for (auto _ : state) {
        std::string out = text;
        gloam::reading::replaceAll(out, "###X###", "12");
        gloam::reading::replaceAll(out, "###GUNSHOT###", "You waste [b]three[/b] bullets.");
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_ParseBBCode5MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplacePlaceholders5MB)->Unit(benchmark::kMillisecond);
