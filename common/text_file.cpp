#include "text_file.h"

#include <cerrno>
#include <cstring>

#include "cp1250.h"
#include "io_error.h"
#include "wide_text.h"

namespace dialsheet {

namespace {

// Reads up to room bytes of the file or memory into to; sets raw_done at the
// end of the input or after a failed read.
std::size_t read_source(TextReader& reader, char* to, std::size_t room) {
  if (reader.file != nullptr) {
    // Cleared first, so that a failure the C library gives no reason for is
    // never told with an older one.
    clear_io_error();
    const std::size_t got = std::fread(to, 1, room, reader.file);
    if (got < room) {
      // The first failure's reason is kept: a later read that only meets the
      // end of the file finds the stream's error state still set.
      if (std::ferror(reader.file) != 0 && !reader.failed) {
        reader.failed = true;
        reader.error = read_error();
      }
      reader.raw_done = true;
    }
    return got;
  }
  std::size_t got = reader.memory_left < room ? reader.memory_left : room;
  if (reader.memory_step != 0 && got > reader.memory_step) {
    got = reader.memory_step;
  }
  std::memcpy(to, reader.memory, got);
  reader.memory += got;
  reader.memory_left -= got;
  reader.raw_done = reader.memory_left == 0;
  return got;
}

// Converts as much of the UTF-16 read as fits after the buffer's end, and
// reads more of it when too little is left; the bytes written.
std::size_t fill_from_wide(TextReader& reader) {
  if (!reader.raw_done && reader.wide_used < kWideBlock) {
    reader.wide_used += read_source(reader, reinterpret_cast<char*>(reader.wide_bytes) + reader.wide_used,
                                    kWideBlock - reader.wide_used);
  }
  const WideStep step =
      wide_bytes_to_utf8(reader.wide_bytes, reader.wide_used, reader.wide == WideOrder::kBigEndian,
                         reader.raw_done, reader.buffer + reader.end, kReadBlock - reader.end);
  reader.wide_used -= step.read;
  std::memmove(reader.wide_bytes, reader.wide_bytes + step.read, reader.wide_used);
  reader.end += step.written;
  reader.source_done = reader.raw_done && reader.wide_used == 0;
  return step.written;
}

}  // namespace

void refill_reader(TextReader& reader) {
  const std::size_t left = reader.end - reader.start;
  std::memmove(reader.buffer, reader.buffer + reader.start, left);
  reader.start = 0;
  reader.end = left;
  while (!reader.source_done && reader.end < kReadBlock) {
    std::size_t got = 0;
    if (reader.wide == WideOrder::kNone) {
      got = read_source(reader, reader.buffer + reader.end, kReadBlock - reader.end);
      reader.end += got;
      reader.source_done = reader.raw_done;
    } else {
      // A character of UTF-8 takes up to kMaxUtf8Size bytes of room.
      if (kReadBlock - reader.end < kMaxUtf8Size) {
        return;
      }
      got = fill_from_wide(reader);
    }
    if (reader.memory_step != 0 && got != 0) {
      return;
    }
  }
}

namespace {

// A write that stops short without a reason stopped at the end of the
// room on the disk: Windows' C library says no more when a disk is full.
bool write_to_file(void* file, const char* data, std::size_t size) {
  if (std::fwrite(data, 1, size, static_cast<std::FILE*>(file)) == size) {
    return true;
  }
  if (errno == 0) {
    errno = ENOSPC;
  }
  return false;
}

// Keeps the first failure's errno: what went wrong first is what the
// message tells. Each call that may fail clears errno first, so that a
// failure the C library gives no reason for (a short write on Windows) is
// never told with an older one.
void note_failure(TextWriter& writer) {
  if (!writer.failed) {
    writer.error = errno;
  }
  writer.failed = true;
}

void flush(TextWriter& writer) {
  if (writer.used == 0) {
    return;
  }
  if (!writer.failed) {
    errno = 0;
    if (!writer.sink(writer.sink_context, writer.buffer, writer.used)) {
      note_failure(writer);
    }
  }
  writer.used = 0;
}

void write_raw(TextWriter& writer, const char* data, std::size_t size) {
  if (size <= kWriteBlock - writer.used) {
    std::memcpy(writer.buffer + writer.used, data, size);
    writer.used += size;
    return;
  }
  while (size > 0) {
    if (writer.used == kWriteBlock) {
      flush(writer);
    }
    std::size_t chunk = kWriteBlock - writer.used;
    if (chunk > size) {
      chunk = size;
    }
    std::memcpy(writer.buffer + writer.used, data, chunk);
    writer.used += chunk;
    data += chunk;
    size -= chunk;
  }
}

// Clears the state but not the buffer, which is large and only ever read
// where it has been filled.
void reset(TextReader& reader) {
  reader.file = nullptr;
  reader.memory = nullptr;
  reader.memory_left = 0;
  reader.memory_start = nullptr;
  reader.memory_size = 0;
  reader.start = 0;
  reader.end = 0;
  reader.source_done = false;
  reader.raw_done = false;
  reader.wide = WideOrder::kNone;
  reader.wide_used = 0;
  reader.failed = false;
  reader.error = 0;
  reader.memory_step = 0;
  reader.utf8 = false;
}

}  // namespace

void open_reader(TextReader& reader, std::FILE* file) {
  reset(reader);
  // Reads go straight into the reader's own buffer, in whole blocks.
  std::setvbuf(file, nullptr, _IONBF, 0);
  reader.file = file;
}

void open_reader(TextReader& reader, const char* data, std::size_t size) {
  reset(reader);
  reader.memory = data;
  reader.memory_left = size;
  reader.memory_start = data;
  reader.memory_size = size;
  reader.source_done = size == 0;
  reader.raw_done = reader.source_done;
}

bool can_rewind(const TextReader& reader) {
  return reader.file == nullptr || std::fseek(reader.file, 0, SEEK_CUR) == 0;
}

void rewind_reader(TextReader& reader) {
  reader.start = 0;
  reader.end = 0;
  reader.wide_used = 0;
  if (reader.file != nullptr) {
    // A failed read stays failed: read again, the file ends where it did.
    clear_io_error();
    reader.raw_done = std::fseek(reader.file, 0, SEEK_SET) != 0;
    if (reader.raw_done && !reader.failed) {
      reader.failed = true;
      reader.error = read_error();
    }
  } else {
    reader.memory = reader.memory_start;
    reader.memory_left = reader.memory_size;
    reader.raw_done = reader.memory_size == 0;
  }
  reader.source_done = reader.raw_done;
}

bool read_piece(TextReader& reader, Piece& piece) {
  if (reader.end - reader.start < kReadRoom && !reader.source_done) {
    refill_reader(reader);
  }
  const std::size_t left = reader.end - reader.start;
  if (left == 0) {
    return false;
  }
  // A piece holds at most kMaxPiece bytes after the CR LF drop, so a line end
  // written as CR LF may sit one byte further out.
  char* const begin = reader.buffer + reader.start;
  const std::size_t window = left < kReadRoom ? left : kReadRoom;
  const auto* lf = static_cast<char*>(std::memchr(begin, '\n', window));
  std::size_t size = window < kMaxPiece ? window : kMaxPiece;
  std::size_t consumed = size;
  if (lf != nullptr) {
    const auto at = static_cast<std::size_t>(lf - begin);
    if (at > 0 && begin[at - 1] == '\r') {
      begin[at - 1] = '\n';
      size = at;
      consumed = at + 1;
    } else if (at < kMaxPiece) {
      size = at + 1;
      consumed = size;
    }
  }
  reader.start += consumed;
  piece.data = begin;
  piece.size = size;
  return true;
}

bool read_text(TextReader& reader, char (&buffer)[kTextSize]) {
  Piece piece{};
  if (!read_piece(reader, piece)) {
    return false;
  }
  std::memcpy(buffer, piece.data, piece.size);
  buffer[piece.size] = '\0';
  return true;
}

bool close_reader(TextReader& reader) {
  bool ok = !reader.failed;
  if (reader.file != nullptr) {
    errno = 0;
    if (std::fclose(reader.file) != 0) {
      if (ok) {
        reader.error = errno;
      }
      ok = false;
    }
    reader.file = nullptr;
  }
  return ok;
}

void open_writer(TextWriter& writer, SinkWrite sink, void* context) {
  writer.sink = sink;
  writer.sink_context = context;
  writer.file = nullptr;
  writer.used = 0;
  writer.failed = false;
  writer.error = 0;
}

void open_writer(TextWriter& writer, std::FILE* file) {
  // The writer's own buffer collects whole blocks; the stream's would only
  // copy them once more.
  std::setvbuf(file, nullptr, _IONBF, 0);
  open_writer(writer, write_to_file, file);
  writer.file = file;
}

void write_bytes_through(TextWriter& writer, const char* data, std::size_t size) {
  if (sizeof kLineEnd == 2) {
    write_raw(writer, data, size);
    return;
  }
  const char* const stop = data + size;
  while (data < stop) {
    const auto* lf = static_cast<const char*>(std::memchr(data, '\n', static_cast<std::size_t>(stop - data)));
    if (lf == nullptr) {
      write_raw(writer, data, static_cast<std::size_t>(stop - data));
      return;
    }
    write_raw(writer, data, static_cast<std::size_t>(lf - data));
    write_raw(writer, kLineEnd, sizeof kLineEnd - 1);
    data = lf + 1;
  }
}

void write_text(TextWriter& writer, const char* text) { write_bytes(writer, text, std::strlen(text)); }

void write_number(TextWriter& writer, int value) {
  char digits[16];
  char* p = digits + sizeof digits;
  const bool negative = value < 0;
  unsigned magnitude = negative ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) {
    *--p = '-';
  }
  write_raw(writer, p, static_cast<std::size_t>(digits + sizeof digits - p));
}

bool close_writer(TextWriter& writer) {
  flush(writer);
  if (writer.file != nullptr) {
    // A failed write leaves the stream's error state set even when the
    // final flush succeeds, so both are checked.
    errno = 0;
    if (std::fflush(writer.file) != 0 || std::ferror(writer.file) != 0) {
      note_failure(writer);
    }
    errno = 0;
    if (std::fclose(writer.file) != 0) {
      note_failure(writer);
    }
    writer.file = nullptr;
  }
  return !writer.failed;
}

}  // namespace dialsheet
