/*
 * Builds the object tree of the settings screen and binds its controls to a SettingsController.
 * buildSettingsScreen() creates the canvas and the controller first, since the listeners capture
 * the controller by reference, then lets addOptionsCard(), addButtons() and addCredits() add their
 * sections. Each of them records the widgets it makes in one shared SettingsParts, which is copied
 * into the controller at the very end. Captions are left empty, because the controller fills them
 * in the current language when it starts. Positions are worked out from the constants at the top,
 * so a change to one of them moves what depends on it.
 */
#include "screens/settings/settings_layout.hpp"

#include "screens/settings/settings_controller.hpp"
#include "text/resource_table.hpp"
#include "ui/holders_layout.hpp"
#include "ui/modal_helper.hpp"
#include "ui/rate_prompt.hpp"
#include "ui/theme.hpp"
#include "ui/ui_parts.hpp"

namespace gloam::shell {
namespace {

using engine::GameObject;
using engine::Vec2;
using reading::addText;

constexpr float kCardWidth = theme::kColumnWidth;
constexpr float kRowHeight = 112;  // five rows in the height four of 136 took
constexpr int kRows = 5;           // music, sound, font, language, reading aloud
constexpr float kCardPadding = 20;
// The height of the card's top edge above the bottom of the screen. The buttons below are measured
// from it as well, so moving the card moves them along.
constexpr float kCardTop = 1490;
constexpr float kRowInset = 44;
constexpr float kArrowSize = 96;
constexpr float kButtonWidth = 680;
constexpr float kButtonHeight = 116;
constexpr float kButtonSpacing = 32;
// The credits text starts with its first line just above the bottom edge.
constexpr float kCreditsStart = 220;
// Space between the top of the credits text, which is its pivot, and the first line. With the
// pivot starting at 220, the first line begins about 220 - 110 = 110 above the bottom edge.
constexpr float kCreditsTopPadding = 110;
// Danger, in the blood accent lifted enough to read on the raised surface.
constexpr engine::Color kDangerText = engine::Color::rgb(0xC9483C);

// One row of the options card, counted from the top; its label sits at the left.
GameObject& addRow(GameObject& card, const char* name, int index, engine::Text*& label) {
    auto& row = card.addChild(name);
    row.rect().anchorMin = {0, 1};
    row.rect().anchorMax = {1, 1};
    // Offsets run downwards from the card's top edge. Row 2 starts at -20 - 112 * 2 = -244 and
    // ends at -356, where row 3 begins, so the rows meet without a gap.
    const float top = -kCardPadding - kRowHeight * static_cast<float>(index);
    row.rect().offsetMin = {0, top - kRowHeight};
    row.rect().offsetMax = {0, top};
    // The line sits on the upper edge of its row, so the first row goes without one and none is
    // drawn at the top of the card.
    if (index > 0) {
        // A hairline between rows.
        auto& rule = row.addChild("Rule");
        rule.rect().anchorMin = {0, 1};
        rule.rect().anchorMax = {1, 1};
        rule.rect().offsetMin = {kRowInset, -2};
        rule.rect().offsetMax = {-kRowInset, 0};
        auto& line = rule.addComponent<engine::Image>();
        line.color = theme::kRaised;
        line.raycastTarget = false;
    }
    auto& caption = row.addChild("Label");
    caption.rect().anchorMin = {0, 0};
    caption.rect().anchorMax = {0, 1};
    caption.rect().offsetMin = {kRowInset, 0};
    caption.rect().offsetMax = {kRowInset + 340, 0};
    // label refers to a field of the caller's SettingsParts, so this assignment is what lets the
    // controller find the caption later.
    label = &addText(caption, "", theme::kDisplay, 40, theme::kBone);
    label->style.verticalAlign = engine::VerticalAlign::Middle;
    return row;
}

// A control at a horizontal distance from the row's right edge (to its centre).
void placeFromRight(GameObject& object, float fromRight, Vec2 size) {
    object.rect().place({1, 0.5f}, size, {-fromRight, 0});
}

// Two pictures make up the switch: the off state as the ground, and the on state stretched over it
// as the toggle's graphic.
engine::Toggle& addSwitch(GameObject& row, const char* name) {
    auto& object = row.addChild(name);
    // The distance is to the centre, so half the width of 160 is added to the inset; the right
    // edge then keeps the inset of 44, in line with the arrows of the other rows.
    placeFromRight(object, kRowInset + 80, {160, 80});
    auto& ground = object.addComponent<engine::Image>();
    ground.setSprite(text::res::kSwitchOff);
    auto& toggle = object.addComponent<engine::Toggle>();
    toggle.targetGraphic = &ground;
    auto& on = object.addChild("On");
    on.rect().stretch();
    auto& onImage = on.addComponent<engine::Image>();
    onImage.setSprite(text::res::kSwitchOn);
    // The upper picture lets presses through, so the ground beneath it receives them in both
    // states.
    onImage.raycastTarget = false;
    toggle.graphic = &onImage;
    return toggle;
}

engine::Button& addArrow(GameObject& row, const char* name, const char* sprite, float fromRight) {
    auto& object = row.addChild(name);
    placeFromRight(object, fromRight, {kArrowSize, kArrowSize});
    auto& image = object.addComponent<engine::Image>();
    image.setSprite(sprite);
    auto& button = object.addComponent<engine::Button>();
    button.targetGraphic = &image;
    return button;
}

engine::Text& addValue(GameObject& row, const char* name, float fromRight, float width) {
    auto& object = row.addChild(name);
    placeFromRight(object, fromRight, {width, kRowHeight - 24});
    auto& text = addText(object, "", theme::kDisplayRegular, 38, theme::kLink);
    text.style.align = engine::TextAlign::Centre;
    text.style.verticalAlign = engine::VerticalAlign::Middle;
    return text;
}

void addOptionsCard(GameObject& controls, SettingsController& controller, SettingsParts& parts) {
    auto& card = controls.addChild("Options");
    // The pivot is at the top edge, so the card hangs down from kCardTop. Its height is 5 * 112 +
    // 2 * 20 = 600, which puts its lower edge at 1490 - 600 = 890. A further row needs a higher
    // kRows, or it would hang out of the card.
    card.rect().place({0.5f, 0}, {kCardWidth, kRows * kRowHeight + 2 * kCardPadding}, {0, kCardTop},
                      {0.5f, 1});
    auto& ground = card.addComponent<engine::Image>();
    ground.setSprite(text::res::kCard);
    ground.sliceBorder = 24;
    ground.color = engine::Color::white().withAlpha(0.94f);
    ground.raycastTarget = false;

    auto& music = addRow(card, "Music", 0, parts.txt_Music);
    parts.musicToggle = &addSwitch(music, "MusicToggle");
    // The new value passed to the listener is ignored, because the handler reads the state from
    // the switch through the controller's own pointer.
    parts.musicToggle->onValueChanged.addListener(
        [&controller](bool) { controller.ToggleMusic(); });

    auto& sound = addRow(card, "Sound", 1, parts.txt_Sound);
    parts.soundToggle = &addSwitch(sound, "SoundToggle");
    parts.soundToggle->onValueChanged.addListener(
        [&controller](bool) { controller.ToggleSound(); });

    // Font: a sample of the reading face (the style control), then smaller, size, larger.
    auto& font = addRow(card, "Font", 2, parts.txt_Font);
    // Each distance builds on the one before, from the right edge to the centres: the larger arrow
    // at 44 + 48 = 92, the value at 92 + 48 + 56 = 196, the smaller arrow at 196 + 56 + 48 = 300.
    // The 56 is half the value's width of 112, so the three touch without overlapping; change both
    // together.
    const float larger = kRowInset + kArrowSize / 2;
    const float value = larger + kArrowSize / 2 + 56;
    const float smaller = value + 56 + kArrowSize / 2;
    addArrow(font, "FontLarger", text::res::kArrowRight, larger).onClick.addListener([&controller] {
        controller.ChangeFontSize(true);
    });
    parts.fontSize = &addValue(font, "FontSize", value, 112);
    addArrow(font, "FontSmaller", text::res::kArrowLeft, smaller)
        .onClick.addListener([&controller] { controller.ChangeFontSize(false); });
    auto& sample = font.addChild("FontStyle");
    // With the smaller arrow at 300, the centre falls at 300 + 48 + 84 = 432. The sample is 120
    // wide, which leaves 24 between it and the arrow.
    placeFromRight(sample, smaller + kArrowSize / 2 + 84, {120, kRowHeight - 24});
    auto& sampleText = addText(sample, "Aa", theme::kSerif, 33, theme::kBone);
    sampleText.style.align = engine::TextAlign::Centre;
    sampleText.style.verticalAlign = engine::VerticalAlign::Middle;
    // There is no picture behind the sample, so the text itself has to take the press for the
    // style button.
    sampleText.raycastTarget = true;
    auto& styleButton = sample.addComponent<engine::Button>();
    styleButton.transition = engine::Selectable::Transition::None;
    styleButton.onClick.addListener([&controller] { controller.ChangeFontStyle(); });
    parts.fontSample = &sampleText;

    auto& language = addRow(card, "Language", 3, parts.txt_Language);
    const float next = kRowInset + kArrowSize / 2;
    // The same chain with a wider value: next at 92, the label at 92 + 48 + 140 = 280, previous at
    // 280 + 140 + 48 = 468. The 140 is half the width of 280 given to the value below.
    const float label = next + kArrowSize / 2 + 140;
    const float previous = label + 140 + kArrowSize / 2;
    addArrow(language, "LanguageNext", text::res::kArrowRight, next)
        .onClick.addListener([&controller] { controller.ChangeLanguage(true); });
    parts.languageValue = &addValue(language, "LanguageValue", label, 280);
    addArrow(language, "LanguagePrevious", text::res::kArrowLeft, previous)
        .onClick.addListener([&controller] { controller.ChangeLanguage(false); });

    auto& readAloud = addRow(card, "ReadAloud", 4, parts.txt_ReadAloud);
    parts.readAloudToggle = &addSwitch(readAloud, "ReadAloudToggle");
    parts.readAloudToggle->onValueChanged.addListener(
        [&controller](bool) { controller.ToggleReadAloud(); });
}

// The result may be null if the button holds no text, so callers check it before use;
// AdjustLanguage() skips such a caption.
engine::Text* captionOf(engine::Button& button) {
    return button.gameObject().getComponentInChildren<engine::Text>(true);
}

void addButtons(GameObject& controls, SettingsController& controller, SettingsParts& parts) {
    // The upper edge of the first button, 80 below the card: 1490 - 560 - 40 - 80 = 810.
    const float top = kCardTop - kRows * kRowHeight - 2 * kCardPadding - 80;
    float y = top - kButtonHeight / 2;
    // Returns the centre for the next button and moves y down by one height and one gap. From 752
    // it gives 752, 604 and 456, so the order of the calls below is the order on the screen.
    auto next = [&y] {
        const float at = y;
        y -= kButtonHeight + kButtonSpacing;
        return at;
    };
    auto& creditsButton = reading::addTextButton(controls, "CreditsButton", "", {0.5f, 0},
                                                 {kButtonWidth, kButtonHeight}, {0, next()});
    creditsButton.onClick.addListener([&controller] { controller.ShowCredits(); });
    parts.txt_Credits = captionOf(creditsButton);

    auto& rate = reading::addTextButton(controls, "RateUsButton", "", {0.5f, 0},
                                        {kButtonWidth, kButtonHeight}, {0, next()});
    rate.onClick.addListener([&controller] { controller.RateApplication(); });
    parts.txt_Rate = captionOf(rate);

    auto& reset = reading::addTextButton(controls, "ResetButton", "", {0.5f, 0},
                                         {kButtonWidth, kButtonHeight}, {0, next()});
    reset.onClick.addListener([&controller] { controller.ResetGamebook(); });
    parts.txt_Reset = captionOf(reset);
    if (parts.txt_Reset) parts.txt_Reset->color = kDangerText;

    // Placed from the bottom margin rather than by next(), so it stays put when the card or the
    // other buttons move. Half the height is added because the position is that of the centre.
    auto& back = reading::addTextButton(controls, "BackButton", "", {0.5f, 0}, {420, kButtonHeight},
                                        {0, theme::kMarginBottom + 24 + kButtonHeight / 2});
    back.onClick.addListener([&controller] { controller.LoadMenuScene(); });
    parts.txt_Back = captionOf(back);
}

void addCredits(GameObject& canvas, SettingsParts& parts) {
    auto& panel = canvas.addChild("Credits");
    panel.rect().stretch();
    // The veil takes the press that closes the credits, so nothing behind reacts.
    auto& veil = panel.addComponent<engine::Image>();
    veil.color = theme::kInk.withAlpha(0.96f);
    // The text reaches past the panel while it crawls, and the mask cuts off what lies outside.
    panel.addComponent<engine::RectMask>();
    parts.credits = &panel;

    // The text's top is its pivot; it rises from the bottom edge until that top passes the
    // end line, and then rests there.
    auto& crawl = panel.addChild(SettingsController::kCreditsTextName);
    // The object must carry this name, since the controller finds the text by it. The pivot at the
    // top makes the anchored height the height of the text's top, which is what creditsWorldY()
    // compares with the end line.
    crawl.rect().place({0.5f, 0}, {theme::kColumnWidth, 0}, {0, kCreditsStart}, {0.5f, 1});
    auto& stack = crawl.addComponent<engine::VerticalLayoutGroup>();
    stack.paddingTop = kCreditsTopPadding;
    auto& body = crawl.addChild("CreditsBody");
    body.rect().topStretch(0);
    auto& text = reading::addRichText(body, "", theme::kSerif, 31, theme::kBone);
    text.style.align = engine::TextAlign::Centre;
    text.style.lineSpacing = theme::kLineSpacing;
    parts.txt_CreditsBody = &text;
}

}  // namespace

void buildSettingsScreen(engine::Scene& scene) {
    addShellHolders(scene);
    scene.background = theme::kInk;

    auto& canvas = reading::addCanvas(scene, text::res::kPanelBackground);
    // The dialog helper goes on the same object as the controller, because awake() looks for it
    // there with getComponent().
    auto& helper = canvas.addComponent<reading::ModalHelper>();
    auto& controller = canvas.addComponent<SettingsController>();
    SettingsParts parts;

    auto& controls = canvas.addChild("SettingsControls");
    controls.rect().stretch();
    // The controller's start() fades in whatever lies below this group. The credits, the rate
    // prompt and the templates are children of the canvas instead, and so stay outside the fade.
    controls.addComponent<engine::OpacityGroup>();
    parts.settingsControls = &controls;

    auto& logo = controls.addChild("Logo");
    // Hung from the top edge: 144 is half the height of 288, so the upper edge of the logo lies on
    // the top margin. The picture gets its sprite from AdjustLanguage().
    logo.rect().place({0.5f, 1}, {720, 288}, {0, -theme::kMarginTop - 144});
    auto& picture = logo.addComponent<engine::Image>();
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    parts.logo = &picture;

    addOptionsCard(controls, controller, parts);
    addButtons(controls, controller, parts);
    addCredits(canvas, parts);

    auto& prompt = reading::addRatePrompt(canvas);
    parts.ratePrompt = &prompt;
    // The prompt builds its own texts; handing them over lets AdjustLanguage() translate them with
    // the rest.
    parts.txt_RateUsTitle = prompt.title;
    parts.txt_RateUsBtn = prompt.rateButton;
    parts.txt_RateUsMail = prompt.mail;

    auto& templates = canvas.addChild("Templates");
    // The parent is switched off so that the dialog template below it is not shown as part of the
    // screen; the helper only keeps a pointer to it.
    templates.setActive(false);
    helper.modalTemplate = &reading::addDialogTemplate(templates);
    // This comes last, when the parts are complete: a part recorded after it would stay null in
    // the controller. The cast limits the copy to the SettingsParts base, so the controller's own
    // values are left alone.
    static_cast<SettingsParts&>(controller) = parts;
}

}  // namespace gloam::shell
