/*
 * Lists the files of a folder that match the pattern. A new path, a new pattern and a refresh all
 * go through fill, which empties and rebuilds the inherited list; the events follow once the new
 * list is in place.
 */
#include "forms/FileListBox.h"

#include <fnmatch.h>

#include <filesystem>

#include "automation/Error.h"
#include "scripting/FileSystem.h"

namespace forms {

namespace fs = std::filesystem;

bool MatchesFilePattern(const std::string& name, const std::string& patterns) {
  size_t start = 0;
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    // Each part is trimmed, so "*.txt; *.ini" tries both patterns; an empty part matches nothing.
    std::string p = patterns.substr(start, end - start);
    const size_t first = p.find_first_not_of(' '), last = p.find_last_not_of(' ');
    p = first == std::string::npos ? std::string() : p.substr(first, last - first + 1);
    // Answered before fnmatch, for which "*.*" would need a dot in the name and so leave out a
    // file such as README.
    if (p == "*.*" || p == "*") return true;
    if (!p.empty() && fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0) return true;
    start = end + 1;
  }
  return false;
}

FileListBox::FileListBox() : ListBox("FileListBox") {
  std::error_code ec;
  fs::path here = fs::current_path(ec);
  path_ = ec ? std::string("/") : here.string();
  fill();
}

void FileListBox::setPath(const std::string& path) {
  if (path.empty() || !scripting::FolderExists(path)) automation::Raise(automation::errPathNotFound);
  std::error_code ec;
  std::string normal = fs::absolute(path, ec).lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  // Compared before path_ is overwritten; the same folder is listed again but raises no
  // PathChange.
  const bool moved = normal != path_;
  path_ = std::move(normal);
  fill();
  if (moved) PathChange();
}

void FileListBox::setPattern(const std::string& pattern) {
  const bool changed = pattern != pattern_;
  pattern_ = pattern;
  fill();
  if (changed) PatternChange();
}

void FileListBox::Refresh() {
  // Saved first because fill clears the list; the choice is then found again by name.
  const std::string chosen = FileName();
  fill();
  for (int32_t i = 0; i < ListCount(); ++i)
    if (List(i) == chosen && !chosen.empty()) setListIndex(i);
  ListBox::Refresh();
}

void FileListBox::fill() {
  Clear();
  for (const std::string& name : scripting::FolderEntries(path_, false))
    if (MatchesFilePattern(name, pattern_)) AddItem(name);
}

}  // namespace forms
