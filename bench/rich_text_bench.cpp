// Laying out and drawing a section of about 400 words of rich text: with every cache cold, with
// the fonts and word measures warm but a new text, and again from the layout cache; drawing it
// into the offscreen software target with cold and warm glyph textures.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/log.hpp"
#include "engine/render.hpp"
#include "engine/sdl/sdl_renderer.hpp"
#include "engine/sdl/ttf_text_layout.hpp"

namespace {

using namespace gloam::engine;

std::string makeSection() {
    const char* sentences[] = {
        "The corridor bends twice and the <i>lamp</i> in your hand gutters as if something "
        "breathed on it. ",
        "You hear the <b>tide</b> under the floorboards, slow and patient, counting what it "
        "owes. ",
        "A door stands open on a room of <color=#8C1C13>red</color> wallpaper peeling in long "
        "tongues. ",
        "Somewhere above, a child's music box winds down and stops on the same note. ",
        "<b><i>Do not turn round</i></b>, the note on the banister says, in your own hand. ",
    };
    std::string text =
        "\n<align=\"center\"><sprite=\"separator\" index=0>\n<i>The house at the "
        "end of the causeway</i>\n<sprite=\"separator\" index=0></align>\n";
    int words = 10;
    int k = 0;
    // The text ends with the first sentence that reaches the limit. The five sentences add 17, 14,
    // 14, 14 and 14 words, 73 a cycle: five cycles from 10 give 375, then 392, then 406, where the
    // loop stops.
    while (words < 400) {
        const std::string s = sentences[k++ % 5];
        text += s;
        int n = 0;
        bool inTag = false;
        for (char c : s) {
            if (c == '<') inTag = true;
            if (c == '>') inTag = false;
            // Each sentence ends in a space, so its spaces outside tags equal its words. The same
            // space keeps neighbouring sentences apart.
            if (c == ' ' && !inTag) ++n;
        }
        words += n;
        // Four and five share no factor, so the paragraph breaks move on to a different sentence
        // each time.
        if (k % 4 == 0) text += "\n\n";
    }
    return text;
}

TextStyle storyStyle() {
    TextStyle s;
    s.size = 44;
    s.rich = true;
    s.lineSpacing = 1.35f;
    return s;
}

// The 1080 pixel canvas less a margin of 64 on both sides, which leaves 952.
constexpr float kColumn = 1080 - 2 * 64;

struct Quiet {
    // Nothing turns the output back on, so it stays off after the object is gone.
    Quiet() { Log::setStderr(false); }
};

void LayoutCold(benchmark::State& state) {
    Quiet q;
    const auto text = makeSection();
    for (auto _ : state) {
        state.PauseTiming();
        // The previous round's layout object is already destroyed here, and its replacement starts
        // empty. Both steps happen while the clock is paused.
        sdl::FontLibrary::shared().clear();
        sdl::TtfTextLayout layout;
        state.ResumeTiming();
        benchmark::DoNotOptimize(layout.layout(text, storyStyle(), kColumn));
    }
}
BENCHMARK(LayoutCold)->Unit(benchmark::kMicrosecond);

void LayoutNewText(benchmark::State& state) {
    Quiet q;
    const auto text = makeSection();
    sdl::TtfTextLayout layout;
    // This untimed call loads the fonts and measures the words, so the loop starts with them warm.
    layout.layout(text, storyStyle(), kColumn);
    for (auto _ : state) {
        // Runs with the clock on, so emptying the cache counts towards the result.
        layout.clearCache();
        benchmark::DoNotOptimize(layout.layout(text, storyStyle(), kColumn));
    }
}
BENCHMARK(LayoutNewText)->Unit(benchmark::kMicrosecond);

void LayoutCached(benchmark::State& state) {
    Quiet q;
    const auto text = makeSection();
    sdl::TtfTextLayout layout;
    // Text, style and width must match the call in the loop, or the first timed round would not
    // find its layout cached.
    layout.layout(text, storyStyle(), kColumn);
    for (auto _ : state) {
        benchmark::DoNotOptimize(layout.layout(text, storyStyle(), kColumn));
    }
}
BENCHMARK(LayoutCached)->Unit(benchmark::kMicrosecond);

DrawList sectionFrame(const std::string& text) {
    DrawList frame;
    DrawItem item;
    item.kind = DrawItem::Kind::RichText;
    // The height is 1776, so the box runs from 48 down to 1824 and leaves 96 free at the bottom.
    item.rect = {64, 48, kColumn, 1920 - 96 - 48};
    item.clip = item.rect;
    item.text = text;
    item.style = storyStyle();
    item.color = Color::rgb(0xE8E1D3);
    frame.items.push_back(item);
    return frame;
}

void DrawColdGlyphs(benchmark::State& state) {
    Quiet q;
    sdl::TtfTextLayout layout;
    // The canvas keeps a pointer to the layout, which is declared first and so destroyed last.
    sdl::OffscreenCanvas canvas(1080, 1920, &layout);
    const auto frame = sectionFrame(makeSection());
    for (auto _ : state) {
        state.PauseTiming();
        canvas.drawer().clearCache();
        state.ResumeTiming();
        canvas.draw(frame);
    }
}
BENCHMARK(DrawColdGlyphs)->Unit(benchmark::kMillisecond);

void DrawCached(benchmark::State& state) {
    Quiet q;
    sdl::TtfTextLayout layout;
    sdl::OffscreenCanvas canvas(1080, 1920, &layout);
    const auto frame = sectionFrame(makeSection());
    // Fills the glyph textures before the clock starts.
    canvas.draw(frame);
    for (auto _ : state)
        canvas.draw(frame);
}
BENCHMARK(DrawCached)->Unit(benchmark::kMillisecond);

}  // namespace
