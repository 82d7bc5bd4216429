// The thin scroll handle of a scroll view, seen only while the player drags, and the reading
// position remembered across screens and restarts.
#pragma once

#include <string>

#include "engine/widgets.hpp"

namespace gloam::reading {

class ScrollBarHelper : public engine::CloneableComponent<ScrollBarHelper> {
  public:
    static constexpr float kHandleWidth = 5;

    // 1 at the top, 0 at the bottom.
    float scrollBarPosition = 1;
    // Set with the layout: the slider whose handle (its handleRect, named "Handle") shows.
    engine::Slider* scrollSlider = nullptr;
    float prefferedHandleHeight = 0;
    float screenHeight = 0;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Brings the layout up to date at once, then puts the view at scrollBarPosition.
    void RefreshScrollBarPosition();
    void ResetScrollBarPosition();
    // From the scroll view's position changes.
    void ChangeValue(engine::Vec2 position);

    engine::ScrollView* scrollComp() const { return scrollComp_; }

    void remapReferences(const engine::CloneMap& map) override {
        scrollSlider = map.mapComponent(scrollSlider);
    }
    std::string_view typeName() const override { return "ScrollBarHelper"; }

  private:
    engine::GameObject* handle() const;
    engine::Image* handleImage() const;
    void fadeHandle(float from, float to, float seconds);
    engine::ScrollView* scrollComp_ = nullptr;
    engine::RoutineId fade_ = 0;
    // A reset asked for before the helper started: the view opens at the top, whatever is stored.
    bool resetBeforeStart_ = false;
    // The screen the player came from, read before the new screen stores its own name.
    std::string cameFrom_;
};

// The thin track along the right edge of a scroll view with its "Handle", wired to the helper.
void addScrollHandle(engine::GameObject& scroll, ScrollBarHelper& helper);

}  // namespace gloam::reading
