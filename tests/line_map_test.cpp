#include "line_map.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace dialsheet {
namespace {

// Every width maps each stretch as map_line_ends does: line ends at every
// place of a stretch, bytes next to CR and LF in value, and bytes past
// ASCII, whose sign bit the compares must not take for a mark.
TEST(MapStretches, EveryWidthMarksTheLineEndsOfEachStretch) {
  constexpr std::size_t kStretches = 3 * kMapStretch;
  std::vector<char> bytes(kStretches * kMapStretch);
  const char fillers[] = {'a', '\t', '\x0B', '\x0C', '\x0E', '\x8A', '\x8D', '\xFF'};
  for (std::size_t s = 0; s < kStretches; ++s) {
    for (std::size_t i = 0; i < kMapStretch; ++i) {
      bytes[s * kMapStretch + i] = fillers[(s + i) % sizeof fillers];
    }
    // A CR, an LF or a CR LF at each place in turn, and now and then more.
    const std::size_t at = s % kMapStretch;
    bytes[s * kMapStretch + at] = s % 3 == 0 ? '\n' : '\r';
    if (s % 3 == 2 && at + 1 < kMapStretch) {
      bytes[s * kMapStretch + at + 1] = '\n';
    }
    if (s % 5 == 0) {
      bytes[s * kMapStretch + (at * 7 + 3) % kMapStretch] = '\n';
    }
  }
  std::vector<LineEndBits> want(kStretches);
  for (std::size_t s = 0; s < kStretches; ++s) {
    want[s] = map_line_ends(bytes.data() + s * kMapStretch);
    ASSERT_NE(want[s], 0U) << s;
  }
  for (const MapWidth width : {MapWidth::k16, widest_map()}) {
    std::vector<LineEndBits> map(kStretches);
    map_stretches(bytes.data(), kStretches, map.data(), width);
    EXPECT_EQ(map, want) << static_cast<int>(width);
  }
}

}  // namespace
}  // namespace dialsheet
