/*
 * Builds the menu screen: the main content with logo, buttons and start sequence, a language
 * window, and a hidden template for dialogs. The helpers record the objects in a local MenuParts,
 * which is copied into the controller at the end, and the listeners call the controller's methods.
 * The controller decides which window and which state is seen; the layout just prepares them all.
 * During the start sequence the controller lowers the slider's value, and ProgressFill turns it
 * into the bar's width on each update. addMenuButton serves both the language choices and the
 * menu.
 */
#include "screens/menu/menu_layout.hpp"

#include "engine/platform.hpp"
#include "screens/menu/menu_controller.hpp"
#include "text/resource_table.hpp"
#include "ui/holders_layout.hpp"
#include "ui/modal_helper.hpp"
#include "ui/theme.hpp"
#include "ui/ui_parts.hpp"

namespace gloam::shell {
namespace {

using engine::GameObject;
using engine::Vec2;
using reading::addText;

constexpr float kButtonWidth = 680;
constexpr float kButtonHeight = 120;
constexpr float kButtonSpacing = 28;
// The card picture's corners take 24 of its 256 pixels on each side.
constexpr float kCardCornerShare = 24.0f / 256.0f;

// Fills the progress bar from the left as the slider's value runs down to its minimum.
class ProgressFill : public engine::CloneableComponent<ProgressFill> {
  public:
    engine::Slider* slider = nullptr;
    // The right anchor is the share already done: a slider at 25 of 100 has a normalized value of
    // 0.25, so the fill covers 0.75 of the track. Zero offsets keep its edges exactly on the
    // anchors.
    void update() override {
        if (!slider) return;
        auto& r = gameObject().rect();
        r.anchorMin = {0, 0};
        r.anchorMax = {1.0f - slider->normalizedValue(), 1};
        r.offsetMin = r.offsetMax = {0, 0};
    }
    void remapReferences(const engine::CloneMap& map) override {
        slider = map.mapComponent(slider);
    }
};

engine::Image& addCard(GameObject& parent) {
    auto& image = parent.addComponent<engine::Image>();
    image.setSprite(text::res::kCard);
    image.raycastTarget = false;
    return image;
}

// A piece of the card seen through a window of the button: the window spans [left, right] of
// the button's width, the card [cardLeft, cardRight], both measured from the button's left.
engine::Image& addCardPiece(GameObject& button, const char* name, float left, float right,
                            float cardLeft, float cardRight) {
    auto& window = button.addChild(name);
    window.rect().anchorMin = {0, 0};
    window.rect().anchorMax = {0, 1};
    window.rect().offsetMin = {left, 0};
    window.rect().offsetMax = {right, 0};
    window.addComponent<engine::RectMask>();
    auto& card = window.addChild("Card");
    card.rect().anchorMin = {0, 0};
    // Offsets count from the window, so the window's own left is taken off. For the right end of a
    // 680 by 120 button the window is 620 to 680 and the card 560 to 680, giving -60 and 60: the
    // mask shows the card's right half.
    card.rect().anchorMax = {0, 1};
    card.rect().offsetMin = {cardLeft - left, 0};
    card.rect().offsetMax = {cardRight - left, 0};
    return addCard(card);
}

GameObject& addCentredText(GameObject& parent, const char* name, const char* font, float size,
                           engine::Color color, Vec2 centre, Vec2 box) {
    auto& object = parent.addChild(name);
    object.rect().place({0.5f, 0}, box, centre);
    auto& text = addText(object, "", font, size, color);
    text.style.align = engine::TextAlign::Centre;
    text.style.verticalAlign = engine::VerticalAlign::Middle;
    text.style.lineSpacing = theme::kLineSpacing;
    return object;
}

// The opacity falls from 1 to 0.3 and is back at 1 after 1.8 seconds; first and last key are
// equal, so the loop has no jump. MenuController::StartPrompt plays the clip by this name, so both
// use the same constant.
engine::Animation::Clip promptClip() {
    using Key = engine::Animation::Key;
    engine::Animation::Clip clip;
    clip.name = MenuController::kPromptAnimation;
    clip.loop = true;
    clip.tracks.push_back({"",
                           engine::Animation::Property::Opacity,
                           {Key{0.0f, 1.0f}, Key{0.9f, 0.3f}, Key{1.8f, 1.0f}}});
    return clip;
}

void addLanguageWindow(GameObject& canvas, MenuController& controller, MenuParts& parts) {
    auto& window = canvas.addChild("LanguageWindow");
    window.rect().stretch();
    // Starts hidden; MenuController::start shows it when no language has been chosen.
    window.setActive(false);
    parts.languageWindow = &window;

    auto& logo = window.addChild("Logo");
    logo.rect().place({0.5f, 1}, {900, 360}, {0, -theme::kMarginTop - 200});
    auto& picture = logo.addComponent<engine::Image>();
    picture.setSprite(std::string(text::res::kLogo) + "English");
    picture.preserveAspect = true;
    picture.raycastTarget = false;

    // Before a language is chosen the window speaks all three.
    addCentredText(window, "Prompt", theme::kSerifItalic, theme::kLabelSize, theme::kMuted,
                   {0, 1260}, {900, 60})
        .getComponent<engine::Text>()
        ->setText("Language \u00b7 Langue \u00b7 \u0415\u0437\u0438\u043a");

    const struct {
        const char* language;
        const char* caption;
    } choices[] = {{"English", "English"},
                   {"French", "Fran\u00e7ais"},
                   {"Bulgarian", "\u0411\u044a\u043b\u0433\u0430\u0440\u0441\u043a\u0438"}};
    // Heights above the bottom edge: with a step of 120 + 28 = 148 the three buttons stand at
    // 1100, 952 and 804.
    float y = 1100;
    for (const auto& choice : choices) {
        auto& button =
            addMenuButton(window, choice.language, choice.caption, kButtonWidth, kButtonHeight);
        button.gameObject().rect().place({0.5f, 0}, {kButtonWidth, kButtonHeight}, {0, y});
        // The listener keeps its own copy of the string. The value is stored as it stands and
        // later appended to the logo's sprite name, so it is not a caption to be translated.
        const std::string language = choice.language;
        button.onClick.addListener([&controller, language] { controller.SetLanguage(language); });
        y -= kButtonHeight + kButtonSpacing;
    }
}

void addMainContent(GameObject& canvas, MenuController& controller, MenuParts& parts) {
    auto& content = canvas.addChild("MainContent");
    content.rect().stretch();
    parts.mainContentWindow = &content;

    auto& logo = content.addChild("Logo");
    logo.rect().place({0.5f, 1}, {900, 360}, {0, -theme::kMarginTop - 160});
    auto& picture = logo.addComponent<engine::Image>();
    // No sprite is set here: AdjustLanguage picks the logo that matches the stored language.
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    parts.logo = &picture;

    // The buttons, from the top down; "Resume" closes up when it is not offered.
    auto& menu = content.addChild("Menu");
    // Quit only where the program can end itself: a browser page cannot close its tab.
    const bool withQuit = engine::Platform::canQuit();
    const float count = withQuit ? 6 : 5;
    // Six buttons need 6 * 120 + 5 * 28 = 860, five need 712. The pivot on the top edge keeps the
    // first button 560 below the top of the content in both cases.
    menu.rect().place({0.5f, 1},
                      {kButtonWidth, count * kButtonHeight + (count - 1) * kButtonSpacing},
                      {0, -560}, {0.5f, 1});
    menu.addComponent<engine::OpacityGroup>();
    auto& stack = menu.addComponent<engine::VerticalLayoutGroup>();
    stack.spacing = kButtonSpacing;
    stack.fitHeight = false;
    parts.menu = &menu;

    // Each row carries the address of the field in parts that its button fills. The action strings
    // have to match those MenuClick compares exactly; an unknown one would just make the click
    // sound. "Gallery" has none because it goes through LoadGallery.
    const struct {
        const char* name;
        const char* action;
        GameObject** field;
    } buttons[] = {
        {"Resume", "Resume", &parts.btnResume},  {"NewGame", "New Game", &parts.btnNew},
        {"Help", "Help", &parts.btnHelp},        {"Settings", "Settings", &parts.btnSettings},
        {"Gallery", nullptr, &parts.btnGallery}, {"Quit", "Quit", &parts.btnQuit}};
    for (const auto& b : buttons) {
        // btnQuit then stays null, which the controller's text loops skip over.
        if (b.field == &parts.btnQuit && !withQuit) continue;
        auto& button = addMenuButton(menu, b.name, "", kButtonWidth, kButtonHeight);
        button.gameObject().addComponent<engine::LayoutElement>().preferredHeight = kButtonHeight;
        *b.field = &button.gameObject();
        if (b.action) {
            const std::string action = b.action;
            button.onClick.addListener([&controller, action] { controller.MenuClick(action); });
        } else {
            button.onClick.addListener([&controller] { controller.LoadGallery(); });
        }
    }

    // The start sequence: the percentage over the slider, the tip below it.
    auto& bar = content.addChild("Slider");
    bar.rect().place({0.5f, 0}, {640, 16}, {0, 1060});
    auto& track = bar.addComponent<engine::Image>();
    track.setSprite(text::res::kSliderTrack);
    track.raycastTarget = false;
    auto& slider = bar.addComponent<engine::Slider>();
    slider.setRange(0, 100);
    slider.setValueWithoutNotify(100);
    // Keeps the player from dragging the bar to 0, which would let the next tap skip the wait;
    // TipsSlider still moves it by code.
    slider.setInteractable(false);
    slider.transition = engine::Selectable::Transition::None;
    auto& fill = bar.addChild("Fill");
    auto& fillImage = fill.addComponent<engine::Image>();
    fillImage.setSprite(text::res::kSliderFill);
    fillImage.raycastTarget = false;
    fill.addComponent<ProgressFill>().slider = &slider;
    fill.rect().anchorMin = {0, 0};
    fill.rect().anchorMax = {0, 1};
    fill.rect().offsetMin = fill.rect().offsetMax = {0, 0};
    parts.slider = &bar;

    auto& percent = bar.addChild("SliderText");
    percent.rect().place({0.5f, 1}, {640, 56}, {0, 48});
    auto& percentText =
        addText(percent, "", theme::kDisplayRegular, theme::kSmallSize, theme::kMuted);
    percentText.style.align = engine::TextAlign::Centre;
    percentText.style.verticalAlign = engine::VerticalAlign::Middle;
    parts.sliderText = &percentText;

    // One text serves twice: it shows the tip while the bar runs, then StartPrompt replaces that
    // with the tap prompt and starts the animation, which is merely prepared here.
    auto& tip = addCentredText(content, "TxtStart", theme::kSerifItalic, 38, theme::kBone, {0, 810},
                               {880, 170});
    auto& animation = tip.addComponent<engine::Animation>();
    animation.addClip(promptClip());
    parts.txtStart = &tip;

    // The label sits in front of the tip and goes with it when the menu skips the sequence.
    auto& label = tip.addChild("TipLabel");
    label.rect().place({0.5f, 1}, {880, 60}, {0, 14}, {0.5f, 0});
    auto& labelText = addText(label, "", theme::kDisplay, theme::kLabelSize, theme::kLink);
    labelText.style.align = engine::TextAlign::Centre;
    labelText.style.verticalAlign = engine::VerticalAlign::Middle;
    parts.tipText = &labelText;
}

}  // namespace

engine::Button& addMenuButton(GameObject& parent, const std::string& name,
                              const std::string& caption, float width, float height) {
    auto& object = parent.addChild(name);
    object.rect().place({0.5f, 0.5f}, {width, height});
    auto& button = object.addComponent<engine::Button>();
    // A transition would act on the target graphic, which is the middle piece alone, and leave the
    // two ends unchanged.
    button.transition = engine::Selectable::Transition::None;

    // The card is drawn in three pieces so that its corners keep their roundness at any
    // width: the two ends are halves of a square card, the middle a card stretched so far
    // that its corners fall outside the window.
    const float half = height / 2;
    addCardPiece(object, "Left", 0, half, 0, height);
    addCardPiece(object, "Right", width - half, width, width - height, width);
    // At 680 by 120 the middle window is 560 wide. The card's corners take 0.09375 of its width on
    // each side, so it is stretched to 560 / 0.8125, about 689; the overhang of about 64.6 on each
    // side is just the width of a stretched corner. The width has to exceed the height, or no
    // middle is left.
    const float middle = width - height;
    const float stretched = middle / (1 - 2 * kCardCornerShare);
    const float overhang = (stretched - middle) / 2;
    button.targetGraphic = &addCardPiece(object, "Middle", half, width - half, half - overhang,
                                         width - half + overhang);

    auto& label = object.addChild("Label");
    label.rect().stretch(24, 24, 6, 6);
    auto& text = addText(label, caption, theme::kDisplay, 40, theme::kBone);
    text.style.align = engine::TextAlign::Centre;
    text.style.verticalAlign = engine::VerticalAlign::Middle;
    return button;
}

void buildMenuScreen(engine::Scene& scene) {
    addShellHolders(scene);
    scene.background = theme::kInk;

    auto& canvas = reading::addCanvas(scene, text::res::kMenuBackground);
    auto& controller = canvas.addComponent<MenuController>();
    MenuParts parts;

    addMainContent(canvas, controller, parts);
    addLanguageWindow(canvas, controller, parts);

    // The inactive parent keeps the dialog template out of sight while the helper holds on to it.
    auto& templates = canvas.addChild("Templates");
    templates.setActive(false);
    auto& helper = canvas.addComponent<reading::ModalHelper>();
    helper.modalTemplate = &reading::addDialogTemplate(templates);
    parts.modalHelper = &helper;
    // Comes after both windows and the helper, because it copies the pointers gathered so far; a
    // part recorded later would stay null in the controller.
    static_cast<MenuParts&>(controller) = parts;
}

}  // namespace gloam::shell
