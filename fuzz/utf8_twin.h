// A Windows-1250 text and the same text saved as UTF-8 or UTF-16: the page
// builder must make the same page of each.
#pragma once

#include <string>
#include <string_view>

#include "cp1250.h"

namespace fuzz {

// The text with the code page's undefined bytes made "?", so that every
// byte is a character that UTF-8 can say too.
inline std::string defined_only(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const char32_t code_point = dialsheet::cp1250_code_point(static_cast<unsigned char>(c));
    if (code_point >= 0x80 && code_point < 0xA0) {
      c = '?';
    }
  }
  return out;
}

// True when the text starts with a UTF-16 mark of either byte order.
inline bool starts_utf16(std::string_view text) {
  return text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF";
}

// True when the page builder reads the text as Windows-1250: no UTF-8 or
// UTF-16 mark at its start, and not valid UTF-8 with a character beyond
// ASCII.
inline bool read_as_cp1250(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF" || starts_utf16(text)) {
    return false;
  }
  bool ascii = true;
  for (const char c : text) {
    ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  }
  return ascii || !dialsheet::is_utf8(text.data(), text.size());
}

// The Windows-1250 text in UTF-8, with or without the mark.
inline std::string utf8_twin(std::string_view text, bool mark) {
  std::string out = mark ? "\xEF\xBB\xBF" : "";
  for (const char c : text) {
    char bytes[dialsheet::kMaxUtf8Size];
    out.append(bytes,
               dialsheet::put_utf8(bytes, dialsheet::cp1250_code_point(static_cast<unsigned char>(c))));
  }
  return out;
}

// The Windows-1250 text in UTF-16 with its mark, as Notepad saves
// "Unicode" (little-endian) and "Unicode big endian". Every character of
// the code page is one unit.
inline std::string utf16_twin(std::string_view text, bool big_endian) {
  std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : text) {
    const char32_t unit = dialsheet::cp1250_code_point(static_cast<unsigned char>(c));
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out += big_endian ? high : low;
    out += big_endian ? low : high;
  }
  return out;
}

}  // namespace fuzz
