// UTF-8 and UTF-16 turned into each other, for the names of files and the
// messages that Windows takes and gives in UTF-16. The unit type is a
// parameter, so that the same code serves Windows' wchar_t and the tests'
// char16_t.
#pragma once

#include <cstddef>

#include "cp1250.h"

namespace dialsheet {

struct WideStep {
  std::size_t read;     // units of the input taken
  std::size_t written;  // units of the output made
};

constexpr bool is_high_surrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
constexpr bool is_low_surrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// A character read from UTF-16, and how many units it took.
struct WideChar {
  char32_t code_point;
  std::size_t units;
};

// The character that starts at UTF-16 unit, next being the unit after it
// (0 where there is none): a high surrogate and a low one make one
// character of two units; a surrogate without its partner is U+FFFD, so
// nothing is dropped without a trace.
constexpr WideChar decode_wide(char32_t unit, char32_t next) {
  if (is_high_surrogate(unit) && is_low_surrogate(next)) {
    return {0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00), 2};
  }
  if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
    return {kReplacement, 1};
  }
  return {unit, 1};
}

// Converts UTF-8 into UTF-16 as far as both sides allow; a character whose
// units do not fit out any more is left for the next call.
template <typename Unit>
WideStep utf8_to_wide(const char* in, std::size_t size, Unit* out, std::size_t room) {
  WideStep step{0, 0};
  while (step.read < size) {
    char32_t c = 0;
    std::size_t length = decode_utf8(in + step.read, size - step.read, c);
    // A byte that starts no well-formed character stands for itself as
    // U+FFFD, so that nothing is lost without a trace.
    if (length == 0) {
      c = 0xFFFD;
      length = 1;
    }
    if (c >= 0x10000) {
      if (room - step.written < 2) {
        break;
      }
      out[step.written++] = static_cast<Unit>(0xD800 + ((c - 0x10000) >> 10));
      out[step.written++] = static_cast<Unit>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      if (room - step.written < 1) {
        break;
      }
      out[step.written++] = static_cast<Unit>(c);
    }
    step.read += length;
  }
  return step;
}

// Converts a NUL-ended UTF-16 text into a NUL-ended UTF-8 one in out (room
// bytes); a lone surrogate becomes U+FFFD. False, with out empty, when it
// does not fit.
template <typename Unit>
bool wide_to_utf8(const Unit* in, char* out, std::size_t room) {
  std::size_t used = 0;
  // The NUL at the end stands in for a missing partner.
  for (std::size_t i = 0; in[i] != 0;) {
    const WideChar c = decode_wide(static_cast<char16_t>(in[i]), static_cast<char16_t>(in[i + 1]));
    i += c.units;
    char bytes[kMaxUtf8Size];
    const std::size_t length = put_utf8(bytes, c.code_point);
    if (room - used <= length) {
      out[0] = '\0';
      return false;
    }
    for (std::size_t k = 0; k < length; ++k) {
      out[used++] = bytes[k];
    }
  }
  out[used] = '\0';
  return true;
}

// A NUL-ended UTF-8 text as a NUL-ended UTF-16 one; false, with out empty,
// when it does not fit room units.
template <typename Unit>
bool utf8_text_to_wide(const char* in, Unit* out, std::size_t room) {
  std::size_t size = 0;
  while (in[size] != '\0') {
    ++size;
  }
  const WideStep step = utf8_to_wide(in, size, out, room - 1);
  if (step.read < size) {
    out[0] = 0;
    return false;
  }
  out[step.written] = 0;
  return true;
}

// Converts a file's UTF-16 bytes at in (size bytes, big- or little-endian)
// into UTF-8 in out, which has room bytes, as far as both allow; read and
// written count bytes. A unit or surrogate pair cut off by the end of in
// waits for more, unless last says nothing follows. A lone surrogate and a
// lone last byte become U+FFFD, so nothing is dropped without a trace.
WideStep wide_bytes_to_utf8(const unsigned char* in, std::size_t size, bool big_endian, bool last, char* out,
                            std::size_t room);

}  // namespace dialsheet
