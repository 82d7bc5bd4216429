/*
 * Decides when speech starts and stops. The holder hooks the key and focus callbacks into the
 * engine, and they lead to the static methods here. Announcements of a new screen are only noted
 * in a flag, which the next update turns into a reading, while added lines and focus captions are
 * spoken at once.
 */
#include "ui/read_aloud.hpp"

#include "engine/engine.hpp"
#include "engine/speech.hpp"
#include "engine/spoken_text.hpp"
#include "engine/widgets.hpp"
#include "story/persistent_storage.hpp"
#include "ui/language_manager.hpp"

namespace gloam::shell {
namespace {

using localisation::LanguageManager;

// Several announcements before one update collapse into a single reading.
bool announcePending = false;

void sayAll(const std::vector<std::string>& lines) {
    const std::string language = ReadAloud::voiceLanguage();
    for (const auto& line : lines)
        if (!line.empty()) engine::Speech::say(line, language);
}

}  // namespace

void ReadAloud::awakeHolder() {
    engine::Engine& engine = engine::Engine::get();
    engine.setKeyListener([](const engine::KeyPress& press) {
        if (press.name == kKey && !press.shift) readOrStop();
    });
    engine.focus().onFocusMoved = [](engine::GameObject& control) { focusMoved(control); };
}

void ReadAloud::destroyHolder() {
    // The engine may already be gone here, so the callbacks are removed only if it still exists.
    if (engine::Engine* engine = engine::Engine::current()) {
        engine->setKeyListener(nullptr);
        engine->focus().onFocusMoved = nullptr;
    }
    announcePending = false;
    engine::Speech::stop();
}

void ReadAloud::update() {
    if (!announcePending) return;
    // Cleared before the switch is checked: an announcement made with the switch off is dropped,
    // not read later when it is turned on.
    announcePending = false;
    if (enabled()) readScreen();
}

bool ReadAloud::enabled() {
    return character::PersistentStorage::getReadAloudOption();
}

std::string ReadAloud::voiceLanguage() {
    const struct {
        const char* language;
        const char* voice;
    } voices[] = {{"English", "en"}, {"French", "fr"}, {"Bulgarian", "bg"}};
    const auto stored = character::PersistentStorage::GetLanguage();
    for (const auto& v : voices)
        if (stored == v.language) return v.voice;
    // A missing or unlisted language falls back to the English voice.
    return "en";
}

void ReadAloud::readOrStop() {
    if (engine::Speech::speaking()) {
        stop();
        return;
    }
    readScreen();
}

void ReadAloud::readScreen() {
    // This reading covers a pending announcement, which would otherwise make update start the same
    // screen over.
    announcePending = false;
    engine::Speech::stop();
    sayAll(engine::currentSpokenText(engine::Engine::get()));
}

void ReadAloud::announce() {
    announcePending = true;
}

void ReadAloud::announceLines(const std::vector<std::string>& lines) {
    if (enabled()) sayAll(lines);
}

void ReadAloud::focusMoved(engine::GameObject& control) {
    if (!enabled()) return;
    std::string caption = engine::spokenCaption(control, LanguageManager::text);
    // A switch says its state; a toggle with a spoken label (the dice) says what it does.
    const auto* toggle = control.getComponent<engine::Toggle>();
    if (toggle && !control.getComponent<engine::SpokenLabel>()) {
        const std::string state =
            LanguageManager::text(toggle->isOn() ? "speech_on" : "speech_off");
        // The comma appears only after a caption: "Sound" becomes "Sound, " plus the state, while
        // an empty caption gives the state alone.
        caption += (caption.empty() ? "" : ", ") + state;
    }
    // Cuts off the previous caption, so quick focus moves don't queue up. A pending announcement
    // is left standing.
    engine::Speech::stop();
    sayAll({caption});
}

void ReadAloud::stop() {
    announcePending = false;
    engine::Speech::stop();
}

}  // namespace gloam::shell
