// The contact importer's run: every telephone line of the vCard becomes a
// "name=number" entry of the phone list, under the card's formatted name.
#pragma once

#include "limits.h"
#include "markers.h"
#include "text_file.h"

namespace dialsheet {

struct ImportRun {
  // Streams, opened and closed by the caller.
  TextReader* vcard = nullptr;
  TextWriter* list = nullptr;

  char raw_name[kTextSize];  // the formatted name as read (UTF-8)
  char name[kNameSize];      // the current name in Windows-1250
  MarkedLines marked;        // the scan's latest lines
};

// Scans the whole vCard and writes the list's entries.
void import_contacts(ImportRun& run);

// Handles one line piece of the vCard.
void scan_piece(ImportRun& run, const Piece& piece);

}  // namespace dialsheet
