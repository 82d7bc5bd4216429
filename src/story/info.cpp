/*
 * Holds the story's fixed lookup tables in one object and hands out references to them. The first
 * accessor called builds everything: the literal tables, then the gallery pictures, which take
 * each language's intro section id from the intro table, then the picture links, which are put
 * together from codes set in the build. Later calls return the same constant tables, so callers
 * may keep the references while the program runs. The two section tests scan these tables and
 * compare ids exactly.
 */
#include "story/info.hpp"

#include <algorithm>
#include <string_view>

#include "gloamreach/build_settings.hpp"

namespace gloam::content {
namespace {

// Every table is built once, in this order, on the first use of any of them.
struct Tables {
    // Must stay declared before images: members are initialised in declaration order, and
    // makeImages reads this table.
    OrderedTable<std::string> intro{
        {"Bulgarian", "Пробуждане"}, {"English", "Awakening"}, {"French", "l'\u00e9veilleur"}};
    OrderedTable<std::string> languageFiles{{"Bulgarian", "Languages/bg_BG"},
                                            {"English", "Languages/en_GB"},
                                            {"French", "Languages/fr_FR"}};
    OrderedTable<std::string> gamebookFiles{{"Bulgarian", "gloamreach_bg_BG"},
                                            {"English", "gloamreach_en_GB"},
                                            {"French", "gloamreach_fr_FR"}};
    std::vector<std::string> deaths{"6", "10", "20", "76", "93"};
    OrderedTable<SectionImages> images = makeImages(intro);
    OrderedTable<std::string> twitter = makeTwitter();

    static OrderedTable<SectionImages> makeImages(const OrderedTable<std::string>& intro) {
        std::vector<OrderedTable<SectionImages>::Row> rows;
        for (const char* language : {"Bulgarian", "English", "French"}) {
            // The first key is the language's own intro id, such as Awakening for English; the
            // other seven are the same for each language. The result of find is dereferenced
            // unchecked, so a language added to the loop also needs a row in intro.
            rows.emplace_back(language, SectionImages{{*intro.find(language), "01_doorway"},
                                                      {"64", "02_case"},
                                                      {"17", "03_attack_bar"},
                                                      {"44", "04_explosives"},
                                                      {"3", "05_town"},
                                                      {"9", "06_car"},
                                                      {"42", "07_sonya"},
                                                      {"100", "08_chase_explosives"}});
        }
        return OrderedTable<SectionImages>(std::move(rows));
    }

    // The codes are settings of the build, one per picture in the order below.
    static OrderedTable<std::string> makeTwitter() {
        static constexpr const char* kPictures[] = {
            "01_doorway", "03_attack_bar", "05_town", "08_chase_explosives",
            "07_sonya",   "05_cthulhu",    "02_case", "04_explosives",
            "06_car"};
        std::vector<std::string> codes;
        std::string_view all = build::kTwitterPictureCodes;
        // Splits at semicolons and keeps empty codes between them, so later codes stay with their
        // pictures: a;;b gives a, an empty code and b. A closing semicolon adds nothing: a; gives
        // just a.
        while (!all.empty()) {
            const auto cut = all.find(';');
            codes.emplace_back(all.substr(0, cut));
            if (cut == std::string_view::npos) break;
            all.remove_prefix(cut + 1);
        }
        std::vector<OrderedTable<std::string>::Row> rows;
        for (std::size_t i = 0; i < std::size(kPictures); ++i) {
            // A picture without a code still gets a row, its link ending at the slash; codes past
            // the ninth are ignored.
            const std::string code = i < codes.size() ? codes[i] : std::string();
            rows.emplace_back(kPictures[i], std::string(build::kTwitterPictureHost) + "/" + code);
        }
        return OrderedTable<std::string>(std::move(rows));
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

}  // namespace

const OrderedTable<std::string>& Info::INTRO_SECTION() {
    return tables().intro;
}
const OrderedTable<std::string>& Info::XML_LANGUAGE_FILE_NAME() {
    return tables().languageFiles;
}
const OrderedTable<std::string>& Info::XML_FILE_NAME() {
    return tables().gamebookFiles;
}
const std::vector<std::string>& Info::SECTION_DEATHS() {
    return tables().deaths;
}
const OrderedTable<SectionImages>& Info::SECTION_IMAGES() {
    return tables().images;
}
const OrderedTable<std::string>& Info::SECTION_IMAGES_TWITTER() {
    return tables().twitter;
}

bool Info::isIntroSection(const std::string& sectionId) {
    // Looks through the intro ids of all languages, whichever one is in use.
    for (const auto& [language, id] : INTRO_SECTION())
        if (id == sectionId) return true;
    return false;
}

bool Info::isDeathSection(const std::string& sectionId) {
    const auto& deaths = SECTION_DEATHS();
    return std::find(deaths.begin(), deaths.end(), sectionId) != deaths.end();
}

}  // namespace gloam::content
