// One frame: input, start and update, routines, the end of the frame, layout and drawing.
#include "engine/engine.hpp"

#include <algorithm>

#include "engine/audio.hpp"
#include "engine/engine_internal.hpp"
#include "engine/preferences.hpp"
#include "engine/resources.hpp"
#include "engine/speech.hpp"

namespace gloam::engine {

namespace detail {
// Without a current engine both clocks read 0, so a routine can ask for them before an engine
// exists or after it has gone.
std::int64_t routineFrame() {
    return Engine::current() ? Engine::current()->frameCount() : 0;
}
double routineTime() {
    return Engine::current() ? Engine::current()->time() : 0.0;
}
}  // namespace detail

// The music sinks to this share of its volume under the voice, over this long, and comes back
// as slowly once the voice is done.
constexpr float kDuckedMusic = 0.3f;
constexpr float kDuckSeconds = 0.3f;

void Engine::duckMusic(float deltaSeconds) {
    const float target = Speech::speaking() ? kDuckedMusic : 1.0f;
    if (musicLevel_ == target) return;
    const float stepBy = (1.0f - kDuckedMusic) * std::max(deltaSeconds, 0.0f) / kDuckSeconds;
    musicLevel_ = target < musicLevel_ ? std::max(target, musicLevel_ - stepBy)
                                       : std::min(target, musicLevel_ + stepBy);
    Audio::backend().setMusicLevel(musicLevel_);
}

void Engine::step() {
    step(frameDuration_);
}

// The order matters: scene code runs first, then layout, then the focus, which reads the new
// rectangles, and the draw list comes last. inFrame_ makes stopRoutine only mark entries while the
// routine list may be in use.
void Engine::step(float deltaSeconds) {
    if (shutDown_) return;
    auto& prefs = Preferences::store();
    prefs.beginFrame();
    inFrame_ = true;
    ++frame_;
    deltaTime_ = deltaSeconds;
    time_ += static_cast<double>(deltaSeconds);

    processInput();
    startPending();
    updateAll();
    advanceRoutines();
    endOfFrame();
    duckMusic(deltaSeconds);

    inFrame_ = false;
    prefs.endFrame();

    forceLayout();
    focus_.keepValid(*this);
    DrawList frame = buildDrawList(renderer_->pixelsPerUnit(canvas_));
    // An unchanged draw list is not rendered again unless a redraw is forced.
    frameChanged_ = forceRedraw_ || frame != lastFrame_;
    if (frameChanged_) {
        renderer_->render(frame);
        lastFrame_ = std::move(frame);
    }
    forceRedraw_ = false;
    // Cleared last, so marks made during this step do not ask for another frame by themselves.
    changed_ = false;
}

std::vector<Component*> Engine::liveComponents(bool) {
    // The long-lived holders come first: a screen's controllers start and update with the
    // holders (language, story, sound) already in place.
    std::vector<Component*> comps;
    internal::collect(longLived_->root(), comps);
    internal::collect(scene_->root(), comps);
    return comps;
}

// A start() may create or show further components, so the list is gathered again until a round
// starts nothing. After eight rounds the rest waits for the next frame, which needsFrames asks
// for.
void Engine::startPending() {
    for (int round = 0; round < 8; ++round) {
        bool any = false;
        for (auto* c : liveComponents(false)) {
            if (c->started_ || !c->awoken_ || !c->enabled_) continue;
            // Tested for each component, since an earlier start() in the same round may have
            // hidden or destroyed this one's object.
            if (!c->owner_->activeInHierarchy() || c->owner_->isDestroyed() || !isLive(*c->owner_))
                continue;
            c->started_ = true;
            any = true;
            c->start();
        }
        if (!any) break;
    }
}

// The list is a snapshot: a component made by an update() is not in it, and gets its start() in
// the next frame before its first update.
void Engine::updateAll() {
    for (auto* c : liveComponents(true)) {
        if (!c->started_ || !c->enabled_) continue;
        if (!c->owner_->activeInHierarchy() || c->owner_->isDestroyed() || !isLive(*c->owner_))
            continue;
        c->update();
    }
}

// Runs the routine up to its first wait before returning; an id of 0 means there was nothing to
// run. The entry is listed before it runs, so the routine can be stopped from within, and lives on
// the heap, so `e` and the wait pointer hold when nested starts grow the list.
RoutineId Engine::startRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++nextRoutine_;
    entry->owner = &owner;
    entry->routine = std::move(routine);
    RoutineEntry* e = entry.get();
    routines_.push_back(std::move(entry));
    e->routine.handle().promise().wait = &e->wait;
    e->running = true;
    Routine::resume(e->routine.handle(), e->wait);
    e->running = false;
    markChanged();
    return e->id;
}

void Engine::stopRoutine(RoutineId id) {
    for (auto& e : routines_)
        if (e->id == id) e->dead = true;
    // During a frame the entry is only marked, because advanceRoutines walks the list by index; a
    // running routine is kept too, as erasing it would destroy the coroutine under its own feet.
    if (!inFrame_) std::erase_if(routines_, [](const auto& e) { return e->dead && !e->running; });
}

void Engine::stopRoutines(const Component& owner) {
    for (auto& e : routines_)
        if (e->owner == &owner) e->dead = true;
}

// A routine paused because its object is hidden still counts, so it keeps needsFrames true.
std::size_t Engine::runningRoutines() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(),
                      [](const auto& e) { return !e->dead && !e->routine.done(); }));
}

void Engine::advanceRoutines() {
    // Walks by index, not iterator, since a resumed routine may start others and grow the list.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->dead || e->routine.done()) continue;
        const GameObject& o = e->owner->gameObject();
        // Hiding pauses the routine but not its clock: a wait until time 5 whose object is shown
        // again at time 8 goes on at once.
        if (!o.activeInHierarchy() || o.isDestroyed()) continue;
        auto& w = e->wait;
        if (frame_ < w.frame) continue;
        bool ready = true;
        // The small margin absorbs rounding in the summed frame times: 0.2999995 passes for 0.3.
        if (w.kind == Routine::Wait::Kind::Seconds) ready = time_ + 1e-6 >= w.time;
        if (w.kind == Routine::Wait::Kind::Until) ready = !w.until || w.until();
        if (!ready) continue;
        // Cleared before resuming, so that the next wait the routine sets is not wiped out.
        w.kind = Routine::Wait::Kind::None;
        w.until = nullptr;
        e->running = true;
        Routine::resume(w.leaf, w);
        e->running = false;
    }
    std::erase_if(routines_,
                  [](const auto& e) { return !e->running && (e->dead || e->routine.done()); });
}

void Engine::endOfFrame() {
    flushDestroyed();
    for (auto& op : background_) {
        if (!op->built_ && !op->done_ && !op->failed_) {
            op->built_ = build(op->name_);
            if (!op->built_) op->failed_ = true;
        }
    }
    // Where files arrive on demand, a change of screen waits for the files asked for it.
    holdingForFiles_ = (pendingLoad_ || std::any_of(background_.begin(), background_.end(),
                                                    [](const auto& op) {
                                                        return op->built_ && op->allowActivation;
                                                    })) &&
                       Resources::waiting(Need::NextScreen) > 0;
    // While held, pendingLoad_ and the built screens stay as they are, and the question is asked
    // again next frame.
    if (holdingForFiles_) {
        // The screen stays as it is until they are here.
    } else if (pendingLoad_) {
        // The request is taken out before building, so a load asked for by the new screen is kept
        // for the next frame. If the build fails, the current screen and the background loads
        // stay.
        const std::string name = *pendingLoad_;
        pendingLoad_.reset();
        pendingFromHost_ = false;
        if (auto s = build(name)) {
            activate(std::move(s));
            // Loads that the screen just left held back will never be allowed now.
            for (auto& op : background_)
                if (!op->done_) {
                    op->built_.reset();
                    op->failed_ = true;
                }
        }
    } else {
        // At most one background screen is activated in a frame, and only when no direct load was
        // pending.
        for (auto& op : background_) {
            if (op->built_ && op->allowActivation) {
                activate(std::move(op->built_));
                op->done_ = true;
                break;
            }
        }
    }
    std::erase_if(background_, [](const auto& op) { return op->done_ || op->failed_; });
    // A second pass, for what the change of screen itself gave up.
    flushDestroyed();
    std::erase_if(routines_,
                  [](const auto& e) { return !e->running && (e->dead || e->routine.done()); });
    selected_ = {};
}

bool Engine::needsFrames() const {
    // While the music is lowered, frames go on so that it comes back when the voice ends.
    if (musicLevel_ < 1 || Speech::speaking()) return true;
    if (changed_ || holdingForFiles_ || pendingLoad_ || !background_.empty() ||
        !toDestroy_.empty() || !detached_.empty() || input_.hasQueuedEvents() ||
        runningRoutines() > 0)
        return true;
    // The cheap tests come first; only then are both trees walked, shown objects only, for a
    // component that moves or still waits for its start().
    for (auto* root : {&scene_->root(), &longLived_->root()}) {
        bool moving = false;
        root->visit(false, [&](const GameObject& o) {
            for (const auto& c : o.components())
                if (c->enabled() && (c->keepsMoving() || (c->hasAwoken() && !c->hasStarted())))
                    moving = true;
            return !moving;
        });
        if (moving) return true;
    }
    return false;
}

}  // namespace gloam::engine
