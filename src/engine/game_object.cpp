/*
 * Keeps the tree of scene objects and the placement of their rectangles. A parent owns its
 * children and components, while links upwards are plain pointers, so adopt() and detach() hand
 * over ownership and set the parent together. Changes to the tree or to shown and enabled flags
 * mark the current engine as changed, and work quietly without one. The placement methods only
 * rewrite anchors, offsets, pivot and limit: they mark nothing, and the resulting rectangles come
 * with the next layout. Copying a subtree first builds the copies, recording each pair in a
 * CloneMap, then repoints references through it.
 */
#include "engine/game_object.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/scene.hpp"

namespace gloam::engine {

// RectTransform

Vec2 RectTransform::anchoredPosition() const {
    // The pivot picks a point between the two offsets: offsets of -50 and 50 give 0 for a pivot of
    // 0.5, and -50 for a pivot of 0.
    return {offsetMin.x + (offsetMax.x - offsetMin.x) * pivot.x,
            offsetMin.y + (offsetMax.y - offsetMin.y) * pivot.y};
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    const Vec2 delta = p - anchoredPosition();
    offsetMin = offsetMin + delta;
    offsetMax = offsetMax + delta;
}

void RectTransform::setSizeDelta(Vec2 size) {
    // Read before the offsets change, so the size grows around the pivot: 200 wide at x 10 with a
    // centred pivot spans -90 to 110.
    const Vec2 at = anchoredPosition();
    offsetMin = at - size * pivot;
    offsetMax = at + size * (Vec2{1, 1} - pivot);
}

void RectTransform::place(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    // With size 100 by 40, position (-10, 10) and pivot (1, 0), the corners are (-110, 10) and
    // (-10, 50) from the anchor.
    offsetMin = position - size * pivotAt;
    offsetMax = position + size * (Vec2{1, 1} - pivotAt);
}

void RectTransform::stretch(float left, float right, float bottom, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    offsetMin = {left, bottom};
    // Offsets count rightwards and upwards, so the right and top margins turn negative. Pivot and
    // maxSize are left as they were.
    offsetMax = {-right, -top};
}

void RectTransform::topStretch(float h) {
    anchorMin = {0, 1};
    anchorMax = {1, 1};
    pivot = {0.5f, 1};
    offsetMin = {0, -h};
    offsetMax = {0, 0};
}

void RectTransform::pinTop(float h, float inset) {
    anchorMin = {0, 1};
    anchorMax = {1, 1};
    pivot = {0.5f, 1};
    // Height 80 with inset 10 spans -90 to -10 below the parent's top edge.
    offsetMin = {0, -inset - h};
    offsetMax = {0, -inset};
}

void RectTransform::pinBottom(float h, float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 0};
    pivot = {0.5f, 0};
    offsetMin = {0, inset};
    offsetMax = {0, inset + h};
}

void RectTransform::column(float maxWidth, float side, float bottom, float top) {
    stretch(side, side, bottom, top);
    // stretch() leaves the pivot alone, and the width limit shrinks towards it, so it must be
    // centred here. The height stays unlimited.
    pivot = {0.5f, 0.5f};
    maxSize = {maxWidth, 0};
}

// CloneMap

GameObject* CloneMap::map(GameObject* original) const {
    if (!original) return nullptr;
    const auto it = objects.find(original);
    // An object outside the copied subtree maps to itself, so references leading out of a template
    // still reach the original.
    return it == objects.end() ? original : it->second;
}

// Component

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (auto* e = Engine::current()) e->markChanged();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

RoutineId Component::startRoutine(Routine routine) {
    // Starting needs an engine; the two stop methods below simply do nothing without one.
    return Engine::get().startRoutine(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    if (auto* e = Engine::current()) e->stopRoutine(id);
}

void Component::stopAllRoutines() {
    if (auto* e = Engine::current()) e->stopRoutines(*this);
}

// GameObject

GameObject::GameObject(std::string name)
    : name_(std::move(name)), self_(std::make_shared<GameObject*>(this)) {}

GameObject::~GameObject() {
    *self_ = nullptr;
    // The shared cell is already null here, so an ObjectRef read while children and components go
    // away no longer finds this object. Children go before the object's own components.
    children_.clear();
    components_.clear();
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (auto* e = Engine::current()) {
        e->markChanged();
        // Told for the object's own flag alone, so a parent may still be hidden at this point.
        if (active) e->objectActivated(*this);
    }
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// A separate list of pointers, so a caller can reorder or detach children while walking it.
std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_)
        out.push_back(c.get());
    return out;
}

GameObject& GameObject::addChild(std::string name) {
    return adopt(std::make_unique<GameObject>(std::move(name)));
}

// The child must have no parent: it is not taken out of another list here.
GameObject& GameObject::adopt(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    if (auto* e = Engine::current()) e->markChanged();
    return *children_.back();
}

// Null when there is no parent, as for a screen's root. Dropping the result destroys the object
// with its subtree.
std::unique_ptr<GameObject> GameObject::detach() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    if (auto* e = Engine::current()) e->markChanged();
    return self;
}

void GameObject::setParent(GameObject* parent) {
    if (!parent) {
        Scene* s = scene();
        if (!s) return;
        parent = &s->root();
    }
    // Moving an object under itself or its own descendant would cut a loop off from the tree, so
    // it is refused.
    if (parent == this || isAncestorOf(*parent)) return;
    if (parent_ == parent) {
        setAsLastSibling();
        return;
    }
    // This also stops a screen's root from being moved, since detach() would give null.
    if (!parent_) return;  // a detached object is attached with adopt()
    parent->adopt(detach());
}

int GameObject::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const int from = siblingIndex();
    // The index is the place in the list once the object is out: moving A to 2 in A B C D gives B
    // C A D.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    auto self = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
    if (auto* e = Engine::current()) e->markChanged();
}

void GameObject::setAsLastSibling() {
    if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void GameObject::setAsFirstSibling() {
    setSiblingIndex(0);
}

bool GameObject::isAncestorOf(const GameObject& other) const {
    for (const GameObject* o = other.parent_; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

// An empty path gives the object itself. At each level the first child of that name is taken
// without going back, so "Panel/Title" is not found if only a second "Panel" has the title.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    // Only the top object of a screen holds the pointer, so a detached subtree gives null.
    return o->sceneOfRoot_;
}

std::string GameObject::path() const {
    std::vector<const GameObject*> chain;
    // The root's name is left out, so findChild() on the root accepts the result.
    for (const GameObject* o = this; o && !o->isSceneRoot(); o = o->parent_)
        chain.push_back(o);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->name_;
    }
    return out;
}

void GameObject::attachComponent(std::unique_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(std::move(component));
    if (auto* e = Engine::current()) {
        e->markChanged();
        // Comes last, when the component already has its owner and its place in the list.
        e->componentAdded(*components_.back());
    }
}

// Fills the lists directly instead of through adopt() and attachComponent(), so the engine hears
// nothing of a half-built copy.
std::unique_ptr<GameObject> GameObject::cloneInto(CloneMap& map) const {
    auto copy = std::make_unique<GameObject>(name_);
    copy->tag_ = tag_;
    copy->active_ = active_;
    copy->rect_ = rect_;
    map.objects[this] = copy.get();
    for (const auto& c : components_) {
        auto cc = c->clone();
        cc->owner_ = copy.get();
        map.components[c.get()] = cc.get();
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& child : children_) {
        auto cc = child->cloneInto(map);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

std::unique_ptr<GameObject> GameObject::cloneTree() const {
    CloneMap map;
    auto copy = cloneInto(map);
    // A second pass, because a component may refer to a later sibling whose copy did not exist
    // yet. Hidden objects are included.
    copy->visit(true, [&](const GameObject& o) {
        for (const auto& c : o.components_)
            c->remapReferences(map);
        return true;
    });
    return copy;
}

GameObject* GameObject::find(std::string_view nameOrPath) {
    auto* e = Engine::current();
    return e ? e->find(nameOrPath) : nullptr;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    auto* e = Engine::current();
    return e ? e->findWithTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::findAllWithTag(std::string_view tag) {
    auto* e = Engine::current();
    return e ? e->findAllWithTag(tag) : std::vector<GameObject*>{};
}

}  // namespace gloam::engine
