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

// An entry holds at most 151 characters of its line, line end included; an
// entry being written sits in a buffer of that size and the NUL.
constexpr std::size_t kMaxEntryChars = 151;
constexpr std::size_t kSlotSize = kMaxEntryChars * kMaxReferenceSize + 1;

// The page lists up to 10,000 entries, 151 of them a printed sheet. Their
// texts are kept packed, each with its NUL, in room enough for every one of
// them to hold 151 bytes; a list of longer ones (full of references) ends
// sooner.
constexpr int kMaxEntries = 10000;
constexpr int kSheetEntries = 151;
constexpr std::size_t kEntryTextSize = static_cast<std::size_t>(kMaxEntries) * (kMaxEntryChars + 1);

// A converted name or number holds at most 250 characters; a reference
// counts as one, so the buffer has room for every one of them to be one.
constexpr int kMaxNameChars = 250;
constexpr std::size_t kNameSize = kMaxNameChars * kMaxReferenceSize + 1;

// Count meaning "up to the end of the text" for copy_range: no text is
// longer than a piece.
constexpr int kToEnd = static_cast<int>(kPieceSize);

static_assert(kMaxPiece < kTextSize, "a line piece and its NUL fit a text buffer");
static_assert(kEntryTextSize >= kSlotSize, "the longest entry fits the table");
static_assert(kMaxEntryChars <= kMaxPieceChars, "an entry is read as one piece");
static_assert(kSlotSize <= kPieceSize, "a slot fits a piece's buffer");
static_assert(kTextSize <= kPieceSize && kNameSize <= kPieceSize, "no text is longer than kToEnd");

constexpr const char* kVcardFile = "Import.vcf";
constexpr const char* kListFile = "DialSheet.txt";
constexpr const char* kPageFile = "DialSheet.html";
constexpr const char* kTemplateFile = "DialSheet0.html";

}  // namespace dialsheet
