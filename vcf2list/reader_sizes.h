// The vCard reader's sizes, each with its reason, for every layer of it to
// include for what it uses: the bytes, the lines cut from them, the heads
// and values of the lines, the cards they make, the list's entries.
//
// The words its code uses:
// - window: the bytes of the input read so far and not yet taken, where
//   lines are handed out in place;
// - stretch: kStretch bytes of the window from a multiple of kStretch on,
//   whose line ends are found at once as a word of bits;
// - look: the kLook bytes at a line's start (or at a place of its head),
//   looked at at once;
// - mark: the bit of a look's byte that is a byte asked for, such as ":";
// - held: bytes kept for later, a line joined from several physical lines,
//   or the numbers of a card until it ends;
// - run: one whole import, or a row of bytes or lines taken in one go.
#pragma once

#include <cstddef>

#include "limits.h"
#include "text_file.h"

namespace dialsheet {

// The most bytes of one logical line that are held. The rest of a longer
// line is read past: a name or number is far shorter, and a property that
// does not matter (a PHOTO of thousands of lines) is not held at all
// beyond its head.
constexpr std::size_t kLineRoom = std::size_t{1} << 13;
static_assert(kLineRoom < kReadBlock, "a whole line is read in place when the buffer holds it");

// Decoding never makes a value longer than its line, except that a
// single-byte charset takes up to three bytes of UTF-8 a character; a
// longer result ends before the character that does not fit.
constexpr std::size_t kValueRoom = kLineRoom;

// Undoing escapes never lengthens a value; one byte more for its NUL.
constexpr std::size_t kTextRoom = kValueRoom + 1;

// A card's converted numbers, each NUL-ended. A card with more writes what
// it holds under the best name known so far and goes on.
constexpr std::size_t kHeldNumbers = std::size_t{1} << 16;
static_assert(kNameSize <= kHeldNumbers, "the longest number fits an empty card");

}  // namespace dialsheet
