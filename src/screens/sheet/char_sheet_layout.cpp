/*
 * Builds the character sheet as a canvas holding one panel, with a title and four cards stacked
 * from top to bottom. Each card function creates its widgets and notes the ones that change later
 * in a shared SheetParts, which is copied into the controller once it is full. Captions start
 * empty and numbers start at zero, because the controller writes the real ones. Card positions are
 * sums of the height constants, so a changed height moves the cards below it. While the screen
 * runs, a small component on each bar turns the slider's lost share into the width still shown.
 */
#include "screens/sheet/char_sheet_layout.hpp"

#include "text/resource_table.hpp"
#include "ui/control_bar_layout.hpp"

#include <array>

#include "engine/widgets.hpp"
#include "screens/sheet/char_sheet_controller.hpp"
#include "ui/character_sheet_component.hpp"
#include "ui/holders_layout.hpp"
#include "ui/theme.hpp"
#include "ui/ui_parts.hpp"

namespace gloam::dice {
namespace {

using engine::GameObject;
using engine::TextAlign;
using engine::Vec2;
using engine::VerticalAlign;
using reading::addRichText;
using reading::addText;

// The heights and gaps below add up to the stack under the top margin: 150 + 420 + 400 + 400 + 240
// plus four gaps of 40 make 1770 units. The later cards repeat these sums for their tops, so a new
// card or gap has to be added to each of them.
constexpr float kCardPadding = 40;
constexpr float kCardGap = 40;
constexpr float kTitleHeight = 150;
constexpr float kStatsHeight = 420;
constexpr float kVitalsHeight = 400;
constexpr float kInventoryHeight = 400;
constexpr float kCodewordsHeight = 240;
constexpr float kCorner = 12;
constexpr float kBarHeight = 36;
constexpr float kSlotSize = 152;
constexpr std::size_t kSlotCount = 5;
constexpr engine::Color kHairline = engine::Color::rgb(0x262A36);

// The part of a bar that is left: the bar's value is the share lost, so what is left spans
// from the left edge up to 1 - value.
class BarRemainder : public engine::CloneableComponent<BarRemainder> {
  public:
    engine::Slider* bar = nullptr;
    GameObject* remainder = nullptr;
    // The width follows the slider every frame, so whoever sets the value need not know about this
    // component. A bar set to 23 of 100 has a normalized value of 0.23, and the remainder spans
    // the left 0.77 of the bar.
    void update() override {
        if (!bar || !remainder) return;
        auto& r = remainder->rect();
        r.anchorMin = {0, 0};
        r.anchorMax = {1 - bar->normalizedValue(), 1};
        // With everything lost the remainder has no width, and the fill inset inside it would come
        // out negative, so it is hidden. This component sits on the bar and not on the remainder,
        // so it is not switched off with it and can show it again.
        remainder->setActive(bar->normalizedValue() < 1);
    }
    void remapReferences(const engine::CloneMap& map) override {
        bar = map.mapComponent(bar);
        remainder = map.map(remainder);
    }
    std::string_view typeName() const override { return "BarRemainder"; }
};

// Spans the parent's width inside the insets, from `top` units below its top edge.
GameObject& band(GameObject& parent, const char* name, float top, float height, float inset = 0) {
    auto& object = parent.addChild(name);
    auto& r = object.rect();
    // Both anchors lie on the parent's top edge and y grows upwards, so distances down are
    // negative. A top of 28, a height of 64 and an inset of 40 give offsets {40, -92} and {-40,
    // -28}: the width follows the parent, the height stays fixed.
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.offsetMin = {inset, -top - height};
    r.offsetMax = {-inset, -top};
    return object;
}

// Decoration must not catch taps, or it would keep them from the screen's own tap handler. Without
// a sprite the image is a plain rectangle of the colour.
engine::Image& fill(GameObject& object, engine::Color color, const char* sprite = nullptr) {
    auto& image = object.addComponent<engine::Image>();
    if (sprite) image.setSprite(sprite);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// A card with round corners of a fixed radius at any size: the card picture at each corner,
// plain surface across the rest and hairlines along the straight edges.
GameObject& addCard(GameObject& parent, const char* name, float top, float height) {
    auto& card = band(parent, name, top, height, theme::kMarginSide);
    // The background pieces share one child, apart from the content that callers add to the
    // returned card.
    auto& ground = card.addChild("Ground");
    ground.rect().stretch();
    // With a corner of 12 this gives 12 * 256 / 24 = 128: the picture is drawn at half its size,
    // which halves its corner radius of 24 to 12.
    const float piece = kCorner * 256 / 24;  // the picture's corner radius is 24 of 256
    const std::array<Vec2, 4> corners = {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}};
    for (const Vec2& at : corners) {
        auto& corner = ground.addChild("Corner");
        // The same point serves as anchor and pivot, so each piece lies inwards from its own
        // corner.
        corner.rect().place(at, {piece, piece}, {}, at);
        fill(corner, engine::Color::white(), text::res::kCard);
    }
    // This strip and the next form a cross that leaves only the four 12 by 12 corner squares bare.
    // Each corner piece is the whole card picture, so the strips also have to cover its other
    // three rounded corners; they are therefore added after the pieces.
    auto& across = ground.addChild("Across");
    across.rect().stretch(0, 0, kCorner, kCorner);
    fill(across, theme::kSurface);
    auto& down = ground.addChild("Down");
    down.rect().stretch(kCorner, kCorner, 0, 0);
    fill(down, theme::kSurface);
    // The order is top, bottom, left, right. Each line is one unit thick and stops kCorner short
    // of both ends, so that it does not cut across the rounding.
    const struct {
        Vec2 anchorMin, anchorMax, offsetMin, offsetMax;
    } edges[] = {{{0, 1}, {1, 1}, {kCorner, -1}, {-kCorner, 0}},
                 {{0, 0}, {1, 0}, {kCorner, 0}, {-kCorner, 1}},
                 {{0, 0}, {0, 1}, {0, kCorner}, {1, -kCorner}},
                 {{1, 0}, {1, 1}, {-1, kCorner}, {0, -kCorner}}};
    for (const auto& e : edges) {
        auto& line = ground.addChild("Edge");
        line.rect().anchorMin = e.anchorMin;
        line.rect().anchorMax = e.anchorMax;
        line.rect().offsetMin = e.offsetMin;
        line.rect().offsetMax = e.offsetMax;
        fill(line, kHairline);
    }
    return card;
}

// The label is created without words, as the controller supplies them in the current language. It
// stays on one line, so a long translation does not grow into the content below.
engine::Text& addLabel(GameObject& parent, const char* name, float top, float height, float size,
                       engine::Color color, TextAlign align, const char* font = theme::kDisplay) {
    auto& object = band(parent, name, top, height, kCardPadding);
    auto& text = addText(object, "", font, size, color);
    text.style.align = align;
    text.style.verticalAlign = VerticalAlign::Middle;
    text.style.wrap = false;
    return text;
}

void addStatistics(GameObject& panel, SheetParts& parts) {
    auto& card =
        addCard(panel, "MainStats", theme::kMarginTop + kTitleHeight + kCardGap, kStatsHeight);
    parts.txt_MainStatsLabel = &addLabel(card, "MainStatsLabel", 28, 64, theme::kLabelSize,
                                         theme::kMuted, TextAlign::Left);

    // The row starts 120 below the card's top and leaves 36 free at its foot: 420 - 120 - 36 = 264
    // units.
    auto& row = band(card, "Columns", 120, kStatsHeight - 120 - 36, kCardPadding);
    // The table holds the addresses of the fields in parts, so the loop can store each new text in
    // the right one. The loop's count of 3 has to match the number of entries.
    const struct {
        const char* name;
        engine::Text** value;
        engine::Text** label;
    } columns[] = {{"Strength", &parts.strength, &parts.txt_StrengthLabel},
                   {"Agility", &parts.agility, &parts.txt_AgilityLabel},
                   {"Will", &parts.will, &parts.txt_WillLabel}};
    for (std::size_t i = 0; i < 3; ++i) {
        auto& column = row.addChild(columns[i].name);
        // Columns are placed by fractions of the row, so they keep equal thirds at any width: the
        // second runs from 1/3 to 2/3.
        const float from = static_cast<float>(i) / 3;
        column.rect().anchorMin = {from, 0};
        column.rect().anchorMax = {from + 1.0f / 3, 1};
        column.rect().offsetMin = {0, 0};
        column.rect().offsetMax = {0, 0};

        auto& value = column.addChild("Value");
        value.rect().stretch(0, 0, 72, 0);
        auto& number = addText(value, "0", theme::kDisplay, 120, theme::kBone);
        number.style.align = TextAlign::Centre;
        number.style.verticalAlign = VerticalAlign::Middle;
        number.style.wrap = false;
        *columns[i].value = &number;

        auto& label = column.addChild("Label");
        label.rect().anchorMin = {0, 0};
        label.rect().anchorMax = {1, 0};
        label.rect().offsetMin = {8, 0};
        label.rect().offsetMax = {-8, 64};
        auto& caption = addText(label, "", theme::kSerif, theme::kLabelSize, theme::kMuted);
        caption.style.align = TextAlign::Centre;
        caption.style.verticalAlign = VerticalAlign::Middle;
        caption.style.wrap = false;
        *columns[i].label = &caption;

        // A divider stands on the left edge of its column, so the first column has none and three
        // columns get two lines. It covers the middle 0.76 of the height, about 200 of 264 units.
        if (i > 0) {
            auto& divider = column.addChild("Divider");
            divider.rect().anchorMin = {0, 0.12f};
            divider.rect().anchorMax = {0, 0.88f};
            divider.rect().offsetMin = {0, 0};
            divider.rect().offsetMax = {1, 0};
            fill(divider, kHairline);
        }
    }
}

// A bar of 0 to 100 (the share lost), with the value and maximum written above its right end.
engine::Slider& addBar(GameObject& card, const char* name, float top, engine::Color colour,
                       engine::Text*& caption) {
    // The caption belongs to the card and not to the bar, since barLabel must find only the value
    // text under the bar.
    caption = &addLabel(card, (std::string(name) + "Label").c_str(), top, 64, 40, theme::kBone,
                        TextAlign::Left);

    auto& bar = band(card, name, top + 80, kBarHeight, kCardPadding);
    fill(bar, engine::Color::white(), text::res::kSliderTrack);
    auto& slider = bar.addComponent<engine::Slider>();
    // The range matches what lostPercent returns, in whole numbers. The slider only displays:
    // interaction is off, so the reader cannot drag it.
    slider.setRange(0, CharSheetController::kBarMax);
    slider.wholeNumbers = true;
    slider.setInteractable(false);
    slider.transition = engine::Selectable::Transition::None;

    auto& remainder = bar.addChild("Remainder");
    remainder.rect().stretch();
    // BarRemainder resizes only the parent. The fill and its sheen are anchored inside it, so they
    // follow while their margins stay the same.
    auto& inner = remainder.addChild("Fill");
    inner.rect().stretch(4, 4, 6, 6);
    fill(inner, colour);
    auto& sheen = inner.addChild("Sheen");
    sheen.rect().anchorMin = {0, 1};
    sheen.rect().anchorMax = {1, 1};
    sheen.rect().offsetMin = {0, -6};
    sheen.rect().offsetMax = {0, 0};
    fill(sheen, theme::kBone.withAlpha(0.18f));
    auto& shows = bar.addComponent<BarRemainder>();
    shows.bar = &slider;
    shows.remainder = &remainder;

    // The value and maximum, on the bar's object so that the bar carries its own label.
    auto& value = bar.addChild("Value");
    // The text hangs from the bar's top right corner, 16 to 80 units above it. As the bar starts
    // 80 below the caption's top, value and caption share one line: for the HP bar both span 48 to
    // 112 from the card's top, and the bar follows at 128.
    value.rect().anchorMin = {1, 1};
    value.rect().anchorMax = {1, 1};
    value.rect().offsetMin = {-300, 16};
    value.rect().offsetMax = {0, 80};
    auto& text = addText(value, "0/0", theme::kDisplay, 40, theme::kBone);
    text.style.align = TextAlign::Right;
    text.style.verticalAlign = VerticalAlign::Middle;
    text.style.wrap = false;
    return slider;
}

void addVitals(GameObject& panel, SheetParts& parts) {
    const float top = theme::kMarginTop + kTitleHeight + kCardGap + kStatsHeight + kCardGap;
    auto& card = addCard(panel, "Vitals", top, kVitalsHeight);
    parts.hpBar = &addBar(card, "HPBar", 48, theme::kBlood, parts.txt_LifeLabel);
    // The second bar sits 176 lower. The first ends at 48 + 80 + 36 = 164 and this caption starts
    // at 224, which leaves 60 between them; this bar ends at 340, again 60 above the card's foot
    // of 400.
    parts.psychBar = &addBar(card, "PsychBar", 48 + 176, theme::kBile, parts.txt_PsychLabel);
}

void addInventory(GameObject& panel, SheetParts& parts) {
    const float top =
        theme::kMarginTop + kTitleHeight + 3 * kCardGap + kStatsHeight + kVitalsHeight;
    auto& card = addCard(panel, "Inventory", top, kInventoryHeight);
    parts.txt_InventoryLabel = &addLabel(card, "InventoryLabel", 28, 64, theme::kLabelSize,
                                         theme::kMuted, TextAlign::Left);

    // The extra 80 units make room for the names, which hang up to 64 below their slots.
    auto& row = band(card, "Slots", 132, kSlotSize + 80, kCardPadding);
    const float inner = theme::kColumnWidth - 2 * kCardPadding;
    // What the slots leave over is shared among the spaces between them, so the outer slots touch
    // the row's ends. Five slots take 760 units; an inner width of 920, for example, would give
    // gaps of 40. The column must be wider than 840 or the slots overlap, and there must be at
    // least two slots, as the division is by one less than their count.
    const float gap = (inner - kSlotCount * kSlotSize) / (kSlotCount - 1);
    // Each turn adds one entry to items, itemSlots and itemNames, so an index means the same slot
    // in all three. UpdateCharSheetUI relies on this.
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        auto& slot = row.addChild("Slot" + std::to_string(i + 1));
        slot.rect().place({0, 1}, {kSlotSize, kSlotSize},
                          {static_cast<float>(i) * (kSlotSize + gap), 0}, {0, 1});
        fill(slot, engine::Color{0.62f, 0.62f, 0.66f, 1}, text::res::kCard);

        auto& picture = slot.addChild("Item");
        picture.rect().stretch(16, 16, 16, 16);
        auto& image = picture.addComponent<engine::Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        // An empty slot starts transparent, the same state ClearInventory returns it to.
        image.setOpacity(0);
        parts.items.push_back(&image);

        // The bullets' count sits in the slot's top right corner, clear of the name below.
        auto& count = slot.addChild("Count");
        count.rect().anchorMin = {0, 1};
        count.rect().anchorMax = {1, 1};
        count.rect().offsetMin = {8, -48};
        count.rect().offsetMax = {-10, -4};
        auto& text = addText(count, "", theme::kDisplay, 30, theme::kLink);
        text.style.align = TextAlign::Right;
        text.style.verticalAlign = VerticalAlign::Middle;
        text.style.wrap = false;
        parts.itemSlots.push_back(&text);

        auto& name = slot.addChild("Name");
        name.rect().anchorMin = {0, 0};
        name.rect().anchorMax = {1, 0};
        // The name may reach 12 units past the slot on each side, 176 in all, and hangs from 8 to
        // 64 units below it.
        name.rect().offsetMin = {-12, -64};
        name.rect().offsetMax = {12, -8};
        auto& caption = addText(name, "", theme::kSerif, 28, theme::kMuted);
        caption.style.align = TextAlign::Centre;
        caption.style.verticalAlign = VerticalAlign::Middle;
        caption.style.wrap = false;
        parts.itemNames.push_back(&caption);
    }
}

void addCodewords(GameObject& panel, SheetParts& parts) {
    const float top = theme::kMarginTop + kTitleHeight + 4 * kCardGap + kStatsHeight +
                      kVitalsHeight + kInventoryHeight;
    auto& card = addCard(panel, "Codewords", top, kCodewordsHeight);
    parts.txt_CodewordsLabel = &addLabel(card, "CodewordsLabel", 28, 64, theme::kLabelSize,
                                         theme::kMuted, TextAlign::Left);
    // The list has 240 - 104 - 28 = 108 units of height under the heading.
    auto& list = band(card, "List", 104, kCodewordsHeight - 104 - 28, kCardPadding);
    auto& words = addText(list, "", theme::kSerif, 34, theme::kBone);
    words.style.align = TextAlign::Left;
    words.style.verticalAlign = VerticalAlign::Top;
    // Unlike the other texts here, this one wraps. The no-break spaces from codewordList keep each
    // codeword whole when it does.
    words.style.wrap = true;
    parts.codewords = &words;
}

}  // namespace

void buildCharSheetScreen(engine::Scene& scene) {
    shell::addLongLivedHolders(scene);

    auto& canvas = scene.create("Canvas");
    canvas.rect().stretch();
    fill(canvas, engine::Color::white(), text::res::kPanelBackground);
    // The mirror of the rules: the sheet shows the character as stored when the screen starts.
    canvas.addComponent<ui::CharacterSheetComponent>();
    auto& controller = canvas.addComponent<CharSheetController>();
    SheetParts parts;

    auto& panel = canvas.addChild("CharSheet");
    panel.rect().stretch();
    // AnimateCharSheet looks for this group on the panel to fade the sheet in.
    panel.addComponent<engine::OpacityGroup>();
    parts.charSheet = &panel;

    auto& title = band(panel, "Title", theme::kMarginTop, kTitleHeight, theme::kMarginSide);
    auto& titleText = addRichText(title, "", theme::kDisplay, 72, theme::kBone);
    titleText.style.align = TextAlign::Centre;
    titleText.style.verticalAlign = VerticalAlign::Middle;
    titleText.style.wrap = false;
    parts.txt_Title = &titleText;
    auto& rule = title.addChild("Rule");
    rule.rect().place({0.5f, 0}, {96, 4}, {0, 6});
    fill(rule, theme::kBlood);

    addStatistics(panel, parts);
    addVitals(panel, parts);
    addInventory(panel, parts);
    addCodewords(panel, parts);

    // The control bar is added to the canvas beside the panel, so the panel's fade does not
    // include it.
    shell::addControlBar(canvas);
    // The cast assigns only the SheetParts base and leaves the rest of the component alone. This
    // must follow the functions that fill parts: a pointer copied too early would be null, and the
    // controller would silently skip that widget.
    static_cast<SheetParts&>(controller) = parts;
}

}  // namespace gloam::dice
