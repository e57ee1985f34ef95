/*
 * Searches short runs of bytes one byte at a time; where SSE2 is used, the search for parameter
 * stops goes by sixteens and leaves its tail to the plain loop.
 */
#include "scan_kit.h"

namespace dialsheet {

namespace {

bool is_parameter_stop(char c) { return c == ';' || c == ':' || c == '"' || c == '='; }

// The bytes a plain number is written in: " " to "9", all but "&".
bool is_number_byte(char c) { return c >= ' ' && c <= '9' && c != '&'; }

}  // namespace

namespace plain_scan {

const char* next_parameter_stop(const char* from, const char* to) {
  while (from < to && !is_parameter_stop(*from)) {
    ++from;
  }
  return from;
}

bool is_plain_number(const char* value, std::size_t size) {
  // The size is tested first, so that an empty value is never indexed at 0 or size - 1.
  if (size < kShortestPlainNumber || size > static_cast<std::size_t>(kMaxNameChars) || value[0] == ' ' ||
      value[size - 1] == ' ') {
    return false;
  }
  for (std::size_t at = 0; at < size; ++at) {
    if (!is_number_byte(value[at])) {
      return false;
    }
  }
  return true;
}

bool holds_byte(const char* bytes, std::size_t size, char byte) {
  return std::memchr(bytes, byte, size) != nullptr;
}

}  // namespace plain_scan

#ifdef DIALSHEET_SSE2

namespace vector_scan {

// Sixteen bytes at a time, as 2.1 spells out
// CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE on every name.
const char* next_parameter_stop(const char* from, const char* to) {
  // A load takes a full sixteen bytes, so it is made only while that many remain before to.
  while (to - from >= static_cast<std::ptrdiff_t>(kLook)) {
    const __m128i bytes = load_16(from);
    const unsigned found = mask_of(_mm_or_si128(_mm_or_si128(equal_to(bytes, ';'), equal_to(bytes, ':')),
                                                _mm_or_si128(equal_to(bytes, '"'), equal_to(bytes, '='))));
    if (found != 0) {
      // Bit i stands for byte i, so the lowest set bit is the earliest stop: bits 7 and 13 give
      // from + 7.
      return from + __builtin_ctz(found);
    }
    from += kLook;
  }
  // At most fifteen bytes are left; with no stop among them this returns to.
  return plain_scan::next_parameter_stop(from, to);
}

}  // namespace vector_scan

#endif

}  // namespace dialsheet
