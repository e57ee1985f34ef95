// paired RUNS [--remove FILE]... COMMAND_A... -- COMMAND_B...: runs the two
// commands one after the other RUNS times (after one warm-up pair), A first
// in even pairs and B first in odd ones, so that both meet the machine's
// drift alike; each FILE is removed before every run, untimed, so that each
// writes its output afresh. Prints, in seconds, A's median, min and max,
// B's median, min and max, and the median of the pairs' ratios A / B.
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::vector<const char*> removed;

// The command's wall time; stops the tool when it fails.
double timed(char** command) {
  for (const char* file : removed) {
    unlink(file);
  }
  const double start = now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, command[0], nullptr, nullptr, command, environ) != 0) {
    std::fprintf(stderr, "paired: cannot run %s\n", command[0]);
    std::exit(1);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "paired: %s failed\n", command[0]);
    std::exit(1);
  }
  return now() - start;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int first = 2;
  while (first + 1 < argc && std::strcmp(argv[first], "--remove") == 0) {
    removed.push_back(argv[first + 1]);
    first += 2;
  }
  int split = first;
  while (split < argc && std::strcmp(argv[split], "--") != 0) {
    ++split;
  }
  if (argc < 5 || split >= argc - 1 || split == first) {
    std::fprintf(stderr, "usage: paired RUNS [--remove FILE]... COMMAND_A... -- COMMAND_B...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  char** a = argv + first;
  char** b = argv + split + 1;
  argv[split] = nullptr;
  timed(a);
  timed(b);
  std::vector<double> ta, tb, ratios;
  for (int i = 0; i < runs; ++i) {
    double x = 0;
    double y = 0;
    if (i % 2 == 0) {
      x = timed(a);
      y = timed(b);
    } else {
      y = timed(b);
      x = timed(a);
    }
    ta.push_back(x);
    tb.push_back(y);
    ratios.push_back(x / y);
  }
  std::printf("%.9f %.9f %.9f %.9f %.9f %.9f %.4f\n", median(ta), *std::min_element(ta.begin(), ta.end()),
              *std::max_element(ta.begin(), ta.end()), median(tb), *std::min_element(tb.begin(), tb.end()),
              *std::max_element(tb.begin(), tb.end()), median(ratios));
  return 0;
}
