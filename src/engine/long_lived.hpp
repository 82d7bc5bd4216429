// The long-lived holder rule as a component base: the first holder of a kind becomes its
// Instance and survives every screen change; a later copy takes its own object out at once.
//
//   class SoundHolder : public LongLivedHolder<SoundHolder> {
//       void awakeHolder() override { ... }   // only the kept holder gets here
//   };
#pragma once

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/single_instance.hpp"

namespace gloam::engine {

template <typename T>
class LongLivedHolder : public Component, public SingleInstance<T> {
  public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }

    void awake() final {
        if (!this->claimInstance(static_cast<T*>(this))) {
            duplicate_ = true;
            Engine::get().destroyNow(gameObject());
            return;
        }
        Engine::get().dontDestroyOnLoad(gameObject());
        awakeHolder();
    }
    void onDestroy() final {
        if (duplicate_) return;
        this->releaseInstance(static_cast<T*>(this));
        destroyHolder();
    }
    // This holder found another one in place and removed itself.
    bool isDuplicate() const { return duplicate_; }

  protected:
    LongLivedHolder() = default;
    LongLivedHolder(const LongLivedHolder& other) : Component(other) {}
    virtual void awakeHolder() {}
    virtual void destroyHolder() {}

  private:
    bool duplicate_ = false;
};

}  // namespace gloam::engine
