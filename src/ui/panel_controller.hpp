// The control bar's behaviour: a tap on the screen itself slides the bar down or back up, the
// open state is kept in the store so the bar looks the same on the next screen and after a
// restart, and every frame the bar decides which of its buttons the current screen allows.
#pragma once

#include <string>

#include "engine/widgets.hpp"
#include "ui/surface_tap.hpp"

namespace gloam::shell {

class SoundManager;

// One button of the control bar: its object, its control and the mark under it, shown while the
// bar sits on that button's screen.
struct ControlBarButton {
    engine::GameObject* object = nullptr;
    engine::Button* control = nullptr;
    engine::GameObject* currentMark = nullptr;

    void remap(const engine::CloneMap& map);
};

// The parts of the control bar: its layout builds them and hands them over whole.
struct ControlBarParts {
    ControlBarButton characterSheet;
    ControlBarButton book;
    ControlBarButton settings;
    ControlBarButton help;
    // The character-sheet button's own opacity group: the button shows once a character exists.
    engine::OpacityGroup* characterSheetGroup = nullptr;

    // Points every part at its copy.
    void remap(const engine::CloneMap& map);
};

class PanelController : public engine::CloneableComponent<PanelController>,
                        public reading::SurfaceTapReceiver,
                        public ControlBarParts {
  public:
    static constexpr const char* kObjectName = "Player_Menu";
    static constexpr const char* kSlideIn = "Player_Menu_Animation";
    static constexpr const char* kSlideOut = "Player_Menu_Animation_Slide_Out";
    static constexpr float kSlideSpeed = 2.5f;
    // How far an open bar sits below its closed place, in layout units.
    static constexpr float kSlideDistance = 123;
    // A child of a button, shown while the bar sits on that button's screen.
    static constexpr const char* kCurrentMark = "Current";

    // Taken by the controller.
    SoundManager* sh = nullptr;
    engine::Animation* anim = nullptr;
    bool isMenuShown = false;
    std::string currentSceneName;

    void awake() override;
    void start() override;
    void update() override;

    // A tap that reached the screen itself: opens a closed bar, closes an open one, and stores
    // the new state.
    void OnTapScreen() override;
    // Bound to the bar's buttons with "Menu", "Char", "Book" or "Help". Does nothing unless a
    // press on a control brought it here.
    void onControlBarClick(const std::string& btnAction);
    void SlideIn();
    void SlideOut();

    // The page flip of a bar button, for buttons bound to something else than
    // onControlBarClick; silent unless a press on a control brought it here.
    void PlayPageFlip() const;

    // The bar of the current screen, or null.
    static PanelController* Find();

    void remapReferences(const engine::CloneMap& map) override { remap(map); }
    std::string_view typeName() const override { return "PanelController"; }
    void describe(engine::Json& out) const override;
};

}  // namespace gloam::shell
