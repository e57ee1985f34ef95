/*
 * Reads property heads stop by stop, for lines that the block-wise reader in the header hands
 * over. The name scan settles the kind and passes the position of the ";" or ":" it stopped at to
 * the parameter scan, which notes each parameter in the head and ends at the colon. Running out of
 * line in either scan gives kNoProperty.
 */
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

// Not 0, since a parameter may itself start with "=".
constexpr std::size_t kNoEquals = static_cast<std::size_t>(-1);

}  // namespace

PropertyHead read_parameters(const char* line, std::size_t size, std::size_t at, PropertyKind kind) {
  PropertyHead head{};
  head.kind = kind;
  // Skipped when at is already on the colon. In "TEL;TYPE=CELL:" start is 4 and at stops at 13, so
  // note_parameter gets size 9 and equals 4, and the value starts at 14.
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
        // A later "=" belongs to the value, so the first one found is kept.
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

DIALSHEET_RARE PropertyHead read_long_head(const char* line, std::size_t size, Heads which) {
  // The name ends at the first ";" or ":"; a group before it ends at a dot.
  std::size_t name_start = 0;
  std::size_t at = 0;
  for (;;) {
    // Without the cast, a byte from 0x80 up would index before the table where char is signed.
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
      // The last dot wins: "item1.TEL;" gives 6, leaving "TEL" as the name.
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
  // Heads::kAll applies here, so a property of kind kOther also returns true.
  head = read_head(line, size);
  return is_property(head);
}

}  // namespace dialsheet
