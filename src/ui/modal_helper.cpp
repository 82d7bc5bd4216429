#include "ui/modal_helper.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/widgets.hpp"
#include "text/resource_table.hpp"
#include "ui/dialog_spoken_text.hpp"
#include "ui/font_helper.hpp"
#include "ui/language_manager.hpp"
#include "ui/sound_manager.hpp"
#include "ui/theme.hpp"
#include "ui/ui_parts.hpp"

namespace gloam::reading {
namespace {

using engine::GameObject;

void playPop() {
    if (auto* sound = shell::SoundManager::Instance()) sound->PlayPopSound();
}

void playClick() {
    if (auto* sound = shell::SoundManager::Instance()) sound->PlayButtonClickSound();
}

void setPart(GameObject& dialog, const char* part, const std::string& text) {
    if (auto* t = findTextIn(dialog, part)) {
        t->setText(text);
        localisation::FontHelper::AdjustFontStyle(*t);
    }
}

// The buttons' captions are the language's, read when the dialog opens.
void setButtonLabel(GameObject& dialog, const char* part, const std::string& label) {
    GameObject* object = findNamed(dialog, part);
    if (!object) return;
    if (auto* text = object->getComponentInChildren<engine::Text>(true)) {
        text->setText(label);
        localisation::FontHelper::AdjustFontStyle(*text);
    }
}

// The look of an action that destroys progress: the button in accent blood.
void markDestructive(GameObject& dialog, const char* part) {
    GameObject* object = findNamed(dialog, part);
    if (auto* image = object ? object->getComponent<engine::Image>() : nullptr)
        image->setSprite(text::res::kDangerButton);
}

void bind(GameObject& dialog, const char* part, std::vector<ModalHelper::Action> actions) {
    GameObject* object = findNamed(dialog, part);
    auto* button = object ? object->getComponent<engine::Button>() : nullptr;
    if (!button) return;
    button->onClick.removeAllListeners();
    for (auto& action : actions)
        if (action) button->onClick.addListener(std::move(action));
}

}  // namespace

std::string ModalHelper::titleFor(const std::string& type) {
    using localisation::LanguageManager;
    if (type == "Грешка" || type == "Error" || type == "Erreur")
        return LanguageManager::text("dice_roll_error_title");
    if (type == "Warning") return LanguageManager::text("warning");
    if (type == "Event") return "New discovery!";
    if (type == "Game Over") return "Game Over!";
    return "Something happened!";
}

GameObject& ModalHelper::copyTemplate(GameObject& container, const char* name) {
    GameObject& copy = engine::Engine::get().instantiate(*modalTemplate, container);
    copy.setName(name);
    copy.setActive(true);
    return copy;
}

void ModalHelper::ModalConfirmWindow(GameObject& container, const std::string& modalTitle,
                                     const std::string& modalContent, Action yesEvent,
                                     ConfirmButton confirm) {
    if (engine::Engine::get().find(kConfirmPanel)) return;
    if (!modalTemplate) {
        engine::Log::error(
            "a confirmation dialog was asked for, but the screen has no dialog template");
        return;
    }
    playPop();
    GameObject& copy = copyTemplate(container, kConfirmPanel);
    setPart(copy, "Modal_Title", modalTitle);
    setPart(copy, "Modal_Content", modalContent);
    using localisation::LanguageManager;
    setButtonLabel(copy, "Modal_Button",
                   confirm.label.empty() ? LanguageManager::text("continue") : confirm.label);
    setButtonLabel(copy, "Modal_Button_Cancel", LanguageManager::text("dialog_cancel"));
    if (confirm.destroysProgress) markDestructive(copy, "Modal_Button");
    const std::string name = copy.name();
    bind(copy, "Modal_Button", {std::move(yesEvent), [this, name] { ClosePanel(name); }});
    bind(copy, "Modal_Button_Cancel", {[this, name] { ClosePanel(name); }});
    modalPanel_ = copy.ref();
}

void ModalHelper::ModalEventTrigger(GameObject& container, const std::string& type,
                                    const std::string& msg, Action yesEvent) {
    if (engine::Engine::get().find(kMessagePanel)) return;
    if (!modalTemplate) {
        engine::Log::error("a message dialog was asked for, but the screen has no dialog template");
        return;
    }
    playPop();
    GameObject& copy = copyTemplate(container, kMessagePanel);
    // A message has a single button.
    if (GameObject* cancel = findNamed(copy, "Modal_Button_Cancel")) cancel->setActive(false);
    if (GameObject* confirm = findNamed(copy, "Modal_Button"))
        confirm->rect().setAnchoredPosition({0, confirm->rect().anchoredPosition().y});
    setPart(copy, "Modal_Title", titleFor(type));
    setPart(copy, "Modal_Content", msg);
    setButtonLabel(copy, "Modal_Button", localisation::LanguageManager::text("continue"));
    const std::string name = copy.name();
    bind(copy, "Modal_Button", {std::move(yesEvent), [this, name] { ClosePanel(name); }});
    // Hidden, it still closes the message for the back key.
    bind(copy, "Modal_Button_Cancel", {[this, name] { ClosePanel(name); }});
    modalPanel_ = copy.ref();
}

bool ModalHelper::CancelOpenDialog() {
    engine::Engine* engine = engine::Engine::current();
    if (!engine) return false;
    for (const char* name : {kConfirmPanel, kMessagePanel}) {
        for (GameObject* dialog : engine->findAll(name)) {
            if (dialog->isDestroyed()) continue;
            GameObject* cancel = findNamed(*dialog, "Modal_Button_Cancel");
            auto* button = cancel ? cancel->getComponent<engine::Button>() : nullptr;
            if (button) {
                button->onClick.invoke();
            } else {
                engine->destroy(*dialog);
            }
            return true;
        }
    }
    return false;
}

void ModalHelper::ClosePanel(const std::string& panelName) {
    playClick();
    GameObject* panel = engine::Engine::get().find(panelName);
    modalPanel_ = panel ? panel->ref() : engine::ObjectRef();
    if (panel) engine::Engine::get().destroy(*panel);
}

GameObject& addDialogTemplate(GameObject& parent) {
    GameObject& dialog = parent.addChild("DialogTemplate");
    dialog.setActive(false);
    dialog.rect().stretch();
    dialog.addComponent<DialogSpokenText>();
    // The veil takes every tap that misses the dialog, so nothing behind it reacts.
    auto& veil = dialog.addComponent<engine::Image>();
    veil.color = theme::kInk.withAlpha(0.78f);

    GameObject& frame = dialog.addChild("Frame");
    frame.rect().place({0.5f, 0.5f}, {920, 640});
    auto& frameImage = frame.addComponent<engine::Image>();
    frameImage.setSprite(text::res::kDialogFrame);

    GameObject& title = frame.addChild("Modal_Title");
    title.rect().place({0.5f, 1}, {800, 90}, {0, -90});
    auto& titleText = addText(title, "", theme::kDisplay, 48, theme::kBone);
    titleText.style.align = engine::TextAlign::Centre;

    GameObject& content = frame.addChild("Modal_Content");
    content.rect().place({0.5f, 0.5f}, {800, 300}, {0, 30});
    auto& contentText = addText(content, "", theme::kSerif, theme::kLabelSize, theme::kBone);
    contentText.style.align = engine::TextAlign::Centre;
    contentText.style.lineSpacing = theme::kLineSpacing;

    addTextButton(frame, "Modal_Button", "", {0.5f, 0}, {360, 120}, {200, 100});
    // Keys start on the cancel button: Enter never destroys anything by default.
    addTextButton(frame, "Modal_Button_Cancel", "", {0.5f, 0}, {360, 120}, {-200, 100})
        .initialFocus = true;
    return dialog;
}

}  // namespace gloam::reading
