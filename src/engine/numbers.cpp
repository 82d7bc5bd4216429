/*
 * Reads a floating-point number from a character range by one of two routes, picked at compile
 * time: the library's std::from_chars where its feature macro is set, otherwise a template built
 * on strtod. The fromChars overloads follow that choice, while the readReal overloads go to the
 * template in every build. On either route an error leaves the caller's value untouched.
 */
#include "engine/numbers.hpp"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define GLOAM_STANDARD_FLOAT_FROM_CHARS 1
#else
#define GLOAM_STANDARD_FLOAT_FROM_CHARS 0
#endif

namespace gloam::engine {
namespace {

// The game never changes the C locale, so strtod reads the decimal point as '.'.
template <typename Real>
std::from_chars_result read(const char* first, const char* last, Real& value) {
    // strtod needs a terminating null, which the range [first, last) need not have, so it works on
    // a copy and its end is turned back into an offset from first.
    const std::string text(first, last);
    if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])))
        return {first, std::errc::invalid_argument};
    // strtod reads "0x.." as hexadecimal; from_chars stops after the 0.
    const std::size_t sign = text[0] == '-' ? 1 : 0;
    if (text.size() > sign + 1 && text[sign] == '0' &&
        (text[sign + 1] == 'x' || text[sign + 1] == 'X')) {
        // "-0x1F" gives -0 with ptr at the 'x', two characters in.
        value = sign ? -Real(0) : Real(0);
        return {first + sign + 1, std::errc()};
    }
    // strtod sets errno on a range error but doesn't clear it on success, so an old ERANGE would
    // spoil a good reading.
    errno = 0;
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    const auto used = static_cast<std::size_t>(end - text.c_str());
    if (used == 0) return {first, std::errc::invalid_argument};
    // These two matter for float: 1e39 is finite as a double but beyond float, and 1e-50 would
    // turn into 0. The text "inf" isn't finite to begin with, so it passes as a value.
    const bool tooLarge =
        std::isfinite(read) && std::fabs(read) > 0 && !std::isfinite(static_cast<Real>(read));
    const bool tooSmall = read != 0 && static_cast<Real>(read) == 0;
    if (errno == ERANGE || tooLarge || tooSmall)
        return {first + used, std::errc::result_out_of_range};
    value = static_cast<Real>(read);
    return {first + used, std::errc()};
}

}  // namespace

namespace detail {
std::from_chars_result readReal(const char* first, const char* last, float& value) {
    return read(first, last, value);
}
std::from_chars_result readReal(const char* first, const char* last, double& value) {
    return read(first, last, value);
}
}  // namespace detail

std::from_chars_result fromChars(const char* first, const char* last, float& value) {
#if GLOAM_STANDARD_FLOAT_FROM_CHARS
    return std::from_chars(first, last, value);
#else
    return detail::readReal(first, last, value);
#endif
}

std::from_chars_result fromChars(const char* first, const char* last, double& value) {
#if GLOAM_STANDARD_FLOAT_FROM_CHARS
    return std::from_chars(first, last, value);
#else
    return detail::readReal(first, last, value);
#endif
}

}  // namespace gloam::engine
