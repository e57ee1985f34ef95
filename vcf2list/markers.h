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

constexpr int kMarkedBatch = 64;

// Lines that hold a marker, each whole in one piece, found in one go.
struct MarkedLines {
  int count = 0;
  Piece pieces[kMarkedBatch];
  Markers found[kMarkedBatch];
  bool pieces_next = false;  // the reader then stands at a line to read piece by piece
  bool end = false;          // nothing is left after these
};

// From the start of a line, skips the lines that hold no marker, looking at
// whole buffers at once, and collects the lines that do. Stops when the
// batch is full, before the buffer has to move, at a line too long for one
// piece or holding a NUL (left to the piece reader), or at the end. The
// pieces stay valid until the next read.
void next_marked_lines(TextReader& reader, MarkedLines& lines);

}  // namespace dialsheet
