// What a run changes in the preferences store between two saves: every key when `clearsAll`,
// then each key set to a value or, for none, deleted.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace gloam::engine {

using StoreValue = std::variant<std::int32_t, float, std::string>;

struct StoreChange {
    bool clearsAll = false;
    std::map<std::string, std::optional<StoreValue>> keys;

    bool empty() const { return !clearsAll && keys.empty(); }
    // Folds a later change into this one, as if both had been applied in order.
    void absorb(StoreChange&& later);
    // Applies the change to a whole content.
    void applyTo(std::map<std::string, StoreValue>& values) const;
};

}  // namespace gloam::engine
