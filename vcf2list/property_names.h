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

// The names of kKinds in small letters, each as the word its first eight
// bytes (NUL-padded) make.
struct KindWords {
  char name[sizeof kKinds / sizeof kKinds[0]][sizeof(std::uint64_t)];
};

constexpr KindWords make_kind_words() {
  KindWords words{};
  for (std::size_t i = 0; i < sizeof kKinds / sizeof kKinds[0]; ++i) {
    for (std::size_t j = 0; kKinds[i].name[j] != '\0'; ++j) {
      words.name[i][j] = static_cast<char>(kKinds[i].name[j] | 0x20);
    }
  }
  return words;
}

inline constexpr KindWords kKindWords = make_kind_words();

// is_named for a name of which eight bytes may be read: the case bit set in
// every byte, the bytes past the name cleared, and the word compared. The
// name's first bytes are the word's low ones, as on the processors with
// SSE2 that look at heads this way.
inline bool is_named_word(const char* name, std::size_t size, std::size_t entry) {
  std::uint64_t word = 0;
  std::uint64_t known = 0;
  std::memcpy(&word, name, sizeof word);
  std::memcpy(&known, kKindWords.name[entry], sizeof known);
  const std::uint64_t in_name = ~std::uint64_t{0} >> (8 * (sizeof word - size));
  return ((word | 0x2020202020202020U) & in_name) == known;
}

// The kind of the property of that name (without its group), of which
// in_view bytes may be read.
inline PropertyKind kind_named(const char* name, std::size_t size, std::size_t in_view = 0) {
  if (size == 0 || size > kLongestName) {
    return PropertyKind::kOther;
  }
  const unsigned letter = (static_cast<unsigned char>(name[0]) | 0x20U) - 'a';
  const unsigned entry = letter < kLetters ? kKindIndex.entry[size][letter] : 0;
  if (entry == 0) {
    return PropertyKind::kOther;
  }
  const bool named = in_view >= sizeof(std::uint64_t) ? is_named_word(name, size, entry - 1)
                                                      : is_named(name, size, kKinds[entry - 1].name);
  return named ? kKinds[entry - 1].kind : PropertyKind::kOther;
}

}  // namespace dialsheet
