#include "text_kit.h"

#include <cstring>

namespace dialsheet {

int find_text(const char* text, const char* needle) {
  // Each place where the needle's first byte occurs is a start to try; a
  // partial match that runs into the text's NUL fails there.
  for (const char* start = std::strchr(text, needle[0]); start != nullptr && needle[0] != '\0';
       start = std::strchr(start + 1, needle[0])) {
    const char* t = start + 1;
    const char* n = needle + 1;
    while (*n != '\0' && *t == *n) {
      ++t;
      ++n;
    }
    if (*n == '\0') {
      return static_cast<int>(start - text);
    }
  }
  return -1;
}

void copy_range(char* dest, const char* source, int pos, int count) {
  std::size_t size = 0;
  if (count > 0) {
    // Reads no further than the source's NUL.
    const char* from = source + pos;
    const auto* nul = static_cast<const char*>(std::memchr(from, '\0', static_cast<std::size_t>(count)));
    size = nul != nullptr ? static_cast<std::size_t>(nul - from) : static_cast<std::size_t>(count);
    // Front to back, so dest may be the source's own buffer at or before pos.
    std::memmove(dest, from, size);
  }
  dest[size] = '\0';
}

void drop_first(char* text) {
  int i = 0;
  do {
    text[i] = text[i + 1];
  } while (text[i++] != '\0');
}

}  // namespace dialsheet
