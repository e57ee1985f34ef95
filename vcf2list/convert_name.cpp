#include "convert_name.h"

#include <cstdint>
#include <cstring>

#include "cp1250.h"
#include "limits.h"

namespace dialsheet {

namespace {

constexpr char kEqualsReference[] = "&#61;";

// Plain ASCII, most of any name and the whole of most numbers, is the same
// in both.
bool is_plain(char c, bool escape_equals) {
  return static_cast<unsigned char>(c) < 0x80 && c != '&' && (c != '=' || !escape_equals);
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101U;
constexpr std::uint64_t kHighBits = 0x8080808080808080U;

// Whether a word holds a zero byte.
constexpr bool has_zero_byte(std::uint64_t word) { return ((word - kEveryByte) & ~word & kHighBits) != 0; }

// How many bytes from the start are plain, at most limit; eight at a time
// while they are.
std::size_t plain_run(const char* source, std::size_t limit, bool escape_equals) {
  std::size_t at = 0;
  std::uint64_t word = 0;
  for (; limit - at >= sizeof word; at += sizeof word) {
    std::memcpy(&word, source + at, sizeof word);
    if ((word & kHighBits) != 0 || has_zero_byte(word ^ ('&' * kEveryByte)) ||
        (escape_equals && has_zero_byte(word ^ ('=' * kEveryByte)))) {
      break;
    }
  }
  while (at < limit && is_plain(source[at], escape_equals)) {
    ++at;
  }
  return at;
}

void convert(char* dest, const char* source, bool escape_equals) {
  const std::size_t size = std::strlen(source);
  const auto max_chars = static_cast<std::size_t>(kMaxNameChars);
  const std::size_t plain = plain_run(source, size < max_chars ? size : max_chars, escape_equals);
  std::memcpy(dest, source, plain);
  // Decided for the whole text, not byte by byte: a Windows-1250 pair such
  // as "ŘŠ" (D8 8A) is a well-formed UTF-8 character by chance. The plain
  // start is UTF-8 either way.
  const bool utf8 = plain == size || is_utf8(source + plain, size - plain);
  std::size_t at = plain;
  char* out = dest + plain;
  for (std::size_t chars = plain; chars < max_chars && at < size; ++chars) {
    if (is_plain(source[at], escape_equals)) {
      *out++ = source[at++];
      continue;
    }
    char32_t code_point = 0;
    std::size_t taken = source[at] == '&' ? reference_size(source + at, size - at, code_point) : 0;
    if (taken != 0) {
      std::memcpy(out, source + at, taken);
      out += taken;
    } else if (source[at] == '=' && escape_equals) {
      taken = 1;
      std::memcpy(out, kEqualsReference, sizeof kEqualsReference - 1);
      out += sizeof kEqualsReference - 1;
    } else if (utf8) {
      taken = decode_utf8(source + at, size - at, code_point);
      out += put_cp1250(out, code_point);
    } else {
      taken = 1;
      *out++ = source[at];
    }
    at += taken;
  }
  *out = '\0';
}

}  // namespace

void convert_name(char* dest, const char* source) { convert(dest, source, true); }

void convert_number(char* dest, const char* source) { convert(dest, source, false); }

}  // namespace dialsheet
