/*
 * Gives the widgets their behaviour: pictures and texts append items to a draw list, controls turn
 * pointer and key input into state, and the scroll view, layout group, animation and audio source
 * run on state of their own. A value setter such as the toggle's or the slider's stores the new
 * value first, then marks the engine as changed and calls its listeners last. Sliders and scroll
 * views keep only a number; separate placing methods turn it into anchors or offsets. Opacity
 * groups act through the chain of parents, so one group governs its whole subtree.
 */
#include "engine/widgets.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.hpp"
#include "engine/json.hpp"
#include "engine/log.hpp"
#include "engine/render.hpp"

namespace gloam::engine {
namespace {

// Without a current engine this does nothing, so widgets can be set up and altered before one
// exists.
void changed() {
    if (auto* e = Engine::current()) e->markChanged();
}

// Each channel is clamped before it is rounded, which keeps it at two digits: 0.5 becomes 127.5,
// rounds to 128 and prints as 80. The result is nine characters long.
std::string hex(Color c) {
    auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

const char* alignName(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
            return "left";
        case TextAlign::Centre:
            return "centre";
        case TextAlign::Right:
            return "right";
        case TextAlign::Justified:
            return "justified";
    }
    return "left";
}

// Holds the first value before the first key and the last value after the last one, and is linear
// in between. The keys must be in ascending order of time. With 10 at time 0 and 20 at time 2,
// time 0.5 gives 10 + 10 * 0.5 / 2 = 12.5.
float interpolate(const std::vector<Animation::Key>& keys, float t) {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    // Two keys at one time make a jump: that time itself gives the earlier key's value, and
    // anything after it starts from the later key's.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            return span <= 0 ? b.value : a.value + (b.value - a.value) * (t - a.time) / span;
        }
    }
    return keys.back().value;
}

}  // namespace

// The object's own group counts as well as those above it, and they multiply: 0.5 inside 0.5 gives
// 0.25.
float effectiveOpacity(const GameObject& object) {
    float a = 1;
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* g = o->getComponent<OpacityGroup>()) a *= g->alpha();
    return a;
}

// One refusing group anywhere up the chain is enough; a group further down cannot allow input
// again.
bool groupsAllowInput(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* g = o->getComponent<OpacityGroup>(); g && !g->interactable) return false;
    return true;
}

bool groupsBlockRaycasts(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* g = o->getComponent<OpacityGroup>(); g && !g->blocksRaycasts) return false;
    return true;
}

// Image

void Image::setSprite(std::string_view resourcePath) {
    sprite = Sprite::load(resourcePath);
    changed();
}

Vec2 Image::naturalSize() const {
    const auto s = activeSprite();
    if (!s) return {0, 0};
    return {static_cast<float>(s->width()), static_cast<float>(s->height())};
}

// An image without a sprite has a natural size of zero and keeps the size it has. The size delta
// is the full size only while the anchors coincide; between stretched anchors it is added to their
// span.
void Image::setNativeSize() {
    const Vec2 n = naturalSize();
    if (n.x > 0 && n.y > 0) gameObject().rect().setSizeDelta(n);
}

// Names both pictures, whichever of them is showing at the moment.
void Image::listPictures(std::vector<std::string>& out) const {
    if (sprite) out.push_back(sprite->resourcePath());
    if (overrideSprite) out.push_back(overrideSprite->resourcePath());
}

void Image::describe(Json& out) const {
    const auto s = activeSprite();
    out["sprite"] = s ? Json(s->resourcePath()) : Json();
    out["color"] = hex(color);
    out["opacity"] = color.a;
}

void Image::draw(DrawList& list, const Rect& clip, bool clipped, float opacity) const {
    const float shown = opacity * crossFade;
    // A cross fade of 0 ends here, which is how a toggle that is off hides its graphic without
    // deactivating the object.
    if (shown <= 0 || effectiveColor().a <= 0) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Image;
    item.rect = gameObject().rect().world;
    if (clipped) item.clip = clip;
    item.opacity = shown;
    item.color = effectiveColor();
    item.scale = gameObject().rect().worldScale;
    item.sprite = activeSprite();
    item.preserveAspect = preserveAspect;
    item.sliceBorder = sliceBorder;
    // The item points at the object and the widget without owning them, so a list must not be used
    // once either is destroyed.
    item.object = &gameObject();
    item.widget = this;
    list.items.push_back(std::move(item));
}

// Texts

TextBase::TextBase(bool rich) {
    style.rich = rich;
}

TextMetrics TextBase::measure(float width) const {
    return TextLayout::engine().measure(text, style, width);
}

// Wraps at the width the rect has now, so the answer is only as current as the last layout.
float TextBase::renderedHeight() const {
    return measure(gameObject().rect().width()).height;
}

// VerticalLayoutGroup::childHeight asks for this, so a text without a preferred height gets a row
// as tall as its wrapped lines.
std::optional<float> TextBase::layoutHeight(float width) const {
    return measure(width).height;
}

void TextBase::describe(Json& out) const {
    out["text"] = text;
    out["font"] = style.font;
    out["size"] = style.size;
    out["color"] = hex(color);
    out["align"] = alignName(style.align);
}

void TextBase::draw(DrawList& list, const Rect& clip, bool clipped, float opacity) const {
    const float shown = opacity * crossFade;
    if (shown <= 0 || effectiveColor().a <= 0 || text.empty()) return;
    DrawItem item;
    item.kind = style.rich ? DrawItem::Kind::RichText : DrawItem::Kind::Text;
    item.rect = gameObject().rect().world;
    if (clipped) item.clip = clip;
    item.opacity = shown;
    item.color = effectiveColor();
    item.scale = gameObject().rect().worldScale;
    item.text = text;
    item.style = style;
    item.object = &gameObject();
    item.widget = this;
    list.items.push_back(std::move(item));
}

// Controls

bool Selectable::isInteractable() const {
    return interactable && enabled() && groupsAllowInput(gameObject());
}

// Writes only the field that belongs to the chosen transition; a tint or override set under
// another one stays as it was.
void Selectable::applyLook() const {
    if (!targetGraphic) return;
    const bool on = isInteractable();
    switch (transition) {
        case Transition::None:
            break;
        case Transition::ColorTint:
            targetGraphic->tint = on ? normalColor : disabledColor;
            break;
        case Transition::SpriteSwap:
            targetGraphic->overrideSprite = on ? nullptr : disabledSprite;
            break;
    }
}

PointerReply Selectable::onPointer(const PointerEvent& event) {
    using Phase = PointerEvent::Phase;
    // A disabled control takes the press too. Whether it may act is decided at the release, so one
    // disabled while the finger is down does not click.
    if (event.phase == Phase::Press) return PointerReply::Take;
    if (event.phase != Phase::Release || !isInteractable()) return PointerReply::Ignore;
    // The control the release lands on must be this one (not a control inside it).
    const Selectable* under = event.hit ? event.hit->getComponentInParent<Selectable>() : nullptr;
    // A release over empty space gives null here, and one over a nested control gives that
    // control; neither clicks this one.
    if (under != this) return PointerReply::Ignore;
    // Selected before the click, so the click's listeners already find this control selected.
    if (auto* engine = Engine::current()) engine->setSelected(&gameObject());
    click();
    return PointerReply::Take;
}

void Selectable::listPictures(std::vector<std::string>& out) const {
    if (disabledSprite) out.push_back(disabledSprite->resourcePath());
}

// A copy that kept the old pointer would tint the graphic of the control it was copied from.
void Selectable::remapReferences(const CloneMap& map) {
    targetGraphic = map.mapComponent(targetGraphic);
}

void Selectable::describe(Json& out) const {
    out["interactable"] = isInteractable();
}

void Button::click() {
    if (!isInteractable()) return;
    onClick.invoke();
}

// The value, the graphic and the change mark are all settled before the listeners run. A listener
// that sets the same value again stops at the first test, so it cannot loop.
void Toggle::setIsOn(bool on) {
    if (on_ == on) return;
    on_ = on;
    showGraphic();
    changed();
    onValueChanged.invoke(on);
}

// Has no test for an unchanged value: the graphic is brought in line with the state on every call.
void Toggle::setIsOnWithoutNotify(bool on) {
    on_ = on;
    showGraphic();
    changed();
}

void Toggle::click() {
    if (!isInteractable()) return;
    setIsOn(!on_);
}

void Toggle::showGraphic() const {
    if (graphic) graphic->crossFade = on_ ? 1.0f : 0.0f;
}

void Toggle::remapReferences(const CloneMap& map) {
    Selectable::remapReferences(map);
    graphic = map.mapComponent(graphic);
}

void Toggle::describe(Json& out) const {
    Selectable::describe(out);
    out["isOn"] = on_;
}

float Slider::clampValue(float v) const {
    v = std::clamp(v, min_, max_);
    // Halves round away from zero: in a range of 0 to 10, 2.5 becomes 3.
    if (wholeNumbers) v = std::round(v);
    return v;
}

// Swapping keeps min_ at or below max_, which std::clamp requires. The value is then fitted to the
// new range, and listeners hear of it only if it moves: 8 in a new range of 0 to 5 becomes 5 and
// is announced.
void Slider::setRange(float min, float max) {
    if (max < min) std::swap(min, max);
    min_ = min;
    max_ = max;
    setValue(value_);
}

void Slider::setValue(float v) {
    // Compared after clamping, so pushing further against an end is silent: at 10 in a range of 0
    // to 10, setting 12 does nothing.
    v = clampValue(v);
    if (v == value_) return;
    value_ = v;
    changed();
    onValueChanged.invoke(v);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    changed();
}

// An empty range gives 0 instead of a division by zero.
float Slider::normalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

// Turns a world position into a share of the slider's own rect. World y grows upwards, hence the
// measure from the top edge for TopToBottom. A rect starting at x 100 and 200 wide gives 0.25 for
// a pointer at 150.
void Slider::setFromPointer(Vec2 at) {
    const Rect& r = gameObject().rect().world;
    float t = 0;
    switch (direction) {
        case Direction::LeftToRight:
            t = r.width > 0 ? (at.x - r.x) / r.width : 0;
            break;
        case Direction::BottomToTop:
            t = r.height > 0 ? (at.y - r.y) / r.height : 0;
            break;
        case Direction::TopToBottom:
            t = r.height > 0 ? (r.top() - at.y) / r.height : 0;
            break;
    }
    // A captured pointer can be dragged beyond the rect; the clamp then holds the slider at its
    // end.
    setNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

float Slider::step() const {
    return wholeNumbers ? 1.0f : (max_ - min_) / 10;
}

PointerReply Slider::onPointer(const PointerEvent& event) {
    using Phase = PointerEvent::Phase;
    switch (event.phase) {
        case Phase::Press:
        case Phase::Move:
            // The value jumps to the pointer at the press itself. A disabled slider still captures
            // the pointer, but its value stays put.
            if (isInteractable()) setFromPointer(event.at);
            return PointerReply::Capture;
        case Phase::Release:
            return Selectable::onPointer(event);
        case Phase::Cancel:
            break;
    }
    return PointerReply::Ignore;
}

// The same two keys serve every direction. They count as handled even at an end of the range,
// where the value does not move.
bool Slider::onKey(const KeyPress& press) {
    if (press.name != "left" && press.name != "right") return false;
    setValue(value_ + (press.name == "right" ? step() : -step()));
    return true;
}

void Slider::placeParts() {
    Selectable::placeParts();
    placeSliderParts();
}

// The fill spans from the starting edge to the value, while both handle anchors meet at the value,
// so along that axis the handle keeps its own size. At 0.25 a LeftToRight fill covers anchors 0 to
// 0.25; a TopToBottom one covers 0.75 to 1.
void Slider::placeSliderParts() const {
    const float t = normalizedValue();
    if (fillRect) {
        auto& r = fillRect->rect();
        switch (direction) {
            case Direction::LeftToRight:
                r.anchorMin = {0, 0};
                r.anchorMax = {t, 1};
                break;
            case Direction::BottomToTop:
                r.anchorMin = {0, 0};
                r.anchorMax = {1, t};
                break;
            case Direction::TopToBottom:
                r.anchorMin = {0, 1 - t};
                r.anchorMax = {1, 1};
                break;
        }
    }
    if (handleRect) {
        auto& r = handleRect->rect();
        switch (direction) {
            case Direction::LeftToRight:
                r.anchorMin = {t, 0};
                r.anchorMax = {t, 1};
                break;
            case Direction::BottomToTop:
                r.anchorMin = {0, t};
                r.anchorMax = {1, t};
                break;
            case Direction::TopToBottom:
                r.anchorMin = {0, 1 - t};
                r.anchorMax = {1, 1 - t};
                break;
        }
    }
}

void Slider::remapReferences(const CloneMap& map) {
    Selectable::remapReferences(map);
    fillRect = map.map(fillRect);
    handleRect = map.map(handleRect);
}

void Slider::describe(Json& out) const {
    Selectable::describe(out);
    out["value"] = value_;
    out["min"] = min_;
    out["max"] = max_;
}

// Scroll view

GameObject& ScrollView::viewportObject() const {
    return viewport ? *viewport : gameObject();
}

float ScrollView::contentHeight() const {
    return content ? content->rect().height() : 0.0f;
}

float ScrollView::viewportHeight() const {
    return viewportObject().rect().height();
}

// How far the content can travel: 1000 of content in a viewport of 400 hides 600. Content that
// fits gives 0, never a negative length.
float ScrollView::hiddenLength() const {
    return std::max(0.0f, contentHeight() - viewportHeight());
}

// Stops a running fling first, since update() would otherwise carry the list away from the place
// just set.
void ScrollView::setVerticalNormalizedPosition(float p) {
    velocity_ = 0;
    moveTo(p);
}

// Position 1 is the top of the content and 0 its bottom. Listeners are called only when the
// clamped position really changes.
void ScrollView::moveTo(float p) {
    p = std::clamp(p, 0.0f, 1.0f);
    if (p == position_) return;
    position_ = p;
    changed();
    onValueChanged.invoke({0, p});
}

// Positive units go towards the bottom. With 600 hidden, 150 units from the top lead from 1 to
// 0.75. When nothing is hidden the position is kept, which also avoids dividing by zero.
void ScrollView::scrollBy(float units) {
    const float hidden = hiddenLength();
    if (hidden <= 0) return;
    moveTo(position_ - units / hidden);
}

void ScrollView::scrollPages(float pages) {
    scrollBy(pages * viewportHeight());
}

PointerReply ScrollView::onPointer(const PointerEvent& event) {
    using Phase = PointerEvent::Phase;
    switch (event.phase) {
        case Phase::Press:
            dragging_ = false;
            velocity_ = 0;  // a finger on a moving list holds it
            lastPointer_ = event.at;
            path_.clear();
            remember(event);
            return PointerReply::Follow;
        case Phase::Move: {
            const Vec2 d = event.at - event.pressAt;
            // The distance counts in both axes and from the place of the press, so many small
            // moves add up to a drag.
            if (!dragging_ && std::hypot(d.x, d.y) >= kDragThreshold) beginDrag();
            // Only the step since the last event scrolls; the way covered before the threshold is
            // not made up for.
            if (dragging_) drag(event.at.y - lastPointer_.y);
            lastPointer_ = event.at;
            remember(event);
            return dragging_ ? PointerReply::Capture : PointerReply::Follow;
        }
        case Phase::Release:
            // Recorded before the drag ends, so that a finger that rested before lifting has the
            // pause in its speed.
            remember(event);
            if (dragging_) endDrag(true);
            return PointerReply::Ignore;
        case Phase::Cancel:
            // A cancelled drag leaves no fling but still raises onEndDrag, so each onBeginDrag
            // gets its counterpart.
            if (dragging_) endDrag(false);
            return PointerReply::Ignore;
    }
    return PointerReply::Ignore;
}

bool ScrollView::onScroll(const ScrollRequest& request) {
    if (request.units != 0) scrollBy(request.units);
    if (request.pages != 0) scrollPages(request.pages);
    return true;
}

void ScrollView::beginDrag() {
    dragging_ = true;
    velocity_ = 0;
    onBeginDrag.invoke();
}

void ScrollView::drag(float dy) {
    scrollBy(dy);
}

void ScrollView::remember(const PointerEvent& event) {
    // Later samples of the same moment replace earlier ones (events queued in one frame).
    if (!path_.empty() && path_.back().time >= event.time) path_.pop_back();
    path_.push_back({event.time, event.at.y});
    // Keep the window's worth and the one sample before it.
    while (path_.size() > 2 && path_[1].time < event.time - kFlingWindow)
        path_.erase(path_.begin());
}

// Average speed between the oldest sample in the window and the last: y 100 at time 1.00 and 130
// at 1.05, both inside it, give 600. The tiny allowance keeps a sample lying exactly on the
// window's edge from being lost to rounding.
float ScrollView::releaseSpeed() const {
    if (path_.size() < 2) return 0;
    const Sample& last = path_.back();
    // The oldest place inside the window; a finger that did not move inside it has no speed.
    const Sample* first = &last;
    for (const Sample& s : path_)
        if (s.time >= last.time - kFlingWindow - 1e-9) {
            first = &s;
            break;
        }
    const double span = last.time - first->time;
    if (span <= 0) return 0;
    return static_cast<float>((last.y - first->y) / span);
}

// Speeds below kMinFlingSpeed are dropped and higher ones capped in both directions. The drag
// state is cleared before the listeners run, so they find the view at rest or already flinging.
void ScrollView::endDrag(bool fling) {
    dragging_ = false;
    velocity_ = 0;
    if (inertia && fling) {
        const float speed = releaseSpeed();
        if (std::fabs(speed) >= kMinFlingSpeed)
            velocity_ = std::clamp(speed, -kMaxFlingSpeed, kMaxFlingSpeed);
    }
    path_.clear();
    onEndDrag.invoke();
}

void ScrollView::update() {
    if (dragging_ || velocity_ == 0) return;
    const float dt = Time::deltaTime();
    scrollBy(velocity_ * dt);
    // Raising the rate to the elapsed time makes the slowing independent of the frame rate: at a
    // rate of 0.1, two steps of 0.5 leave the same tenth of the speed as one step of 1.
    velocity_ *= std::pow(decelerationRate, dt);
    // At either end the content stops where it is: nothing moves past it and back.
    if (std::fabs(velocity_) < kStopSpeed || position_ <= 0.0f || position_ >= 1.0f ||
        hiddenLength() <= 0)
        velocity_ = 0;
}

// Position 0.75 with 600 hidden lifts the content by 150. The position is a share, not a distance,
// so if the hidden length grows to 800 the same position gives 200. The x offset is left alone.
void ScrollView::placeContent() const {
    if (!content) return;
    auto& r = content->rect();
    const Vec2 at = r.anchoredPosition();
    r.setAnchoredPosition({at.x, (1 - position_) * hiddenLength()});
}

void ScrollView::remapReferences(const CloneMap& map) {
    content = map.map(content);
    viewport = map.map(viewport);
}

void ScrollView::describe(Json& out) const {
    out["verticalNormalizedPosition"] = position_;
    out["contentHeight"] = contentHeight();
    out["viewportHeight"] = viewportHeight();
}

// Groups and layout

void OpacityGroup::setAlpha(float a) {
    a = std::clamp(a, 0.0f, 1.0f);
    // An animation that holds an opacity steady passes here every frame without marking a change
    // through the group.
    if (a == alpha_) return;
    alpha_ = a;
    changed();
}

void OpacityGroup::describe(Json& out) const {
    out["opacity"] = alpha_;
    out["interactable"] = interactable;
    out["blocksRaycasts"] = blocksRaycasts;
}

void LayoutElement::describe(Json& out) const {
    out["preferredHeight"] = preferredHeight;
}

// A preferred height of zero or more wins, and a negative one means unset. Next comes the first
// component that offers a height for this width, and last the height the rect already has.
float VerticalLayoutGroup::childHeight(const GameObject& child, float width) const {
    if (auto* le = child.getComponent<LayoutElement>(); le && le->preferredHeight >= 0)
        return le->preferredHeight;
    for (const auto& c : child.components())
        if (auto h = c->layoutHeight(width)) return *h;
    return child.rect().height();
}

// Stacks the children downwards and returns the height they need. With a top padding of 10,
// spacing of 5 and children of 40 and 20, they lie at 10 to 50 and 55 to 75; a bottom padding of
// 10 makes 85. Without children only the paddings remain.
float VerticalLayoutGroup::arrange() {
    GameObject& o = gameObject();
    const float width = o.rect().width();
    float y = paddingTop;
    bool first = true;
    for (auto* child : o.children()) {
        // Skipped children take no room and no spacing either, since the spacing is added only
        // after these tests.
        if (!child->activeSelf()) continue;
        if (auto* le = child->getComponent<LayoutElement>(); le && le->ignoreLayout) continue;
        if (!first) y += spacing;
        first = false;
        auto& r = child->rect();
        // The width has to be known first, because the height of wrapped text depends on it.
        const float w = controlChildWidth ? width - paddingLeft - paddingRight : r.width();
        const float h = childHeight(*child, w);
        if (controlChildWidth) {
            r.anchorMin.x = 0;
            r.anchorMax.x = 1;
            r.offsetMin.x = paddingLeft;
            r.offsetMax.x = -paddingRight;
        }
        // Both anchors sit on the parent's top edge, so offsets run negative downwards: a child at
        // 55 with height 20 gets -55 for its top and -75 for its bottom.
        r.anchorMin.y = r.anchorMax.y = 1;
        r.offsetMax.y = -y;
        r.offsetMin.y = -(y + h);
        y += h;
    }
    const float total = y + paddingBottom;
    total_ = total;
    if (fitHeight) {
        auto& r = o.rect();
        const float parentHeight = o.parent() ? o.parent()->rect().height() : kCanvasHeight;
        // The anchors already supply this much height, so only the difference goes into the size
        // delta: stretched over a parent of 200, a total of 85 needs -115. Without a parent the
        // canvas height is used.
        const float span = (r.anchorMax.y - r.anchorMin.y) * parentHeight;
        r.setSizeDelta({r.sizeDelta().x, total - span});
    }
    return total;
}

// Animation

float Animation::Clip::length() const {
    float len = 0;
    for (const auto& t : tracks)
        if (!t.keys.empty()) len = std::max(len, t.keys.back().time);
    return len;
}

// Replaces a clip of the same name. Playback remembers a name and looks it up every frame, so a
// playing clip that is replaced goes on with the new content.
void Animation::addClip(Clip clip) {
    const std::string name = clip.name;
    clips_[name] = std::move(clip);
}

bool Animation::hasClip(const std::string& name) const {
    return clips_.count(name) > 0;
}

// An unknown name leaves whatever is playing untouched. A known one starts from time 0 and shows
// its first pose at once, without waiting for update().
bool Animation::play(const std::string& name) {
    const auto it = clips_.find(name);
    if (it == clips_.end()) {
        Log::warning("no animation named '" + name + "' on " + gameObject().path());
        return false;
    }
    playing_ = name;
    time_ = 0;
    apply(it->second, 0);
    changed();
    return true;
}

// The targets stay in the pose they have reached; nothing is rewound.
void Animation::stop() {
    playing_.clear();
}

void Animation::start() {
    if (!playOnStart.empty()) play(playOnStart);
}

void Animation::update() {
    if (playing_.empty()) return;
    const auto it = clips_.find(playing_);
    if (it == clips_.end()) {
        playing_.clear();
        return;
    }
    const Clip& clip = it->second;
    const float length = clip.length();
    time_ += Time::deltaTime() * speed;
    if (time_ >= length) {
        // A looping clip of zero length ends like one that does not loop, because fmod by zero
        // gives no number.
        if (clip.loop && length > 0) {
            // Keeps the overshoot so that loops stay in time: at 2.1 in a clip of length 2,
            // playback goes on from 0.1.
            time_ = std::fmod(time_, length);
        } else {
            // The step may have passed the end, so the clip is set exactly on its final keys
            // before it stops.
            apply(clip, length);
            playing_.clear();
            return;
        }
    }
    apply(clip, time_);
}

void Animation::apply(const Clip& clip, float t) {
    for (const auto& track : clip.tracks) {
        // Looked up on each call, so no pointer to a child outlives it; a track whose target is
        // absent is skipped.
        GameObject* target =
            track.target.empty() ? &gameObject() : gameObject().findChild(track.target);
        if (!target || track.keys.empty()) continue;
        const float v = interpolate(track.keys, t);
        auto& r = target->rect();
        switch (track.property) {
            case Property::PositionX:
                r.setAnchoredPosition({v, r.anchoredPosition().y});
                break;
            case Property::PositionY:
                r.setAnchoredPosition({r.anchoredPosition().x, v});
                break;
            case Property::Scale:
                r.scale = {v, v};
                break;
            case Property::Opacity:
                // A group is preferred because it fades the whole subtree; without one, only the
                // graphic's own colour is faded.
                if (auto* g = target->getComponent<OpacityGroup>())
                    g->setAlpha(v);
                else if (auto* gr = target->getComponent<Graphic>())
                    gr->color.a = std::clamp(v, 0.0f, 1.0f);
                break;
        }
    }
    changed();
}

void Animation::describe(Json& out) const {
    out["playing"] = playing_.empty() ? Json() : Json(playing_);
    out["enabled"] = enabled();
    out["speed"] = speed;
}

// Audio

AudioSource::AudioSource() {
    state_.id = Audio::newSourceId();
}

AudioSource::AudioSource(const AudioSource& other)
    : CloneableComponent(other),
      clip(other.clip),
      playOnAwake(other.playOnAwake),
      music(other.music) {
    state_ = other.state_;
    // The copy keeps volume, loop and mute but needs its own id. Under a shared one, stopping or
    // destroying either source would act on the sound of the other.
    state_.id = Audio::newSourceId();
}

AudioSource::~AudioSource() {
    Audio::backend().release(state_.id);
}

// The clip and music fields live outside state_, so they are merged in here, at the moment the
// backend is told. Changing one of them alone reaches the backend with the next play or setter.
AudioSourceState AudioSource::current() const {
    AudioSourceState s = state_;
    s.clip = clip;
    s.music = music;
    return s;
}

void AudioSource::setVolume(float v) {
    state_.volume = std::clamp(v, 0.0f, 1.0f);
    Audio::backend().update(current());
}

void AudioSource::setLoop(bool on) {
    state_.loop = on;
    Audio::backend().update(current());
}

void AudioSource::setMute(bool on) {
    state_.mute = on;
    Audio::backend().update(current());
}

void AudioSource::play() {
    Audio::backend().play(current());
}

void AudioSource::stop() {
    Audio::backend().stop(state_.id);
}

bool AudioSource::isPlaying() const {
    return Audio::backend().isPlaying(state_.id);
}

void AudioSource::awake() {
    if (playOnAwake) play();
}

void AudioSource::describe(Json& out) const {
    out["clip"] = clip;
    out["playing"] = isPlaying();
    out["mute"] = state_.mute;
    out["loop"] = state_.loop;
    out["volume"] = state_.volume;
}

}  // namespace gloam::engine

namespace gloam::engine {

// Centres the target in the nearest scroll view above it, as far as the ends allow. Gives false
// when there is no such view or it has no content, and true without moving when everything already
// fits.
bool scrollIntoView(GameObject& target) {
    Engine* engine = Engine::current();
    // The world rects read below must be up to date; the second layout at the end brings them in
    // line with the new position.
    if (engine) engine->forceLayout();
    // The search starts at the parent, so a target that is itself a scroll view is moved within
    // the one around it.
    ScrollView* view =
        target.parent() ? target.parent()->getComponentInParent<ScrollView>() : nullptr;
    if (!view || !view->content) return false;
    const float hidden = view->contentHeight() - view->viewportHeight();
    if (hidden > 0) {
        const Rect& content = view->content->rect().world;
        const float fromTop = content.y + content.height - target.rect().world.centre().y;
        const float wanted = fromTop - view->viewportHeight() / 2;
        // With 1000 of content in a viewport of 400, a centre 500 from the top wants 300 scrolled
        // of 600 hidden, giving 0.5. A centre at 100 wants -100, and the clamp keeps the list at
        // the top.
        view->setVerticalNormalizedPosition(std::clamp(1 - wanted / hidden, 0.0f, 1.0f));
    }
    if (engine) engine->forceLayout();
    return true;
}

}  // namespace gloam::engine
