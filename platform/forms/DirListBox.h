// The folder list: the folders from the root down to Path, each under the
// one before, then Path's subfolders. List and ListIndex number them as the
// platform does: the subfolders 0 to ListCount - 1, Path itself -1, the
// folder above it -2, and so on up to the root. A click chooses an entry
// (ListIndex, Click); a double click opens it (Path, Change).
#pragma once

#include <string>
#include <vector>

#include "forms/Control.h"

namespace forms {

class DirListBox : public Control {
 public:
  // Starts at the process's current folder.
  DirListBox();
  const std::string& Path() const { return path_; }
  // A folder that does not exist raises 76 "Path not found" and changes
  // nothing. A folder that cannot be read shows no subfolders. Another
  // folder raises Change; ListIndex becomes -1.
  void setPath(const std::string& path);
  // The full path of an entry; "" outside the entries.
  std::string List(int32_t index) const;
  // The number of subfolders.
  int32_t ListCount() const { return int32_t(subfolders_.size()); }
  int32_t ListIndex() const { return listIndex_; }
  // Outside the entries raises 380; another entry raises Click.
  void setListIndex(int32_t v);
  // Reads the subfolders again.
  void Refresh() override;

  automation::Event<> Change;

  // What a view shows: each entry's name and depth (0 for the root), from
  // the root down, and the row of an entry's ListIndex and back.
  struct Entry {
    std::string name;
    int32_t depth = 0;
    bool open = false;  // Path or a folder above it
  };
  std::vector<Entry> Entries() const;
  int32_t RowOf(int32_t listIndex) const { return listIndex + int32_t(ancestors_.size()); }
  int32_t IndexOfRow(int32_t row) const { return row - int32_t(ancestors_.size()); }
  uint64_t Revision() const { return revision_; }

  // A person clicks an entry, or double-clicks the chosen one.
  void UserSelect(int32_t listIndex);
  void UserDblClick() override;

 private:
  void load(std::string path);
  std::string path_;
  std::vector<std::string> ancestors_;   // full paths, the root first, Path last
  std::vector<std::string> subfolders_;  // names
  int32_t listIndex_ = -1;
  uint64_t revision_ = 0;
};

}  // namespace forms
