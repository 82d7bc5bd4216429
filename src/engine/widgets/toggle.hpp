#pragma once

#include <string>

#include "engine/event.hpp"
#include "engine/game_object.hpp"
#include "engine/widgets/selectable.hpp"

namespace gloam::engine {

class Toggle : public CloneableComponent<Toggle, Selectable> {
  public:
    Event<bool> onValueChanged;
    // Shown while on.
    Graphic* graphic = nullptr;

    bool isOn() const { return on_; }
    // Calls the handlers when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    // What a tap does: flips the state when interactable.
    void click() override;

    void awake() override { showGraphic(); }
    void remapReferences(const CloneMap& map) override;
    std::string_view typeName() const override { return "Toggle"; }
    void describe(Json& out) const override;

  private:
    void showGraphic() const;
    bool on_ = false;
};

}  // namespace gloam::engine
