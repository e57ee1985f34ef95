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

// The page builder keeps entries in slots of 152 bytes: 151 bytes of entry
// text, line end included, and the NUL.
constexpr std::size_t kSlotSize = 152;
constexpr std::size_t kMaxEntryText = kSlotSize - 1;

// A page lists at most 151 entries; the table has room for them, for the two
// filler entries that complete the last row, and to spare.
constexpr int kMaxEntries = 151;
constexpr int kSlotCount = 255;
constexpr int kFillerCount = 2;

// A converted name or number holds at most 250 characters; a reference
// counts as one, so the buffer has room for every one of them to be one.
constexpr int kMaxNameChars = 250;
constexpr std::size_t kNameSize = kMaxNameChars * kMaxReferenceSize + 1;

// Count meaning "up to the end of the text" for copy_range.
constexpr int kToEnd = 255;

static_assert(kMaxPiece < kTextSize, "a line piece and its NUL fit a text buffer");
static_assert(kMaxEntries + kFillerCount <= kSlotCount, "entries and fillers fit the table");
static_assert(kMaxEntryText + 1 == kSlotSize, "a slot holds its entry and the NUL");
static_assert(kSlotSize <= kTextSize, "a slot fits a text buffer");

constexpr const char* kVcardFile = "Import.vcf";
constexpr const char* kListFile = "DialSheet.txt";
constexpr const char* kPageFile = "DialSheet.html";
constexpr const char* kTemplateFile = "DialSheet0.html";

}  // namespace dialsheet
