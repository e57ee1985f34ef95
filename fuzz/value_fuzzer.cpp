// Quoted-printable undone on any bytes: the same as the plain loop that
// goes one byte at a time, and never past the room promised for the output.
// Base64 undone on the same bytes, within the same room.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_check.h"
#include "quoted_printable_reference.h"
#include "value_decoding.h"

using namespace dialsheet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string value(reinterpret_cast<const char*>(data), size);
  // Exactly the room the decoder asks for, so that an overrun is seen.
  const std::unique_ptr<char[]> out(new char[size]);
  const std::size_t written = undo_quoted_printable(value.data(), size, out.get());
  fuzz::require(written <= size, "the output is never longer than the input");
  fuzz::require(std::string(out.get(), written) == reference_unquoted(value), "the same as the plain loop");
  const std::size_t decoded = undo_base64(value.data(), size, out.get());
  fuzz::require(decoded == kNotBase64 || decoded <= size * 3 / 4, "base64 makes three bytes of four at most");
  return 0;
}
