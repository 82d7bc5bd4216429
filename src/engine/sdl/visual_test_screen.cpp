/*
 * Builds a fixed scene of text and widgets entirely in code and registers its build function with
 * the screen registry. Small helpers attach an image, a text or a whole button to an object and
 * return the component, so that build() can adjust it further. The scene reacts in one visible way
 * of its own: the enabled button changes the title.
 */
#include "engine/sdl/visual_test_screen.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/widgets.hpp"

namespace gloam::engine::sdl {

// The literals join into one string, so line feeds exist only where \n is written. The extern
// declaration in the header gives this constant its external linkage; a const at namespace scope
// would otherwise be local to this source.
const std::string_view kVisualTestFeatures =
    "Plain, <b>bold</b>, <i>italic</i>, <b><i>bold italic</i></b>, <u>underlined</u> and "
    "<s>struck</s>. <color=#8C1C13>Blood red</color>, <color=#7FA36B80>bile at half</color>, "
    "<size=54>large</size> and <size=26>small</size>.\n"
    "<align=\"center\"><sprite=\"separator\" index=0>\n"
    "<i>A centred italic passage, framed above and below.</i>\n"
    "<sprite=\"separator\" index=0></align>\n"
    "<align=\"right\">Set against the right edge.</align>\n"
    "Здравей, пътнико. Нощта е дълга.<br>« Où êtes-vous ? » cria-t-elle, le cœur serré.\n"
    "An <sic> unknown tag is drawn as written; <b>an unclosed bold runs to the end.";

namespace {

constexpr Color kSurface = Color::rgb(0x171A22);
constexpr Color kRaised = Color::rgb(0x222735);
constexpr Color kBone = Color::rgb(0xE8E1D3);
constexpr Color kMuted = Color::rgb(0xA89F8E);
constexpr Color kBruise = Color::rgb(0x4B3A5A);
constexpr Color kBlood = Color::rgb(0x8C1C13);

// Returns the image because callers go on to use it, either as the graphic of a widget or to take
// it out of pointer hits.
Image& fill(GameObject& o, Color c) {
    auto& img = o.addComponent<Image>();
    img.color = c;
    return img;
}

// Labels take no pointer hits, so a caption does not get between the pointer and the button
// beneath it.
Text& label(GameObject& o, const std::string& text, float size, TextAlign align) {
    auto& t = o.addComponent<Text>(text);
    t.style.size = size;
    t.style.align = align;
    t.style.verticalAlign = VerticalAlign::Middle;
    t.color = kBone;
    t.raycastTarget = false;
    return t;
}

// The background image doubles as the button's target graphic, and the caption is a child that
// stretches with the button.
Button& button(Scene& s, GameObject& parent, const std::string& name, const std::string& text,
               Vec2 at) {
    auto& o = s.create(name, &parent);
    o.rect().place({0.5f, 1}, {440, 120}, at);
    auto& b = o.addComponent<Button>();
    b.targetGraphic = &fill(o, kRaised);
    auto& l = o.addChild("Label");
    l.rect().stretch(32, 32, 0, 0);
    label(l, text, 36, TextAlign::Centre).style.font = "Fonts/PTSans-Regular";
    return b;
}

void build(Scene& s) {
    auto& canvas = s.create("Canvas");
    canvas.rect().stretch();
    fill(canvas, kSurface);

    auto& title = s.create("Title", &canvas);
    // Objects are placed by their centre, with y counted from the top edge and negative downwards.
    // The title, 110 high at -151, covers -96 to -206, and the features below it, 860 high at
    // -646, start at -216.
    title.rect().place({0.5f, 1}, {952, 110}, {0, -151});
    auto& titleText = label(title, "Visual test", 72, TextAlign::Centre);
    titleText.style.font = "Fonts/PTSans-Bold";

    auto& features = s.create("Features", &canvas);
    features.rect().place({0.5f, 1}, {952, 860}, {0, -646});
    auto& rich = features.addComponent<RichText>(std::string(kVisualTestFeatures));
    rich.style.size = 36;
    rich.style.lineSpacing = 1.35f;
    rich.color = kBone;
    rich.raycastTarget = false;

    auto& french = s.create("FrenchLabel", &canvas);
    french.rect().place({0.5f, 1}, {952, 70}, {0, -1120});
    label(french, "Étiquette en Kelly Slab", 40, TextAlign::Left).style.font =
        "Fonts/KellySlab-Regular";
    // Replaces the bone colour that label() has just set.
    french.getComponent<Text>()->color = kMuted;

    auto& picture = s.create("Picture", &canvas);
    // Written as the left margin plus half the width: 64 + 150 puts the left edge of the 300 wide
    // picture at 64.
    picture.rect().place({0, 1}, {300, 300}, {64 + 150, -1330});
    auto& image = picture.addComponent<Image>();
    image.setSprite("Sprites/UI/card");
    image.preserveAspect = true;

    auto& enabled = button(s, canvas, "EnabledButton", "Enabled", {200, -1250});
    // Looks the title up by name at each click instead of holding a reference, and does nothing
    // when there is no such object.
    enabled.onClick.addListener([] {
        if (auto* o = GameObject::find("Title")) o->getComponent<Text>()->setText("Tapped");
    });
    auto& disabled = button(s, canvas, "DisabledButton", "Disabled", {200, -1400});
    disabled.interactable = false;

    auto& toggleObj = s.create("Toggle", &canvas);
    toggleObj.rect().place({0, 1}, {120, 120}, {64 + 60, -1600});
    auto& toggle = toggleObj.addComponent<Toggle>();
    toggle.targetGraphic = &fill(toggleObj, kRaised);
    auto& check = toggleObj.addChild("Checkmark");
    check.rect().stretch(24, 24, 24, 24);
    toggle.graphic = &fill(check, kBlood);
    toggle.setIsOnWithoutNotify(true);

    auto& sliderObj = s.create("Slider", &canvas);
    // 64 + 200 puts the left edge at 264, and 350 is half the width. The toggle ends at 64 + 120 =
    // 184, which leaves 80 between them.
    sliderObj.rect().place({0, 1}, {700, 32}, {64 + 200 + 350, -1600});
    fill(sliderObj, kRaised);
    auto& slider = sliderObj.addComponent<Slider>();
    slider.setRange(0, 10);
    slider.wholeNumbers = true;
    auto& fillObj = sliderObj.addChild("Fill");
    fillObj.rect().stretch();
    // The fill and the handle ignore the pointer, so that presses land on the track.
    fill(fillObj, kBruise).raycastTarget = false;
    slider.fillRect = &fillObj;
    auto& handle = sliderObj.addChild("Handle");
    handle.rect().place({0, 0.5f}, {48, 64});
    fill(handle, kBone).raycastTarget = false;
    slider.handleRect = &handle;
    // Set last, once the range and both parts are in place; 6 on a range of 0 to 10 is 60 percent
    // of the way.
    slider.setValueWithoutNotify(6);
}

}  // namespace

void registerVisualTestScreen(ScreenRegistry& screens) {
    screens.add("VisualTest", build);
}

}  // namespace gloam::engine::sdl
