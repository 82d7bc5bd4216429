// In the browser the page speaks through its own speech synthesis; the browser queues and
// plays the texts itself, so nothing here waits.
#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include "engine/log.hpp"
#include "engine/speech/platform_speech.hpp"

// 1: a voice of the language (or the page has not listed its voices yet), 0: none, -1: no
// speech synthesis at all. The script is kept as written: the formatter would split its
// operators.
// clang-format off
EM_JS(int, gloam_speech_say, (const char* text, const char* language), {
    if (typeof speechSynthesis === "undefined" || typeof SpeechSynthesisUtterance === "undefined")
        return -1;
    var lang = UTF8ToString(language);
    var utterance = new SpeechSynthesisUtterance(UTF8ToString(text));
    utterance.lang = lang;
    var voices = speechSynthesis.getVoices();
    var voice = voices.find(function (v) { return v.lang && v.lang.toLowerCase().startsWith(lang); });
    if (voice) utterance.voice = voice;
    speechSynthesis.speak(utterance);
    return voices.length === 0 || voice ? 1 : 0;
});

EM_JS(void, gloam_speech_stop, (), {
    if (typeof speechSynthesis !== "undefined") speechSynthesis.cancel();
});

EM_JS(int, gloam_speech_speaking, (), {
    if (typeof speechSynthesis === "undefined") return 0;
    return speechSynthesis.speaking || speechSynthesis.pending ? 1 : 0;
});
// clang-format on

namespace {

class BrowserSpeech final : public gloam::engine::SpeechBackend {
  public:
    void say(const std::string& text, const std::string& language) override {
        if (text.empty()) return;
        const int answer = gloam_speech_say(text.c_str(), language.c_str());
        if (answer > 0 || told_) return;
        told_ = true;
        gloam::engine::Log::warning(
            answer < 0 ? "reading aloud: this browser has no speech synthesis; nothing will be "
                         "spoken"
                       : "reading aloud: the browser has no voice for '" + language + "'");
    }
    void stop() override { gloam_speech_stop(); }
    bool speaking() const override { return gloam_speech_speaking() != 0; }
    std::string name() const override { return "speechSynthesis"; }

  private:
    bool told_ = false;
};

}  // namespace

namespace gloam::engine::speech {

std::unique_ptr<SpeechBackend> makePlatformSpeech(std::shared_ptr<PcmOutput>) {
    return std::make_unique<BrowserSpeech>();
}

}  // namespace gloam::engine::speech

#endif
