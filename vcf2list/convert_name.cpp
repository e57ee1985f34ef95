#include "convert_name.h"

#include <cstring>

#include "cp1250.h"
#include "limits.h"

namespace dialsheet {

namespace {

constexpr char kEqualsReference[] = "&#61;";

void convert(char* dest, const char* source, bool escape_equals) {
  const std::size_t size = std::strlen(source);
  // Decided for the whole text, not byte by byte: a Windows-1250 pair such
  // as "ŘŠ" (D8 8A) is a well-formed UTF-8 character by chance.
  const bool utf8 = is_utf8(source, size);
  std::size_t at = 0;
  char* out = dest;
  for (int chars = 0; chars < kMaxNameChars && at < size; ++chars) {
    // Plain ASCII, the most of any name or number, is the same in both.
    const auto byte = static_cast<unsigned char>(source[at]);
    if (byte < 0x80 && byte != '&' && (byte != '=' || !escape_equals)) {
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
