// Fixed sizes shared by both programs, and the names of their files.
#pragma once

#include <cstddef>

#include "cp1250.h"

namespace dialsheet {

// Every text buffer: a line piece of at most 254 bytes, its NUL, and a
// little slack so that cutting and converting in place never needs more.
constexpr std::size_t kTextSize = 257;

// Room of one line read: at most 254 bytes of the line (line end included)
// plus the NUL.
constexpr std::size_t kReadRoom = 255;
constexpr std::size_t kMaxPiece = kReadRoom - 1;

// The page builder reads its list and template in line pieces of at most
// 254 characters, line end included. A reference counts as one character,
// so a piece may take up to kMaxReferenceSize bytes for each.
constexpr std::size_t kMaxPieceChars = 254;
constexpr std::size_t kPieceSize = kMaxPieceChars * kMaxReferenceSize + 1;

// It keeps entries in slots: 151 characters of entry text, line end
// included, and the NUL.
constexpr std::size_t kMaxEntryChars = 151;
constexpr std::size_t kSlotSize = kMaxEntryChars * kMaxReferenceSize + 1;

// A page lists at most 151 entries; the table has room for them, for the two
// filler entries that complete the last row, and to spare.
constexpr int kMaxEntries = 151;
constexpr int kSlotCount = 255;
constexpr int kFillerCount = 2;

// A converted name or number holds at most 250 characters; a reference
// counts as one, so the buffer has room for every one of them to be one.
constexpr int kMaxNameChars = 250;
constexpr std::size_t kNameSize = kMaxNameChars * kMaxReferenceSize + 1;

// Count meaning "up to the end of the text" for copy_range: no text is
// longer than a piece.
constexpr int kToEnd = static_cast<int>(kPieceSize);

static_assert(kMaxPiece < kTextSize, "a line piece and its NUL fit a text buffer");
static_assert(kMaxEntries + kFillerCount <= kSlotCount, "entries and fillers fit the table");
static_assert(kMaxEntryChars <= kMaxPieceChars, "an entry is read as one piece");
static_assert(kSlotSize <= kPieceSize, "a slot fits a piece's buffer");
static_assert(kTextSize <= kPieceSize && kNameSize <= kPieceSize, "no text is longer than kToEnd");

constexpr const char* kVcardFile = "Import.vcf";
constexpr const char* kListFile = "DialSheet.txt";
constexpr const char* kPageFile = "DialSheet.html";
constexpr const char* kTemplateFile = "DialSheet0.html";

}  // namespace dialsheet
