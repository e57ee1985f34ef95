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

// The character at the front of source as UTF-8, as decode_utf8 reads it;
// the letters of two bytes, nearly all of a name's, without a call.
std::size_t decode_character(const char* source, std::size_t size, char32_t& code_point) {
  const auto lead = static_cast<unsigned char>(source[0]);
  if (lead >= 0xC2 && lead < 0xE0 && size >= 2 && (static_cast<unsigned char>(source[1]) & 0xC0U) == 0x80) {
    code_point = (lead & 0x1FU) << 6 | (static_cast<unsigned char>(source[1]) & 0x3FU);
    return 2;
  }
  return decode_utf8(source, size, code_point);
}

// Writes the characters of source (size bytes) from at on, at most
// kMaxNameChars in all with the at before them, and returns the end of what
// it wrote. Read as UTF-8, it returns nullptr as soon as the text turns out
// not to be UTF-8 as a whole, also past the characters written.
char* convert_from(char* out, const char* source, std::size_t size, std::size_t at, bool utf8,
                   bool escape_equals) {
  const auto max_chars = static_cast<std::size_t>(kMaxNameChars);
  for (std::size_t chars = at; chars < max_chars && at < size; ++chars) {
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
      taken = decode_character(source + at, size - at, code_point);
      if (taken == 0) {
        return nullptr;
      }
      out += put_cp1250(out, code_point);
    } else {
      taken = 1;
      *out++ = source[at];
    }
    at += taken;
  }
  return utf8 && at < size && !is_utf8(source + at, size - at) ? nullptr : out;
}

void convert(char* dest, const char* source, bool escape_equals) {
  const std::size_t size = std::strlen(source);
  const auto max_chars = static_cast<std::size_t>(kMaxNameChars);
  const std::size_t plain = plain_run(source, size < max_chars ? size : max_chars, escape_equals);
  std::memcpy(dest, source, plain);
  // Decided for the whole text, not byte by byte: a Windows-1250 pair such
  // as "ŘŠ" (D8 8A) is a well-formed UTF-8 character by chance. The plain
  // start is UTF-8 either way. Read as UTF-8 first, as nearly every text is,
  // and again as it stands where that fails.
  char* end = convert_from(dest + plain, source, size, plain, true, escape_equals);
  if (end == nullptr) {
    end = convert_from(dest + plain, source, size, plain, false, escape_equals);
  }
  *end = '\0';
}

}  // namespace

void convert_name(char* dest, const char* source) { convert(dest, source, true); }

void convert_number(char* dest, const char* source) { convert(dest, source, false); }

}  // namespace dialsheet
