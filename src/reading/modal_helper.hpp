// The two dialogs of the game, copied from one dialog template: a confirmation with a confirm
// and a cancel button, and a message with one button whose title follows the kind of message.
#pragma once

#include <functional>
#include <string>

#include "engine/game_object.hpp"

namespace gloam::reading {

class ModalHelper : public engine::CloneableComponent<ModalHelper> {
  public:
    using Action = std::function<void()>;

    static constexpr const char* kConfirmPanel = "Modal_Panel_2";
    static constexpr const char* kMessagePanel = "Modal_Panel";

    // Set with the layout: an object with the parts "Modal_Title", "Modal_Content" (texts),
    // "Modal_Button" and "Modal_Button_Cancel" (buttons).
    engine::GameObject* modalTemplate = nullptr;

    // Nothing happens while a confirmation dialog is open.
    void ModalConfirmWindow(engine::GameObject& container, const std::string& modalTitle,
                            const std::string& modalContent, Action yesEvent);
    // Nothing happens while a message dialog is open.
    void ModalEventTrigger(engine::GameObject& container, const std::string& type,
                           const std::string& msg, Action yesEvent);
    // The dialog goes at the end of the frame.
    void ClosePanel(const std::string& panelName);
    // The last dialog opened or closed here still exists.
    bool IsModalWindowActive() const { return static_cast<bool>(modalPanel_); }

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
