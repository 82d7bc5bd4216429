// A PlayState to and from the preferences store, under the store's fixed keys and their kinds
// (story/persistent_storage.hpp): a save written by any earlier version reads as it stands, and
// writing back what was read changes nothing in it.
#pragma once

#include <string>
#include <vector>

#include "engine/preferences.hpp"
#include "story/play_state.hpp"

namespace gloam::story {

class SaveCodec {
  public:
    // The visited marks are looked for among these section ids (the story's).
    static PlayState load(engine::PreferencesStore& store,
                          const std::vector<std::string>& sections);

    // Writes only what differs from what the store holds: a part the state lacks is deleted
    // when the store holds it in its own kind, and left alone when the store holds a value of
    // another kind (which reads as absent). Visited marks are set or deleted among the sections.
    static void save(const PlayState& state, engine::PreferencesStore& store,
                     const std::vector<std::string>& sections);
};

}  // namespace gloam::story
