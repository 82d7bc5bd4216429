#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/game_object.hpp"

namespace gloam::engine {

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

}  // namespace gloam::engine
