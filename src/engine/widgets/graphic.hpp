#pragma once

#include "engine/game_object.hpp"

namespace gloam::engine {

// Anything drawn: a colour (with opacity) and whether it takes part in hit-testing.
class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;
    // The tint a control's disabled look puts on its picture (white: none).
    Color tint = Color::white();
    // Multiplies the drawn opacity; a toggle's graphic is 0 while the toggle is off.
    float crossFade = 1;

    void setColor(Color c) { color = c; }
    void setOpacity(float a) { color.a = a; }
    Color effectiveColor() const { return color * tint; }
    bool isRaycastTarget() const override { return raycastTarget; }
};

}  // namespace gloam::engine
