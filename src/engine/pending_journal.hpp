// The changes a run could not save into the preferences store before it ended (the save locked
// by another program, a writer that did not finish in time), kept in a small text file beside
// the save and applied at the next start before anything reads the store.
//
// The file is written whole or not at all: into a temporary file, synced, then renamed over the
// journal and the folder synced. Its lines:
//   gloamreach pending changes 1
//   clear                         (every key was deleted first)
//   int <key> <decimal>           float <key> <decimal>      text <key> <text>
//   delete <key>
//   end <number of key lines>
// where each <key> and <text> is written as "<byte count>:<bytes>", so any byte may be in them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/store_change.hpp"

namespace gloam::engine {

class PendingJournal {
  public:
    // The journal of the save at `save`: "<save>.pending".
    static std::filesystem::path pathFor(const std::filesystem::path& save);

    static std::string encode(const StoreChange& change);
    // None, with the reason, for a text that is not a whole journal.
    static std::optional<StoreChange> decode(const std::string& text, std::string& reason);

    // Replaces the journal with the change, atomically; false with the reason when it cannot.
    static bool write(const std::filesystem::path& journal, const StoreChange& change,
                      std::string& error);
    // The journal's change; none when there is no journal (`reason` empty) or it does not read.
    static std::optional<StoreChange> read(const std::filesystem::path& journal,
                                           std::string& reason);
    // Deletes the journal once its changes are in the save.
    static void remove(const std::filesystem::path& journal);
};

}  // namespace gloam::engine
