/*
 * Writes JSON text from a copy of the value whose floating-point numbers are first tidied
 * recursively, so the caller's value stays unchanged.
 */
#include "engine/json.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace gloam::engine {
namespace {

void tidyNumbers(Json& value) {
    if (value.is_structured()) {
        for (auto& item : value)
            tidyNumbers(item);
        return;
    }
    if (!value.is_number_float()) return;
    double v = value.get<double>();
    if (!std::isfinite(v)) {
        value = nullptr;
        return;
    }
    // Whole numbers below 1e15 skip the rounding, since seven digits would turn 12345678.0 into
    // 12345680. That bound also keeps the later cast within int64 range.
    if (v != std::floor(v) || std::fabs(v) >= 1e15) {
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.7g", v);
        v = std::strtod(digits, nullptr);
    }
    // Seven digits may round to a whole number ("419.99999" is "420").
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        value = static_cast<std::int64_t>(v);
    else
        value = v;
}

}  // namespace

std::string jsonText(const Json& value, int indent) {
    Json tidy = value;
    tidyNumbers(tidy);
    return tidy.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace gloam::engine
