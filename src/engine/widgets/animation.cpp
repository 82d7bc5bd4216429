/*
 * Moves, scales and fades an object or its descendants by named clips of keyframes. play() picks a
 * clip by name and shows its first moment at once; update() then advances the clock each frame,
 * and apply() writes every track's value at that time to its target. Only the clip's name is
 * remembered, so an empty name means that nothing is playing.
 */
#include "engine/widgets/animation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/json.hpp"
#include "engine/log.hpp"
#include "engine/widgets/graphic.hpp"
#include "engine/widgets/opacity_group.hpp"
#include "engine/widgets/widget_support.hpp"

namespace gloam::engine {
namespace {

// Needs the keys in time order. Before the first key and after the last, the end values hold;
// between two keys the value runs in a straight line: keys (0, 0) and (2, 10) give 2.5 at 0.5. Two
// keys at the same time make a jump, the earlier one counting at that exact time.
float interpolate(const std::vector<Animation::Key>& keys, float t) {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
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

float Animation::Clip::length() const {
    float len = 0;
    for (const auto& t : tracks)
        if (!t.keys.empty()) len = std::max(len, t.keys.back().time);
    return len;
}

// Replaces a clip of the same name. If that one is playing, update() goes on with the new clip
// from the time reached, since it looks the clip up by name.
void Animation::addClip(Clip clip) {
    const std::string name = clip.name;
    clips_[name] = std::move(clip);
}

bool Animation::hasClip(const std::string& name) const {
    return clips_.count(name) > 0;
}

bool Animation::play(const std::string& name) {
    const auto it = clips_.find(name);
    if (it == clips_.end()) {
        Log::warning("no animation named '" + name + "' on " + gameObject().path());
        return false;
    }
    playing_ = name;
    time_ = 0;
    apply(it->second, 0);
    markWidgetChanged();
    return true;
}

void Animation::stop() {
    // The clock and the target's current look stay as they are; nothing is put back.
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
        // Keeping the remainder avoids a hitch at the seam: 2.3 in a clip of length 2 goes on at
        // 0.3. A length of 0 can't wrap, so such a clip ends here even when it loops.
        if (clip.loop && length > 0) {
            time_ = std::fmod(time_, length);
        } else {
            // The last frame usually overshoots, so the exact end is applied before stopping.
            apply(clip, length);
            playing_.clear();
            return;
        }
    }
    apply(clip, time_);
}

void Animation::apply(const Clip& clip, float t) {
    for (const auto& track : clip.tracks) {
        GameObject* target =
            track.target.empty() ? &gameObject() : gameObject().findChild(track.target);
        if (!target || track.keys.empty()) continue;
        const float v = interpolate(track.keys, t);
        auto& r = target->rect();
        switch (track.property) {
            case Property::PositionX:
                // The other axis is read back, so X and Y tracks can run together.
                r.setAnchoredPosition({v, r.anchoredPosition().y});
                break;
            case Property::PositionY:
                r.setAnchoredPosition({r.anchoredPosition().x, v});
                break;
            case Property::Scale:
                r.scale = {v, v};
                break;
            case Property::Opacity:
                // A group takes precedence over the object's own graphic; with neither, the track
                // does nothing.
                if (auto* g = target->getComponent<OpacityGroup>())
                    g->setAlpha(v);
                else if (auto* gr = target->getComponent<Graphic>())
                    gr->color.a = std::clamp(v, 0.0f, 1.0f);
                break;
        }
    }
    markWidgetChanged();
}

void Animation::describe(Json& out) const {
    out["playing"] = playing_.empty() ? Json() : Json(playing_);
    out["enabled"] = enabled();
    out["speed"] = speed;
}

}  // namespace gloam::engine
