#pragma once

#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/widgets/image.hpp"

namespace gloam::engine {

// A control: interactable, with a normal and a disabled look on its target picture.
class Selectable : public Component {
  public:
    enum class Transition { None, ColorTint, SpriteSwap };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Image* targetGraphic = nullptr;
    Color normalColor = Color::white();
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    SpritePtr disabledSprite;
    // A key that uses this control at once, by its KeyPress name ("1", "r", "enter"); empty
    // for none. The first shown control in reading order that names the key takes it.
    std::string shortcut;
    // The keyboard focus starts here when it comes to the screen (a dialog's cancel button).
    bool initialFocus = false;

    void setInteractable(bool on) { interactable = on; }
    // Interactable itself and under opacity groups that all let input through.
    bool isInteractable() const;
    // Puts the normal or the disabled look on the target picture.
    void applyLook() const;
    // What a tap does (nothing here); runs only when interactable.
    virtual void click() {}

    // A press is the control's, even when it cannot be used (it does not reach the surface
    // behind); a release over the control, when it can be used, is a tap: the control holds
    // the selection for the rest of the frame and clicks.
    PointerReply onPointer(const PointerEvent& event) override;
    bool ownsPresses() const override { return true; }
    void placeParts() override { applyLook(); }
    bool isRaycastTarget() const override { return true; }
    void listPictures(std::vector<std::string>& out) const override;
    void remapReferences(const CloneMap& map) override;
    void describe(Json& out) const override;
};

}  // namespace gloam::engine
