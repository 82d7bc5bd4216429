// std::from_chars for floating-point numbers on every standard library: the standard one where
// the library has it, and the same reading built on strtod where it does not (libc++ before
// release 17, which the browser build compiles with). Same rules as the standard: no leading
// blanks or '+', the longest decimal number at the start, ptr just past it.
#pragma once

#include <charconv>

namespace gloam::engine {

std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::from_chars_result fromChars(const char* first, const char* last, double& value);

namespace detail {
// The reading built on strtod, compiled everywhere so that it is tested against the standard.
std::from_chars_result readReal(const char* first, const char* last, float& value);
std::from_chars_result readReal(const char* first, const char* last, double& value);
}  // namespace detail

}  // namespace gloam::engine
