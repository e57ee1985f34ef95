// Finding the importer's three markers, "BEGIN:VCARD", "FN:" and "TEL;", in
// line pieces of the vCard.
#pragma once

#include "text_file.h"

namespace dialsheet {

// What one line piece holds of the markers.
struct Markers {
  int size = 0;        // the piece's text: up to the first NUL
  bool card = false;   // "BEGIN:VCARD" somewhere
  int name = -1;       // start of the first "FN:", or -1
  bool phone = false;  // "TEL;" somewhere
};

// Looks over one piece, byte by byte.
Markers find_markers(const char* text, int size);

enum class NextLine {
  kWhole,   // the line is one piece: piece and markers describe it
  kPieces,  // the reader stands at a line to be read piece by piece
  kEnd,     // the input is over
};

// From the start of a line, skips the lines that hold no marker, looking at
// whole buffers at once, and stops at the first line that does. A line too
// long for one piece, or holding a NUL, is left to the piece reader.
NextLine next_marked_line(TextReader& reader, Piece& piece, Markers& found);

}  // namespace dialsheet
