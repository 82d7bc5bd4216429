/*
 * Runs the main menu through three states: a language choice while none is stored, a start
 * sequence of tip and progress bar, then the buttons. On start the state is picked, the TipsSlider
 * routine runs the bar down to 0, and update waits for the tap that opens the buttons.
 * isMenuActive is static, so a later menu in the same run skips the sequence. MenuClick and
 * LoadGallery pass the player's choice on, mostly to GameManager. Parts are checked for null
 * before use, so a layout may leave some out.
 */
#include "screens/menu/menu_controller.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/random.hpp"
#include "story/persistent_storage.hpp"
#include "text/resource_table.hpp"
#include "ui/android_back_button_handler.hpp"
#include "ui/animation_helper.hpp"
#include "ui/font_helper.hpp"
#include "ui/game_manager.hpp"
#include "ui/language_manager.hpp"
#include "ui/modal_helper.hpp"
#include "ui/sound_manager.hpp"

namespace gloam::shell {
namespace {

using character::PersistentStorage;
using localisation::LanguageManager;

void show(engine::GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

void playClick() {
    if (auto* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
}

engine::Text* textOf(engine::GameObject* object) {
    return object ? object->getComponentInChildren<engine::Text>(true) : nullptr;
}

}  // namespace

// Counts up while the slider runs down: 37.4 leaves 62.6 and gives "63%", 0.3 would round to 100
// and is held at 99, and 0 gives "100%".
std::string MenuController::percentText(float sliderValue) {
    long shown = std::lround(100.0f - sliderValue);
    // "100%" is kept for the slider's end, when the prompt follows.
    if (sliderValue > 0.0f) shown = std::min(shown, 99L);
    return std::to_string(std::max(shown, 0L)) + "%";
}

engine::Slider* MenuController::progress() const {
    return slider ? slider->getComponent<engine::Slider>() : nullptr;
}

void MenuController::awake() {
    engine::Platform::setKeepScreenAwake(true);
}

void MenuController::start() {
    const auto language = chosenLanguage();
    // Nothing else is set up without a language. SetLanguage stores one and loads the menu again,
    // and that start takes the path below.
    if (!language) {
        show(mainContentWindow, false);
        show(languageWindow, true);
        return;
    }
    show(mainContentWindow, true);
    show(languageWindow, false);

    isResumeBtnActive = PersistentStorage::getLastActiveScene() != screens::kMenu;

    if (isMenuActive) {
        show(slider, false);
        show(txtStart, false);
    } else {
        // Has to come before AdjustLanguage below, which writes the text of tipSlug into txtStart.
        ChooseTip();
        startRoutine(TipsSlider());
    }

    show(menu, isMenuActive);
    show(btnResume, isResumeBtnActive);
    if (isMenuActive) FadeMenuIn();
    AdjustLanguage();
}

void MenuController::update() {
    if (!chosenLanguage()) return;
    if (isMenuActive) {
        show(menu, true);
        return;
    }
    engine::Slider* s = progress();
    // Taps are ignored until the bar is at its end. The exact comparison needs the slider to stop
    // at its minimum of 0 when a step would carry it further.
    if (engine::Input::primaryPressedThisFrame() && s && s->value() == 0.0f) {
        show(txtStart, false);
        show(slider, false);
        // Stays set for the run; the next update sees it and switches the menu object on.
        isMenuActive = true;
        FadeMenuIn();
    }
}

// The tips go round in order: with four of them, a stored 3 shows "tip_4" and stores 0, while a
// stored 7 shows the first and stores 1.
void MenuController::ChooseTip() {
    constexpr auto count = static_cast<std::int32_t>(std::size(kTips));
    std::int32_t index = PersistentStorage::getNextTip();
    // A stored index from another build with more tips, or a bad one, starts the round again.
    if (index < 0 || index >= count) index = 0;
    tipSlug = kTips[index];
    PersistentStorage::setNextTip((index + 1) % count);
}

void MenuController::FadeMenuIn() {
    auto* group = menu ? menu->getComponent<engine::OpacityGroup>() : nullptr;
    if (group) startRoutine(dice::AnimationHelper::FadeIn(kFadeFrames, *group));
}

// Takes a random 2 to 7 off the slider, then waits 0.1 to 0.2 seconds. From 100 that is 15 to 50
// steps, so roughly 1.5 to 10 seconds. The prompt follows one wait after the value reaches 0; a
// tap during that wait already opens the menu, since update looks at the value alone.
engine::Routine MenuController::TipsSlider() {
    engine::Slider* s = progress();
    if (!s) co_return;
    while (s->value() > 0.0f) {
        s->setValue(s->value() - engine::Random::rangeReal(kMinStep, kMaxStep));
        if (sliderText) sliderText->setText(percentText(s->value()));
        co_await engine::seconds(engine::Random::rangeReal(kMinWait, kMaxWait));
    }
    if (s->value() == 0.0f) StartPrompt();
}

void MenuController::StartPrompt() {
    if (engine::Text* text = textOf(txtStart)) text->setText(LanguageManager::text("tap_text"));
    if (auto* animation = txtStart ? txtStart->getComponent<engine::Animation>() : nullptr)
        animation->play(kPromptAnimation);
    if (tipText) tipText->gameObject().setActive(false);
}

void MenuController::AdjustLanguage() {
    // The language is set first because the lookups below depend on it.
    if (auto* holder = LanguageManager::Instance())
        holder->setLanguage(PersistentStorage::GetLanguage());
    const struct {
        engine::GameObject* button;
        const char* slug;
    } buttons[] = {{btnResume, "resume"},     {btnNew, "new_game"},    {btnHelp, "help"},
                   {btnSettings, "settings"}, {btnGallery, "gallery"}, {btnQuit, "quit"}};
    for (const auto& b : buttons)
        if (engine::Text* text = textOf(b.button)) text->setText(LanguageManager::text(b.slug));
    if (engine::Text* text = textOf(txtStart)) text->setText(LanguageManager::text(tipSlug));
    if (tipText) tipText->setText(LanguageManager::text("tip_label"));
    if (logo) logo->setSprite(text::res::kLogo + PersistentStorage::GetLanguage().value_or(""));
    for (const auto& b : buttons)
        if (engine::Text* text = textOf(b.button)) localisation::FontHelper::AdjustFontStyle(*text);
}

void MenuController::SetLanguage(const std::string& language) {
    engine::Log::info("I am in");
    // Stored before the menu loads, because its start decides by the stored choice which window to
    // show.
    PersistentStorage::SetLanguage(language);
    GameManager::LoadMenu();
}

void MenuController::MenuClick(const std::string& action) {
    playClick();
    if (action == "New Game") {
        // The warning appears once episode "1" has been visited; before that a new game starts at
        // once. NewGame is passed uncalled, as the action of the confirm button.
        if (PersistentStorage::IsEpisodeVisited("1")) {
            if (modalHelper)
                modalHelper->ModalConfirmWindow(gameObject(), LanguageManager::text("warning"),
                                                LanguageManager::text("warning_content"),
                                                GameManager::NewGame,
                                                {LanguageManager::text("dialog_start_over"), true});
        } else {
            GameManager::NewGame();
        }
    } else if (action == "Resume") {
        GameManager::Resume();
    } else if (action == "Help") {
        GameManager::LoadHelp();
    } else if (action == "Settings") {
        GameManager::LoadSettings();
    } else if (action == "Quit") {
        // The same question as the back key's, so a quit always asks first.
        engine::GameObject* holder =
            engine::Engine::get().find(AndroidBackButtonHandler::kObjectName);
        auto* handler = holder ? holder->getComponent<AndroidBackButtonHandler>() : nullptr;
        if (handler)
            handler->HandleBack(screens::kMenu);
        else
            engine::Log::error("the menu has no back-key handler to ask whether to quit");
    }
}

void MenuController::LoadGallery() {
    playClick();
    GameManager::LoadGallery();
}

void MenuParts::remap(const engine::CloneMap& map) {
    // The list holds the addresses of the fields, so each is rewritten in place. A new GameObject
    // field has to be added here, or a clone would go on pointing at the original's object.
    for (engine::GameObject** object :
         {&mainContentWindow, &languageWindow, &menu, &txtStart, &btnResume, &btnNew, &btnHelp,
          &btnSettings, &btnGallery, &btnQuit, &slider})
        *object = map.map(*object);
    sliderText = map.mapComponent(sliderText);
    tipText = map.mapComponent(tipText);
    modalHelper = map.mapComponent(modalHelper);
    logo = map.mapComponent(logo);
}

void MenuController::remapReferences(const engine::CloneMap& map) {
    remap(map);
}

}  // namespace gloam::shell
