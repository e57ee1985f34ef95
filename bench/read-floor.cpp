// The floor for a one-pass importer: reads Import.vcf from the working
// directory with read() in blocks of the importer's size and does nothing
// else, so its time and instructions are what reading the file costs.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 17;  // vcf2list's read block
char block[kBlock];

}  // namespace

int main() {
  const int fd = open("Import.vcf", O_RDONLY);
  if (fd < 0) {
    return 1;
  }
  ssize_t got = 0;
  while ((got = read(fd, block, sizeof block)) > 0) {
  }
  close(fd);
  return got < 0 ? 1 : 0;
}
