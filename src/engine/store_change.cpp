/*
 * Merges queued changes key by key and replays the result on a map, the later write to a key
 * winning.
 */
#include "engine/store_change.hpp"

namespace gloam::engine {

void StoreChange::absorb(StoreChange&& later) {
    // A later clear makes every earlier key moot.
    if (later.clearsAll) {
        clearsAll = true;
        keys = std::move(later.keys);
        return;
    }
    for (auto& [key, value] : later.keys)
        keys[key] = std::move(value);
}

void StoreChange::applyTo(std::map<std::string, StoreValue>& values) const {
    if (clearsAll) values.clear();
    for (const auto& [key, value] : keys) {
        if (value)
            values[key] = *value;
        else
            values.erase(key);
    }
}

}  // namespace gloam::engine
