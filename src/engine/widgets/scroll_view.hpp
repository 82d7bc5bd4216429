#pragma once

#include <string>
#include <vector>

#include "engine/event.hpp"
#include "engine/game_object.hpp"

namespace gloam::engine {

// Shows a tall content object through its own rectangle (or the viewport's) and scrolls it
// vertically: the position is 1 at the top of the content and 0 at its bottom.
//
// A drag moves the content with the finger. On release the content flings on at the speed
// the finger had over its last kFlingWindow seconds (a finger held still before it lifts
// gives none), slows down every frame and stops at either end of the content. A press on a
// moving list holds it; placing the list (setVerticalNormalizedPosition) stops it too.
class ScrollView : public CloneableComponent<ScrollView> {
  public:
    GameObject* content = nullptr;
    GameObject* viewport = nullptr;  // null: the scroll view's own object
    bool inertia = true;
    // The share of the fling speed left after one second.
    float decelerationRate = 0.135f;
    // A press has to move this far before it drags.
    static constexpr float kDragThreshold = 20.0f;
    // The stretch of the finger's path, in seconds before the release, that gives the fling.
    static constexpr double kFlingWindow = 0.1;
    // Slower releases do not fling (units per second); a fling ends below kStopSpeed.
    static constexpr float kMinFlingSpeed = 150.0f;
    static constexpr float kMaxFlingSpeed = 20000.0f;
    static constexpr float kStopSpeed = 20.0f;

    Event<Vec2> onValueChanged;  // (0, vertical position)
    Event<> onBeginDrag;
    Event<> onEndDrag;

    float verticalNormalizedPosition() const { return position_; }
    // Clamped to 0..1; the handlers run when it changes. Stops a fling.
    void setVerticalNormalizedPosition(float p);
    // Scrolls by layout units; positive goes towards the end (bottom) of the content.
    void scrollBy(float units);
    // By the viewport's height times the pages.
    void scrollPages(float pages);
    float contentHeight() const;
    float viewportHeight() const;
    bool isDragging() const { return dragging_; }
    float velocity() const { return velocity_; }
    bool isMoving() const { return velocity_ != 0; }

    // Places the content for the current position (during the layout pass).
    void placeContent() const;
    GameObject& viewportObject() const;

    // A press is followed; once it has moved kDragThreshold it captures the pointer and drags
    // the content (a control under the press loses its tap); a release lets it fling.
    PointerReply onPointer(const PointerEvent& event) override;
    bool onScroll(const ScrollRequest& request) override;
    bool clipsChildren() const override { return enabled() && !viewport; }
    bool keepsMoving() const override { return isMoving(); }
    void placeParts() override { placeContent(); }
    void update() override;
    void remapReferences(const CloneMap& map) override;
    bool isRaycastTarget() const override { return true; }
    std::string_view typeName() const override { return "ScrollView"; }
    void describe(Json& out) const override;

  private:
    struct Sample {
        double time;
        float y;
    };
    void moveTo(float p);
    void beginDrag();
    void drag(float dy);
    void endDrag(bool fling);
    void remember(const PointerEvent& event);
    // The finger's speed over the last kFlingWindow seconds of its path, towards the end.
    float releaseSpeed() const;
    float hiddenLength() const;
    float position_ = 1;
    float velocity_ = 0;  // units per second, positive towards the end
    bool dragging_ = false;
    Vec2 lastPointer_;
    std::vector<Sample> path_;  // the finger's recent places while dragging, oldest first
};

// Scrolls the scroll view that holds the object so the object sits in its middle, as a finger
// would before tapping it; false when no scroll view holds it.
bool scrollIntoView(GameObject& target);

}  // namespace gloam::engine
