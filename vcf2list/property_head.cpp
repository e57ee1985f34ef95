#include "property_head.h"

#include <cstring>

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
constexpr int kLetters = 26;

// Which entry of kKinds a name of a given size and first letter can only
// be, plus one; 0 for none. Saves comparing every name on every line.
struct KindIndex {
  unsigned char entry[kLongestName + 1][kLetters];
};

constexpr KindIndex make_kind_index() {
  KindIndex index{};
  for (std::size_t i = 0; i < sizeof kKinds / sizeof kKinds[0]; ++i) {
    std::size_t size = 0;
    while (kKinds[i].name[size] != '\0') {
      ++size;
    }
    index.entry[size][kKinds[i].name[0] - 'A'] = static_cast<unsigned char>(i + 1);
  }
  return index;
}

constexpr KindIndex kKindIndex = make_kind_index();

constexpr bool names_are_letters() {
  for (const NamedKind& known : kKinds) {
    for (const char* c = known.name; *c != '\0'; ++c) {
      if (*c < 'A' || *c > 'Z') {
        return false;
      }
    }
  }
  return true;
}
static_assert(names_are_letters(), "is_named compares letters by their case bit");

// Whether name (size bytes) is the upper-case letters of known, in any
// case. A byte with the case bit set is a small letter only where the
// letter it stands for is one.
bool is_named(const char* name, std::size_t size, const char* known) {
  for (std::size_t i = 0; i < size; ++i) {
    if ((static_cast<unsigned char>(name[i]) | 0x20U) != (static_cast<unsigned char>(known[i]) | 0x20U)) {
      return false;
    }
  }
  return true;
}

}  // namespace

PropertyKind kind_named(const char* name, std::size_t size) {
  if (size == 0 || size > kLongestName) {
    return PropertyKind::kOther;
  }
  const unsigned letter = (static_cast<unsigned char>(name[0]) | 0x20U) - 'a';
  const unsigned entry = letter < kLetters ? kKindIndex.entry[size][letter] : 0;
  return entry != 0 && is_named(name, size, kKinds[entry - 1].name) ? kKinds[entry - 1].kind
                                                                    : PropertyKind::kOther;
}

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
  if ((bare || equals_upper(text, equals, "ENCODING")) &&
      equals_upper(value, value_size, "QUOTED-PRINTABLE")) {
    head.quoted_printable = true;
  } else if (!bare && equals_upper(text, equals, "CHARSET")) {
    head.charset = charset_named(value, value_size);
  }
}

constexpr std::size_t kNoEquals = static_cast<std::size_t>(-1);

}  // namespace

bool read_parameters(const char* line, std::size_t size, std::size_t at, PropertyHead& head) {
  while (line[at] == ';') {
    const std::size_t start = ++at;
    std::size_t equals = kNoEquals;
    for (;;) {
      while (at < size && is_byte(kPlainParameterByte, line[at])) {
        ++at;
      }
      if (at == size) {
        return false;
      }
      if (line[at] == '"') {
        // A quoted value hides its ";", ":" and "=".
        const void* close = std::memchr(line + at + 1, '"', size - at - 1);
        if (close == nullptr) {
          return false;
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
  return true;
}

}  // namespace dialsheet
