// A tap that reached a screen itself (no control took it) goes to the control bar.
#pragma once

namespace gloam::reading {

// What the control bar offers the screens that carry it: a tap that reached the screen itself.
class SurfaceTapReceiver {
  public:
    virtual ~SurfaceTapReceiver() = default;
    virtual void OnTapScreen() = 0;
};

// Hands a tap that reached the screen itself to the control bar, the object named "Player_Menu".
void forwardSurfaceTap();

}  // namespace gloam::reading
