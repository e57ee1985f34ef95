// The names of the properties the importer reads, found without comparing
// every name on every line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "property_kind.h"

namespace dialsheet {

struct NamedKind {
  const char* name;
  PropertyKind kind;
};

inline constexpr NamedKind kKinds[] = {
    {"BEGIN", PropertyKind::kBegin},      {"END", PropertyKind::kEnd},
    {"FN", PropertyKind::kFormattedName}, {"N", PropertyKind::kName},
    {"ORG", PropertyKind::kOrganization}, {"TEL", PropertyKind::kTelephone},
    {"AGENT", PropertyKind::kAgent},      {"NICKNAME", PropertyKind::kNickname},
};

constexpr std::size_t kLongestName = 8;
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

inline constexpr KindIndex kKindIndex = make_kind_index();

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
inline bool is_named(const char* name, std::size_t size, const char* known) {
  for (std::size_t i = 0; i < size; ++i) {
    if ((static_cast<unsigned char>(name[i]) | 0x20U) != (static_cast<unsigned char>(known[i]) | 0x20U)) {
      return false;
    }
  }
  return true;
}

// A name's bytes as the word they load as on the little-endian processors
// with SSE2 that look at heads this way, in small letters.
constexpr std::uint64_t name_word(const char* name) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; name[i] != '\0'; ++i) {
    word |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[i]) | 0x20U) << (8 * i);
  }
  return word;
}

// The first size bytes of a word as the little-endian processors load them.
constexpr std::uint64_t first_bytes(std::uint64_t word, std::size_t size) {
  return word & (~std::uint64_t{0} >> (8 * (sizeof word - size)));
}

// The same bytes moved to the word's top, as a shift clears the others.
constexpr std::uint64_t first_bytes_on_top(std::uint64_t word, std::size_t size) {
  return word << (8 * (sizeof word - size));
}

// The kind of a name of size bytes given as the word its first eight bytes
// load as, in small letters: the bytes past the name are cleared for each
// size, as cheaply as its size allows.
constexpr PropertyKind kind_of_folded(std::uint64_t word, std::size_t size) {
  switch (size) {
    case 1:
      return first_bytes(word, 1) == name_word("N") ? PropertyKind::kName : PropertyKind::kOther;
    case 2:
      return first_bytes(word, 2) == name_word("FN") ? PropertyKind::kFormattedName : PropertyKind::kOther;
    case 3:
      word = first_bytes(word, 3);
      return word == name_word("TEL")   ? PropertyKind::kTelephone
             : word == name_word("END") ? PropertyKind::kEnd
             : word == name_word("ORG") ? PropertyKind::kOrganization
                                        : PropertyKind::kOther;
    case 5:
      word = first_bytes_on_top(word, 5);
      return word == first_bytes_on_top(name_word("BEGIN"), 5)   ? PropertyKind::kBegin
             : word == first_bytes_on_top(name_word("AGENT"), 5) ? PropertyKind::kAgent
                                                                 : PropertyKind::kOther;
    default:
      // Past the sizes above, so that they keep the short way they had.
      return size == 8 && word == name_word("NICKNAME") ? PropertyKind::kNickname : PropertyKind::kOther;
  }
}

constexpr bool words_name_every_kind() {
  for (const NamedKind& known : kKinds) {
    std::size_t size = 0;
    while (known.name[size] != '\0') {
      ++size;
    }
    if (kind_of_folded(name_word(known.name), size) != known.kind) {
      return false;
    }
  }
  return true;
}
static_assert(words_name_every_kind(), "kind_of_folded knows every name of kKinds");

// kind_named for a name of which eight bytes may be read: the case bit set
// in every byte, and the word compared with those of kKinds' names of its
// size.
inline PropertyKind kind_of_word(const char* name, std::size_t size) {
  std::uint64_t word = 0;
  std::memcpy(&word, name, sizeof word);
  return kind_of_folded(word | 0x2020202020202020U, size);
}

// The kind of the property of that name (without its group), of which
// in_view bytes may be read.
inline PropertyKind kind_named(const char* name, std::size_t size, std::size_t in_view = 0) {
  if (in_view >= sizeof(std::uint64_t)) {
    return kind_of_word(name, size);
  }
  if (size == 0 || size > kLongestName) {
    return PropertyKind::kOther;
  }
  const unsigned letter = (static_cast<unsigned char>(name[0]) | 0x20U) - 'a';
  const unsigned entry = letter < kLetters ? kKindIndex.entry[size][letter] : 0;
  return entry != 0 && is_named(name, size, kKinds[entry - 1].name) ? kKinds[entry - 1].kind
                                                                    : PropertyKind::kOther;
}

}  // namespace dialsheet
