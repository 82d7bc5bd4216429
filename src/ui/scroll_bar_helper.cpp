/*
 * Keeps a scroll view, its handle and the stored reading position in step. At start the position
 * is either the top or the stored value, and from then on changes in the view flow through
 * ChangeValue into the helper and the slider. Dragging fades the handle in and out, each update
 * resizes it to the content, and destruction writes the position back to the store.
 */
#include "ui/scroll_bar_helper.hpp"

#include "engine/engine.hpp"
#include "story/persistent_storage.hpp"
#include "text/resource_table.hpp"
#include "ui/game_manager.hpp"
#include "ui/theme.hpp"

namespace gloam::reading {
namespace {

using character::PersistentStorage;
namespace screens = shell::screens;

// Alpha moves linearly with elapsed time: from 0.1 to 1.0 in 0.1 s, it is 0.55 after 0.05 s. The
// object is checked again after every wait because it may have been destroyed meanwhile. The last
// step sets the exact end value, and with zero seconds it is the only one, so nothing is divided
// by zero.
engine::Routine fadeImage(engine::ObjectRef object, float from, float to, float seconds) {
    float elapsed = 0;
    while (elapsed < seconds) {
        if (!object) co_return;
        if (auto* image = object->getComponent<engine::Image>())
            image->color.a = from + (to - from) * (elapsed / seconds);
        co_await engine::nextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (object)
        if (auto* image = object->getComponent<engine::Image>()) image->color.a = to;
}

}  // namespace

engine::GameObject* ScrollBarHelper::handle() const {
    return scrollSlider ? scrollSlider->handleRect : nullptr;
}

engine::Image* ScrollBarHelper::handleImage() const {
    engine::GameObject* shown = handle();
    return shown ? shown->getComponent<engine::Image>() : nullptr;
}

void ScrollBarHelper::awake() {
    cameFrom_ = PersistentStorage::getLastActiveScene();
}

void ScrollBarHelper::start() {
    scrollComp_ = getComponent<engine::ScrollView>();
    if (auto* image = handleImage()) image->color.a = 0;

    const std::string& last = cameFrom_;
    const std::string current = engine::currentSceneName();
    // The stored position belongs to another text when the player moves between book and creation,
    // so those moves open at the top, as the gallery does. Coming back from help to the book
    // restores it.
    const bool top = (last == screens::kBook && current == screens::kCreation) ||
                     (last == screens::kCreation && current != screens::kCreation) ||
                     current == screens::kGallery;
    scrollBarPosition = top || resetBeforeStart_ ? 1.0f : PersistentStorage::getScrollBarPosition();
    if (scrollComp_) {
        // Set before the listener is added, so this first placement doesn't come back through
        // ChangeValue.
        scrollComp_->setVerticalNormalizedPosition(scrollBarPosition);
        scrollComp_->onValueChanged.addListener([this](engine::Vec2 p) { ChangeValue(p); });
        scrollComp_->onBeginDrag.addListener([this] {
            if (auto* image = handleImage()) image->color.a = 0.1f;
            fadeHandle(0.1f, 1.0f, 0.1f);
        });
        // Starts from the alpha reached so far: a drag released halfway through the fade-in
        // doesn't make the handle jump.
        scrollComp_->onEndDrag.addListener(
            [this] { fadeHandle(handleImage() ? handleImage()->color.a : 1.0f, 0.0f, 1.1f); });
    }
    // The height is read only once, so a view that has no size yet is laid out first.
    if (gameObject().rect().height() <= 0) engine::Engine::get().forceLayout();
    screenHeight = gameObject().rect().height();
}

void ScrollBarHelper::fadeHandle(float from, float to, float seconds) {
    // Two fades running together would both write the alpha.
    if (fade_) stopRoutine(fade_);
    if (!handle()) return;
    fade_ = startRoutine(fadeImage(handle()->ref(), from, to, seconds));
}

void ScrollBarHelper::update() {
    const float content = scrollComp_ ? scrollComp_->contentHeight() : 0;
    const float view = screenHeight;
    // The handle takes the same share of the view as the view takes of the content: a view of 1000
    // over content of 4000 gives 1000 / 4 = 250. Content that fits gives 0, and so does a view
    // without height.
    prefferedHandleHeight = content > view && view > 0 ? view / (content / view) : 0;
    if (scrollSlider) {
        auto& r = scrollSlider->gameObject().rect();
        // Insets the track by half a handle at both ends, 125 for a handle of 250, leaving room
        // for a handle centred on the track's end.
        r.offsetMax.y = -prefferedHandleHeight / 2;
        r.offsetMin.y = prefferedHandleHeight / 2;
    }
    if (engine::GameObject* shown = handle())
        shown->rect().setSizeDelta({kHandleWidth, prefferedHandleHeight});
}

void ScrollBarHelper::onDestroy() {
    const std::string current = engine::currentSceneName();
    // Help and the gallery leave the stored position untouched, so it is still there for the book.
    if (current == screens::kHelp || current == screens::kGallery) return;
    PersistentStorage::setScrollBarPosition(scrollBarPosition);
}

void ScrollBarHelper::RefreshScrollBarPosition() {
    // The normalized position depends on the content's height, so new content has to be laid out
    // first.
    engine::Engine::get().forceLayout();
    if (scrollComp_) scrollComp_->setVerticalNormalizedPosition(scrollBarPosition);
}

void ScrollBarHelper::ResetScrollBarPosition() {
    // Before start there is no scroll view to move yet, and start would load the stored position
    // over the 1 set here.
    if (!hasStarted()) resetBeforeStart_ = true;
    scrollBarPosition = 1;
    RefreshScrollBarPosition();
}

void ScrollBarHelper::ChangeValue(engine::Vec2 position) {
    scrollBarPosition = position.y;
    if (scrollSlider) scrollSlider->setValueWithoutNotify(position.y);
}

void addScrollHandle(engine::GameObject& scroll, ScrollBarHelper& helper) {
    auto& bar = scroll.addChild("Scrollbar");
    bar.rect().anchorMin = {1, 0};
    bar.rect().anchorMax = {1, 1};
    // With both anchors on the right edge, these offsets make a track 8 units wide that ends 16
    // units from the edge.
    bar.rect().offsetMin = {-24, 0};
    bar.rect().offsetMax = {-16, 0};
    auto& slider = bar.addComponent<engine::Slider>();
    slider.direction = engine::Slider::Direction::BottomToTop;
    slider.setRange(0, 1);
    slider.setValueWithoutNotify(1);
    // The slider only displays the position; the player scrolls by dragging the view.
    slider.setInteractable(false);
    auto& handle = bar.addChild("Handle");
    // The height stays 0 until update works out the real one.
    handle.rect().place({0.5f, 1}, {ScrollBarHelper::kHandleWidth, 0});
    auto& handleImage = handle.addComponent<engine::Image>();
    handleImage.setSprite(text::res::kScrollHandle);
    handleImage.color = theme::kMuted;
    handleImage.raycastTarget = false;
    slider.handleRect = &handle;
    helper.scrollSlider = &slider;
}

}  // namespace gloam::reading
