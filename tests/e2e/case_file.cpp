/*
 * Loads the end-to-end cases from their folders into memory. read_cases looks for folders with a
 * "run" entry, has read_steps parse that file, and sorts the other files into expected output and
 * inputs. A step that cannot be read ends the process at once, so callers get either all the cases
 * or none.
 */
#include "case_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace e2e {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path) {
  // Binary, so that line ends reach the comparison unchanged.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

namespace {

[[noreturn]] void malformed(const fs::path& file, const std::string& line) {
  std::fprintf(stderr, "%s: cannot read step '%s'\n", file.c_str(), line.c_str());
  std::exit(2);
}

// The words of a step; a word in double quotes may hold spaces.
std::vector<std::string> words_of(const fs::path& file, const std::string& line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      ++at;
    } else if (line[at] == '"') {
      // There is no escape for a quote inside quotes. An empty pair gives an empty word, which is
      // how a step passes an empty argument.
      const std::size_t end = line.find('"', at + 1);
      if (end == std::string::npos) malformed(file, line);
      words.push_back(line.substr(at + 1, end - at - 1));
      at = end + 1;
    } else {
      const std::size_t end = line.find_first_of(" \t", at);
      words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
      at = end == std::string::npos ? line.size() : end;
    }
  }
  return words;
}

// Every file under folder, by its path from root.
void read_tree(const fs::path& root, const fs::path& folder, std::map<std::string, std::string>& files) {
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      // The key depends on root: an input folder keeps its own name in "sub/a.txt", while "expect"
      // is its own root and drops out of the name.
      files[entry.path().lexically_relative(root).generic_string()] = read_bytes(entry.path());
    }
  }
}

void read_steps(const fs::path& file, Case& c) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb) || verb[0] == '#') {
      continue;
    }
    if (verb == "run") {
      // run PROGRAM [ARGUMENT...] STATUS
      Run run{};
      std::vector<std::string> rest = words_of(file, line);
      rest.erase(rest.begin());
      // With the verb gone, the program and the status must remain; what lies between them is the
      // arguments.
      if (rest.size() < 2) malformed(file, line);
      run.program = rest.front();
      run.arguments.assign(rest.begin() + 1, rest.end() - 1);
      std::istringstream status(rest.back());
      // The eof check refuses a status with something after the number: "3x" reads as 3 but leaves
      // the x.
      if (!(status >> run.status) || !status.eof()) malformed(file, line);
      c.runs.push_back(run);
    } else if (verb == "folder") {
      std::string name;
      if (!(words >> name)) malformed(file, line);
      c.folders.push_back(name);
    } else if (verb == "link") {
      std::string name;
      std::string target;
      if (!(words >> name >> target)) malformed(file, line);
      c.links[name] = target;
    } else if (verb == "gone") {
      std::string name;
      if (!(words >> name)) malformed(file, line);
      c.gone.push_back(name);
    } else if (verb == "file-size-limit") {
      if (!(words >> c.file_size_limit)) malformed(file, line);
    } else if (verb == "open-file-limit") {
      if (!(words >> c.open_file_limit)) malformed(file, line);
    } else if (verb == "linux-only") {
      c.linux_only = true;
    } else if (verb == "input-terminal") {
      c.input_terminal = true;
    } else {
      malformed(file, line);
    }
  }
  if (c.runs.empty()) malformed(file, "(no run step)");
}

}  // namespace

std::vector<Case> read_cases(const std::string& root) {
  std::vector<Case> cases;
  // Goes into the folders of a case as well, so an input or expected folder must not hold an entry
  // named "run", or it would be taken for a case of its own.
  for (const auto& dir : fs::recursive_directory_iterator(root)) {
    if (!dir.is_directory() || !fs::exists(dir.path() / "run")) {
      continue;
    }
    Case c;
    c.name = fs::relative(dir.path(), root).generic_string();
    read_steps(dir.path() / "run", c);
    // Needed because an empty "expect-stderr-wine" is a valid expectation, unlike a missing one.
    bool wine_stderr_given = false;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      if (entry.is_directory() && name != "expect") {
        read_tree(dir.path(), entry.path(), c.inputs);
      }
      if (!entry.is_regular_file() || name == "run") {
        continue;
      }
      if (name == "expect-stdout") {
        c.expected_stdout = read_bytes(entry.path());
      } else if (name == "expect-stderr") {
        c.expected_stderr = read_bytes(entry.path());
      } else if (name == "expect-stderr-wine") {
        c.expected_stderr_wine = read_bytes(entry.path());
        wine_stderr_given = true;
      } else {
        c.inputs[name] = read_bytes(entry.path());
      }
    }
    // Waits for the end of the loop, as a folder's entries come in no fixed order and
    // "expect-stderr" may be read last.
    if (!wine_stderr_given) c.expected_stderr_wine = c.expected_stderr;
    if (fs::is_directory(dir.path() / "expect")) {
      read_tree(dir.path() / "expect", dir.path() / "expect", c.expected);
    }
    cases.push_back(std::move(c));
  }
  return cases;
}

}  // namespace e2e
