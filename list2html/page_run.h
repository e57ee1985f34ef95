// The page builder's run: the phone list in, the directory page out.
#pragma once

#include "entry_table.h"
#include "folded_sort.h"
#include "limits.h"
#include "list_counts.h"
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

  EntryTable entries;
  EntryIndex order[kMaxEntries];  // the entries' sorted order
  SortWork sort_work;
  ListCounts counts;

  char entry[kSlotSize];  // the line being read
  char name[kSlotSize];   // the name of the entry being written
  char line[kPieceSize];  // the template's line piece; after the marker, the text behind it
  char work[kPieceSize];
  char attributes[kPieceSize];  // the marker's
  bool marker_found = false;
};

// Writes the whole page: head, template up to the marker, the sorted
// entries as one table for each sheet of kSheetEntries, the rest of the
// template, and the end.
void build_page(PageRun& run);

// Reads the whole list into the entries: each line that is not blank (only
// spaces and tabs, or nothing) becomes one, of at most kMaxEntryChars
// characters of its line, while the table has room; counts what the
// warnings tell.
void read_entries(PageRun& run);

// Writes the name and number cells of an entry.
void write_pair(PageRun& run, const char* entry);

// Writes the table rows for the sorted entries from first on, count of
// them (plus the fillers after them), in run.columns column pairs, each
// filled top to bottom.
void write_rows(PageRun& run, int first, int count);

}  // namespace dialsheet
