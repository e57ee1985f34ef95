// Copying the short runs of bytes a card is made of: names and numbers of
// a few dozen bytes.
#pragma once

#include <cstddef>
#include <cstring>

namespace dialsheet {

// A copy of kHalf to 2 * kHalf bytes, as its first and its last kHalf,
// which overlap: two moves of a register each, whatever the size between.
template <std::size_t kHalf>
inline void copy_halves(char* to, const char* from, std::size_t size) {
  std::memcpy(to, from, kHalf);
  std::memcpy(to + size - kHalf, from + size - kHalf, kHalf);
}

// memcpy, with the sizes of nearly every name and number copied without a
// call: as the first and the last eight or sixteen bytes, which overlap.
inline void copy_short(char* to, const char* from, std::size_t size) {
  constexpr std::size_t kHalf = 8;
  constexpr std::size_t kWhole = 16;
  if (size >= kHalf && size <= kWhole) {
    copy_halves<kHalf>(to, from, size);
  } else if (size > kWhole && size <= 2 * kWhole) {
    copy_halves<kWhole>(to, from, size);
  } else {
    std::memcpy(to, from, size);
  }
}

// A text of 8 to 32 bytes, as nearly every name is, taken as four pieces
// of eight bytes at places none past its last eight: 0, 8, 16 and size - 8,
// the pieces a shorter text needs fewer of falling on bytes another one
// takes. Copied and looked at so, a name takes the same steps whatever its
// size, which differs from card to card and would send a branch on it the
// wrong way often.
constexpr std::size_t kEight = 8;
constexpr std::size_t kEightsCount = 4;

struct Eights {
  std::size_t places[kEightsCount];
};

inline bool fits_eights(std::size_t size) { return size - kEight <= (kEightsCount - 1) * kEight; }

inline Eights eights_of(std::size_t size) {
  const std::size_t last = size - kEight;
  return {{0, last < kEight ? last : kEight, last < 2 * kEight ? last : 2 * kEight, last}};
}

inline void copy_eights(char* to, const char* from, std::size_t size) {
  for (const std::size_t place : eights_of(size).places) {
    std::memcpy(to + place, from + place, kEight);
  }
}

// memcpy for the value of a name, which quoted-printable makes three times
// as long: 8 to 64 bytes without a call.
inline void copy_value(char* to, const char* from, std::size_t size) {
  constexpr std::size_t kDouble = 32;
  if (fits_eights(size)) {
    copy_eights(to, from, size);
  } else if (size > kDouble && size <= 2 * kDouble) {
    copy_halves<kDouble>(to, from, size);
  } else {
    std::memcpy(to, from, size);
  }
}

// The bytes copy_run copies, whatever the size of the run among them.
constexpr std::size_t kRunRoom = 32;

// A run of at most kRunRoom bytes, where both from and to have room for
// kRunRoom: copied as all of them, without a look at its size.
inline void copy_run(char* to, const char* from) { std::memcpy(to, from, kRunRoom); }

}  // namespace dialsheet
