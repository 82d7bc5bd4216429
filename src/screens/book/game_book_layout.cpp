/*
 * Builds the reading screen's object tree in one pass: canvas, header band, scrolling content
 * column, control bar, rating prompt and a hidden branch of templates. Pointers to the finished
 * widgets gather in a local BookParts, which is copied into the controller as the last step. The
 * tags set along the way matter beyond the layout, because SectionSpokenText finds the header, the
 * text and the links by them.
 */
#include "screens/book/game_book_layout.hpp"

#include "engine/widgets.hpp"
#include "screens/book/dice_panel_layout.hpp"
#include "screens/book/game_book_controller.hpp"
#include "screens/book/image_helper.hpp"
#include "screens/book/spoken_texts.hpp"
#include "text/resource_table.hpp"
#include "ui/character_sheet_component.hpp"
#include "ui/control_bar_layout.hpp"
#include "ui/holders_layout.hpp"
#include "ui/rate_prompt.hpp"
#include "ui/scroll_bar_helper.hpp"
#include "ui/theme.hpp"
#include "ui/ui_parts.hpp"

namespace gloam::reading {
namespace {

using engine::GameObject;

constexpr float kHeaderHeight = 150;
// Top margin, header band and a gap of 8 together make the scroll view's top inset, so the text
// starts clear of the header.
constexpr float kContentTop = theme::kMarginTop + kHeaderHeight + 8;

// The tag is the one SectionSpokenText searches for, so a change here has to be made there too.
GameObject& addLinkTemplate(GameObject& templates) {
    auto link = addLinkButton(templates, "LinkTemplate", "Label");
    link.object.setTag("Episode_Link");
    link.object.rect().topStretch(GameBookController::kLinkMinHeight);
    link.object.addComponent<engine::OpacityGroup>();
    link.object.addComponent<engine::LayoutElement>().preferredHeight =
        GameBookController::kLinkMinHeight;
    link.caption.style.lineSpacing = 1.2f;
    return link.object;
}

}  // namespace

void buildGameBookScreen(engine::Scene& scene) {
    shell::addLongLivedHolders(scene);

    auto& canvas = addCanvas(scene, text::res::kBookBackground);
    // The mirror of this screen's rules holds the character as of the screen's start.
    canvas.addComponent<ui::CharacterSheetComponent>();
    auto& controller = canvas.addComponent<GameBookController>();
    BookParts parts;
    canvas.addComponent<SectionSpokenText>();

    auto& header = addHeaderBand(canvas, "Header", kHeaderHeight);
    header.setTag("Episode_Number");
    auto& headerText = addRichText(header, "", theme::kDisplay, 64, theme::kBone);
    headerText.style.align = engine::TextAlign::Centre;
    headerText.style.verticalAlign = engine::VerticalAlign::Middle;
    parts.header = &headerText;

    auto& scroll = canvas.addChild("ScrollView");
    scroll.rect().stretch(0, 0, theme::kMarginBottom, kContentTop);
    auto& view = scroll.addComponent<engine::ScrollView>();
    scroll.addComponent<engine::RectMask>();
    auto& scrollBar = scroll.addComponent<ScrollBarHelper>();
    parts.scrollView = &scroll;

    auto& content = scroll.addChild("Content");
    content.rect().topStretch(0);
    view.content = &content;
    parts.content = &content;
    auto& stack = content.addComponent<engine::VerticalLayoutGroup>();
    stack.paddingLeft = stack.paddingRight = theme::kMarginSide;
    stack.paddingTop = 16;
    stack.paddingBottom = 32;
    stack.spacing = 32;
    content.addComponent<engine::OpacityGroup>();

    auto& picture = content.addChild("PicturePanel");
    picture.rect().topStretch(0);
    auto& pictureImage = picture.addComponent<engine::Image>();
    pictureImage.preserveAspect = true;
    pictureImage.raycastTarget = false;
    // ShowPanelImage writes the fitted height into this element and gives up without one. Until
    // then the empty picture claims no height in the column.
    picture.addComponent<engine::LayoutElement>().preferredHeight = 0;
    auto& imageHelper = picture.addComponent<ImageHelper>();
    imageHelper.panelImage = &picture;
    // Starts hidden. The helper's panelImage is the very object it sits on, so
    // ShowPanelImage(true) wakes its own panel.
    picture.setActive(false);
    parts.imageHelper = &imageHelper;

    auto& text = content.addChild("Episode_Text");
    text.setTag("Episode_Text");
    text.rect().topStretch(0);
    auto& body = addRichText(text, "", theme::kSerif, 33, theme::kBone);
    body.style.lineSpacing = theme::kLineSpacing;
    parts.sectionText = &body;

    auto& buffer = content.addChild("EmptyBufferPanel");
    buffer.rect().topStretch(160);
    buffer.addComponent<engine::LayoutElement>().preferredHeight = 160;
    parts.emptyBufferPanel = &buffer;

    addScrollHandle(scroll, scrollBar);

    shell::addControlBar(canvas);

    auto& prompt = addRatePrompt(canvas);
    parts.ratePrompt = &prompt;
    parts.txt_RateUsTitle = prompt.title;
    parts.txt_RateUsBtn = prompt.rateButton;
    parts.txt_RateUsMail = prompt.mail;

    // The inactive parent keeps both templates off the screen while the controller holds pointers
    // to them.
    auto& templates = canvas.addChild("Templates");
    templates.setActive(false);
    parts.episodeLinkTemplate = &addLinkTemplate(templates);
    parts.diceTemplate = &dice::addDicePanelTemplate(templates);
    // The cast assigns just the BookParts base, so the controller's own fields, such as
    // currentEpisode, are left alone. A part set on the local copy after this line would never
    // reach the controller.
    static_cast<BookParts&>(controller) = parts;
}

}  // namespace gloam::reading
