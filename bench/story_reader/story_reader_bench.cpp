// The story reader beside a bare pugixml parse of the same bytes, in the same process and
// interleaved pair by pair, so that the cost of mapping onto the records shows as their ratio.
// Each side is timed from the bytes to a freed document: the reader copies the text into its own
// buffer and parses it in place, pugixml's load_buffer copies it too; both parse with the
// reader's options and both free what they built.
//
// glibc's malloc would return freed memory to the system and take it back page by page on the
// next round, and it moves its mmap threshold as large blocks come and go; which side pays those
// page faults then depends on the order of the rounds. This program fixes both through
// GLIBC_TUNABLES before it starts (it runs itself again with them set), so that neither side
// pays page faults the other does not. The faults of each side are reported.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "story/gamebook_reader.hpp"
#include "story/xml_records.hpp"

namespace {

constexpr const char* kTunables =
    "glibc.malloc.trim_threshold=17179869184:glibc.malloc.mmap_threshold=33554432:"
    "glibc.malloc.top_pad=268435456";

// A story of the given number of sections, laid out as the shipped documents are: indented, one
// element a line, prose with markup and paragraphs, events and links with requirements.
std::string makeDocument(int sections) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gamebook>\n";
    for (int i = 1; i <= sections; ++i) {
        const std::string n = std::to_string(i);
        xml += "  <episode>\n    <number>" + n +
               "</number>\n    <text>You stand at the edge of "
               "section " +
               n +
               ". The fog [i]breathes[/i] against the glass, and somewhere "
               "below the harbour bell keeps a time that is not yours.\n\nYou count the lamps "
               "and lose your place. [b]Something[/b] counts with you, a breath behind, and "
               "when you stop it does not.\n\n[meta]The tide comes in[/meta]</text>\n";
        xml +=
            "    <event>\n      <action>ChangeStats</action>\n      <parameters>\n"
            "        <parameter>HP</parameter>\n        <parameter>-1</parameter>\n"
            "      </parameters>\n    </event>\n";
        for (int l = 1; l <= 3; ++l) {
            const std::string target = std::to_string(i % sections + l);
            xml += "    <link id=\"" + std::to_string(l) + "\" goto=\"" + target +
                   "\">\n      <text>Take the way marked " + std::to_string(l) +
                   "</text>\n      <requirement>\n        <action>CheckItem</action>\n"
                   "        <parameters>\n          <parameter>knife</parameter>\n"
                   "          <parameter>1</parameter>\n        </parameters>\n"
                   "      </requirement>\n    </link>\n";
        }
        xml += "  </episode>\n";
    }
    return xml + "</gamebook>\n";
}

const std::string& document() {
    static const std::string doc = makeDocument(10000);
    return doc;
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct Timed {
    double seconds = 0;
    long faults = 0;
};

template <typename Work>
Timed timed(Work&& work) {
    const long faults = minorFaults();
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(end - start).count(), minorFaults() - faults};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_StoryReaderOverPugixml(benchmark::State& state) {
    const std::string& doc = document();
    std::vector<double> ratios;
    std::vector<double> reader;
    std::vector<double> pugixml;
    long readerFaults = 0;
    long pugixmlFaults = 0;
    bool readerFirst = false;
    for (auto _ : state) {
        const auto readOnce = [&] {
            return timed([&] {
                auto result = gloam::content::readGamebook(doc);
                if (!result.gamebook) state.SkipWithError(result.error.c_str());
                benchmark::DoNotOptimize(result.gamebook);
            });
        };
        const auto parseOnce = [&] {
            return timed([&] {
                pugi::xml_document xml;
                auto parsed = xml.load_buffer(
                    doc.data(), doc.size(), gloam::content::kXmlParseOptions, pugi::encoding_utf8);
                benchmark::DoNotOptimize(parsed);
            });
        };
        // Alternate which side goes first, so that neither always finds the caches warm.
        Timed r;
        Timed p;
        if (readerFirst) {
            r = readOnce();
            p = parseOnce();
        } else {
            p = parseOnce();
            r = readOnce();
        }
        readerFirst = !readerFirst;
        state.SetIterationTime(r.seconds);
        reader.push_back(r.seconds);
        pugixml.push_back(p.seconds);
        ratios.push_back(r.seconds / p.seconds);
        readerFaults += r.faults;
        pugixmlFaults += p.faults;
    }
    const double rounds = static_cast<double>(ratios.size());
    state.counters["ratio"] = median(ratios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["reader_ms"] = median(reader) * 1e3;
    state.counters["pugixml_ms"] = median(pugixml) * 1e3;
    state.counters["reader_faults"] = static_cast<double>(readerFaults) / rounds;
    state.counters["pugixml_faults"] = static_cast<double>(pugixmlFaults) / rounds;
    state.counters["MB"] = static_cast<double>(doc.size()) / 1e6;
}

}  // namespace

BENCHMARK(BM_StoryReaderOverPugixml)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(31);

int main(int argc, char** argv) {
    const char* current = std::getenv("GLIBC_TUNABLES");
    if (!current || !std::strstr(current, "glibc.malloc.trim_threshold")) {
        const std::string value =
            current && *current ? std::string(current) + ":" + kTunables : std::string(kTunables);
        setenv("GLIBC_TUNABLES", value.c_str(), 1);
        execv("/proc/self/exe", argv);
        std::cerr << "could not run again with GLIBC_TUNABLES set (" << std::strerror(errno)
                  << "); the figures may include page faults\n";
    }
    benchmark::AddCustomContext("GLIBC_TUNABLES", std::getenv("GLIBC_TUNABLES"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
