// Text files over binary streams, with the same line-end rules on every
// platform: reading drops the CR of each CR LF pair and cuts lines into
// pieces of at most kMaxPiece bytes; writing turns each LF into the
// platform's line end and hands the bytes to a sink. Both sides work in
// large blocks.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "limits.h"

namespace dialsheet {

#ifdef _WIN32
constexpr char kLineEnd[] = "\r\n";
#else
constexpr char kLineEnd[] = "\n";
#endif

// Read in blocks that stay in a processor's second-level cache while the
// lines are cut from them.
constexpr std::size_t kReadBlock = std::size_t{1} << 17;
// Bytes after a reader's block that are never read into: a look at the
// bytes from a point of the block on may take in up to this many past its
// end (and masks off what lies beyond the data).
constexpr std::size_t kReadSlack = 64;
// Written out in larger blocks than read: a file system takes fewer, larger
// writes of a new file for less.
constexpr std::size_t kWriteBlock = std::size_t{1} << 18;

// Raw UTF-16 taken from the file at a time, converted into the block.
constexpr std::size_t kWideBlock = std::size_t{1} << 14;

// How the file's bytes reach the block: as they stand, or as UTF-16 of
// either byte order turned into UTF-8 (text_chars.h decides).
enum class WideOrder : unsigned char { kNone, kLittleEndian, kBigEndian };

// Reads from a file, or from memory (for tests and fuzzing).
struct TextReader {
  std::FILE* file = nullptr;
  const char* memory = nullptr;
  std::size_t memory_left = 0;
  const char* memory_start = nullptr;  // where a rewind starts again
  std::size_t memory_size = 0;
  char buffer[kReadBlock + kReadSlack];
  std::size_t start = 0;     // first unread byte in buffer
  std::size_t end = 0;       // one past the last byte in buffer
  bool source_done = false;  // nothing more will come into buffer
  bool raw_done = false;     // the file or memory is read to its end
  WideOrder wide = WideOrder::kNone;
  unsigned char wide_bytes[kWideBlock];  // UTF-16 read but not converted yet
  std::size_t wide_used = 0;
  bool failed = false;  // a read failed; reading then ends as at the end of the file
  int error = 0;        // errno of the failed read or close
  // For tests: at most this many bytes of memory come with one refill, so
  // that the input's reads can end at any point; 0 for as many as fit.
  std::size_t memory_step = 0;
  bool utf8 = false;  // read_chars converts the text from UTF-8 (text_chars.h)
};

// One line piece: the bytes of a line after the CR LF drop, at most
// kMaxPiece of them, the LF included when the line ends within the piece.
// The bytes may hold a NUL; as a text the piece ends there. Valid until the
// next read.
struct Piece {
  const char* data;
  std::size_t size;
};

void open_reader(TextReader& reader, std::FILE* file);
void open_reader(TextReader& reader, const char* data, std::size_t size);

// The next piece; false at the end of the input or after a failed read.
bool read_piece(TextReader& reader, Piece& piece);

// The next piece as a text in buffer (like a line read with room for
// kReadRoom bytes); false at the end.
bool read_text(TextReader& reader, char (&buffer)[kTextSize]);

inline bool ends_line(const Piece& piece) { return piece.size > 0 && piece.data[piece.size - 1] == '\n'; }

// Moves the unread bytes to the front of the buffer and reads as many more
// as fit. For scans that look ahead of the line pieces.
void refill_reader(TextReader& reader);

// True when the input can be read again from its first byte: memory, or a
// file that can be positioned (not a pipe).
bool can_rewind(const TextReader& reader);

// Starts reading again from the first byte. When the file cannot be set
// back, the read counts as failed and the input ends.
void rewind_reader(TextReader& reader);

// Closes the file; false when a read failed or the close did.
bool close_reader(TextReader& reader);

// Where a writer's bytes go, a block at a time: a function and the context
// it is called with (a file, or a test's string). It returns false when it
// could not take the bytes.
using SinkWrite = bool (*)(void* context, const char* data, std::size_t size);

struct TextWriter {
  SinkWrite sink = nullptr;
  void* sink_context = nullptr;
  std::FILE* file = nullptr;  // the file close_writer closes; null for other sinks
  char buffer[kWriteBlock];
  std::size_t used = 0;
  bool failed = false;  // the sink failed; later writes are dropped
  int error = 0;        // errno of the first failed write or close
};

// Writes to the file, which close_writer closes.
void open_writer(TextWriter& writer, std::FILE* file);
// Writes through sink, called with context.
void open_writer(TextWriter& writer, SinkWrite sink, void* context);

void write_bytes_through(TextWriter& writer, const char* data, std::size_t size);

inline void write_bytes(TextWriter& writer, const char* data, std::size_t size) {
  // Where the line end is LF itself, bytes that fit go straight in.
  if (sizeof kLineEnd == 2 && size <= kWriteBlock - writer.used) {
    std::memcpy(writer.buffer + writer.used, data, size);
    writer.used += size;
    return;
  }
  write_bytes_through(writer, data, size);
}
void write_text(TextWriter& writer, const char* text);

// Where the line end is LF itself and size bytes fit the buffer: the place
// for them there, counted as written, for the caller to fill with all of
// them. nullptr otherwise; write_bytes then.
inline char* take_room(TextWriter& writer, std::size_t size) {
  if (sizeof kLineEnd != 2 || size > kWriteBlock - writer.used) {
    return nullptr;
  }
  char* const room = writer.buffer + writer.used;
  writer.used += size;
  return room;
}

// A string literal, whose length is known without looking.
template <std::size_t N>
void write_literal(TextWriter& writer, const char (&literal)[N]) {
  write_bytes(writer, literal, N - 1);
}
void write_number(TextWriter& writer, int value);

// Flushes to the sink and closes the file, if any; false when any write or
// the close failed.
bool close_writer(TextWriter& writer);

}  // namespace dialsheet
