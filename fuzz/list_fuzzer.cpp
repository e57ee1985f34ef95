// The page builder on a phone list held in memory, without a template: the
// list read, the folded sort, the rows and the escaped cells; and the same
// list saved as UTF-8.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "memory_run.h"
#include "page_run.h"
#include "utf8_twin.h"

using namespace dialsheet;

namespace {

// "<html>", "<head>", "<title>", "</title>", "<meta", "</head>", "<body>",
// "<center>", "<table", "</table>", "</body>" and "</html>".
constexpr int kFrameTags = 12;

// "<tr>" and "</tr>", two tags for each of the two cells of a pair, and
// two for each spacer cell between pairs.
int tags_per_row(int columns) { return 2 + 4 * columns + 2 * (columns - 1); }

// The entries the page must show: one for every line of the list (a last
// line without a line end too, a line longer than a slot once), at most
// kMaxEntries. A UTF-8 mark at the start is no part of the text.
int entries_in(const char* list, std::size_t size) {
  if (std::string_view(list, size).substr(0, 3) == "\xEF\xBB\xBF") {
    list += 3;
    size -= 3;
  }
  const auto lines = std::count(list, list + size, '\n') + (size > 0 && list[size - 1] != '\n' ? 1 : 0);
  return static_cast<int>(std::min<std::ptrdiff_t>(lines, kMaxEntries));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto* bytes = reinterpret_cast<const char*>(data);
  const BuiltPage built = build_in_memory(std::string_view(bytes, size));
  const std::string& written = built.page;

  fuzz::require(built.read_ok, "reading from memory never fails");
  fuzz::require(built.write_ok, "writing to memory never fails");
  fuzz::require_page_frame(written);
  fuzz::require(fuzz::ends_with(written, "</table></body></html>"),
                "without a template the table ends the page");

  const int entries = entries_in(bytes, size);
  const int rows = (entries + built.columns - 1) / built.columns;
  // The count runs down once for every pair written, fillers included.
  fuzz::require(built.count == entries - rows * built.columns,
                "one pair for every entry, rows filled with fillers");
  // Contact text is escaped, so every "<" opens one of the page's own tags.
  fuzz::require(
      std::count(written.begin(), written.end(), '<') == kFrameTags + rows * tags_per_row(built.columns),
      "no tag but the page's own");

  // The same list saved as UTF-8, with the mark and without it, makes the
  // same page.
  const std::string list = fuzz::defined_only(std::string_view(bytes, size));
  if (fuzz::read_as_cp1250(list)) {
    const std::string page = build_in_memory(list).page;
    const bool mark = size % 2 == 0;
    fuzz::require(build_in_memory(fuzz::utf8_twin(list, mark)).page == page,
                  "a list saved as UTF-8 makes the page of its Windows-1250 twin");
  }
  return 0;
}
