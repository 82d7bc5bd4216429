// The fades every screen uses: a group's opacity raised or lowered over a number of frames.
#pragma once

#include "engine/routine.hpp"
#include "engine/widgets.hpp"

namespace gloam::dice {

class AnimationHelper {
  public:
    // True when the fade that changed it last has ended; true before any fade.
    static inline bool isFinished = true;

    // A routine that raises the group's opacity by 1/time on each of time frames, starting in
    // the frame it is started; a further step ends it. The opacity is not clamped here (the
    // group clamps it). The caller runs it as a routine of its own component.
    static engine::Routine FadeIn(float time, engine::OpacityGroup& group);
    // The mirror image: from 1 down by 1/time per frame.
    static engine::Routine FadeOut(float time, engine::OpacityGroup& group);
};

}  // namespace gloam::dice
