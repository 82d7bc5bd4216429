// A small JSON value with ordered object members: enough for the automation dump and its tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace gloam::engine {

class Json {
  public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : value_(b) {}
    Json(int n) : value_(static_cast<double>(n)) {}
    Json(std::int64_t n) : value_(static_cast<double>(n)) {}
    Json(float n) : value_(static_cast<double>(n)) {}
    Json(double n) : value_(n) {}
    Json(const char* s) : value_(std::string(s)) {}
    Json(std::string s) : value_(std::move(s)) {}
    Json(std::string_view s) : value_(std::string(s)) {}
    Json(Array a) : value_(std::move(a)) {}
    Json(Object o) : value_(std::move(o)) {}
    static Json array() { return Json(Array{}); }
    static Json object() { return Json(Object{}); }

    bool isNull() const { return std::holds_alternative<std::nullptr_t>(value_); }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isNumber() const { return std::holds_alternative<double>(value_); }
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool isArray() const { return std::holds_alternative<Array>(value_); }
    bool isObject() const { return std::holds_alternative<Object>(value_); }

    bool asBool() const { return isBool() && std::get<bool>(value_); }
    double asNumber() const { return isNumber() ? std::get<double>(value_) : 0.0; }
    const std::string& asString() const;
    const Array& asArray() const;
    const Object& asObject() const;
    Array& asArray();

    // Object member access; set() replaces or appends, get() gives null when absent.
    Json& set(std::string key, Json value);
    const Json& get(std::string_view key) const;
    bool has(std::string_view key) const;
    // Appends to an array.
    Json& push(Json value);
    std::size_t size() const;
    const Json& operator[](std::size_t i) const { return asArray().at(i); }
    const Json& operator[](std::string_view key) const { return get(key); }

    // Compact with indent < 0, else pretty with that many spaces per level.
    std::string dump(int indent = -1) const;
    static std::optional<Json> parse(std::string_view text);

  private:
    void write(std::string& out, int indent, int depth) const;
    std::variant<std::nullptr_t, bool, double, std::string, Array, Object> value_;
};

}  // namespace gloam::engine
