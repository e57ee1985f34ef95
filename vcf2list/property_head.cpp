#include "property_head.h"

#include <cstring>

#include "text_case.h"

namespace dialsheet {

namespace {

// The bytes a name is mostly made of, passed over in a tight loop.
struct NameBytes {
  bool of[256];
};

constexpr NameBytes make_name_bytes() {
  NameBytes bytes{};
  for (int c = 0; c < 256; ++c) {
    bytes.of[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  }
  return bytes;
}

constexpr NameBytes kNameBytes = make_name_bytes();

// A parameter value without the quotes around it, if any.
void unquote(const char*& value, std::size_t& size) {
  if (size >= 2 && value[0] == '"' && value[size - 1] == '"') {
    ++value;
    size -= 2;
  }
}

// One parameter, whose first "=" outside quotes is at equals (size for
// none): "NAME=VALUE", or a bare value as vCard 2.1 writes
// "QUOTED-PRINTABLE" and "CELL". The one place that knows which parameters
// change how the value is read.
DIALSHEET_ALWAYS_INLINE void note_parameter(const char* text, std::size_t size, std::size_t equals,
                                            PropertyHead& head) {
  // Only a parameter that starts like ENCODING, CHARSET or QUOTED-PRINTABLE
  // can.
  const char first = size > 0 ? to_upper_ascii(text[0]) : '\0';
  if (first != 'E' && first != 'C' && first != 'Q' && first != '"') {
    return;
  }
  const bool bare = equals == size;
  const char* value = bare ? text : text + equals + 1;
  std::size_t value_size = bare ? size : size - equals - 1;
  unquote(value, value_size);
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

void note_marked_parameters(const char* line, LookBits semicolons, LookBits equals, unsigned colon,
                            PropertyHead& head) {
  while (semicolons != 0) {
    const std::size_t start = first_bit(semicolons) + 1;
    semicolons &= semicolons - 1;
    const std::size_t end = semicolons != 0 ? first_bit(semicolons) : colon;
    // The first "=" from the parameter's start on, if before its end.
    const LookBits from_start = equals & (~LookBits{0} << start);
    const std::size_t equals_at = from_start != 0 ? first_bit(from_start) : end;
    note_parameter(line + start, end - start, (equals_at < end ? equals_at : end) - start, head);
  }
}

DIALSHEET_RARE PropertyHead read_long_head(const char* line, std::size_t size, Heads which) {
  // The name ends at the first ";" or ":"; a group before it ends at a dot.
  std::size_t name_start = 0;
  std::size_t at = 0;
  for (;;) {
    while (at < size && kNameBytes.of[static_cast<unsigned char>(line[at])]) {
      ++at;
    }
    if (at == size) {
      return kNoProperty;
    }
    if (line[at] == ';' || line[at] == ':') {
      break;
    }
    if (line[at] == '.') {
      name_start = at + 1;
    }
    ++at;
  }
  const PropertyKind kind = kind_named(line + name_start, at - name_start);
  if (kind == PropertyKind::kOther && which == Heads::kThatMatter) {
    return kNoProperty;
  }
  return read_parameters(line, size, at, kind);
}

bool read_rare_head(const char* line, std::size_t size, PropertyHead& head) {
  head = read_head(line, size);
  return is_property(head);
}

}  // namespace dialsheet
