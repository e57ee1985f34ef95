#include "property_head.h"

#include "text_case.h"

namespace dialsheet {

namespace {

struct NamedKind {
  const char* name;
  PropertyKind kind;
};

constexpr NamedKind kKinds[] = {
    {"BEGIN", PropertyKind::kBegin},      {"END", PropertyKind::kEnd},
    {"FN", PropertyKind::kFormattedName}, {"N", PropertyKind::kName},
    {"ORG", PropertyKind::kOrganization}, {"TEL", PropertyKind::kTelephone},
    {"AGENT", PropertyKind::kAgent},
};

constexpr std::size_t kLongestName = 5;

PropertyKind kind_named(const char* name, std::size_t size) {
  if (size == 0 || size > kLongestName) {
    return PropertyKind::kOther;
  }
  const char first = to_upper_ascii(name[0]);
  for (const NamedKind& known : kKinds) {
    if (known.name[0] == first && equals_upper(name, size, known.name)) {
      return known.kind;
    }
  }
  return PropertyKind::kOther;
}

// The bytes a property or group name is made of.
constexpr bool is_name_byte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

struct NameBytes {
  bool of[256];
};

constexpr NameBytes make_name_bytes() {
  NameBytes bytes{};
  for (int c = 0; c < 256; ++c) {
    bytes.of[c] = is_name_byte(static_cast<unsigned char>(c));
  }
  return bytes;
}

constexpr NameBytes kNameBytes = make_name_bytes();

// The end of the property's name, at the first ";" or ":", or size; and
// where the name starts, after its group's dot. Names are short and made of
// letters, digits and "-", so those are passed over in a tight loop.
std::size_t name_end(const char* line, std::size_t size, std::size_t& name_start) {
  name_start = 0;
  std::size_t at = 0;
  for (;;) {
    while (at < size && kNameBytes.of[static_cast<unsigned char>(line[at])]) {
      ++at;
    }
    if (at == size || line[at] == ';' || line[at] == ':') {
      return at;
    }
    if (line[at] == '.') {
      name_start = at + 1;
    }
    ++at;
  }
}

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
  if ((bare || equals_upper(text, equals, "ENCODING")) &&
      equals_upper(value, value_size, "QUOTED-PRINTABLE")) {
    head.quoted_printable = true;
  } else if (!bare && equals_upper(text, equals, "CHARSET")) {
    head.charset = charset_named(value, value_size);
  }
}

}  // namespace

bool read_head(const char* line, std::size_t size, PropertyHead& head, Heads which) {
  head = PropertyHead{};
  std::size_t name_start = 0;
  std::size_t at = name_end(line, size, name_start);
  if (at == size) {
    return false;
  }
  const PropertyKind kind = kind_named(line + name_start, at - name_start);
  if (kind == PropertyKind::kOther && which == Heads::kThatMatter) {
    return false;
  }
  while (line[at] == ';') {
    const std::size_t start = ++at;
    std::size_t equals = 0;
    bool seen_equals = false;
    bool quoted = false;
    for (; at < size && (quoted || (line[at] != ';' && line[at] != ':')); ++at) {
      if (line[at] == '"') {
        quoted = !quoted;
      } else if (line[at] == '=' && !seen_equals && !quoted) {
        equals = at - start;
        seen_equals = true;
      }
    }
    if (at == size) {
      return false;
    }
    note_parameter(line + start, at - start, seen_equals ? equals : at - start, head);
  }
  head.kind = kind;
  head.value_start = at + 1;
  return true;
}

}  // namespace dialsheet
