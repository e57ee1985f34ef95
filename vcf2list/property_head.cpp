#include "property_head.h"

#include <cstring>

#include "text_case.h"

namespace dialsheet {

namespace {

// A parameter value without the quotes around it, if any.
void unquote(const char*& value, std::size_t& size) {
  if (size >= 2 && value[0] == '"' && value[size - 1] == '"') {
    ++value;
    size -= 2;
  }
}

// One parameter: "NAME=VALUE", or a bare value as vCard 2.1 writes
// "QUOTED-PRINTABLE" and "CELL".
void note_parameter(const char* text, std::size_t size, std::size_t equals, PropertyHead& head) {
  const char* value = text;
  std::size_t value_size = size;
  if (equals != size) {
    value = text + equals + 1;
    value_size = size - equals - 1;
  }
  // Only a parameter that starts like ENCODING, CHARSET or QUOTED-PRINTABLE
  // can change how the value is read.
  const char first = size > 0 ? to_upper_ascii(text[0]) : '\0';
  if (first != 'E' && first != 'C' && first != 'Q' && first != '"') {
    return;
  }
  unquote(value, value_size);
  const bool bare = equals == size;
  if ((bare || equals_upper_word(text, equals, "ENCODING")) &&
      equals_upper_word(value, value_size, "QUOTED-PRINTABLE")) {
    head.quoted_printable = true;
  } else if (!bare && equals_upper_word(text, equals, "CHARSET")) {
    head.charset = charset_named(value, value_size);
  }
}

constexpr std::size_t kNoEquals = static_cast<std::size_t>(-1);

}  // namespace

PropertyHead read_parameters(const char* line, std::size_t size, std::size_t at, PropertyKind kind) {
  PropertyHead head{};
  head.kind = kind;
  while (line[at] == ';') {
    const std::size_t start = ++at;
    std::size_t equals = kNoEquals;
    for (;;) {
      at = static_cast<std::size_t>(next_parameter_stop(line + at, line + size) - line);
      if (at == size) {
        return kNoProperty;
      }
      if (line[at] == '"') {
        // A quoted value hides its ";", ":" and "=".
        const void* close = std::memchr(line + at + 1, '"', size - at - 1);
        if (close == nullptr) {
          return kNoProperty;
        }
        at = static_cast<std::size_t>(static_cast<const char*>(close) - line) + 1;
      } else if (line[at] == '=') {
        equals = equals == kNoEquals ? at - start : equals;
        ++at;
      } else {
        break;
      }
    }
    note_parameter(line + start, at - start, equals == kNoEquals ? at - start : equals, head);
  }
  head.value_start = at + 1;
  return head;
}

bool read_rare_head(const char* line, std::size_t size, std::size_t in_view, PropertyHead& head) {
  head = read_head(line, size, in_view);
  return is_property(head);
}

}  // namespace dialsheet
