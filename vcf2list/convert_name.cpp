#include "convert_name.h"

#include <cstring>

#include "cp1250.h"
#include "limits.h"

namespace dialsheet {

namespace {

constexpr char kEqualsReference[] = "&#61;";

// Plain ASCII, most of any name and the whole of most numbers, is the same
// in both.
bool is_plain(char c, bool escape_equals) {
  return static_cast<unsigned char>(c) < 0x80 && c != '\0' && c != '&' && (c != '=' || !escape_equals);
}

void convert(char* dest, const char* source, bool escape_equals) {
  std::size_t plain = 0;
  while (plain < static_cast<std::size_t>(kMaxNameChars) && is_plain(source[plain], escape_equals)) {
    ++plain;
  }
  std::memcpy(dest, source, plain);
  const std::size_t size = plain + std::strlen(source + plain);
  // Decided for the whole text, not byte by byte: a Windows-1250 pair such
  // as "ŘŠ" (D8 8A) is a well-formed UTF-8 character by chance.
  const bool utf8 = plain == size || is_utf8(source + plain, size - plain);
  std::size_t at = plain;
  char* out = dest + plain;
  for (auto chars = static_cast<int>(plain); chars < kMaxNameChars && at < size; ++chars) {
    if (is_plain(source[at], escape_equals)) {
      *out++ = source[at++];
      continue;
    }
    char32_t code_point = 0;
    std::size_t taken = reference_size(source + at, size - at, code_point);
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
