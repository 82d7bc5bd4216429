// Interface widgets as components: texts, pictures, controls, scroll views, opacity groups,
// stacked layouts, animations and audio sources.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/event.hpp"
#include "engine/game_object.hpp"
#include "engine/sprite.hpp"
#include "engine/text_layout.hpp"

namespace gloam::engine {

// Anything drawn: a colour (with opacity) and whether it takes part in hit-testing.
class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;
    // The tint a control's disabled look puts on its picture (white: none).
    Color tint = Color::white();
    // Multiplies the drawn opacity; a toggle's graphic is 0 while the toggle is off.
    float crossFade = 1;

    void setColor(Color c) { color = c; }
    void setOpacity(float a) { color.a = a; }
    Color effectiveColor() const { return color * tint; }
    bool isRaycastTarget() const override { return raycastTarget; }
};

class Image : public CloneableComponent<Image, Graphic> {
  public:
    SpritePtr sprite;
    // Shown in place of the sprite while set (a control's disabled look).
    SpritePtr overrideSprite;
    bool preserveAspect = false;
    // Picture pixels at each edge drawn unstretched (0: the whole picture stretches).
    float sliceBorder = 0;

    // Loads the picture at the resource path (logged when missing; the image then has none).
    void setSprite(std::string_view resourcePath);
    void setSprite(SpritePtr s) { sprite = std::move(s); }
    SpritePtr activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // The picture's own size in pixels (0 x 0 without a picture).
    Vec2 naturalSize() const;
    // Sizes the rectangle to the natural size.
    void setNativeSize();

    std::string_view typeName() const override { return "Image"; }
    void describe(Json& out) const override;
    void draw(DrawList& list, const Rect& clip, bool clipped, float opacity) const override;
    void listPictures(std::vector<std::string>& out) const override;
};

// Common to plain and rich text.
class TextBase : public Graphic {
  public:
    std::string text;
    TextStyle style;

    void setText(std::string t) { text = std::move(t); }
    // Laid out at the rectangle's width by the installed text engine.
    TextMetrics measure(float width) const;
    float renderedHeight() const;
    std::optional<float> layoutHeight(float width) const override;
    void describe(Json& out) const override;
    void draw(DrawList& list, const Rect& clip, bool clipped, float opacity) const override;

  protected:
    explicit TextBase(bool rich);
    bool isRich() const { return style.rich; }
};

class Text : public CloneableComponent<Text, TextBase> {
  public:
    Text() : CloneableComponent(false) {}
    explicit Text(std::string t) : Text() { text = std::move(t); }
    std::string_view typeName() const override { return "Text"; }
};

// Text with angle-bracket markup, kept exactly as given; the renderer interprets it.
class RichText : public CloneableComponent<RichText, TextBase> {
  public:
    RichText() : CloneableComponent(true) {}
    explicit RichText(std::string t) : RichText() { text = std::move(t); }
    std::string_view typeName() const override { return "RichText"; }
};

// A control: interactable, with a normal and a disabled look on its target picture.
class Selectable : public Component {
  public:
    enum class Transition { None, ColorTint, SpriteSwap };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Image* targetGraphic = nullptr;
    Color normalColor = Color::white();
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    SpritePtr disabledSprite;
    // A key that uses this control at once, by its KeyPress name ("1", "r", "enter"); empty
    // for none. The first shown control in reading order that names the key takes it.
    std::string shortcut;
    // The keyboard focus starts here when it comes to the screen (a dialog's cancel button).
    bool initialFocus = false;

    void setInteractable(bool on) { interactable = on; }
    // Interactable itself and under opacity groups that all let input through.
    bool isInteractable() const;
    // Puts the normal or the disabled look on the target picture.
    void applyLook() const;
    // What a tap does (nothing here); runs only when interactable.
    virtual void click() {}

    // A press is the control's, even when it cannot be used (it does not reach the surface
    // behind); a release over the control, when it can be used, is a tap: the control holds
    // the selection for the rest of the frame and clicks.
    PointerReply onPointer(const PointerEvent& event) override;
    void placeParts() override { applyLook(); }
    bool isRaycastTarget() const override { return true; }
    void listPictures(std::vector<std::string>& out) const override;
    void remapReferences(const CloneMap& map) override;
    void describe(Json& out) const override;
};

class Button : public CloneableComponent<Button, Selectable> {
  public:
    Event<> onClick;
    // What a tap does: the handlers run when the button is interactable.
    void click() override;
    std::string_view typeName() const override { return "Button"; }
};

class Toggle : public CloneableComponent<Toggle, Selectable> {
  public:
    Event<bool> onValueChanged;
    // Shown while on.
    Graphic* graphic = nullptr;

    bool isOn() const { return on_; }
    // Calls the handlers when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    // What a tap does: flips the state when interactable.
    void click() override;

    void awake() override { showGraphic(); }
    void remapReferences(const CloneMap& map) override;
    std::string_view typeName() const override { return "Toggle"; }
    void describe(Json& out) const override;

  private:
    void showGraphic() const;
    bool on_ = false;
};

class Slider : public CloneableComponent<Slider, Selectable> {
  public:
    enum class Direction { LeftToRight, BottomToTop, TopToBottom };
    Event<float> onValueChanged;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    // Children the slider moves: the fill spans up to the value, the handle sits at it.
    GameObject* fillRect = nullptr;
    GameObject* handleRect = nullptr;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    // The range; the value is clamped into it.
    void setRange(float min, float max);
    // Clamped to the range (rounded for whole numbers); the handlers run when it changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * t); }
    // A press or drag at the point (canvas units) on the slider's rectangle.
    void setFromPointer(Vec2 at);
    // One step: a whole number, else a tenth of the range.
    float step() const;

    // A press captures the pointer (the list around does not move under a slider) and sets
    // the value where it went down, then wherever it is dragged.
    PointerReply onPointer(const PointerEvent& event) override;
    // Left and Right step the value down and up.
    bool onKey(const KeyPress& press) override;
    void update() override { placeSliderParts(); }
    void placeParts() override;
    void remapReferences(const CloneMap& map) override;
    std::string_view typeName() const override { return "Slider"; }
    void describe(Json& out) const override;

  private:
    float clampValue(float v) const;
    void placeSliderParts() const;
    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
};

// Shows a tall content object through its own rectangle (or the viewport's) and scrolls it
// vertically: the position is 1 at the top of the content and 0 at its bottom.
//
// A drag moves the content with the finger. On release the content flings on at the speed
// the finger had over its last kFlingWindow seconds (a finger held still before it lifts
// gives none), slows down every frame and stops at either end of the content. A press on a
// moving list holds it; placing the list (setVerticalNormalizedPosition) stops it too.
class ScrollView : public CloneableComponent<ScrollView> {
  public:
    GameObject* content = nullptr;
    GameObject* viewport = nullptr;  // null: the scroll view's own object
    bool inertia = true;
    // The share of the fling speed left after one second.
    float decelerationRate = 0.135f;
    // A press has to move this far before it drags.
    static constexpr float kDragThreshold = 20.0f;
    // The stretch of the finger's path, in seconds before the release, that gives the fling.
    static constexpr double kFlingWindow = 0.1;
    // Slower releases do not fling (units per second); a fling ends below kStopSpeed.
    static constexpr float kMinFlingSpeed = 150.0f;
    static constexpr float kMaxFlingSpeed = 20000.0f;
    static constexpr float kStopSpeed = 20.0f;

    Event<Vec2> onValueChanged;  // (0, vertical position)
    Event<> onBeginDrag;
    Event<> onEndDrag;

    float verticalNormalizedPosition() const { return position_; }
    // Clamped to 0..1; the handlers run when it changes. Stops a fling.
    void setVerticalNormalizedPosition(float p);
    // Scrolls by layout units; positive goes towards the end (bottom) of the content.
    void scrollBy(float units);
    // By the viewport's height times the pages.
    void scrollPages(float pages);
    float contentHeight() const;
    float viewportHeight() const;
    bool isDragging() const { return dragging_; }
    float velocity() const { return velocity_; }
    bool isMoving() const { return velocity_ != 0; }

    // Places the content for the current position (during the layout pass).
    void placeContent() const;
    GameObject& viewportObject() const;

    // A press is followed; once it has moved kDragThreshold it captures the pointer and drags
    // the content (a control under the press loses its tap); a release lets it fling.
    PointerReply onPointer(const PointerEvent& event) override;
    bool onScroll(const ScrollRequest& request) override;
    bool clipsChildren() const override { return enabled() && !viewport; }
    bool keepsMoving() const override { return isMoving(); }
    void placeParts() override { placeContent(); }
    void update() override;
    void remapReferences(const CloneMap& map) override;
    bool isRaycastTarget() const override { return true; }
    std::string_view typeName() const override { return "ScrollView"; }
    void describe(Json& out) const override;

  private:
    struct Sample {
        double time;
        float y;
    };
    void moveTo(float p);
    void beginDrag();
    void drag(float dy);
    void endDrag(bool fling);
    void remember(const PointerEvent& event);
    // The finger's speed over the last kFlingWindow seconds of its path, towards the end.
    float releaseSpeed() const;
    float hiddenLength() const;
    float position_ = 1;
    float velocity_ = 0;  // units per second, positive towards the end
    bool dragging_ = false;
    Vec2 lastPointer_;
    std::vector<Sample> path_;  // the finger's recent places while dragging, oldest first
};

// Limits the drawing and the hit-testing of the descendants to this object's rectangle.
class RectMask : public CloneableComponent<RectMask> {
  public:
    bool clipsChildren() const override { return enabled(); }
    std::string_view typeName() const override { return "RectMask"; }
};

// An opacity shared by a subtree, and whether its controls take input.
class OpacityGroup : public CloneableComponent<OpacityGroup> {
  public:
    bool interactable = true;
    bool blocksRaycasts = true;

    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void setAlpha(float a);

    std::string_view typeName() const override { return "OpacityGroup"; }
    void describe(Json& out) const override;

  private:
    float alpha_ = 1;
};

class LayoutElement : public CloneableComponent<LayoutElement> {
  public:
    float preferredHeight = -1;  // negative: none
    bool ignoreLayout = false;
    std::optional<float> layoutHeight(float) const override {
        if (preferredHeight < 0) return std::nullopt;
        return preferredHeight;
    }
    std::string_view typeName() const override { return "LayoutElement"; }
    void describe(Json& out) const override;
};

// Stacks the shown children from the top down with spacing and padding; each child's height
// is its layout element's preferred height, else its text's height, else its own height.
class VerticalLayoutGroup : public CloneableComponent<VerticalLayoutGroup> {
  public:
    float paddingLeft = 0;
    float paddingRight = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    float spacing = 0;
    // Children span the width inside the padding.
    bool controlChildWidth = true;
    // The object's own height follows its children.
    bool fitHeight = true;

    // Places the children and, when fitting, sizes the object; gives the total height.
    float arrange();
    bool layoutChildren() override {
        arrange();
        return true;
    }
    std::optional<float> layoutHeight(float) const override { return total_; }
    std::string_view typeName() const override { return "VerticalLayoutGroup"; }

  private:
    float childHeight(const GameObject& child, float width) const;
    std::optional<float> total_;
};

// Named clips of keyframes on an object's anchored position, opacity and scale.
class Animation : public CloneableComponent<Animation> {
  public:
    enum class Property { PositionX, PositionY, Opacity, Scale };
    struct Key {
        float time;
        float value;
    };
    struct Track {
        std::string target;  // a path below the animation's object; "" is the object itself
        Property property;
        std::vector<Key> keys;  // by time
    };
    struct Clip {
        std::string name;
        std::vector<Track> tracks;
        bool loop = false;
        float length() const;
    };

    float speed = 1;
    std::string playOnStart;  // a clip to play when the component starts

    void addClip(Clip clip);
    bool hasClip(const std::string& name) const;
    // Plays the clip from its start; false (logged) for an unknown name.
    bool play(const std::string& name);
    void stop();
    bool isPlaying() const { return !playing_.empty(); }
    bool isPlaying(const std::string& name) const { return playing_ == name; }
    const std::string& currentClip() const { return playing_; }
    float clipTime() const { return time_; }

    void start() override;
    void update() override;
    bool keepsMoving() const override { return isPlaying(); }
    std::string_view typeName() const override { return "Animation"; }
    void describe(Json& out) const override;

  private:
    void apply(const Clip& clip, float t);
    std::map<std::string, Clip> clips_;
    std::string playing_;
    float time_ = 0;
};

// A sound clip played through the installed audio output.
class AudioSource : public CloneableComponent<AudioSource> {
  public:
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::string clip;  // resource path
    bool playOnAwake = false;
    bool music = false;

    float volume() const { return state_.volume; }
    void setVolume(float v);
    bool loop() const { return state_.loop; }
    void setLoop(bool on);
    bool mute() const { return state_.mute; }
    // A muted source keeps playing silently.
    void setMute(bool on);
    // From the start, restarting when it plays already.
    void play();
    void stop();
    bool isPlaying() const;
    std::uint64_t id() const { return state_.id; }

    void awake() override;
    std::string_view typeName() const override { return "AudioSource"; }
    void describe(Json& out) const override;

  private:
    AudioSourceState current() const;
    AudioSourceState state_;
};

// Scrolls the scroll view that holds the object so the object sits in its middle, as a finger
// would before tapping it; false when no scroll view holds it.
bool scrollIntoView(GameObject& target);

// Effective opacity of an object: the product of the opacity groups on it and its parents.
float effectiveOpacity(const GameObject& object);
// Whether the opacity groups on the object and its parents all let input through.
bool groupsAllowInput(const GameObject& object);
bool groupsBlockRaycasts(const GameObject& object);

}  // namespace gloam::engine
