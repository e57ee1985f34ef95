#include "html_text.h"

#include <array>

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
  const char* run = text;
  for (const char* p = text; *p != '\0'; ++p) {
    const char* entity = kEntities[static_cast<unsigned char>(*p)];
    if (entity != nullptr) {
      write_bytes(page, run, static_cast<std::size_t>(p - run));
      write_text(page, entity);
      run = p + 1;
    }
  }
  write_text(page, run);
}

}  // namespace dialsheet
