// The fixed facts about the story that the documents do not carry.
#pragma once

#include <string>
#include <vector>

#include "story/ordered_table.hpp"

namespace gloam::content {

using SectionImages = OrderedTable<std::string>;  // section id -> picture name

class Info {
  public:
    // Language name -> section id of the language's intro section.
    static const OrderedTable<std::string>& INTRO_SECTION();
    // Language name -> packaged path of the language file of named texts.
    static const OrderedTable<std::string>& XML_LANGUAGE_FILE_NAME();
    // Language name -> packaged path of the gamebook document.
    static const OrderedTable<std::string>& XML_FILE_NAME();
    // Sections that are themselves a death.
    static const std::vector<std::string>& SECTION_DEATHS();
    // Language name -> (section id -> picture name under "Sprites/Gallery/").
    static const OrderedTable<SectionImages>& SECTION_IMAGES();
    // Picture name -> link to the posted copy of the picture.
    static const OrderedTable<std::string>& SECTION_IMAGES_TWITTER();

    static bool isIntroSection(const std::string& sectionId);
    static bool isDeathSection(const std::string& sectionId);

    static constexpr const char* kGalleryFolder = "Sprites/Gallery/";
};

}  // namespace gloam::content
