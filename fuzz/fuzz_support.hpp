// What the fuzz targets share: a quiet log, the shipped assets as the resource root, a store
// whose whole content can be compared, and a check that stops the run with a message.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/log.hpp"
#include "engine/preferences.hpp"
#include "engine/resources.hpp"

namespace gloam::fuzz {

// A broken rule found by a target: printed, then the run stops so libFuzzer keeps the input.
[[noreturn]] inline void fail(std::string_view what) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void check(bool holds, std::string_view what) {
    if (!holds) fail(what);
}

// Once per process: no log on stderr (bad input is expected to be logged) unless
// GLOAM_FUZZ_LOG is set, resources from the source tree's assets.
inline void quietSetup() {
    static const bool done = [] {
        engine::Log::setStderr(std::getenv("GLOAM_FUZZ_LOG") != nullptr);
        engine::Resources::setRoot(GLOAM_SOURCE_ASSETS);
        return true;
    }();
    (void)done;
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// An in-memory store whose content is a plain map, so two moments can be compared.
class MapStore final : public engine::PreferencesStore {
  public:
    using Value = std::variant<std::int32_t, float, std::string>;
    std::map<std::string, Value> values;

    bool hasKey(const std::string& key) override { return values.contains(key); }
    std::optional<std::int32_t> getInt(const std::string& key) override {
        return get<std::int32_t>(key);
    }
    std::optional<float> getFloat(const std::string& key) override { return get<float>(key); }
    std::optional<std::string> getString(const std::string& key) override {
        return get<std::string>(key);
    }
    void setInt(const std::string& key, std::int32_t value) override { values[key] = value; }
    void setFloat(const std::string& key, float value) override { values[key] = value; }
    void setString(const std::string& key, const std::string& value) override {
        values[key] = value;
    }
    void deleteKey(const std::string& key) override { values.erase(key); }
    void deleteAll() override { values.clear(); }

  private:
    template <typename T>
    std::optional<T> get(const std::string& key) const {
        const auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return std::nullopt;
    }
};

}  // namespace gloam::fuzz
