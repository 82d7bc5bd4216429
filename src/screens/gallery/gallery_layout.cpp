/*
 * Builds the gallery's object tree under one canvas: background, heading, a two-column grid of
 * thumbnails, the full-screen view with its share panel, and the back button. The helpers create
 * the objects, connect the buttons' clicks to controller methods, and record the parts the
 * controller needs in a local GalleryParts. That record is copied into the controller as the very
 * last step. Siblings are added from back to front: grid, full-screen view, back button. Captions
 * and labels start blank here, since their wording depends on the language.
 */
#include "screens/gallery/gallery_layout.hpp"

#include <string>

#include "engine/sprite.hpp"
#include "engine/widgets.hpp"
#include "screens/gallery/gallery_controller.hpp"
#include "story/info.hpp"
#include "text/resource_table.hpp"
#include "ui/holders_layout.hpp"
#include "ui/theme.hpp"
#include "ui/ui_parts.hpp"

namespace gloam::shell {
namespace {

using engine::GameObject;
using reading::addRichText;
using reading::addText;

// Two columns of four framed thumbnails, each with its caption under it.
constexpr float kHeadingHeight = 120;
constexpr float kThumbWidth = 400;
constexpr float kThumbHeight = 300;  // the frame's own 4:3
constexpr float kFrameInset = 14;    // the picture sits inside the frame's moulding
constexpr float kColumnGap = 56;
constexpr float kCaptionHeight = 48;
// Picture, gap, caption and the gap before the next row: 300 + 8 + 48 + 10 = 366 from one row's
// top to the next.
constexpr float kRowPitch = kThumbHeight + 8 + kCaptionHeight + 10;
constexpr float kGridTop = theme::kMarginTop + kHeadingHeight + 20;
constexpr float kBottomRow = theme::kMarginBottom + 56;  // centre of the bottom controls
constexpr float kRoundButton = 128;

// Every language's table names the same pictures in the same order; the thumbnails show them
// (locked ones show the locked look instead).
std::string thumbPicture(int index) {
    const auto& tables = content::Info::SECTION_IMAGES();
    if (tables.size() == 0) return {};
    const content::SectionImages& table = tables[0].second;
    const auto i = static_cast<std::size_t>(index);
    // An index past the table's end gives an empty name instead of reading out of range, just as
    // an empty list of tables does above.
    return i < table.size() ? table[i].second : std::string();
}

// Builds one thumbnail and returns its button, which the caller appends to parts.thumbs, while the
// caption is appended to parts.txt_Thumbs here. Both lists grow in index order, so entry i of each
// belongs to the same picture; the calls have to run from index 0 upwards.
engine::Button& addThumb(GameObject& grid, int index, GalleryController& controller,
                         GalleryParts& parts) {
    const int column = index % 2;
    const int row = index / 2;
    // The column centres lie (400 + 56) / 2 = 228 either side of the middle. Index 5 is column 1,
    // row 2, so x is 228 and its top is 2 * 366 = 732 below that of the first row.
    const float x = (column == 0 ? -1.0f : 1.0f) * (kThumbWidth + kColumnGap) / 2;
    const float top = kGridTop + static_cast<float>(row) * kRowPitch;

    auto& thumb = grid.addChild("Thumb" + std::to_string(index));
    thumb.rect().place({0.5f, 1}, {kThumbWidth, kThumbHeight}, {x, -top - kThumbHeight / 2});
    // The mat behind the picture takes the finger.
    auto& mat = thumb.addComponent<engine::Image>();
    mat.color = theme::kInk;
    auto& button = thumb.addComponent<engine::Button>();

    auto& picture = thumb.addChild("Picture");
    picture.rect().stretch(kFrameInset, kFrameInset, kFrameInset, kFrameInset);
    auto& image = picture.addComponent<engine::Image>();
    image.setSprite(content::Info::kGalleryFolder + thumbPicture(index));
    image.preserveAspect = true;
    // Leaves the touch to the mat, which sits on the same object as the button; the frame below
    // does likewise.
    image.raycastTarget = false;
    // The sprite swap acts on the picture alone, so a disabled button shows the locked sprite
    // within the same mat and frame.
    button.targetGraphic = &image;
    button.transition = engine::Selectable::Transition::SpriteSwap;
    button.disabledSprite = engine::Sprite::load(text::res::kGalleryLocked);

    auto& frame = thumb.addChild("Frame");
    frame.rect().stretch();
    auto& frameImage = frame.addComponent<engine::Image>();
    frameImage.setSprite(text::res::kGalleryFrame);
    frameImage.raycastTarget = false;

    auto& caption = grid.addChild("Caption" + std::to_string(index));
    caption.rect().place({0.5f, 1}, {kThumbWidth, kCaptionHeight},
                         {x, -top - kThumbHeight - 8 - kCaptionHeight / 2});
    auto& text = addText(caption, "", theme::kSerifItalic, theme::kSmallSize, theme::kMuted);
    text.style.align = engine::TextAlign::Centre;
    text.style.verticalAlign = engine::VerticalAlign::Middle;
    text.style.wrap = false;
    parts.txt_Thumbs.push_back(&text);

    // The index is captured by value because the parameter is gone once this call returns; the
    // controller is captured by reference and has to outlive the button.
    button.onClick.addListener([&controller, index] { controller.OnThumbClick(index); });
    return button;
}

engine::Button& addRoundButton(GameObject& parent, const std::string& name, const char* sprite,
                               engine::Vec2 anchor, engine::Vec2 centre) {
    auto& object = parent.addChild(name);
    object.rect().place(anchor, {kRoundButton, kRoundButton}, centre);
    auto& image = object.addComponent<engine::Image>();
    image.setSprite(sprite);
    auto& button = object.addComponent<engine::Button>();
    button.targetGraphic = &image;
    return button;
}

// The whole view hangs under one panel, so switching that object shows or hides picture, caption
// and share controls together. Nothing here switches off this panel or the share panel.
void addFullScreenView(GameObject& holder, GalleryController& controller, GalleryParts& parts) {
    auto& panel = holder.addChild("FullScreenPanel");
    panel.rect().stretch();
    // Covers the grid and takes the taps that close the view.
    auto& shade = panel.addComponent<engine::Image>();
    shade.color = theme::kInk;
    parts.fullScreenPanel = &panel;

    auto& picture = panel.addChild("FullScreenImage");
    picture.rect().place({0.5f, 0.5f}, {theme::kCanvasWidth, 1240}, {0, 60});
    auto& image = picture.addComponent<engine::Image>();
    image.preserveAspect = true;
    parts.fullScreenImage = &image;

    auto& caption = panel.addChild("FullScreenCaption");
    // Where the heading of the grid stands, so every picture gets its title in the same place.
    caption.rect().place({0.5f, 1}, {theme::kColumnWidth, kHeadingHeight},
                         {0, -theme::kMarginTop - kHeadingHeight / 2});
    auto& captionText = addText(caption, "", theme::kSerifItalic, 44, theme::kBone);
    captionText.style.align = engine::TextAlign::Centre;
    captionText.style.verticalAlign = engine::VerticalAlign::Middle;
    parts.txt_FullScreenCaption = &captionText;

    // Anchored to the bottom right corner; adding half the button's width to the margin puts its
    // right edge, not its centre, on the margin.
    auto& share = addRoundButton(panel, "ShareButton", text::res::kShare, {1, 0},
                                 {-theme::kMarginSide - kRoundButton / 2, kBottomRow});
    share.onClick.addListener([&controller] { controller.OnShareClick(); });

    // Rises above the share button with the two places to share to.
    auto& sharePanel = panel.addChild("SharePanel");
    // Room for two buttons with 32 before, between and after them and 28 above and below: 2 * 128
    // + 96 = 352 wide, 128 + 56 = 184 high. The buttons then sit 80 either side of the centre, and
    // the panel's lower edge ends 24 above the share button.
    const engine::Vec2 panelSize{2 * kRoundButton + 3 * 32, kRoundButton + 2 * 28};
    sharePanel.rect().place({1, 0}, panelSize,
                            {-theme::kMarginSide - panelSize.x / 2,
                             kBottomRow + kRoundButton / 2 + 24 + panelSize.y / 2});
    auto& card = sharePanel.addComponent<engine::Image>();
    card.setSprite(text::res::kCard);
    parts.sharePanel = &sharePanel;
    auto& twitter = addRoundButton(sharePanel, "TwitterButton", text::res::kShareTwitter,
                                   {0.5f, 0.5f}, {-(kRoundButton + 32) / 2, 0});
    twitter.onClick.addListener([&controller] { controller.TwitterShare(); });
    auto& facebook = addRoundButton(sharePanel, "FacebookButton", text::res::kShareFacebook,
                                    {0.5f, 0.5f}, {(kRoundButton + 32) / 2, 0});
    facebook.onClick.addListener([&controller] { controller.FacebookShare(); });
}

}  // namespace

void buildGalleryScreen(engine::Scene& scene) {
    addLongLivedHolders(scene);

    auto& canvas = scene.create("Canvas");
    canvas.rect().stretch();
    auto& background = canvas.addComponent<engine::Image>();
    background.setSprite(text::res::kPanelBackground);
    background.raycastTarget = false;
    auto& controller = canvas.addComponent<GalleryController>();
    GalleryParts parts;

    auto& holder = canvas.addChild("GalleryHolder");
    holder.rect().stretch();
    // One opacity covers heading, grid, full-screen view and back button; the background is on the
    // canvas and stays outside it.
    holder.addComponent<engine::OpacityGroup>();
    parts.galleryHolder = &holder;

    auto& heading = holder.addChild("Heading");
    heading.rect().anchorMin = {0, 1};
    heading.rect().anchorMax = {1, 1};
    heading.rect().offsetMin = {theme::kMarginSide, -theme::kMarginTop - kHeadingHeight};
    heading.rect().offsetMax = {-theme::kMarginSide, -theme::kMarginTop};
    auto& headingText = addRichText(heading, "", theme::kDisplay, 60, theme::kBone);
    headingText.style.align = engine::TextAlign::Centre;
    headingText.style.verticalAlign = engine::VerticalAlign::Middle;
    parts.txt_GalleryHeading = &headingText;

    auto& rule = holder.addChild("HeadingRule");
    rule.rect().place({0.5f, 1}, {240, 2}, {0, -theme::kMarginTop - kHeadingHeight - 4});
    auto& ruleImage = rule.addComponent<engine::Image>();
    ruleImage.color = theme::kLink.withAlpha(0.5f);
    ruleImage.raycastTarget = false;

    auto& grid = holder.addChild("Grid");
    grid.rect().stretch();
    for (int i = 0; i < GalleryController::kThumbCount; ++i)
        parts.thumbs.push_back(&addThumb(grid, i, controller, parts));

    addFullScreenView(holder, controller, parts);

    // Above the full-screen view: the back button works in every state.
    auto& back =
        reading::addTextButton(holder, "BackButton", "", {0.5f, 0}, {320, 112}, {0, kBottomRow});
    // The card in its own colours: a raised surface with a hairline edge.
    if (back.targetGraphic) back.targetGraphic->color = engine::Color::white();
    parts.txt_BackBtn = back.gameObject().getComponentInChildren<engine::Text>(true);
    back.onClick.addListener([&controller] { controller.LoadSettings(); });
    // Overwrites just the GalleryParts base of the controller, both lists included. It is a copy,
    // so a part recorded after this line would not reach the controller.
    static_cast<GalleryParts&>(controller) = parts;
}

}  // namespace gloam::shell
