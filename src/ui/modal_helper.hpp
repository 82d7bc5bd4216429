// The two dialogs of the game, copied from one dialog template: a confirmation with a confirm
// and a cancel button, and a message with one button whose title follows the kind of message.
#pragma once

#include <functional>
#include <string>

#include "engine/game_object.hpp"

namespace gloam::reading {

// What the confirm button of a confirmation dialog says ("Quit", "Start over"), and whether its
// action destroys progress: then it is drawn in accent blood.
struct DialogConfirmButton {
    std::string label;
    bool destroysProgress = false;
};

class ModalHelper : public engine::CloneableComponent<ModalHelper> {
  public:
    using Action = std::function<void()>;

    using ConfirmButton = DialogConfirmButton;

    static constexpr const char* kConfirmPanel = "Modal_Panel_2";
    static constexpr const char* kMessagePanel = "Modal_Panel";

    // Set with the layout: an object with the parts "Modal_Title", "Modal_Content" (texts),
    // "Modal_Button" and "Modal_Button_Cancel" (buttons).
    engine::GameObject* modalTemplate = nullptr;

    // Nothing happens while a confirmation dialog is open. The cancel button reads the
    // language's "Cancel"; a confirm button without a label reads its "Continue".
    void ModalConfirmWindow(engine::GameObject& container, const std::string& modalTitle,
                            const std::string& modalContent, Action yesEvent,
                            ConfirmButton confirm = {});
    // Nothing happens while a message dialog is open.
    void ModalEventTrigger(engine::GameObject& container, const std::string& type,
                           const std::string& msg, Action yesEvent);
    // The dialog goes at the end of the frame.
    void ClosePanel(const std::string& panelName);
    // The last dialog opened or closed here still exists.
    bool IsModalWindowActive() const { return static_cast<bool>(modalPanel_); }
    // Closes the open dialog as its cancel button would (a message dialog without running its
    // action); false when no dialog is open. The back key (Escape) comes here first.
    static bool CancelOpenDialog();

    // The title of a message dialog of that kind.
    static std::string titleFor(const std::string& type);

    void remapReferences(const engine::CloneMap& map) override {
        modalTemplate = map.map(modalTemplate);
    }
    std::string_view typeName() const override { return "ModalHelper"; }

  private:
    engine::GameObject& copyTemplate(engine::GameObject& container, const char* name);
    engine::ObjectRef modalPanel_;
};

// The dialog template every screen uses, as a hidden object under the parent.
engine::GameObject& addDialogTemplate(engine::GameObject& parent);

}  // namespace gloam::reading
