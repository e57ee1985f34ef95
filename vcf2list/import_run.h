// The contact importer's run: every telephone of the vCard becomes a
// "name=number" entry of the phone list, under its card's name, card by
// card in the order of the file.
#pragma once

#include "card.h"
#include "logical_lines.h"
#include "text_file.h"

namespace dialsheet {

struct ImportRun {
  // Streams, opened and closed by the caller.
  TextReader* vcard = nullptr;
  TextWriter* list = nullptr;

  long entries = 0;      // entries written
  long empty_names = 0;  // of them, entries with an empty name

  LineReader lines;
  Cards cards;
};

// Reads the whole vCard and writes the list's entries.
void import_contacts(ImportRun& run);

}  // namespace dialsheet
