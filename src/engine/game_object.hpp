// Scene objects: a named, tagged node with a shown flag, ordered children, components and a
// rectangle placed against its parent's rectangle.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/geometry.hpp"
#include "engine/input_events.hpp"
#include "engine/routine.hpp"

namespace gloam::engine {

class GameObject;
class Scene;
using Json = nlohmann::ordered_json;
struct DrawList;

// Placement against the parent's rectangle, in layout units. The anchors are fractions of the
// parent's rectangle (0..1, from its bottom-left corner); the offsets move the rectangle's
// bottom-left (offsetMin) and top-right (offsetMax) corners away from the anchor points; the
// pivot (fractions of the own rectangle) is the point that the position names and that the
// scale keeps in place.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 offsetMin{-50, -50};
    Vec2 offsetMax{50, 50};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 scale{1, 1};
    // At most this size (0: no limit), shrunk towards the pivot: a column stretched between
    // the margins of the canvas stops growing on a wide screen and stays centred.
    Vec2 maxSize{0, 0};

    // The pivot's place relative to the anchor point the pivot picks between the anchors.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    // The size beyond the anchors' span (the plain size when both anchors coincide).
    Vec2 sizeDelta() const { return offsetMax - offsetMin; }
    void setSizeDelta(Vec2 size);
    // Both anchors at one point of the parent, a fixed size, the pivot at that point.
    void place(Vec2 anchor, Vec2 size, Vec2 position = {}, Vec2 pivotAt = {0.5f, 0.5f});
    // Fills the parent, inset by the margins.
    void stretch(float left = 0, float right = 0, float bottom = 0, float top = 0);
    // Spans the parent's width at its top (the shape of stacked content), this high.
    void topStretch(float height);
    // Spans the parent's width along its top (bottom) edge, `inset` in from that edge.
    void pinTop(float height, float inset = 0);
    void pinBottom(float height, float inset = 0);
    // Fills the parent between the insets, at most maxWidth wide, centred.
    void column(float maxWidth, float side = 0, float bottom = 0, float top = 0);

    // Results of the last layout pass.
    float width() const { return local.width; }
    float height() const { return local.height; }
    Rect local;  // own size, unscaled, at origin
    Rect world;  // on the canvas, scale applied
    Vec2 worldScale{1, 1};
};

// Maps the objects and components of a copied template to their copies.
class CloneMap {
  public:
    GameObject* map(GameObject* original) const;
    const GameObject* map(const GameObject* original) const {
        return map(const_cast<GameObject*>(original));
    }
    template <typename T>
    T* mapComponent(T* original) const {
        if (!original) return nullptr;
        const auto it = components.find(original);
        return it == components.end() ? original : static_cast<T*>(it->second);
    }
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const void*, void*> components;
};

// A reference that turns null when its object is gone.
class ObjectRef {
  public:
    ObjectRef() = default;
    explicit ObjectRef(std::shared_ptr<GameObject*> cell) : cell_(std::move(cell)) {}
    GameObject* get() const { return cell_ ? *cell_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    GameObject* operator->() const { return get(); }

  private:
    std::shared_ptr<GameObject*> cell_;
};

using RoutineId = std::uint64_t;

class Component {
  public:
    Component() = default;
    // Copies the settings only: a copy belongs to no object and has not run.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, and its object is shown with all its parents.
    bool isActiveAndEnabled() const;
    bool hasAwoken() const { return awoken_; }
    bool hasStarted() const { return started_; }

    // Hooks, all on the main thread:
    //  awake     once, when the object is first in a live screen and shown (for a screen's
    //            layout: after the whole layout is built; for a copy: after the whole copy)
    //  start     once, before the first update (also for components made during a frame)
    //  update    every frame while enabled and shown
    //  onDestroy when the object is destroyed or its screen is left (only after awake)
    //  onApplicationPause  the game goes to the background (the page hidden, the app put
    //            away), where the system may end it without a further call: what onDestroy
    //            would keep is kept now as well (only after awake)
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause() {}

    // A copy for template copies; CloneableComponent<T> gives it.
    virtual std::unique_ptr<Component> clone() const = 0;
    // After a template copy: repoint references to objects of the template to the copies.
    virtual void remapReferences(const CloneMap&) {}

    // The widget's kind and state for the automation dump (empty: not listed).
    virtual std::string_view typeName() const { return {}; }
    virtual void describe(Json&) const {}
    // The height the widget wants at the given width, for stacked layouts.
    virtual std::optional<float> layoutHeight(float /*width*/) const { return std::nullopt; }
    // Takes part in hit-testing (pictures, texts and controls).
    virtual bool isRaycastTarget() const { return false; }
    // Adds what it draws, on the rectangle of its object.
    virtual void draw(DrawList&, const Rect& /*clip*/, bool /*clipped*/, float /*opacity*/) const {}
    // Limits the drawing and hit-testing of the object's descendants to its rectangle.
    virtual bool clipsChildren() const { return false; }
    // Multiplies the drawn opacity of the object and its descendants (an opacity group).
    virtual float subtreeOpacity() const { return 1; }
    // Hit-testing passes over the object and its descendants.
    virtual bool letsHitsThrough() const { return false; }
    // The resource paths of the pictures it may show (kept by the renderer across screens).
    virtual void listPictures(std::vector<std::string>&) const {}
    // Changes without input (an animation, a fling): the idle loop keeps stepping.
    virtual bool keepsMoving() const { return false; }

    // Layout pass, after the rectangles are computed:
    //  layoutChildren  children first, while enabled: places the children (a stacked layout);
    //                  true when it placed any, so the rectangles are computed again
    //  placeParts      parents first: places the widget's own parts for its state (a scroll
    //                  view's content, a slider's handle) and puts on its look
    virtual bool layoutChildren() { return false; }
    virtual void placeParts() {}

    // Input, while enabled and shown (see PointerReply). A press goes to the topmost object
    // under the pointer, then to its parents, component by component; its moves and release
    // go to the widgets that followed or took it, or to the one that captured it.
    virtual PointerReply onPointer(const PointerEvent&) { return PointerReply::Ignore; }
    // A press on it is its own (a control), so a release over it is no tap on the screen's
    // surface even when the press went down beside it.
    virtual bool ownsPresses() const { return false; }
    // A scroll goes to the object under the pointer, then its parents, until one takes it.
    virtual bool onScroll(const ScrollRequest&) { return false; }
    // A key for the control that holds the keyboard focus; true when it took it.
    virtual bool onKey(const KeyPress&) { return false; }

    // Routines owned by this component: the first step runs now; the routine ends with the
    // component (object destroyed, screen left). Paused while the object is hidden.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    template <typename T>
    T* getComponent() const;

  private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
};

// Gives a component type its copy.
template <typename Derived, typename Base = Component>
class CloneableComponent : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

class GameObject {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool activeSelf() const { return active_; }
    void setActive(bool active);
    // Shown with all its parents.
    bool activeInHierarchy() const;
    // destroy() was asked for; the object goes at the end of the frame.
    bool isDestroyed() const { return destroyRequested_; }
    ObjectRef ref() const { return ObjectRef(self_); }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const;
    std::vector<GameObject*> children() const;
    // A new child, attached last.
    GameObject& addChild(std::string name);
    // Attaches a detached object (a fresh one or a template) last among the children.
    GameObject& adopt(std::unique_ptr<GameObject> child);
    // Moves this object under another parent (last among its children), keeping its local
    // placement. Null: to the top of its screen.
    void setParent(GameObject* parent);
    // Takes this object out of the tree; the caller owns it.
    std::unique_ptr<GameObject> detach();
    int siblingIndex() const;
    // Moves among the siblings; the index is clamped to the list.
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    bool isAncestorOf(const GameObject& other) const;
    // A descendant by names joined with "/", hidden ones included ("Panel/Title").
    GameObject* findChild(std::string_view path) const;
    // The screen the object is in; null for detached objects.
    Scene* scene() const;
    // Names from the top of the screen, joined with "/".
    std::string path() const;
    bool isSceneRoot() const { return sceneOfRoot_ != nullptr; }

    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }

    // Components.
    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& c = *owned;
        attachComponent(std::move(owned));
        return c;
    }
    template <typename T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants in hierarchy order; hidden objects are skipped
    // unless asked for.
    template <typename T>
    T* getComponentInChildren(bool includeHidden = false) const {
        T* found = nullptr;
        visit(includeHidden, [&](const GameObject& o) {
            if (!found) found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeHidden = false) const {
        std::vector<T*> out;
        visit(includeHidden, [&](const GameObject& o) {
            for (auto* t : o.getComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    // This object, then its parents.
    template <typename T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o && !o->isSceneRoot(); o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Pre-order walk of this object and its descendants; fn returns false to stop. Hidden
    // objects (and their subtrees) are skipped unless includeHidden.
    template <typename Fn>
    bool visit(bool includeHidden, Fn&& fn) const {
        if (!includeHidden && !active_) return true;
        if (!fn(*this)) return false;
        for (const auto& c : children_)
            if (!c->visit(includeHidden, fn)) return false;
        return true;
    }

    // A deep copy of this subtree, detached: names, tags, shown flags, placement and copies
    // of the components (references inside the subtree repointed to the copies).
    std::unique_ptr<GameObject> cloneTree() const;

    // Finders on the running engine, among shown objects of the current screen and of the
    // long-lived objects, in hierarchy order.
    static GameObject* find(std::string_view nameOrPath);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findAllWithTag(std::string_view tag);

  private:
    friend class Engine;
    friend class Scene;
    void attachComponent(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> cloneInto(CloneMap& map) const;

    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool destroyRequested_ = false;
    GameObject* parent_ = nullptr;
    Scene* sceneOfRoot_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
    std::shared_ptr<GameObject*> self_;
};

template <typename T>
T* Component::getComponent() const {
    return owner_ ? owner_->getComponent<T>() : nullptr;
}

}  // namespace gloam::engine
