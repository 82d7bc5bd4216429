/*
 * Builds two small scenes that exercise the widgets by hand or from a test, and registers their
 * builders under the names used to load them. In the first, nearly every widget has a listener
 * that writes what happened into one text object named "Status", so the outcome of a tap, toggle
 * or slide is read in a single place. NextButton leads to the second scene, and the back key there
 * leads back to the first.
 */
#include "engine/test_screen.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/long_lived.hpp"
#include "engine/widgets.hpp"

namespace gloam::engine {
namespace {

// Looks the object up by name at each call, so listeners hold no reference into a scene. Where no
// "Status" object or no Text on it is found, the call does nothing.
void setStatus(const std::string& text) {
    if (auto* o = GameObject::find("Status"))
        if (auto* t = o->getComponent<Text>()) t->setText(text);
}

// One component serves both scenes and picks its action by the current scene's name; under any
// name but "EngineTestOther" the key only reports "back".
class BackKeys : public LongLivedHolder<BackKeys> {
  public:
    void update() override {
        if (!Input::backKeyDown()) return;
        if (currentSceneName() == "EngineTestOther")
            loadScene("EngineTest");
        else
            setStatus("back");
    }
};

// Needs an OpacityGroup on the same object: run() uses the pointer without a null check.
class FadeIn : public CloneableComponent<FadeIn> {
  public:
    void start() override { startRoutine(run()); }

  private:
    Routine run() {
        auto* group = getComponent<OpacityGroup>();
        // Counting in whole steps makes the last alpha exactly 10 / 10 = 1; the first is 0.1, and
        // each pass then waits for the next frame.
        for (int i = 1; i <= 10; ++i) {
            group->setAlpha(static_cast<float>(i) / 10.0f);
            co_await nextFrame();
        }
    }
};

// Gives the image back so that callers can use it as a widget's target graphic or turn off its
// raycastTarget.
Image& panel(GameObject& o, Color c) {
    auto& img = o.addComponent<Image>();
    img.color = c;
    return img;
}

Button& button(Scene& s, GameObject& parent, const std::string& name, const std::string& label,
               Vec2 at) {
    auto& o = s.create(name, &parent);
    o.rect().place({0.5f, 1}, {600, 120}, at);
    auto& b = o.addComponent<Button>();
    b.targetGraphic = &panel(o, Color::rgb(0x3A2E2A));
    auto& t = o.addChild("Label");
    t.rect().stretch();
    auto& text = t.addComponent<Text>(label);
    text.style.align = TextAlign::Centre;
    // Keeps the label from taking the tap meant for the button's panel behind it.
    text.raycastTarget = false;
    return b;
}

void buildEngineTest(Scene& s) {
    auto& canvas = s.create("Canvas");
    canvas.rect().stretch();
    panel(canvas, Color::rgb(0x1B1D24));
    canvas.addComponent<OpacityGroup>();
    canvas.addComponent<FadeIn>();

    auto& status = s.create("Status", &canvas);
    status.rect().place({0.5f, 1}, {1000, 80}, {0, -100});
    auto& statusText = status.addComponent<Text>("ready");
    statusText.style.align = TextAlign::Centre;
    statusText.raycastTarget = false;

    auto& tap = button(s, canvas, "TapButton", "Tap", {0, -250});
    // The count lives in the listener itself, so the first tap shows "taps 1" and a newly built
    // scene counts from zero again.
    tap.onClick.addListener(
        [count = 0]() mutable { setStatus("taps " + std::to_string(++count)); });

    auto& disabled = button(s, canvas, "DisabledButton", "Disabled", {0, -400});
    disabled.interactable = false;
    // This text in the status means that a click got past interactable = false.
    disabled.onClick.addListener([] { setStatus("the disabled button fired"); });

    auto& toggleObj = s.create("Toggle", &canvas);
    toggleObj.rect().place({0.5f, 1}, {120, 120}, {-200, -550});
    auto& toggle = toggleObj.addComponent<Toggle>();
    toggle.targetGraphic = &panel(toggleObj, Color::rgb(0x55504A));
    auto& check = toggleObj.addChild("Checkmark");
    check.rect().stretch(20, 20, 20, 20);
    toggle.graphic = &panel(check, Color::rgb(0xB03A2E));
    toggle.onValueChanged.addListener([](bool on) { setStatus(on ? "toggle on" : "toggle off"); });

    auto& sliderObj = s.create("Slider", &canvas);
    sliderObj.rect().place({0.5f, 1}, {600, 40}, {100, -700});
    panel(sliderObj, Color::rgb(0x2A2A2A));
    auto& slider = sliderObj.addComponent<Slider>();
    slider.setRange(0, 10);
    auto& fill = sliderObj.addChild("Fill");
    fill.rect().stretch();
    panel(fill, Color::rgb(0x8A6D3B)).raycastTarget = false;
    slider.fillRect = &fill;
    // The cast cuts off the fraction: 7.9 is shown as "slider 7".
    slider.onValueChanged.addListener(
        [](float v) { setStatus("slider " + std::to_string(static_cast<int>(v))); });

    auto& locked = s.create("LockedPanel", &canvas);
    locked.rect().place({0.5f, 1}, {700, 160}, {0, -850});
    auto& lockedGroup = locked.addComponent<OpacityGroup>();
    // Only the group is locked; GroupButton's own interactable is left untouched, so its message
    // would show that the parent's setting did not reach it.
    lockedGroup.interactable = false;
    lockedGroup.setAlpha(0.5f);
    auto& groupButton = button(s, locked, "GroupButton", "Locked", {0, -80});
    groupButton.onClick.addListener([] { setStatus("the locked button fired"); });

    auto& scroll = s.create("Scroll", &canvas);
    scroll.rect().place({0.5f, 0}, {900, 600}, {0, 400});
    panel(scroll, Color::rgb(0x121318));
    auto& view = scroll.addComponent<ScrollView>();
    auto& content = scroll.addChild("Content");
    content.rect().topStretch(0);
    view.content = &content;
    auto& stack = content.addComponent<VerticalLayoutGroup>();
    stack.spacing = 20;
    stack.paddingTop = stack.paddingBottom = 20;
    auto& body = content.addChild("Body");
    body.setTag("Body_Text");
    body.addComponent<RichText>(
        "<b>The lamp gutters.</b> Something moves in the cellar below, slow and patient, and the "
        "stairs are the only way out.");

    // The link template lives outside the screen; copies are attached under Content.
    GameObject linkTemplate("LinkTemplate");
    linkTemplate.setTag("Link");
    linkTemplate.rect().topStretch(100);
    auto& linkButton = linkTemplate.addComponent<Button>();
    linkButton.targetGraphic = &linkTemplate.addComponent<Image>();
    linkTemplate.addChild("Label").addComponent<Text>("link");
    for (int i = 1; i <= 3; ++i) {
        auto& link = Engine::get().instantiate(linkTemplate, content);
        link.setName("Link" + std::to_string(i));
        link.findChild("Label")->getComponent<Text>()->setText("Link " + std::to_string(i));
        // Captures i by value, since the loop variable is gone by the time a link is clicked.
        link.getComponent<Button>()->onClick.addListener(
            [i] { setStatus("link " + std::to_string(i)); });
    }

    auto& next = button(s, canvas, "NextButton", "Next", {0, -1050});
    next.onClick.addListener([] { loadScene("EngineTestOther"); });

    s.create("BackKeys").addComponent<BackKeys>();

    s.setSurfaceTapHandler(
        [count = 0]() mutable { setStatus("surface " + std::to_string(++count)); });
}

// Has no "Status" object, so setStatus shows nothing while this scene is up.
void buildEngineTestOther(Scene& s) {
    auto& canvas = s.create("Canvas");
    canvas.rect().stretch();
    panel(canvas, Color::rgb(0x24201B));
    auto& title = s.create("Title", &canvas);
    title.rect().place({0.5f, 0.5f}, {900, 100});
    title.addComponent<Text>("The other side").raycastTarget = false;
    s.create("BackKeys").addComponent<BackKeys>();
}

}  // namespace

// The names must match those passed to loadScene and the one BackKeys compares with.
void registerEngineTestScreens(ScreenRegistry& screens) {
    screens.add("EngineTest", buildEngineTest);
    screens.add("EngineTestOther", buildEngineTestOther);
}

}  // namespace gloam::engine
