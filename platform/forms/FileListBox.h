// The file list: the files of Path whose names match Pattern (patterns
// separated by ";", "*.*" every file; letters match in either case), sorted
// by name, without hidden ones. The entries are a list box's, so a click
// chooses one and a double click raises DblClick.
#pragma once

#include "forms/ListBox.h"

namespace forms {

class FileListBox : public ListBox {
 public:
  // Starts at the process's current folder with "*.*".
  FileListBox();
  const std::string& Path() const { return path_; }
  // A folder that does not exist raises 76 "Path not found" and changes
  // nothing; one that cannot be read lists no files. Another folder raises
  // PathChange.
  void setPath(const std::string& path);
  const std::string& Pattern() const { return pattern_; }
  // Another pattern raises PatternChange.
  void setPattern(const std::string& pattern);
  // The chosen file's name, "" when none is chosen.
  std::string FileName() const { return ListIndex() >= 0 ? List(ListIndex()) : std::string(); }
  // Lists the folder again.
  void Refresh() override;

  automation::Event<> PathChange;
  automation::Event<> PatternChange;

 private:
  void fill();
  std::string path_;
  std::string pattern_ = "*.*";
};

// Whether a file name matches one of the patterns of a file list.
bool MatchesFilePattern(const std::string& name, const std::string& patterns);

}  // namespace forms
