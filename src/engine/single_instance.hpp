// "The first one becomes Instance": the rule of the game's long-lived holders.
#pragma once

namespace gloam::engine {

template <typename T>
class SingleInstance {
  public:
    static T* Instance() { return instance_; }

  protected:
    // True when this object is (or just became) the registered one.
    bool claimInstance(T* self) {
        if (!instance_) instance_ = self;
        return instance_ == self;
    }
    void releaseInstance(T* self) {
        if (instance_ == self) instance_ = nullptr;
    }

  private:
    inline static T* instance_ = nullptr;
};

}  // namespace gloam::engine
