/*
 * Shows or hides a section's picture and sizes its panel to the picture's proportions; the picture
 * table and the section number must be set first, as the lookup needs both.
 */
#include "screens/book/image_helper.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"

namespace gloam::reading {

void ImageHelper::ShowPanelImage(bool isActive) {
    if (panelImage) panelImage->setActive(isActive);
    if (!isActive) return;
    auto* image = getComponent<engine::Image>();
    if (!image) return;
    const std::string* picture = chapterImages.find(episodeNumber);
    if (!picture) return;
    image->setSprite(std::string(kGalleryFolder) + *picture);
    image->preserveAspect = true;

    const engine::Vec2 natural = image->naturalSize();
    // The panel was hidden a moment ago: its width is only current after a layout pass.
    engine::Engine::get().forceLayout();
    const float width = gameObject().rect().width();
    auto* element = gameObject().getComponentInParent<engine::LayoutElement>();
    if (!element) return;
    if (natural.x <= 0 || width <= 0) {
        element->preferredHeight = 0;
        return;
    }
    // A picture 1000 by 600 in a panel 500 wide has the ratio 2, so the height becomes 300.
    element->preferredHeight = natural.y / (natural.x / width);
}

}  // namespace gloam::reading
