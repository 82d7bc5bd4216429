/*
 * Shows or hides the panel with an episode's picture, and sets the height of the enclosing layout
 * element so that the picture keeps its proportions at the panel's width.
 */
#include "reading/image_helper.hpp"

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
    float width = gameObject().rect().width();
    if (width <= 0) {
        // A panel shown for the first time has not been laid out yet.
        engine::Engine::get().forceLayout();
        width = gameObject().rect().width();
    }
    auto* element = gameObject().getComponentInParent<engine::LayoutElement>();
    if (!element) return;
    // Either size at zero would spoil the division below, so the picture takes no height.
    if (natural.x <= 0 || width <= 0) {
        element->preferredHeight = 0;
        return;
    }
    // A 1000 by 500 picture in a panel 800 wide has the scale 1.25 and gets the height 400.
    element->preferredHeight = natural.y / (natural.x / width);
}

}  // namespace gloam::reading
