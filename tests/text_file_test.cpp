#include "text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "string_sink.h"
#include "text_chars.h"

namespace dialsheet {
namespace {

using namespace std::string_literals;

std::vector<std::string> pieces_of(const std::string& input) {
  // One reader serves all calls, so open_reader must leave nothing of the previous input.
  static TextReader reader;
  open_reader(reader, input.data(), input.size());
  std::vector<std::string> pieces;
  Piece piece{};
  while (read_piece(reader, piece)) {
    // Built from pointer and size, so that NUL bytes inside a piece are kept.
    pieces.emplace_back(piece.data, piece.size);
  }
  return pieces;
}

TEST(ReadPiece, CutsLinesIntoPieces) {
  // A piece takes at most 254 bytes, its LF included, so these two lengths lie either side of the
  // point where the LF no longer fits.
  const std::string a253(253, 'a');
  const std::string a254(254, 'a');
  // The row with a NUL needs the s suffix on both literals: made from a plain literal, a
  // std::string would end at the NUL.
  struct Case {
    std::string input;
    std::vector<std::string> want;
    const char* note;
  } cases[] = {
      {"ab\ncd\n", {"ab\n", "cd\n"}, "LF lines"},
      {"ab\r\ncd\r\n", {"ab\n", "cd\n"}, "CR LF read as LF"},
      {"a\rb\r", {"a\rb\r"}, "a CR alone stays, also at the end"},
      {"a\r\r\n", {"a\r\n"}, "only the CR before the LF goes"},
      {"ab", {"ab"}, "last line without line end"},
      {"\n\n", {"\n", "\n"}, "empty lines"},
      {"", {}, "empty input"},
      {a253 + "\n", {a253 + "\n"}, "254 bytes with the LF fit one piece"},
      {a253 + "\r\n", {a253 + "\n"}, "254 bytes once the CR is dropped"},
      {a254 + "\n", {a254, "\n"}, "255 bytes make two pieces"},
      {a254 + "\r\n", {a254, "\n"}, "the LF of a CR LF goes to the next piece"},
      {a253 + "\r" + "b\n", {a253 + "\r", "b\n"}, "a lone CR at the piece's end"},
      {a254 + a254 + "x", {a254, a254, "x"}, "a long line over three pieces"},
      {"a\0b\n"s, {"a\0b\n"s}, "NUL bytes are data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(pieces_of(c.input), c.want);
  }
}

TEST(ReadPiece, LinesAcrossBlockBoundaries) {
  // Lines of every length around the block size, each ending in CR LF, so
  // that a CR LF pair and a long line fall on a refill at some point.
  std::string input;
  std::vector<std::string> want;
  // 37 and 300 have no common factor, so the lengths 0, 37, ... 296, 33, ... go through all of 0
  // to 299 before one returns.
  for (std::size_t length = 0; input.size() < 3 * kReadBlock; length = (length + 37) % 300) {
    const std::string line(length, static_cast<char>('a' + length % 26));
    input += line + "\r\n";
    // Full pieces first. With 254 bytes a piece, a line of 299 gives one of 254, then 45 bytes and
    // the LF.
    for (std::size_t at = 0; at + kMaxPiece <= line.size(); at += kMaxPiece) {
      want.push_back(line.substr(at, kMaxPiece));
    }
    // The rest of the line with its LF. For an empty line, or one that full pieces use up exactly,
    // the rest is empty and the LF stands alone.
    want.push_back(line.substr(line.size() - line.size() % kMaxPiece) + "\n");
  }
  EXPECT_EQ(pieces_of(input), want);
}

TEST(ReadText, GivesNulTerminatedPieces) {
  static TextReader reader;
  const std::string input = "Jan=1\r\nEva";
  open_reader(reader, input.data(), input.size());
  char buffer[kTextSize];
  ASSERT_TRUE(read_text(reader, buffer));
  EXPECT_STREQ(buffer, "Jan=1\n");
  ASSERT_TRUE(read_text(reader, buffer));
  EXPECT_STREQ(buffer, "Eva");
  EXPECT_FALSE(read_text(reader, buffer));
  EXPECT_TRUE(close_reader(reader));
}

TEST(ReadPiece, AFailedReadEndsTheInputAndIsReported) {
  static TextReader reader;
  std::FILE* folder = std::fopen(".", "rb");  // opens, but every read fails
  ASSERT_NE(folder, nullptr);
  open_reader(reader, folder);
  Piece piece{};
  // Looks just like the end of an empty input; only close_reader tells the two apart.
  EXPECT_FALSE(read_piece(reader, piece));
  EXPECT_FALSE(close_reader(reader));
}

// A file whose read number fail_read fails with EIO, while the others give
// the bytes of text; glibc's own kind of stream.
struct FaultyFile {
  std::string text;
  int fail_read = 0;
  int reads = 0;
  std::size_t at = 0;
};

std::FILE* open_faulty(FaultyFile& faulty) {
  cookie_io_functions_t functions{};
  functions.read = [](void* cookie, char* buffer, std::size_t size) -> ssize_t {
    auto& file = *static_cast<FaultyFile*>(cookie);
    if (++file.reads == file.fail_read) {
      errno = EIO;
      return -1;
    }
    const std::size_t n = std::min(size, file.text.size() - file.at);
    std::memcpy(buffer, file.text.data() + file.at, n);
    file.at += n;
    return static_cast<ssize_t>(n);
  };
  functions.seek = [](void* cookie, off64_t* offset, int whence) {
    auto& file = *static_cast<FaultyFile*>(cookie);
    const off64_t base = whence == SEEK_SET   ? 0
                         : whence == SEEK_CUR ? static_cast<off64_t>(file.at)
                                              : static_cast<off64_t>(file.text.size());
    file.at = static_cast<std::size_t>(base + *offset);
    *offset = static_cast<off64_t>(file.at);
    return 0;
  };
  return fopencookie(&faulty, "rb", functions);
}

TEST(ReadPiece, AReadThatFailsOnceIsReportedWithItsReason) {
  // The first look at a file reads ahead and starts again; a fault there
  // is the run's failure, told with its own reason even though the stream
  // meets no further fault, only the end of the file.
  struct Case {
    std::size_t size;
    int fail_read;
    const char* note;
  } cases[] = {
      {10, 1, "the first read fails"},
      {3 * kReadBlock, 2, "a read ahead fails, and the file is read again to its end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    FaultyFile faulty{std::string(c.size, 'a'), c.fail_read};
    std::FILE* file = open_faulty(faulty);
    ASSERT_NE(file, nullptr);
    static TextReader reader;
    open_reader(reader, file);
    choose_encoding(reader);
    Piece piece{};
    while (read_piece(reader, piece)) {
    }
    EXPECT_FALSE(close_reader(reader));
    EXPECT_EQ(reader.error, EIO);
  }
}

TEST(TextWriter, TurnsLfIntoThePlatformLineEnd) {
  static TextWriter writer;
  std::string out;
  open_writer(writer, out);
  write_text(writer, "a\nb");
  write_bytes(writer, "\n\n", 2);
  // Numbers go out without a separator, hence "16-1" below.
  write_number(writer, 16);
  write_number(writer, -1);
  // Three blocks in a single call, to make the writer split a text longer than its own block.
  write_text(writer, std::string(3 * kWriteBlock, 'x').c_str());
  EXPECT_TRUE(close_writer(writer));
  const std::string nl = kLineEnd;
  EXPECT_EQ(out, "a" + nl + "b" + nl + nl + "16-1" + std::string(3 * kWriteBlock, 'x'));
}

// A sink that takes a given number of bytes, then fails, and records what
// it was handed.
struct TakingSink {
  // Bytes the sink will still take.
  std::size_t room;
  std::string taken;
  // Counts refused calls too.
  int calls = 0;
};

bool take_while_room(void* context, const char* data, std::size_t size) {
  auto& sink = *static_cast<TakingSink*>(context);
  ++sink.calls;
  // A call that does not fit is refused as a whole: nothing of it is taken and room stays as it
  // was.
  if (size > sink.room) {
    return false;
  }
  sink.room -= size;
  sink.taken.append(data, size);
  return true;
}

TEST(TextWriter, HandsTheSinkWholeBlocks) {
  static TextWriter writer;
  // Room for more than is written, so this sink never refuses.
  TakingSink sink{4 * kWriteBlock, {}, 0};
  open_writer(writer, take_while_room, &sink);
  constexpr char kEntry[] = "Jan Nov\xE1k=+420 777 123 456";
  // A block and a half of entries.
  const std::size_t count = kWriteBlock * 3 / 2 / (sizeof kEntry - 1);
  for (std::size_t i = 0; i < count; ++i) {
    write_literal(writer, kEntry);
  }
  EXPECT_EQ(sink.calls, 1) << "only full blocks go out before the close";
  EXPECT_TRUE(close_writer(writer));
  EXPECT_EQ(sink.calls, 2);
  EXPECT_EQ(sink.taken.size(), count * (sizeof kEntry - 1));
}

TEST(TextWriter, AFailedSinkDropsLaterWritesAndIsReported) {
  static TextWriter writer;
  TakingSink sink{kWriteBlock, {}, 0};
  open_writer(writer, take_while_room, &sink);
  // The first block uses up all the room and the second is refused, so writer.failed is set before
  // the close.
  write_text(writer, std::string(2 * kWriteBlock + 5, 'x').c_str());
  EXPECT_TRUE(writer.failed);
  // Kept to show that neither the later write nor the close reaches the sink again.
  const int calls = sink.calls;
  write_text(writer, std::string(2 * kWriteBlock, 'y').c_str());
  EXPECT_FALSE(close_writer(writer));
  EXPECT_EQ(sink.calls, calls) << "the sink is not called again";
  EXPECT_EQ(sink.taken, std::string(kWriteBlock, 'x'));
}

TEST(TextWriter, CloseReportsAnEarlierFailedWrite) {
  // On Linux this device opens normally, but writes to it fail as if the disk were full.
  std::FILE* full = std::fopen("/dev/full", "wb");
  if (full == nullptr) {
    GTEST_SKIP() << "no /dev/full here";
  }
  static TextWriter writer;
  open_writer(writer, full);
  write_text(writer, std::string(4 * kWriteBlock, 'x').c_str());  // fails while writing
  EXPECT_TRUE(writer.failed);
  EXPECT_FALSE(close_writer(writer));
}

// Windows' C library stops a write short on a full disk and gives no
// reason; a memory file that fills up does the same here.
TEST(TextWriter, AWriteStoppedShortWithoutAReasonIsAFullDisk) {
  char room[16];
  std::FILE* file = fmemopen(room, sizeof room, "wb");
  ASSERT_NE(file, nullptr);
  static TextWriter writer;
  open_writer(writer, file);
  write_text(writer, std::string(4 * sizeof room, 'x').c_str());
  EXPECT_FALSE(close_writer(writer));
  EXPECT_EQ(writer.error, ENOSPC);
}

}  // namespace
}  // namespace dialsheet
