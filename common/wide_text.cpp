/*
 * One loop decodes a character at a time from raw file bytes and returns how far it got, so the
 * caller can resume there.
 */
#include "wide_text.h"

#include "cp1250.h"

namespace dialsheet {

namespace {

constexpr std::size_t kUnit = 2;

// Bytes 01 0C give 0x010C when big-endian, 0x0C01 otherwise.
char32_t unit_at(const unsigned char* in, bool big_endian) {
  return big_endian ? char32_t{in[0]} << 8 | in[1] : char32_t{in[1]} << 8 | in[0];
}

}  // namespace

WideStep wide_bytes_to_utf8(const unsigned char* in, std::size_t size, bool big_endian, bool last, char* out,
                            std::size_t room) {
  WideStep step{0, 0};
  for (;;) {
    const std::size_t left = size - step.read;
    // Room for the longest character is required before decoding, so put_utf8 cannot overrun; a
    // shorter one that would still fit waits too.
    if (left == 0 || room - step.written < kMaxUtf8Size) {
      return step;
    }
    char32_t code_point = kReplacement;  // a lone last byte
    std::size_t taken = left;
    if (left < kUnit) {
      if (!last) {
        return step;
      }
    } else {
      const char32_t unit = unit_at(in + step.read, big_endian);
      char32_t next = 0;
      if (is_high_surrogate(unit)) {
        // Its partner may come with the next piece.
        if (left < 2 * kUnit && !last) {
          return step;
        }
        next = left >= 2 * kUnit ? unit_at(in + step.read + kUnit, big_endian) : 0;
      }
      const WideChar c = decode_wide(unit, next);
      code_point = c.code_point;
      // An unpaired high surrogate takes only its own two bytes; the unit after it is decoded next
      // turn.
      taken = c.units * kUnit;
    }
    step.read += taken;
    step.written += put_utf8(out + step.written, code_point);
  }
}

}  // namespace dialsheet
