/*
 * Connects the controls of the settings screen to the stored options. awake() finds the helpers;
 * start() then shows the stored values, notes where the credits text begins and fills the captions
 * through AdjustLanguage(). From there the handlers bound to the controls write choices to
 * PersistentStorage, and leave changes of scene and the reset itself to GameManager. The credits
 * crawl is shared between ShowCredits(), which starts it, and update(), which moves, ends or
 * closes it, with crawling, haveCreditsEnded and creditsShownAt_ as their common state.
 */
#include "screens/settings/settings_controller.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "story/persistent_storage.hpp"
#include "story/text_helper.hpp"
#include "text/resource_table.hpp"
#include "ui/animation_helper.hpp"
#include "ui/font_helper.hpp"
#include "ui/game_manager.hpp"
#include "ui/gamebook_repository_object.hpp"
#include "ui/language_manager.hpp"
#include "ui/modal_helper.hpp"
#include "ui/rate_prompt.hpp"
#include "ui/read_aloud.hpp"
#include "ui/sound_manager.hpp"

namespace gloam::shell {
namespace {

using character::PersistentStorage;
using localisation::FontHelper;
using localisation::LanguageManager;

}  // namespace

void SettingsController::awake() {
    // Either lookup may leave a null pointer, and the users allow for it: playClick() stays silent
    // without the sound manager, and ResetGamebook() logs an error and returns without the dialog
    // helper.
    sh = SoundManager::FindByName();
    modalHelper = getComponent<reading::ModalHelper>();
}

void SettingsController::start() {
    if (auto* scene = gameObject().scene()) scene->setSurfaceTapHandler([this] { OnTapScreen(); });

    if (auto* group =
            settingsControls ? settingsControls->getComponent<engine::OpacityGroup>() : nullptr)
        startRoutine(dice::AnimationHelper::FadeIn(kFadeFrames, *group));

    // The switches are set without notifying their listeners. Otherwise opening the screen would
    // run the toggle handlers, which play the click and store the option again.
    if (soundToggle) soundToggle->setIsOnWithoutNotify(PersistentStorage::getSoundOption());
    if (musicToggle) musicToggle->setIsOnWithoutNotify(PersistentStorage::getMusicOption());
    if (readAloudToggle)
        readAloudToggle->setIsOnWithoutNotify(PersistentStorage::getReadAloudOption());

    defaultFontStyle = PersistentStorage::getFontStyle();
    defaultFontSize = PersistentStorage::getFontSizeOption();
    showFontSize();

    if (languageValue)
        languageValue->setText(labelOf(PersistentStorage::GetLanguage().value_or("")));

    // The credits text is looked up by name, first through the engine and then below the credits
    // panel. Its position must be read here, before any crawl has moved it, because
    // resetCreditsPosition() returns the text to exactly this point.
    creditsRect = engine::Engine::get().find(kCreditsTextName);
    if (!creditsRect && credits) creditsRect = credits->findChild(kCreditsTextName);
    creditsTransform = creditsRect ? &creditsRect->rect() : nullptr;
    if (creditsTransform)
        startPosition = creditsTransform->anchoredPosition();
    else
        engine::Log::error("the settings screen has no object named 'TextCredits'");

    if (credits) credits->setActive(false);
    AdjustLanguage();
}

// languages and languageLabels run in parallel, so the position found in one is used in the other:
// "French" is at 1 and gives the label at 1. A language added to one list must be added to the
// other at the same place.
std::string SettingsController::labelOf(const std::string& language) const {
    const auto at = std::find(languages.begin(), languages.end(), language);
    return at == languages.end() ? languageLabels.front()
                                 : languageLabels[static_cast<std::size_t>(at - languages.begin())];
}

// A missing or unknown stored language counts as index 0, in line with labelOf(), so the arrows
// step on from the language whose label is shown.
int SettingsController::languageIndex() const {
    const std::string stored = PersistentStorage::GetLanguage().value_or("");
    const auto at = std::find(languages.begin(), languages.end(), stored);
    return at == languages.end() ? 0 : static_cast<int>(at - languages.begin());
}

// Fills the captions, which the layout creates empty, from their slugs. Parts that are null are
// skipped, so a caption the layout could not find does no harm here.
void SettingsController::AdjustLanguage() {
    const struct {
        engine::Text* text;
        const char* slug;
    } texts[] = {{txt_Music, "music"},
                 {txt_Sound, "sound"},
                 {txt_ReadAloud, "read_aloud"},
                 {txt_Font, "font"},
                 {txt_Language, "language"},
                 {txt_Credits, "credits"},
                 {txt_Rate, "rate_us"},
                 {txt_Back, "back"},
                 {txt_Reset, "reset_game"},
                 {txt_RateUsTitle, "rate_us_title"},
                 {txt_RateUsBtn, "rate_us_button"},
                 {txt_RateUsMail, "rate_us_mail"}};
    for (const auto& t : texts)
        if (t.text) t.text->setText(LanguageManager::text(t.slug));
    // The credits body is a RichText, so it cannot sit in the table of plain texts above; its
    // markup goes through ParseBBCode first.
    if (txt_CreditsBody)
        txt_CreditsBody->setText(
            reading::TextHelper::ParseBBCode(LanguageManager::text("credits_body")));
    // The sprite name is the logo prefix followed by the stored language name, so each language
    // offered needs a logo resource named that way.
    if (logo) logo->setSprite(text::res::kLogo + PersistentStorage::GetLanguage().value_or(""));
    for (const auto& t : texts)
        if (t.text) FontHelper::AdjustFontStyle(*t.text);
}

void SettingsController::showFontSize() {
    if (fontSize) fontSize->setText(std::to_string(defaultFontSize));
    if (fontSample) fontSample->style.size = FontHelper::unitsForPoints(defaultFontSize);
}

void SettingsController::playClick() {
    if (sh) sh->PlayButtonClickSound();
}

// Runs after the switch has changed, and reads the new state from the switch itself. A missing
// switch counts as off. Only switching on plays the click.
void SettingsController::ToggleMusic() {
    const bool on = musicToggle && musicToggle->isOn();
    engine::AudioSource* music = sh ? sh->musicSource : nullptr;
    if (on) {
        playClick();
        if (music) music->setMute(false);
        PersistentStorage::setMusicOption(1);
    } else {
        if (music) music->setMute(true);
        PersistentStorage::setMusicOption(0);
    }
}

void SettingsController::ToggleSound() {
    const bool on = soundToggle && soundToggle->isOn();
    if (on) {
        playClick();
        if (sh) sh->MuteSounds(false);
        PersistentStorage::setSoundOption(1);
    } else {
        if (sh) sh->MuteSounds(true);
        PersistentStorage::setSoundOption(0);
    }
}

void SettingsController::ToggleReadAloud() {
    const bool on = readAloudToggle && readAloudToggle->isOn();
    PersistentStorage::setReadAloudOption(on);
    if (!on) {
        ReadAloud::stop();
        return;
    }
    playClick();
    // Speech still under way is stopped before the announcement, so the two do not run into each
    // other when the switch is pressed quickly.
    ReadAloud::stop();
    ReadAloud::announceLines(
        {LanguageManager::text("read_aloud") + ", " + LanguageManager::text("speech_on")});
}

void SettingsController::ChangeFontSize(bool increase) {
    playClick();
    if (increase) {
        // The size stays within 27 to 36: at 35 a step up gives 36, and at 36 the check 36 > 35
        // returns before anything is shown or stored. The click has already sounded by then, so a
        // press at the limit is still heard.
        if (defaultFontSize > kLargestFontSize - 1) return;
        ++defaultFontSize;
    } else {
        if (defaultFontSize < kSmallestFontSize + 1) return;
        --defaultFontSize;
    }
    showFontSize();
    PersistentStorage::setFontSizeOption(defaultFontSize);
}

void SettingsController::ChangeFontStyle() {
    playClick();
    PersistentStorage::setFontStyle(defaultFontStyle);
}

void SettingsController::ChangeLanguage(bool increase) {
    playClick();
    const int count = static_cast<int>(languages.size());
    int index = languageIndex();
    // Both directions wrap around. With three languages, stepping back from 0 gives (0 + 3 - 1) %
    // 3 = 2; adding count first matters because -1 % 3 is -1 in C++, which is no valid index.
    index = increase ? (index + 1) % count : (index + count - 1) % count;
    const std::string& language = languages[static_cast<std::size_t>(index)];
    // The choice is stored and passed to the language holder and the gamebook before
    // LoadSettings(), because the new screen reads the stored language and the translated texts in
    // its start().
    PersistentStorage::SetLanguage(language);
    if (auto* holder = LanguageManager::Instance()) holder->setLanguage(language);
    if (auto* book = content::GamebookRepositoryObject::Instance()) book->SwitchGamebookLanguage();
    GameManager::LoadSettings();
}

void SettingsController::ShowCredits() {
    playClick();
    crawling = true;
    // update() compares this frame with the current one, so that the press which opened the
    // credits is not also taken as the press that closes them.
    creditsShownAt_ = engine::Time::frameCount();
    if (credits) credits->setActive(true);
    // A crawl that ran to its end left the text up at the end line, so it is put back before it
    // starts to rise again.
    if (haveCreditsEnded) {
        haveCreditsEnded = false;
        resetCreditsPosition();
    }
}

void SettingsController::resetCreditsPosition() {
    if (creditsTransform) creditsTransform->setAnchoredPosition(startPosition);
}

// Gives 0 when the credits text was not found. Only the offset is current; the parent's rectangle
// is as of its last layout, which is enough because the crawl moves the text and not the panel.
float SettingsController::creditsWorldY() const {
    if (!creditsTransform || !creditsRect) return 0;
    // The anchor's height on the canvas, from the parent's last layout, plus the offset of
    // the pivot from it as it stands now.
    float anchorY = 0;
    if (engine::GameObject* parent = creditsRect->parent())
        anchorY =
            parent->rect().world.y + creditsTransform->anchorMin.y * parent->rect().world.height;
    return anchorY + creditsTransform->anchoredPosition().y;
}

void SettingsController::update() {
    // The press that opened the credits (a quick tap lands in one frame) does not close them.
    if (credits && credits->activeSelf() && engine::Input::primaryPressedThisFrame() &&
        engine::Time::frameCount() != creditsShownAt_) {
        // The press also ends a crawl under way; the next showing starts from the beginning.
        credits->setActive(false);
        crawling = false;
        resetCreditsPosition();
    }
    if (crawling && creditsTransform) {
        const engine::Vec2 at = creditsTransform->anchoredPosition();
        // Scaling by the frame time keeps the speed at 100 units a second at any frame rate. From
        // a start at 220, on a panel whose bottom is at 0, the end line at 1900 is reached after
        // about 1680 / 100 = 16.8 seconds.
        creditsTransform->setAnchoredPosition({at.x, at.y + speed * engine::Time::deltaTime()});
        engine::Engine::get().markChanged();
        // Passing the line stops the movement but leaves the panel open; the text rests there
        // until a press closes it.
        if (creditsWorldY() > kCreditsEndLine) {
            crawling = false;
            haveCreditsEnded = true;
        }
    }
}

void SettingsController::ResetGamebook() {
    playClick();
    if (!modalHelper) {
        engine::Log::error("the settings screen has no dialog helper for the reset");
        return;
    }
    // The reset is handed to the dialog as a callback rather than called here, so pressing the
    // button on the settings screen erases nothing by itself.
    modalHelper->ModalConfirmWindow(gameObject(), kResetTitle, kResetContent,
                                    GameManager::ResetGamebook,
                                    {LanguageManager::text("dialog_reset"), true});
}

void SettingsController::RateApplication() {
    playClick();
    if (ratePrompt && !ratePrompt->IsVisible()) ratePrompt->Show();
}

// Reached through the surface tap handler that start() sets on the scene, and closes the rate
// prompt if it is open.
void SettingsController::OnTapScreen() {
    if (ratePrompt && ratePrompt->IsVisible()) ratePrompt->Hide();
}

void SettingsController::LoadMenuScene() {
    playClick();
    GameManager::LoadMenu();
}

// Moves the pointers of a cloned screen from the original's parts to its own. A pointer added to
// SettingsParts needs an entry here too, or the copy would go on driving the original's widget.
// What awake() and start() look up is not covered.
void SettingsParts::remap(const engine::CloneMap& map) {
    musicToggle = map.mapComponent(musicToggle);
    soundToggle = map.mapComponent(soundToggle);
    readAloudToggle = map.mapComponent(readAloudToggle);
    txt_ReadAloud = map.mapComponent(txt_ReadAloud);
    for (engine::GameObject** o : {&settingsControls, &credits})
        *o = map.map(*o);
    for (engine::Text** t : {&fontSize, &languageValue, &txt_Music, &txt_Sound, &txt_Font,
                             &txt_Language, &txt_Credits, &txt_Rate, &txt_Back, &txt_Reset,
                             &txt_RateUsTitle, &txt_RateUsBtn, &txt_RateUsMail, &fontSample})
        *t = map.mapComponent(*t);
    txt_CreditsBody = map.mapComponent(txt_CreditsBody);
    logo = map.mapComponent(logo);
    ratePrompt = map.mapComponent(ratePrompt);
}

void SettingsController::remapReferences(const engine::CloneMap& map) {
    remap(map);
}

}  // namespace gloam::shell
