/*
 * Tries out, on a real folder on disk, the placing of a finished temporary file under its final
 * name, its discarding, the clearing of leftovers and the listing of a folder. The placing tests
 * open an unfinished file, write and close it, place it, and then compare the folder's whole
 * listing, so that a forgotten temporary name shows as an extra entry. Obstacles are made after
 * the opening for place_new, as if a rival had been quicker, and before it for place_over. Both
 * tables reuse one folder, so each round ends by removing the final name.
 */
#include "file_place.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "file_open.h"

namespace dialsheet {
namespace {

namespace fs = std::filesystem;

// A fresh folder of its own for each test, away from the current one, so
// that the temporary names are made beside the final path given.
class FilePlace : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X's, so the pattern has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/dialsheet-place-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }

  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_)) found.insert(entry.path().filename().string());
    return found;
  }

  // Opens an unfinished file for final, writes bytes and closes its stream.
  void write_unfinished(const std::string& final_name, Naming naming, const std::string& bytes,
                        UnfinishedFile& unfinished) const {
    ASSERT_TRUE(open_unfinished(path(final_name).c_str(), naming, unfinished)) << errno;
    std::fwrite(bytes.data(), 1, bytes.size(), unfinished.file);
    // Buffered bytes may reach the file only here, so a failed write shows in the result of
    // fclose. ASSERT leaves just this helper, not the test that called it.
    ASSERT_EQ(std::fclose(unfinished.file), 0);
  }

  fs::path folder_;
};

TEST_F(FilePlace, ANewFileAppearsWholeOnlyWhereNothingOfItsNameIs) {
  struct Case {
    Naming naming;
    const char* there;  // what holds the final name meanwhile: "" nothing, "file", "link", "folder"
    PlaceOutcome want;
    const char* note;
  } cases[] = {
      {Naming::kNamelessOk, "", PlaceOutcome::kPlaced, "a file without a name, linked in"},
      {Naming::kNamed, "", PlaceOutcome::kPlaced, "a named file, linked in and its name dropped"},
      {Naming::kNamelessOk, "file", PlaceOutcome::kExists, "a list made meanwhile is kept"},
      {Naming::kNamed, "file", PlaceOutcome::kExists, "a list made meanwhile is kept, named"},
      {Naming::kNamed, "link", PlaceOutcome::kExists, "a dangling link is not followed"},
      {Naming::kNamelessOk, "folder", PlaceOutcome::kExists, "a folder of the name is left alone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    UnfinishedFile unfinished;
    write_unfinished("list.txt", c.naming, "a=1\n", unfinished);
    const std::string there = c.there;
    if (there == "file") write("list.txt", "edited=2\n");
    // elsewhere.txt does not exist, so a placement that followed the link would create it, and the
    // listing below would hold two names.
    if (there == "link") fs::create_symlink("elsewhere.txt", path("list.txt"));
    if (there == "folder") fs::create_directory(path("list.txt"));

    EXPECT_EQ(place_new(unfinished, path("list.txt").c_str()), c.want);
    // One expected set serves the six cases, as list.txt is held either by the new file or by the
    // obstacle.
    EXPECT_EQ(names(), std::set<std::string>{"list.txt"}) << "no temporary file is left";
    if (there.empty()) {
      EXPECT_EQ(read("list.txt"), "a=1\n");
    } else if (there == "file") {
      EXPECT_EQ(read("list.txt"), "edited=2\n");
    } else if (there == "link") {
      EXPECT_TRUE(fs::is_symlink(path("list.txt")));
    }
    fs::remove_all(path("list.txt"));
  }
}

TEST_F(FilePlace, APageReplacesWhatHoldsItsNameButNeverWritesThroughALink) {
  write("list.txt", "a=1\n");
  struct Case {
    const char* there;
    PlaceOutcome want;
    const char* note;
  } cases[] = {
      {"", PlaceOutcome::kPlaced, "no page yet"},
      {"file", PlaceOutcome::kPlaced, "the previous page is replaced"},
      {"link", PlaceOutcome::kPlaced, "a link to the list becomes the page; the list stays"},
      {"folder", PlaceOutcome::kPlaceFailed, "a folder of the name stays, and the page goes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const std::string there = c.there;
    if (there == "file") write("page.html", "old page");
    // The target is relative to the link's own folder, so it is the list.txt written above. Bytes
    // sent through the link would change the list, which is read back below.
    if (there == "link") fs::create_symlink("list.txt", path("page.html"));
    if (there == "folder") fs::create_directory(path("page.html"));
    UnfinishedFile unfinished;
    write_unfinished("page.html", Naming::kNamed, "<html>", unfinished);

    // Cleared so that a value left by an earlier call cannot pass for the EISDIR expected below.
    errno = 0;
    EXPECT_EQ(place_over(unfinished, path("page.html").c_str()), c.want);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(names(), (std::set<std::string>{"list.txt", "page.html"})) << "no temporary file is left";
    EXPECT_EQ(read("list.txt"), "a=1\n");
    if (c.want == PlaceOutcome::kPlaced) {
      EXPECT_FALSE(fs::is_symlink(path("page.html")));
      EXPECT_EQ(read("page.html"), "<html>");
    } else {
      EXPECT_EQ(errno, EISDIR);
      EXPECT_TRUE(fs::is_directory(path("page.html")));
    }
    fs::remove_all(path("page.html"));
  }
}

TEST_F(FilePlace, ADiscardedFileLeavesNothing) {
  for (Naming naming : {Naming::kNamed, Naming::kNamelessOk}) {
    UnfinishedFile unfinished;
    write_unfinished("list.txt", naming, "a=", unfinished);
    // Stands for the error that made a caller give up. Discarding may make system calls of its
    // own, and they must not replace the reason still to be reported.
    errno = EIO;
    discard_unfinished(unfinished);
    EXPECT_EQ(errno, EIO) << "the reason of the failure stays";
    EXPECT_TRUE(names().empty());
  }
}

TEST_F(FilePlace, TheTemporaryNameSaysWhatItIsAndWhose) {
  UnfinishedFile unfinished;
  ASSERT_TRUE(open_unfinished(path("page.html").c_str(), Naming::kNamed, unfinished));
  // For process 4321 the name is page.html.4321.unfinished, beside the final path. The number is
  // what ties a leftover to the process that made it.
  EXPECT_EQ(unfinished.name, path("page.html." + std::to_string(getpid()) + ".unfinished"));
  std::fclose(unfinished.file);
  discard_unfinished(unfinished);
}

TEST_F(FilePlace, OnlyTheLeftoversOfRunsNoLongerGoingAreRemoved) {
  const std::string own = std::to_string(getpid());
  // 2147483000 fits a signed 32-bit process number but lies far above those Linux hands out, while
  // 2147483648 is one past the largest such number. This process's own number belongs to a running
  // process and its file still goes, so asking whether a process runs does not settle that row.
  struct Case {
    std::string name;
    bool removed;
    const char* note;
  } cases[] = {
      {"list.txt.2147483000.unfinished", true, "a process that does not run"},
      {"list.txt." + own + ".unfinished", true, "an earlier process of this one's number"},
      {"list.txt.1.unfinished", false, "a running process"},
      {"list.txt.2147483648.unfinished", false, "no process has that number"},
      {"list.txt.0.unfinished", false, "nor that one"},
      {"list.txt..unfinished", false, "no number"},
      {"list.txt.12x.unfinished", false, "not a number"},
      {"list.txt.12.unfinished.bak", false, "another ending"},
      {"page.html.2147483000.unfinished", false, "another file's"},
      {"xlist.txt.2147483000.unfinished", false, "a longer name"},
      {"list.txt", false, "the list itself"},
  };
  // The eleven files lie side by side for a single clean-up, so a match that is too broad takes a
  // neighbour with it.
  for (const Case& c : cases) write(c.name, "x");
  remove_abandoned(path("list.txt").c_str());
  const std::set<std::string> left = names();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(left.count(c.name) == 0, c.removed) << c.name;
  }
}

TEST_F(FilePlace, AFolderIsListedByPrefixWithOrWithoutItsFolders) {
  write("a1", "x");
  write("b1", "x");
  fs::create_directory(path("a2"));
  fs::create_directory_symlink(path("a2"), path("a3"));
  fs::create_symlink(path("a1"), path("a4"));
  fs::create_symlink(path("gone"), path("a5"));
  const std::string folder = path("");
  struct Case {
    Listed listed;
    std::set<std::string> want;
    const char* note;
  } cases[] = {
      {Listed::kEverything, {"a1", "a2", "a3", "a4", "a5"}, "every name that begins with the prefix"},
      {Listed::kFiles, {"a1", "a4"}, "files, and links to them; no folder, no link to one, no dangling link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    std::set<std::string> found;
    // The lambda captures nothing, so the set travels through the void pointer and is cast back
    // inside. Inserting makes a copy of the name, which then outlives the call.
    EXPECT_TRUE(list_folder(
        folder.c_str(), "a", c.listed,
        [](void* context, const char* name) { static_cast<std::set<std::string>*>(context)->insert(name); },
        &found));
    EXPECT_EQ(found, c.want);
  }
}

}  // namespace
}  // namespace dialsheet
