/*
 * Fades a group's opacity in or out as a coroutine that takes one step per frame. Both directions
 * share the single isFinished flag, so overlapping fades overwrite each other's state.
 */
#include "ui/animation_helper.hpp"

namespace gloam::dice {
namespace {

// The group may go before the routine's owner does; then the fade just stops setting it.
void setAlpha(const engine::ObjectRef& object, engine::OpacityGroup* group, float value) {
    if (object) group->setAlpha(value);
}

}  // namespace

// With time 4 the steps are 0.25, 0.5, 0.75 and 1, one frame apart. time must be positive, or the
// index would move away from its goal.
engine::Routine AnimationHelper::FadeIn(float time, engine::OpacityGroup& group) {
    const engine::ObjectRef object = group.gameObject().ref();
    engine::OpacityGroup* target = &group;
    isFinished = false;
    float index = 0.0f;
    const float rate = 1.0f / time;
    index += rate;
    setAlpha(object, target, index);
    co_await engine::nextFrame();
    while (index < 1.0f) {
        index += rate;
        setAlpha(object, target, index);
        co_await engine::nextFrame();
    }
    isFinished = true;
}

// Starts from 1 whatever the group's present opacity: time 4 sets 0.75, 0.5, 0.25 and 0.
engine::Routine AnimationHelper::FadeOut(float time, engine::OpacityGroup& group) {
    const engine::ObjectRef object = group.gameObject().ref();
    engine::OpacityGroup* target = &group;
    isFinished = false;
    float index = 1.0f;
    const float rate = 1.0f / time;
    index -= rate;
    setAlpha(object, target, index);
    co_await engine::nextFrame();
    while (index > 0.0f) {
        index -= rate;
        setAlpha(object, target, index);
        co_await engine::nextFrame();
    }
    isFinished = true;
}

}  // namespace gloam::dice
