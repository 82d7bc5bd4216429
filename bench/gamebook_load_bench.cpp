// Loading a large gamebook: the game's reader beside a bare pugixml parse of the same bytes, so
// the cost of mapping onto the records shows as the ratio of the two.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <string>

#include "content/gamebook_reader.hpp"

namespace {

// Sections are numbered from 1 to the count passed in. Each gets one event and three links with
// one requirement apiece, so the event and requirement paths of the reader are exercised as well
// as plain text.
std::string makeDocument(int sections) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gamebook>\n";
    for (int i = 1; i <= sections; ++i) {
        const std::string n = std::to_string(i);
        xml += "<episode><number>" + n + "</number><text>You stand at the edge of section " + n +
               ". The fog [i]breathes[/i] against the glass, and somewhere below the harbour "
               "bell keeps a time that is not yours. You count the lamps and lose your place."
               "</text>";
        xml +=
            "<event><action>ChangeStats</action><parameters><parameter>HP</parameter>"
            "<parameter>-1</parameter></parameters></event>";
        for (int l = 1; l <= 3; ++l) {
            // The remainder wraps the targets at the end of the story: section 1 links to 2, 3 and
            // 4, and section 10000 links to 1, 2 and 3.
            xml += "<link id=\"" + std::to_string(l) + "\" goto=\"" +
                   std::to_string(i % sections + l) + "\"><text>Take the way marked " +
                   std::to_string(l) +
                   "</text>"
                   "<requirement><action>CheckItem</action><parameters><parameter>knife</parameter>"
                   "<parameter>1</parameter></parameters></requirement></link>";
        }
        xml += "</episode>\n";
    }
    xml += "</gamebook>\n";
    return xml;
}

const std::string& document() {
    // Built once, on the first call. Both benchmarks call this before their loops, so building the
    // text is never timed.
    static const std::string doc = makeDocument(10000);
    return doc;
}

void BM_GameReader(benchmark::State& state) {
    const std::string& doc = document();
    for (auto _ : state) {
        // The result lives for one round, so destroying it is part of the measured time.
        auto result = gloam::content::readGamebook(doc);
        benchmark::DoNotOptimize(result.gamebook);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}

void BM_PugixmlParseOnly(benchmark::State& state) {
    const std::string& doc = document();
    for (auto _ : state) {
        // A new document each round keeps the freeing of the tree inside the timing, as on the
        // reader's side. load_buffer parses a private copy, so the shared text stays intact for
        // the next round.
        pugi::xml_document xml;
        auto parsed = xml.load_buffer(doc.data(), doc.size(),
                                      pugi::parse_default | pugi::parse_ws_pcdata_single);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}

}  // namespace

BENCHMARK(BM_GameReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParseOnly)->Unit(benchmark::kMillisecond);
