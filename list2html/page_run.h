// The page builder's run: the phone list in, the directory page out.
#pragma once

#include "folded_sort.h"
#include "limits.h"
#include "text_file.h"

namespace dialsheet {

constexpr int kDefaultColumns = 2;
constexpr int kDefaultFontSize = 16;

struct PageRun {
  // Streams, opened and closed by the caller. page_template is null when
  // there is no template.
  TextReader* list = nullptr;
  TextWriter* page = nullptr;
  TextReader* page_template = nullptr;

  int columns = kDefaultColumns;
  int font_size = kDefaultFontSize;

  Slot slots[kSlotCount];
  int count = 0;       // entries read; while the rows are written, pairs still to write
  long left_out = 0;   // lines of the list after the page's last entry
  long cut_lines = 0;  // entries whose line did not fit a slot
  SortWork sort_work;

  char entry[kSlotSize];  // the entry being written
  char name[kSlotSize];
  char number[kSlotSize];
  char line[kPieceSize];  // the template's line piece; after the marker, the text behind it
  char work[kPieceSize];
  char attributes[kPieceSize];  // the marker's
  bool marker_found = false;
};

// Writes the whole page: head, template up to the marker, the sorted table,
// the rest of the template, and the end.
void build_page(PageRun& run);

// Reads up to kMaxEntries entries of the list into the slots, each at most
// kMaxEntryChars characters of its line, and counts the lines cut there and
// the lines left out after the last entry.
void read_entries(PageRun& run);

// Writes the name and number cells of run.entry, and counts the pair as done.
void write_pair(PageRun& run);

// Writes the table rows for run.count entries (plus the fillers after them)
// in run.columns column pairs, each filled top to bottom.
void write_rows(PageRun& run);

}  // namespace dialsheet
