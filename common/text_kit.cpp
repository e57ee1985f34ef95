#include "text_kit.h"

namespace dialsheet {

int find_text(const char* text, const char* needle) {
  for (int start = 0; text[start] != '\0'; ++start) {
    int i = 0;
    // A NUL in the text differs from every needle byte, so a partial match
    // that runs into the end of the text stops there.
    while (needle[i] != '\0' && text[start + i] == needle[i]) {
      ++i;
    }
    if (needle[i] == '\0') {
      return start;
    }
  }
  return -1;
}

void copy_range(char* dest, const char* source, int pos, int count) {
  int write = 0;
  for (int read = pos; count > 0 && source[read] != '\0'; ++read, ++write, --count) {
    dest[write] = source[read];
  }
  dest[write] = '\0';
}

void drop_first(char* text) {
  int i = 0;
  do {
    text[i] = text[i + 1];
  } while (text[i++] != '\0');
}

}  // namespace dialsheet
