// Runs the built programs on each case in a fresh temporary folder and
// checks the exit statuses and, byte for byte, the files left behind.
//
//   e2e_runner [--bin DIR] [--cases DIR] [--platform linux|windows] [gtest flags]
//
// By default the programs of this build run on the cases of this source
// tree. On "windows" the programs are DIR/NAME.exe run under wine; the files
// they write end their lines with CR LF.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
  std::ofstream out(path, std::ios::binary);
  out << bytes;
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

int run_program(const e2e::Case& c, const e2e::Run& run, const fs::path& folder, const fs::path& logs) {
  std::vector<std::string> args;
  if (options.windows) {
    args = {"wine", (fs::path(options.bin) / (run.program + ".exe")).string()};
  } else {
    args = {(fs::path(options.bin) / run.program).string()};
  }
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(120);
    const int out = open((logs / "stdout").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int err = open((logs / "stderr").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int in = open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0) _exit(121);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    close(in);
    close(out);
    close(err);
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
  int status = 0;
  waitpid(pid, &status, 0);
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
    const fs::path root = pattern;
    const fs::path folder = root / "work";
    const fs::path logs = root / "logs";
    fs::create_directories(folder);
    fs::create_directories(logs);

    for (const auto& [name, bytes] : case_.inputs) write_bytes(folder / name, bytes);
    for (const auto& name : case_.folders) fs::create_directory(folder / name);
    for (const auto& [name, target] : case_.links) fs::create_symlink(target, folder / name);

    for (const e2e::Run& run : case_.runs) {
      SCOPED_TRACE(run.program);
      EXPECT_EQ(run_program(case_, run, folder, logs), run.status);
    }
    check_folder(folder);
    EXPECT_EQ(e2e::read_bytes(logs / "stdout"), "") << "the programs print nothing";
    if (!options.windows) {
      EXPECT_EQ(e2e::read_bytes(logs / "stderr"), "") << "the programs print nothing";
    }
    if (!HasFailure()) fs::remove_all(root);
  }

 private:
  void check_folder(const fs::path& folder) {
    std::map<std::string, std::string> want = case_.inputs;
    for (const auto& [name, bytes] : case_.expected) {
      want[name] = options.windows ? with_crlf(bytes) : bytes;
      // The limit cuts a file on disk, where the line ends have grown to
      // CR LF, so the cut comes earlier in the text than on Linux.
      const auto limit = static_cast<std::size_t>(case_.file_size_limit);
      if (options.windows && case_.file_size_limit >= 0 && want[name].size() > limit) {
        want[name].resize(limit);
      }
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      SCOPED_TRACE(name);
      if (entry.is_symlink()) {
        ASSERT_TRUE(case_.links.count(name)) << "unexpected link";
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
    for (const auto& [name, bytes] : want) {
      ADD_FAILURE() << name << " is missing";
    }
    for (const auto& [name, target] : case_.links) {
      EXPECT_TRUE(fs::is_symlink(folder / name)) << name << " link is gone";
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
