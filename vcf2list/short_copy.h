// Copying the short runs of bytes a card is made of: names and numbers of
// a few dozen bytes.
#pragma once

#include <cstddef>
#include <cstring>

#include "scan_kit.h"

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

}  // namespace dialsheet
