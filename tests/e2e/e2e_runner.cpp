// Runs the built programs on each case in a fresh temporary folder and
// checks the exit statuses, what they print and, byte for byte, the files
// left behind.
//
//   e2e_runner [--bin DIR] [--cases DIR] [--platform linux|windows] [gtest flags]
//
// By default the programs of this build run on the cases of this source
// tree. On "windows" the programs are DIR/NAME.exe run under wine; the files
// they write end their lines with CR LF; what they print is the same bytes
// as on Linux.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "case_file.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  std::string bin = E2E_LINUX_BIN;
  std::string cases = E2E_CASES;
  bool windows = false;
};

Options options;

void write_bytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

constexpr char kFolderMark[] = "@FOLDER@";

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The case's folder as the program names it: under wine Linux's root is
// drive Z:.
std::string folder_as_named(const fs::path& folder) {
  if (!options.windows) return folder.string();
  std::string name = "Z:" + folder.string();
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

// An argument of a step with the case's folder in it; under wine a path
// then takes backslashes.
std::string argument_for(std::string argument, const fs::path& folder) {
  if (argument.find(kFolderMark) == std::string::npos) return argument;
  if (options.windows) std::replace(argument.begin(), argument.end(), '/', '\\');
  replace_all(argument, kFolderMark, folder_as_named(folder));
  return argument;
}

// What a program printed, with the case's folder as the mark and, under
// wine, the backslashes of the lines that name it as slashes.
std::string printed_as_expected(std::string text, const fs::path& folder) {
  replace_all(text, folder_as_named(folder), kFolderMark);
  if (!options.windows) return text;
  std::size_t line = 0;
  while (line < text.size()) {
    std::size_t end = text.find('\n', line);
    if (end == std::string::npos) end = text.size();
    if (text.find(kFolderMark, line) < end) {
      std::replace(text.begin() + static_cast<long>(line), text.begin() + static_cast<long>(end), '\\', '/');
    }
    line = end + 1;
  }
  return text;
}

std::string with_crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The first difference of two byte strings, readable in a test log.
std::string first_difference(const std::string& want, const std::string& got) {
  std::size_t at = 0;
  while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
  auto show = [at](const std::string& s) {
    std::string out;
    const std::size_t from = at < 40 ? 0 : at - 40;
    for (std::size_t i = from; i < s.size() && i < at + 40; ++i) {
      const auto byte = static_cast<unsigned char>(s[i]);
      if (byte >= 0x20 && byte < 0x7F) {
        out += static_cast<char>(byte);
      } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", byte);
        out += hex;
      }
    }
    return out;
  };
  std::ostringstream message;
  message << "sizes " << want.size() << " (want) and " << got.size() << " (got), first difference at byte "
          << at << "\n  want: ..." << show(want) << "\n  got:  ..." << show(got);
  return message.str();
}

// What a program printed. Read through pipes, so that a case's limit on the
// size of files it writes does not cut it.
struct Printed {
  std::string out;
  std::string err;
};

// Reads what the program prints while it runs, and what is left in the
// pipes once it has ended; returns its wait status. It does not wait for
// the pipes' ends, which a helper process of wine may hold open. With a
// terminal, Enter is typed on it again and again, so that a program that
// waits for Enter shows its prompt and ends instead of hanging.
int read_until_exit(pid_t pid, int out, int err, int terminal, Printed& printed) {
  const int fds[2] = {out, err};
  std::string* const texts[2] = {&printed.out, &printed.err};
  for (int fd : fds) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  auto drain = [&] {
    for (int i = 0; i < 2; ++i) {
      char buffer[4096];
      ssize_t got = 0;
      while ((got = read(fds[i], buffer, sizeof buffer)) > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(got));
      }
    }
  };
  int status = 0;
  for (;;) {
    pollfd ready[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    poll(ready, 2, 10);
    drain();
    if (terminal >= 0) {
      char typed[256];
      while (read(terminal, typed, sizeof typed) > 0) {
      }
      if (write(terminal, "\r", 1) != 1) {
      }
    }
    if (waitpid(pid, &status, WNOHANG) == pid) break;
  }
  drain();
  close(out);
  close(err);
  return status;
}

// A terminal for a program's standard input; returns its controlling side,
// or -1, and sets name to the side the program opens.
int open_terminal(std::string& name) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || ptsname(master) == nullptr) return -1;
  name = ptsname(master);
  return master;
}

int run_program(const e2e::Case& c, const e2e::Run& run, const fs::path& folder, Printed& printed) {
  std::vector<std::string> args;
  if (options.windows) {
    args = {"wine", (fs::path(options.bin) / (run.program + ".exe")).string()};
  } else {
    args = {(fs::path(options.bin) / run.program).string()};
  }
  for (const std::string& argument : run.arguments) args.push_back(argument_for(argument, folder));
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return -1;
  std::string input = "/dev/null";
  const int terminal = c.input_terminal ? open_terminal(input) : -1;
  if (c.input_terminal && terminal < 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(120);
    const int in = open(input.c_str(), O_RDONLY | O_NOCTTY);
    if (in < 0) _exit(121);
    dup2(in, 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // Only the three standard streams are open, whatever the test driver
    // left open, so that a limit on open files means the same every time.
    for (int fd = 3; fd < 1024; ++fd) {
      close(fd);
    }
    if (c.file_size_limit >= 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(c.file_size_limit), static_cast<rlim_t>(c.file_size_limit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (c.open_file_limit >= 0) {
      const rlimit limit{static_cast<rlim_t>(c.open_file_limit), static_cast<rlim_t>(c.open_file_limit)};
      setrlimit(RLIMIT_NOFILE, &limit);
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  const int status = read_until_exit(pid, out[0], err[0], terminal, printed);
  if (terminal >= 0) close(terminal);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class CaseTest : public testing::Test {
 public:
  explicit CaseTest(e2e::Case c) : case_(std::move(c)) {}

  void TestBody() override {
    if (options.windows && case_.linux_only) {
      GTEST_SKIP() << "this case needs Linux itself";
    }
    char pattern[] = "/tmp/dialsheet-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = fs::canonical(pattern);
    const fs::path folder = root / "work";
    fs::create_directories(folder);

    for (const auto& [name, bytes] : case_.inputs) write_bytes(folder / name, bytes);
    for (const auto& name : case_.folders) fs::create_directory(folder / name);
    for (const auto& [name, target] : case_.links) fs::create_symlink(target, folder / name);

    Printed printed;
    for (const e2e::Run& run : case_.runs) {
      SCOPED_TRACE(run.program);
      EXPECT_EQ(run_program(case_, run, folder, printed), run.status);
    }
    check_folder(folder);
    EXPECT_EQ(printed_as_expected(printed.out, folder), case_.expected_stdout) << "standard output";
    EXPECT_EQ(printed_as_expected(printed.err, folder),
              options.windows ? case_.expected_stderr_wine : case_.expected_stderr)
        << "standard error";
    if (!HasFailure()) fs::remove_all(root);
  }

 private:
  void check_folder(const fs::path& folder) {
    std::map<std::string, std::string> want = case_.inputs;
    for (const std::string& name : case_.gone) want.erase(name);
    for (const auto& [name, bytes] : case_.expected) {
      want[name] = options.windows ? with_crlf(bytes) : bytes;
      // The limit cuts a file on disk, where the line ends have grown to
      // CR LF, so the cut comes earlier in the text than on Linux.
      const auto limit = static_cast<std::size_t>(case_.file_size_limit);
      if (options.windows && case_.file_size_limit >= 0 && want[name].size() > limit) {
        want[name].resize(limit);
      }
    }
    check_tree(folder, folder, want);
    for (const auto& [name, bytes] : want) {
      ADD_FAILURE() << name << " is missing";
    }
    // A link whose name the expected files hold must have been replaced by
    // a file; every other link must still be there.
    for (const auto& [name, target] : case_.links) {
      if (case_.expected.count(name) == 0) {
        EXPECT_TRUE(fs::is_symlink(folder / name)) << name << " link is gone";
      }
    }
  }

  // Whether a folder holds files of the case, given or expected.
  static bool holds_files(const std::map<std::string, std::string>& files, const std::string& name) {
    const auto next = files.lower_bound(name + "/");
    return next != files.end() && next->first.compare(0, name.size() + 1, name + "/") == 0;
  }

  // Checks the files under folder against want, and takes them out of it.
  void check_tree(const fs::path& root, const fs::path& folder, std::map<std::string, std::string>& want) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().lexically_relative(root).generic_string();
      SCOPED_TRACE(name);
      if (!entry.is_symlink() && entry.is_directory() &&
          (holds_files(case_.inputs, name) || holds_files(case_.expected, name))) {
        check_tree(root, entry.path(), want);
        continue;
      }
      if (entry.is_symlink()) {
        ASSERT_TRUE(case_.links.count(name)) << "unexpected link";
        EXPECT_EQ(case_.expected.count(name), 0U) << "link not replaced by a file";
        EXPECT_EQ(fs::read_symlink(entry.path()).string(), case_.links.at(name)) << "link changed";
      } else if (entry.is_directory()) {
        EXPECT_TRUE(std::find(case_.folders.begin(), case_.folders.end(), name) != case_.folders.end())
            << "unexpected folder";
        EXPECT_TRUE(fs::is_empty(entry.path())) << "folder written into";
      } else {
        ASSERT_TRUE(want.count(name)) << "unexpected file";
        const std::string got = e2e::read_bytes(entry.path());
        EXPECT_TRUE(got == want[name]) << first_difference(want[name], got);
        want.erase(name);
      }
    }
  }

  e2e::Case case_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--bin") {
      options.bin = argv[i + 1];
    } else if (flag == "--cases") {
      options.cases = argv[i + 1];
    } else if (flag == "--platform") {
      options.windows = std::string(argv[i + 1]) == "windows";
    }
  }
  // The programs run inside each case's folder.
  options.bin = fs::absolute(options.bin).string();
  for (e2e::Case& c : e2e::read_cases(options.cases)) {
    const fs::path name = c.name;
    const std::string suite = name.has_parent_path() ? name.parent_path().generic_string() : "cases";
    const std::string test = name.filename().string();
    testing::RegisterTest(suite.c_str(), test.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                          [c]() -> testing::Test* { return new CaseTest(c); });
  }
  return RUN_ALL_TESTS();
}
