// A section's picture, at the width the layout gives it and with the picture's proportions.
#pragma once

#include <string>

#include "engine/widgets.hpp"
#include "story/info.hpp"

namespace gloam::reading {

class ImageHelper : public engine::CloneableComponent<ImageHelper> {
  public:
    static constexpr const char* kGalleryFolder = "Sprites/Gallery/";

    // The panel shown or hidden as a whole; set with the layout.
    engine::GameObject* panelImage = nullptr;
    std::string episodeNumber;
    content::SectionImages chapterImages;

    void setChapterImages(const content::SectionImages& images) { chapterImages = images; }
    void setEpisodeNumber(const std::string& number) { episodeNumber = number; }
    bool chapterContainsImage() const { return chapterImages.contains(episodeNumber); }
    // Shows the picture of the section (or hides the panel) and fits its height to its width.
    void ShowPanelImage(bool isActive);

    void remapReferences(const engine::CloneMap& map) override { panelImage = map.map(panelImage); }
    std::string_view typeName() const override { return "ImageHelper"; }
};

}  // namespace gloam::reading
