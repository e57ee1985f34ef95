/*
 * Copies a text to the page in runs that end before the next "&", "<" or ">", then passes a
 * numeric reference through whole or writes the single character as its entity.
 */
#include "html_text.h"

#include <array>
#include <cstring>

#include "cp1250.h"

namespace dialsheet {

namespace {

constexpr std::array<const char*, 256> make_entities() {
  std::array<const char*, 256> table{};
  table['&'] = "&amp;";
  table['<'] = "&lt;";
  table['>'] = "&gt;";
  return table;
}

constexpr std::array<const char*, 256> kEntities = make_entities();

}  // namespace

void write_html_text(TextWriter& page, const char* text) {
  for (;;) {
    const std::size_t plain = std::strcspn(text, "&<>");
    write_bytes(page, text, plain);
    text += plain;
    if (*text == '\0') {
      return;
    }
    char32_t code_point = 0;
    const std::size_t reference = *text == '&' ? reference_size(text, std::strlen(text), code_point) : 0;
    if (reference != 0) {
      write_bytes(page, text, reference);
      text += reference;
      continue;
    }
    // Only the three characters that strcspn stops at get here, so the null entries of kEntities
    // are never written.
    write_text(page, kEntities[static_cast<unsigned char>(*text)]);
    ++text;
  }
}

}  // namespace dialsheet
