#pragma once

#include <string>

#include "engine/event.hpp"
#include "engine/game_object.hpp"
#include "engine/widgets/selectable.hpp"

namespace gloam::engine {

class Button : public CloneableComponent<Button, Selectable> {
  public:
    Event<> onClick;
    // What a tap does: the handlers run when the button is interactable.
    void click() override;
    std::string_view typeName() const override { return "Button"; }
};

}  // namespace gloam::engine
