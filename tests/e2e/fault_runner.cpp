// Cuts the built programs short at chosen moments and checks that nothing
// is lost: an import killed part-way leaves no list and the next one makes
// it whole; a killed page build leaves the previous page; of two imports
// that overlap, exactly one list is made.
//
//   fault_runner [--bin DIR] [--platform linux|windows] [gtest flags]
//
// The input is fed through a pipe that bears the input's name, so that a
// run can be stopped after a chosen number of bytes. On "windows" the
// programs are DIR/NAME.exe run under wine.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
  std::string bin = E2E_LINUX_BIN;
  bool windows = false;
};

Options options;

// Long enough for a run to take in what the pipe holds and wait for more.
constexpr auto kSettle = std::chrono::milliseconds(300);
// How long a run may take to open its input before the test gives up.
constexpr auto kOpenTimeout = std::chrono::seconds(20);

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// An export of many cards, large enough that the list is written out in
// several blocks before its end. seed makes exports that differ.
std::string make_export(int cards, int seed) {
  std::string text;
  for (int card = 0; card < cards; ++card) {
    const std::string number = std::to_string(seed * 1000000 + card);
    text += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Contact " + number + "\r\nTEL;TYPE=CELL:+420 777 " + number +
            "\r\nTEL;TYPE=HOME:+420 2 " + number + "\r\nEND:VCARD\r\n";
  }
  return text;
}

std::string make_list(int lines) {
  std::string text;
  for (int line = 0; line < lines; ++line)
    text += "Name " + std::to_string(line) + "=" + std::to_string(line) + "\n";
  return text;
}

// A folder of its own for each test, removed when the test passed.
class Folder {
 public:
  Folder() {
    char pattern[] = "/tmp/dialsheet-faults-XXXXXX";
    if (mkdtemp(pattern) != nullptr) {
      root_ = pattern;
      fs::create_directories(root_ / "work");
    }
  }
  ~Folder() {
    if (!testing::Test::HasFailure() && !root_.empty()) fs::remove_all(root_);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  fs::path work() const { return root_ / "work"; }
  // The folder as the programs name it in their messages.
  std::string named() const {
    if (!options.windows) return fs::canonical(work()).string();
    std::string name = "Z:" + fs::canonical(work()).string();
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
  }
  fs::path root() const { return root_; }

  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(work())) found.insert(entry.path().filename().string());
    return found;
  }

 private:
  fs::path root_;
};

// A program started in a folder, printing into files outside it.
struct Started {
  pid_t pid = -1;
  fs::path out;
  fs::path err;
};

Started start(const std::string& program, const Folder& folder, const std::string& tag) {
  Started started;
  started.out = folder.root() / (tag + ".out");
  started.err = folder.root() / (tag + ".err");
  std::vector<std::string> args;
  if (options.windows) {
    args = {"wine", (fs::path(options.bin) / (program + ".exe")).string()};
  } else {
    args = {(fs::path(options.bin) / program).string()};
  }
  const std::string work = folder.work().string();
  const std::string out = started.out.string();
  const std::string err = started.err.string();
  started.pid = fork();
  if (started.pid == 0) {
    if (chdir(work.c_str()) != 0) _exit(120);
    const int in = open("/dev/null", O_RDONLY);
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out_fd < 0 || err_fd < 0) _exit(121);
    dup2(in, 0);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    for (int fd = 3; fd < 1024; ++fd) close(fd);
    signal(SIGPIPE, SIG_DFL);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return started;
}

// The exit status, as a shell gives it: 128 + the signal for a killed run.
int wait_for(const Started& started) {
  int status = 0;
  if (waitpid(started.pid, &status, 0) != started.pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct Finished {
  int status;
  std::string out;
  std::string err;
};

Finished run(const std::string& program, const Folder& folder, const std::string& tag) {
  const Started started = start(program, folder, tag);
  const int status = wait_for(started);
  return {status, read_bytes(started.out), read_bytes(started.err)};
}

// Opens the pipe for writing once the program has opened it for reading;
// -1 when it does not within the timeout.
int open_feed(const fs::path& pipe) {
  const auto give_up = std::chrono::steady_clock::now() + kOpenTimeout;
  while (std::chrono::steady_clock::now() < give_up) {
    const int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      return fd;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

// Writes the bytes into the pipe; a run that died meanwhile takes no more.
void feed(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote <= 0) return;
    done += static_cast<std::size_t>(wrote);
  }
}

// What a clean run makes of the input, in a folder of its own.
std::string clean_output(const std::string& program, const std::string& input_name, const std::string& input,
                         const std::string& output_name) {
  Folder folder;
  write_bytes(folder.work() / input_name, input);
  const Finished finished = run(program, folder, "clean");
  EXPECT_EQ(finished.status, 0) << finished.err;
  return read_bytes(folder.work() / output_name);
}

bool is_unfinished(const std::string& name) {
  const std::string ending = ".unfinished";
  return name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

// Starts the program on a pipe named input, feeds it bytes, and kills it
// while it waits for more.
void kill_while_fed(const std::string& program, const Folder& folder, const std::string& input,
                    const std::string& bytes) {
  const fs::path pipe = folder.work() / input;
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  const Started started = start(program, folder, "killed");
  const int fd = open_feed(pipe);
  ASSERT_GE(fd, 0) << program << " never opened " << input;
  feed(fd, bytes);
  std::this_thread::sleep_for(kSettle);
  kill(started.pid, SIGKILL);
  EXPECT_EQ(wait_for(started), 128 + SIGKILL) << "the run ended before it was killed";
  close(fd);
  fs::remove(pipe);
}

struct KillMoment {
  double share;  // of the input fed before the kill
  const char* note;
};

constexpr KillMoment kMoments[] = {
    {0.0, "before the input's first byte"},
    {0.0001, "within the first card"},
    {0.4, "after the first blocks of the output were written"},
    {1.0, "with all of the input fed but its end not yet seen"},
};

// wine opens a pipe without waiting for its writer and reads it as an
// empty file, so the runs it feeds are Linux's alone.
constexpr char kNoPipesUnderWine[] = "wine reads a pipe as an empty file";

TEST(Faults, AnImportKilledPartWayLeavesNoListAndTheNextOneMakesItWhole) {
  if (options.windows) GTEST_SKIP() << kNoPipesUnderWine;
  const std::string vcard = make_export(30000, 1);
  const std::string want = clean_output("vcf2list", "Import.vcf", vcard, "DialSheet.txt");
  ASSERT_GT(want.size(), std::size_t{1} << 20) << "the list must take several blocks";
  for (const KillMoment& moment : kMoments) {
    SCOPED_TRACE(moment.note);
    Folder folder;
    kill_while_fed(
        "vcf2list", folder, "Import.vcf",
        vcard.substr(0, static_cast<std::size_t>(moment.share * static_cast<double>(vcard.size()))));
    for (const std::string& name : folder.names()) {
      EXPECT_TRUE(is_unfinished(name)) << name << " left by the killed run";
    }

    write_bytes(folder.work() / "Import.vcf", vcard);
    const Finished next = run("vcf2list", folder, "next");
    EXPECT_EQ(next.status, 0);
    EXPECT_EQ(next.err, "");
    EXPECT_TRUE(read_bytes(folder.work() / "DialSheet.txt") == want) << "the next run's list is not whole";
    EXPECT_EQ(folder.names(), (std::set<std::string>{"DialSheet.txt", "Import.vcf"}))
        << "the killed run's unfinished list is left";
  }
}

TEST(Faults, AKilledPageBuildLeavesThePreviousPage) {
  if (options.windows) GTEST_SKIP() << kNoPipesUnderWine;
  const std::string list = make_list(2000);
  const std::string want = clean_output("list2html", "DialSheet.txt", list, "DialSheet.html");
  const std::string previous = "<html><body>The page of the last run.</body></html>";
  for (const KillMoment& moment : kMoments) {
    SCOPED_TRACE(moment.note);
    Folder folder;
    write_bytes(folder.work() / "DialSheet.html", previous);
    kill_while_fed("list2html", folder, "DialSheet.txt",
                   list.substr(0, static_cast<std::size_t>(moment.share * static_cast<double>(list.size()))));
    EXPECT_EQ(read_bytes(folder.work() / "DialSheet.html"), previous);
    for (const std::string& name : folder.names()) {
      EXPECT_TRUE(name == "DialSheet.html" || is_unfinished(name)) << name << " left by the killed run";
    }

    write_bytes(folder.work() / "DialSheet.txt", list);
    const Finished next = run("list2html", folder, "next");
    EXPECT_EQ(next.status, 0);
    EXPECT_TRUE(read_bytes(folder.work() / "DialSheet.html") == want) << "the next run's page is not whole";
    EXPECT_EQ(folder.names(), (std::set<std::string>{"DialSheet.html", "DialSheet.txt"}))
        << "the killed run's unfinished page is left";
  }
}

// The first import is held in the middle of its export while a second one
// runs from start to end; the first then finds the second's list and keeps
// it.
TEST(Faults, OfTwoOverlappingImportsExactlyOneListIsMade) {
  if (options.windows) GTEST_SKIP() << kNoPipesUnderWine;
  const std::string first_vcard = make_export(20000, 1);
  const std::string second_vcard = make_export(100, 2);
  const std::string want = clean_output("vcf2list", "Import.vcf", second_vcard, "DialSheet.txt");
  Folder folder;
  const fs::path pipe = folder.work() / "Import.vcf";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  const Started first = start("vcf2list", folder, "first");
  const int fd = open_feed(pipe);
  ASSERT_GE(fd, 0);
  feed(fd, first_vcard.substr(0, first_vcard.size() / 2));
  std::this_thread::sleep_for(kSettle);
  // The first run holds the pipe open under its new name.
  fs::rename(pipe, folder.work() / "feed");
  write_bytes(folder.work() / "Import.vcf", second_vcard);

  const Finished second = run("vcf2list", folder, "second");
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.err, "");
  EXPECT_TRUE(read_bytes(folder.work() / "DialSheet.txt") == want);

  feed(fd, first_vcard.substr(first_vcard.size() / 2));
  close(fd);
  EXPECT_EQ(wait_for(first), 0);
  EXPECT_EQ(read_bytes(first.err), "vcf2list: DialSheet.txt appeared in " + folder.named() +
                                       " while Import.vcf was read, so it was kept as it was and this run's "
                                       "list was dropped\n"
                                       "vcf2list: to import again, delete or rename DialSheet.txt and run "
                                       "vcf2list again\n");
  EXPECT_TRUE(read_bytes(folder.work() / "DialSheet.txt") == want) << "the second run's list was replaced";
  EXPECT_EQ(folder.names(), (std::set<std::string>{"DialSheet.txt", "Import.vcf", "feed"}));
}

// Two imports started at the same moment on the same export: one makes the
// list, and the other finds it, before or after reading the export, and
// says so; neither replaces the other's list.
TEST(Faults, OfTwoImportsStartedTogetherOneMakesTheListAndTheOtherKeepsIt) {
  const std::string vcard = make_export(100000, 1);
  const std::string want = clean_output("vcf2list", "Import.vcf", vcard, "DialSheet.txt");
  const std::string again =
      "vcf2list: to import again, delete or rename DialSheet.txt and run vcf2list again\n";
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Folder folder;
    const std::string kept = "vcf2list: DialSheet.txt already exists in " + folder.named() +
                             ", so it was kept as it was and Import.vcf was not read\n" + again;
    const std::string appeared = "vcf2list: DialSheet.txt appeared in " + folder.named() +
                                 " while Import.vcf was read, so it was kept as it was and this run's list "
                                 "was dropped\n" +
                                 again;
    write_bytes(folder.work() / "Import.vcf", vcard);
    const Started first = start("vcf2list", folder, "first");
    const Started second = start("vcf2list", folder, "second");
    EXPECT_EQ(wait_for(first), 0);
    EXPECT_EQ(wait_for(second), 0);
    const std::string errors[] = {read_bytes(first.err), read_bytes(second.err)};
    const int silent = (errors[0].empty() ? 1 : 0) + (errors[1].empty() ? 1 : 0);
    EXPECT_EQ(silent, 1) << "exactly one run makes the list";
    for (const std::string& error : errors) {
      EXPECT_TRUE(error.empty() || error == kept || error == appeared) << error;
    }
    EXPECT_TRUE(read_bytes(folder.work() / "DialSheet.txt") == want);
    EXPECT_EQ(folder.names(), (std::set<std::string>{"DialSheet.txt", "Import.vcf"}));
  }
}

// Without a pipe to hold it, an import of a large export killed after a
// while: killed or done, there is no list or a whole one, and the next run
// makes it whole and removes what the killed one left.
TEST(Faults, AnImportKilledAtAnyMomentLeavesNoListOrAWholeOne) {
  const std::string vcard = make_export(300000, 1);
  const std::string want = clean_output("vcf2list", "Import.vcf", vcard, "DialSheet.txt");
  for (const int delay_ms : {0, 20, 100, 200, 400}) {
    SCOPED_TRACE(delay_ms);
    Folder folder;
    write_bytes(folder.work() / "Import.vcf", vcard);
    const Started started = start("vcf2list", folder, "killed");
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    kill(started.pid, SIGKILL);
    const int status = wait_for(started);
    if (status == 0) {
      EXPECT_TRUE(read_bytes(folder.work() / "DialSheet.txt") == want) << "a run that ended made a cut list";
      continue;
    }
    EXPECT_EQ(status, 128 + SIGKILL);
    for (const std::string& name : folder.names()) {
      EXPECT_TRUE(name == "Import.vcf" || is_unfinished(name)) << name << " left by the killed run";
    }
    const Finished next = run("vcf2list", folder, "next");
    EXPECT_EQ(next.status, 0);
    EXPECT_EQ(next.err, "");
    EXPECT_TRUE(read_bytes(folder.work() / "DialSheet.txt") == want) << "the next run's list is not whole";
    EXPECT_EQ(folder.names(), (std::set<std::string>{"DialSheet.txt", "Import.vcf"}));
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--bin") {
      options.bin = argv[i + 1];
    } else if (flag == "--platform") {
      options.windows = std::string(argv[i + 1]) == "windows";
    }
  }
  options.bin = fs::absolute(options.bin).string();
  // A run killed while the test feeds it must not take the test along.
  signal(SIGPIPE, SIG_IGN);
  return RUN_ALL_TESTS();
}
