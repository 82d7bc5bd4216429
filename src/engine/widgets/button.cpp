/*
 * Runs a button's click handlers, unless the button isn't interactable.
 */
#include "engine/widgets/button.hpp"

namespace gloam::engine {

void Button::click() {
    if (!isInteractable()) return;
    onClick.invoke();
}

}  // namespace gloam::engine
