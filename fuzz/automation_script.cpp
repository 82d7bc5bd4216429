// The automation script reader on arbitrary scripts, against the engine's test screens and the
// game's screens: every line is carried out or refused with its line number, never a crash.
//
// The harness bounds the game time a script may ask for (frames and waits share a budget), sends
// dumps to nowhere and leaves screenshots out, so an input never writes files or runs for long.
#include <charconv>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/screens.hpp"
#include "engine/audio.hpp"
#include "engine/automation.hpp"
#include "engine/engine.hpp"
#include "engine/platform.hpp"
#include "engine/random.hpp"
#include "engine/sprite.hpp"
#include "engine/test_screen.hpp"
#include "fuzz_support.hpp"

namespace {

constexpr long long kFrameBudget = 240;

std::string firstWord(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    return word;
}

// The script with its costly or file-writing lines tamed.
std::string tamed(std::string_view script) {
    std::string out;
    long long budget = kFrameBudget;
    std::size_t start = 0;
    while (start <= script.size()) {
        auto cut = script.find('\n', start);
        if (cut == std::string_view::npos) cut = script.size();
        std::string line(script.substr(start, cut - start));
        start = cut + 1;
        const std::string word = firstWord(line);
        if (word == "screenshot") continue;
        if (word == "dump") line = "dump";
        if (word == "frames" || word == "wait") {
            std::istringstream in(line);
            std::string command, amount;
            in >> command >> amount;
            double value = 0;
            const auto [end, ec] =
                std::from_chars(amount.data(), amount.data() + amount.size(), value);
            if (ec == std::errc() && end == amount.data() + amount.size() && value >= 0) {
                const double frames = word == "frames" ? value : value * 60;
                if (frames > static_cast<double>(budget)) continue;
                budget -= static_cast<long long>(frames) + 1;
            }
        }
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gloam;
    fuzz::quietSetup();
    static const bool once = [] {
        engine::Audio::install(std::make_unique<engine::SilentAudio>());
        return true;
    }();
    (void)once;
    engine::Preferences::install(std::make_unique<fuzz::MapStore>());
    engine::Platform::install(std::make_unique<engine::HeadlessPlatform>());
    engine::Random::seed(7);

    std::istringstream script(tamed(fuzz::asText(data, size)));
    std::ostringstream out, errors;
    int code = 0;
    {
        engine::Engine engine;
        engine.setFrameDuration(1.0f / 60.0f);
        engine::registerEngineTestScreens(engine.screens());
        shell::registerGameScreens(engine.screens());
        fuzz::check(engine.loadScene("EngineTest"), "the engine's test screen loads");
        engine.step();
        engine::Automation driver(engine, out);
        code = driver.runScript(script, "fuzz", errors);
        engine.shutdown();
    }
    fuzz::check(code == 0 || code == 1, "a script ends with 0 or 1");
    if (code == 1)
        fuzz::check(errors.str().rfind("fuzz:", 0) == 0, "a failed script names its line");
    else
        fuzz::check(errors.str().empty(), "a script that ends well reports nothing");
    return 0;
}
