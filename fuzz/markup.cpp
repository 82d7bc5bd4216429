// The markup chain of the reading screen on arbitrary text: the square-bracket conversion and
// the block tags, then the damage and bullets placeholders filled from a store whose damage
// record is arbitrary too.
//
// Input: the stored damage record, a line feed, the section id, a line feed, the section text.
#include <cstdint>
#include <string>

#include "fuzz_support.hpp"
#include "story/character_sheet.hpp"
#include "story/info.hpp"
#include "story/interface_texts.hpp"
#include "story/persistent_storage.hpp"
#include "story/placeholders.hpp"
#include "story/text_helper.hpp"
#include "text/language.hpp"

namespace {

// The conversion as the readers of the markup know it: each step rewrites the whole text, every
// occurrence from left to right, before the next step starts.
std::string replacedEverywhere(const std::string& text, std::string_view from,
                               std::string_view to) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    out.append(text, start);
    return out;
}

std::string expectedMarkup(std::string text) {
    using gloam::reading::TextHelper;
    text = replacedEverywhere(text, "[", "<");
    text = replacedEverywhere(text, "]", ">");
    text = replacedEverywhere(text, "<meta>", TextHelper::kBlockOpening);
    text = replacedEverywhere(text, "</meta>", TextHelper::kBlockClosing);
    text = replacedEverywhere(text, "<end>", TextHelper::kBlockOpening);
    return replacedEverywhere(text, "</end>", "");
}

std::string nextLine(std::string_view& input) {
    const auto cut = input.find('\n');
    const std::string line(input.substr(0, cut));
    input.remove_prefix(cut == std::string_view::npos ? input.size() : cut + 1);
    return line;
}

// The interface's texts, as the language holder answers them in the game.
std::unique_ptr<gloam::localisation::Language> englishTexts;

std::string englishText(const std::string& slugName) {
    return englishTexts ? englishTexts->getSlugByName(slugName) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gloam;
    fuzz::quietSetup();
    static const bool english = [] {
        engine::Preferences::install(std::make_unique<fuzz::MapStore>());
        character::PersistentStorage::SetLanguage("English");
        englishTexts = localisation::loadLanguageFile(
            *content::Info::XML_LANGUAGE_FILE_NAME().find("English"));
        fuzz::check(englishTexts != nullptr, "the English language file loads");
        return true;
    }();
    (void)english;

    std::string_view input = fuzz::asText(data, size);
    const std::string record = nextLine(input);
    const std::string sectionId = nextLine(input);
    const std::string text(input);

    auto& store = static_cast<fuzz::MapStore&>(engine::Preferences::store());
    store.values.erase(character::PersistentStorageWrapper::kDamageTaken);
    if (!record.empty()) store.setString(character::PersistentStorageWrapper::kDamageTaken, record);
    character::CharacterSheet sheet;
    sheet.texts = &englishText;
    sheet.agility = static_cast<std::int32_t>(size % 7);

    const std::string marked = reading::TextHelper::ParseBBCode(text);
    fuzz::check(marked == expectedMarkup(text), "the markup conversion replaces step by step");

    const std::string bullets = sheet.GetBulletsWastedByAgility();
    const std::string shown = reading::ConvertSpecialTags(marked, sectionId, sheet);
    if (bullets.find('#') == std::string::npos) {
        fuzz::check(shown.find(reading::kDamagePlaceholder) == std::string::npos,
                    "no damage placeholder is left");
        fuzz::check(shown.find(reading::kGunshotPlaceholder) == std::string::npos,
                    "no bullets placeholder is left");
    }
    if (marked.find("###") == std::string::npos)
        fuzz::check(shown == marked, "a text without placeholders is shown as it is");
    return 0;
}
