/*
 * Writes the stored character into the widgets the layout built, and stores the current scene's
 * name on start, pause and destruction. On start the item catalogue is prepared first, then the
 * numbers, bars, inventory and codewords are filled in, then the fade begins, and last come the
 * captions and fonts of the current language. Widget pointers are checked for null before use, so
 * a part that was not handed over is passed by.
 */
#include "screens/sheet/char_sheet_controller.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "story/character_sheet.hpp"
#include "story/item_manager.hpp"
#include "story/persistent_storage.hpp"
#include "ui/animation_helper.hpp"
#include "ui/font_helper.hpp"
#include "ui/gamebook_repository_object.hpp"
#include "ui/language_manager.hpp"
#include "ui/surface_tap.hpp"

namespace gloam::dice {

using character::CharacterSheet;
using character::PersistentStorageWrapper;
using localisation::FontHelper;
using localisation::LanguageManager;

// addBar puts the value text under the bar itself but the caption beside it on the card, so this
// search finds the number and not the caption.
engine::Text* barLabel(const engine::Slider& bar) {
    return bar.gameObject().getComponentInChildren<engine::Text>(true);
}

// Nothing is clamped here: a value outside 0 to maximum gives a share outside 0 to 100.
std::int32_t CharSheetController::lostPercent(std::int32_t value, std::int32_t maximum) {
    // Without a maximum there is nothing to show: the bar reads as empty.
    if (maximum == 0) return static_cast<std::int32_t>(kBarMax);
    // Widened to 64 bits so that the multiplication cannot overflow. The kept share is what gets
    // truncated, so the lost share rounds up: 14 of 18 keeps 1400 / 18 = 77 and loses 23.
    const std::int64_t kept = static_cast<std::int64_t>(value) * 100 / maximum;
    return static_cast<std::int32_t>(100 - kept);
}

std::string CharSheetController::valueLabel(std::int32_t value, std::int32_t maximum) {
    return std::to_string(value) + "/" + std::to_string(maximum);
}

// Empty entries and repeats are dropped, so "A,,B,A" yields A and B.
std::string CharSheetController::codewordList(const std::string& stored) {
    std::vector<std::string> written;
    for (std::size_t start = 0; start < stored.size();) {
        // After the last comma find() gives npos, which min() turns into the end of the string.
        // For "fox,owl" the cuts are 3 and 7, and the next start of 8 ends the loop.
        const std::size_t cut = std::min(stored.find(',', start), stored.size());
        std::string word = stored.substr(start, cut - start);
        // A linear search over a vector keeps the order of first writing, which a sorted set would
        // lose.
        if (!word.empty() && std::find(written.begin(), written.end(), word) == written.end())
            written.push_back(std::move(word));
        start = cut + 1;
    }
    if (written.empty()) return LanguageManager::text("codewords_none");
    std::string list;
    for (const std::string& word : written) {
        std::string name = LanguageManager::text("codeword_" + word);
        if (name.empty()) name = word;
        // A codeword's own words stay on one line; the list breaks between codewords.
        std::string unbroken;
        // Going byte by byte suits UTF-8 text, where no multi-byte character contains the byte of
        // a space.
        for (char ch : name)
            unbroken += ch == ' ' ? std::string("\u00A0") : std::string(1, ch);
        // The separator has ordinary spaces, which leave the line a place to break.
        list += (list.empty() ? "" : " · ") + unbroken;
    }
    return list;
}

void CharSheetController::awake() {
    engine::Platform::setKeepScreenAwake(true);
}

void CharSheetController::start() {
    if (auto* scene = gameObject().scene()) scene->setSurfaceTapHandler([this] { OnTapScreen(); });
    // Stored at once as well as when leaving: after a kill, Resume comes back here.
    character::PersistentStorage::setLastActiveScene(engine::currentSceneName());
    // This comes before UpdateCharSheetUI, which asks the sheet for its items and gets null for a
    // name the catalogue does not know.
    if (CharacterSheet* sheet = content::GamebookRepositoryObject::playSheet())
        sheet->catalogue.InitItems();
    UpdateCharSheetUI();
    AnimateCharSheet();
    AdjustLanguage();
}

void CharSheetController::onDestroy() {
    character::PersistentStorage::setLastActiveScene(engine::currentSceneName());
}

void CharSheetController::onApplicationPause() {
    character::PersistentStorage::setLastActiveScene(engine::currentSceneName());
}

void CharSheetController::UpdateCharSheetUI() {
    // Without the gamebook holder there is no run: a blank sheet shows.
    CharacterSheet blank;
    CharacterSheet* played = content::GamebookRepositoryObject::playSheet();
    // The reference may point at the local blank, so nothing taken from it by address may be kept
    // after this call.
    CharacterSheet& sheet = played ? *played : blank;
    const struct {
        engine::Text* text;
        std::int32_t value;
    } numbers[] = {{strength, sheet.strength}, {agility, sheet.agility}, {will, sheet.will}};
    for (const auto& n : numbers)
        if (n.text) n.text->setText(std::to_string(n.value));

    const struct {
        engine::Slider* bar;
        std::int32_t value;
        std::int32_t maximum;
    } bars[] = {{hpBar, sheet.HP, sheet.maxHP}, {psychBar, sheet.psych, sheet.maxPsych}};
    for (const auto& b : bars) {
        if (!b.bar) continue;
        // The bar takes the share lost while its label shows what is left: 14 of 18 sets the bar
        // to 23 and writes "14/18".
        b.bar->setValue(static_cast<float>(lostPercent(b.value, b.maximum)));
        if (engine::Text* label = barLabel(*b.bar)) label->setText(valueLabel(b.value, b.maximum));
    }

    // Cleared first, so that a slot which gets no item this time does not keep an earlier picture
    // or name.
    ClearInventory();
    // The position in this list is the slot number; a null entry still uses up its slot.
    const std::vector<character::ItemPtr> held = sheet.getPlayerItems();
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (i >= items.size()) {
            engine::Log::warning("the character sheet has " + std::to_string(items.size()) +
                                 " item slots; the character holds " + std::to_string(held.size()) +
                                 " items");
            break;
        }
        const character::ItemPtr& item = held[i];
        // A stored name the catalogue does not know keeps its slot empty.
        if (!item) continue;
        // Sprite and opacity change together, since ClearInventory left the image transparent. An
        // item without a picture still gets its count and name below.
        if (engine::SpritePtr picture = item->itemSprite(); picture && items[i]) {
            items[i]->setSprite(std::move(picture));
            items[i]->setOpacity(1);
        }
        // Only the bullets show a count; for another item the text is emptied, which removes a
        // count left by an earlier fill.
        if (i < itemSlots.size() && itemSlots[i])
            itemSlots[i]->setText(item->name() == CharacterSheet::kBullets
                                      ? std::to_string(sheet.getBullets()) + "/" +
                                            std::to_string(CharacterSheet::kMaxBullets)
                                      : std::string());
        if (i < itemNames.size() && itemNames[i]) {
            // An item without a text in the current language shows under its stored name.
            const std::string name = LanguageManager::text("item_" + item->name());
            itemNames[i]->setText(name.empty() ? item->name() : name);
        }
    }
    // Codewords come straight from storage and not from the sheet, so they are listed even when
    // the blank sheet stands in.
    if (codewords) codewords->setText(codewordList(character::PersistentStorage::GetCodeWords()));
}

void CharSheetController::ClearInventory() {
    for (engine::Image* slot : items) {
        if (!slot) continue;
        // An image without a sprite still draws its plain colour, as the card surfaces do, so the
        // slot must also be made transparent.
        slot->setSprite(engine::SpritePtr());
        slot->setOpacity(0);
    }
    // A name belongs to its picture: an empty slot is unnamed.
    for (engine::Text* name : itemNames)
        if (name) name->setText("");
}

void CharSheetController::AnimateCharSheet() {
    // The fade needs the opacity group that the layout adds to the panel; without it the sheet
    // simply shows at once.
    if (!charSheet) return;
    if (auto* group = charSheet->getComponent<engine::OpacityGroup>())
        startRoutine(AnimationHelper::FadeIn(kFadeFrames, *group));
}

void CharSheetController::AdjustLanguage() {
    if (txt_Title) {
        txt_Title->setText(LanguageManager::text("character_sheet"));
        FontHelper::AdjustRichTextFontStyle(*txt_Title);
    }
    // The layout creates these captions empty, so a caption missing from this table would stay
    // blank.
    const struct {
        engine::Text* text;
        const char* slug;
    } labels[] = {{txt_MainStatsLabel, "main_stats"},
                  {txt_StrengthLabel, "strength"},
                  {txt_AgilityLabel, "agility"},
                  {txt_WillLabel, "will"},
                  {txt_LifeLabel, "hp"},
                  {txt_PsychLabel, "psych"},
                  {txt_InventoryLabel, "inventory"},
                  {txt_CodewordsLabel, "codewords"}};
    for (const auto& l : labels) {
        if (!l.text) continue;
        l.text->setText(LanguageManager::text(l.slug));
        FontHelper::AdjustFontStyle(*l.text);
    }
    // UpdateCharSheetUI has already written these words, so only their font is set here.
    for (engine::Text* name : itemNames)
        if (name) FontHelper::AdjustFontStyle(*name);
    if (codewords) FontHelper::AdjustFontStyle(*codewords);
}

void CharSheetController::OnTapScreen() {
    reading::forwardSurfaceTap();
}

void SheetParts::remap(const engine::CloneMap& map) {
    charSheet = map.map(charSheet);
    // The list holds the addresses of the fields, so the loop rewrites the fields themselves. A
    // part added to SheetParts must be added here too, or a cloned screen would go on writing to
    // the original's widget.
    for (engine::Text** t : {&strength, &agility, &will, &txt_MainStatsLabel, &txt_StrengthLabel,
                             &txt_AgilityLabel, &txt_WillLabel, &txt_LifeLabel, &txt_PsychLabel,
                             &txt_InventoryLabel, &txt_CodewordsLabel, &codewords})
        *t = map.mapComponent(*t);
    hpBar = map.mapComponent(hpBar);
    psychBar = map.mapComponent(psychBar);
    txt_Title = map.mapComponent(txt_Title);
    for (auto*& image : items)
        image = map.mapComponent(image);
    for (auto*& text : itemSlots)
        text = map.mapComponent(text);
    for (auto*& text : itemNames)
        text = map.mapComponent(text);
}

void CharSheetController::remapReferences(const engine::CloneMap& map) {
    remap(map);
}

}  // namespace gloam::dice
