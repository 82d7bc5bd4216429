/*
 * Opens, fills and closes the modal dialogs. Each opener copies the template, finds the parts of
 * the copy by name, writes the texts and binds the buttons, whose last action is ClosePanel. The
 * panel's name ties the steps together: the openers use it to avoid a second panel of the same
 * kind, and closing uses it to find the one to destroy. CancelOpenDialog goes through the cancel
 * button, so the back key does the same as a tap. addDialogTemplate must give its objects the
 * names that DialogParts looks up.
 */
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

// Without a registered sound holder the dialog opens silently.
void playPop() {
    if (auto* sound = shell::SoundManager::Instance()) sound->PlayPopSound();
}

void playClick() {
    if (auto* sound = shell::SoundManager::Instance()) sound->PlayButtonClickSound();
}

// The parts of one dialog (the template or a copy of it), by the names the template gives them.
struct DialogParts {
    engine::Text* title = nullptr;
    engine::Text* content = nullptr;
    GameObject* confirm = nullptr;
    GameObject* cancel = nullptr;

    // A part may be null, so the code that fills and binds the parts tests each one before using
    // it.
    explicit DialogParts(GameObject& dialog)
        : title(findTextIn(dialog, "Modal_Title")),
          content(findTextIn(dialog, "Modal_Content")),
          confirm(findNamed(dialog, "Modal_Button")),
          cancel(findNamed(dialog, "Modal_Button_Cancel")) {}
};

void setText(engine::Text* text, const std::string& value) {
    if (!text) return;
    text->setText(value);
    // The face follows the language at the moment the text is written, as the words do.
    localisation::FontHelper::AdjustFontStyle(*text);
}

// The buttons' captions are the language's, read when the dialog opens.
void setButtonLabel(GameObject* button, const std::string& label) {
    if (button) setText(button->getComponentInChildren<engine::Text>(true), label);
}

// The look of an action that destroys progress: the button in accent blood.
void markDestructive(GameObject* button) {
    if (auto* image = button ? button->getComponent<engine::Image>() : nullptr)
        image->setSprite(text::res::kDangerButton);
}

// Replaces the button's listeners with the given actions in their order. Empty actions are
// dropped, so a dialog opened without a yesEvent just closes.
void bind(GameObject* object, std::vector<ModalHelper::Action> actions) {
    auto* button = object ? object->getComponent<engine::Button>() : nullptr;
    if (!button) return;
    button->onClick.removeAllListeners();
    for (auto& action : actions)
        if (action) button->onClick.addListener(std::move(action));
}

}  // namespace

// The error type may come in any of three languages, and the match is exact: "Error" gets the
// error title, while "error" falls through to the last line.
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
    // The openers and ClosePanel search for this name, so it has to be set on the copy.
    copy.setName(name);
    // The template is kept inactive, so its copy must be switched on.
    copy.setActive(true);
    return copy;
}

void ModalHelper::ModalConfirmWindow(GameObject& container, const std::string& modalTitle,
                                     const std::string& modalContent, Action yesEvent,
                                     ConfirmButton confirm) {
    // A request made while a confirmation is open is dropped together with its yesEvent. This also
    // keeps the name unique, which ClosePanel depends on.
    if (engine::Engine::get().find(kConfirmPanel)) return;
    if (!modalTemplate) {
        engine::Log::error(
            "a confirmation dialog was asked for, but the screen has no dialog template");
        return;
    }
    // Played after both checks, so a refused dialog makes no sound.
    playPop();
    GameObject& copy = copyTemplate(container, kConfirmPanel);
    const DialogParts parts(copy);
    setText(parts.title, modalTitle);
    setText(parts.content, modalContent);
    using localisation::LanguageManager;
    setButtonLabel(parts.confirm,
                   confirm.label.empty() ? LanguageManager::text("continue") : confirm.label);
    setButtonLabel(parts.cancel, LanguageManager::text("dialog_cancel"));
    if (confirm.destroysProgress) markDestructive(parts.confirm);
    // The listeners run after this method has returned, so they keep their own copy of the name.
    // They also hold this helper, which must therefore outlive the dialog.
    const std::string name = copy.name();
    // The caller's action is added ahead of the closing one, so the order of the list matters.
    bind(parts.confirm, {std::move(yesEvent), [this, name] { ClosePanel(name); }});
    bind(parts.cancel, {[this, name] { ClosePanel(name); }});
    modalPanel_ = copy.ref();
}

void ModalHelper::ModalEventTrigger(GameObject& container, const std::string& type,
                                    const std::string& msg, Action yesEvent) {
    // Only another message blocks this one; a message can still open while a confirmation is
    // showing.
    if (engine::Engine::get().find(kMessagePanel)) return;
    if (!modalTemplate) {
        engine::Log::error("a message dialog was asked for, but the screen has no dialog template");
        return;
    }
    playPop();
    GameObject& copy = copyTemplate(container, kMessagePanel);
    const DialogParts parts(copy);
    // A message has a single button.
    if (parts.cancel) parts.cancel->setActive(false);
    // Moves the button to the middle, as its neighbour is hidden: the template's offset of 200
    // becomes 0 and its height of 100 stays.
    if (parts.confirm)
        parts.confirm->rect().setAnchoredPosition({0, parts.confirm->rect().anchoredPosition().y});
    setText(parts.title, titleFor(type));
    setText(parts.content, msg);
    setButtonLabel(parts.confirm, localisation::LanguageManager::text("continue"));
    const std::string name = copy.name();
    bind(parts.confirm, {std::move(yesEvent), [this, name] { ClosePanel(name); }});
    // Hidden, it still closes the message for the back key.
    bind(parts.cancel, {[this, name] { ClosePanel(name); }});
    modalPanel_ = copy.ref();
}

// Closes at most one dialog, and tells the caller whether there was one to close. Confirmations
// are tried before messages.
bool ModalHelper::CancelOpenDialog() {
    engine::Engine* engine = engine::Engine::current();
    if (!engine) return false;
    for (const char* name : {kConfirmPanel, kMessagePanel}) {
        for (GameObject* dialog : engine->findAll(name)) {
            // A dialog already on its way out does not count, so a quick second press goes to the
            // next one or returns false.
            if (dialog->isDestroyed()) continue;
            GameObject* cancel = DialogParts(*dialog).cancel;
            auto* button = cancel ? cancel->getComponent<engine::Button>() : nullptr;
            if (button) {
                // Runs what the opener bound to cancel, which is closing alone, so yesEvent is not
                // called.
                button->onClick.invoke();
            } else {
                // With no cancel button to press, the dialog is destroyed directly and without the
                // click sound.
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
    // If no panel has that name, the reference is emptied and there is nothing to destroy.
    modalPanel_ = panel ? panel->ref() : engine::ObjectRef();
    if (panel) engine::Engine::get().destroy(*panel);
}

GameObject& addDialogTemplate(GameObject& parent) {
    GameObject& dialog = parent.addChild("DialogTemplate");
    // Stays off for good; copyTemplate switches on the copies, not this object.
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

    // Both captions are empty here because the openers write them. With centres 400 apart and a
    // width of 360, the two buttons leave a gap of 40.
    addTextButton(frame, "Modal_Button", "", {0.5f, 0}, {360, 120}, {200, 100});
    // Keys start on the cancel button: Enter never destroys anything by default.
    addTextButton(frame, "Modal_Button_Cancel", "", {0.5f, 0}, {360, 120}, {-200, 100})
        .initialFocus = true;
    return dialog;
}

}  // namespace gloam::reading
