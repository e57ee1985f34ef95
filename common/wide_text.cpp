#include "wide_text.h"

#include "cp1250.h"

namespace dialsheet {

namespace {

constexpr std::size_t kUnit = 2;

char32_t unit_at(const unsigned char* in, bool big_endian) {
  return big_endian ? char32_t{in[0]} << 8 | in[1] : char32_t{in[1]} << 8 | in[0];
}

bool is_high_surrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool is_low_surrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

}  // namespace

WideStep wide_bytes_to_utf8(const unsigned char* in, std::size_t size, bool big_endian, bool last, char* out,
                            std::size_t room) {
  WideStep step{0, 0};
  for (;;) {
    const std::size_t left = size - step.read;
    if (left == 0 || room - step.written < kMaxUtf8Size) {
      return step;
    }
    if (left < kUnit && !last) {
      return step;
    }
    char32_t code_point = kReplacement;  // a lone last byte, or a lone surrogate
    std::size_t taken = left < kUnit ? left : kUnit;
    if (left >= kUnit) {
      const char32_t unit = unit_at(in + step.read, big_endian);
      if (is_high_surrogate(unit)) {
        if (left < 2 * kUnit && !last) {
          return step;
        }
        const char32_t next = left >= 2 * kUnit ? unit_at(in + step.read + kUnit, big_endian) : 0;
        if (is_low_surrogate(next)) {
          code_point = 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
          taken = 2 * kUnit;
        }
      } else if (!is_low_surrogate(unit)) {
        code_point = unit;
      }
    }
    step.read += taken;
    step.written += put_utf8(out + step.written, code_point);
  }
}

}  // namespace dialsheet
