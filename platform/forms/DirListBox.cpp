/*
 * Shows one folder together with the chain of folders above it and the subfolders inside it. load
 * rebuilds all three parts in one go, setPath checks and normalises a path before calling it, and
 * a person's clicks end in setListIndex or setPath. ListIndex counts from Path, so RowOf turns it
 * into a row, and a reread list moves revision_ on before the view is told.
 */
#include "forms/DirListBox.h"

#include <filesystem>

#include "automation/Error.h"
#include "scripting/FileSystem.h"

namespace forms {

namespace fs = std::filesystem;

namespace {
// The absolute form of a folder without "." and ".." parts or a trailing "/".
std::string Normal(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec).lexically_normal();
  std::string s = p.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string NameOf(const std::string& path) {
  if (path == "/") return "/";
  return fs::path(path).filename().string();
}
}  // namespace

DirListBox::DirListBox() : Control("DirListBox") {
  setDefaultColors(vbWindowText, vbWindowBackground);
  std::error_code ec;
  fs::path here = fs::current_path(ec);
  load(ec ? std::string("/") : Normal(here.string()));
}

void DirListBox::load(std::string path) {
  path_ = std::move(path);
  ancestors_.clear();
  // Walks up from Path and inserts at the front, so the root ends up first: /a/b gives "/", "/a",
  // "/a/b". The second test ends the walk where a path has no further parent.
  for (fs::path p = path_;; p = p.parent_path()) {
    ancestors_.insert(ancestors_.begin(), p.string());
    if (p == p.root_path() || p.parent_path() == p) break;
  }
  subfolders_ = scripting::FolderEntries(path_, true);
  listIndex_ = -1;
  ++revision_;
}

void DirListBox::setPath(const std::string& path) {
  // Checked before anything is assigned, so a failed call leaves the list as it was.
  if (path.empty() || !scripting::FolderExists(path)) automation::Raise(automation::errPathNotFound);
  std::string normal = Normal(path);
  if (normal == path_) {
    listIndex_ = -1;
    Changed();
    return;
  }
  load(std::move(normal));
  Changed();
  // Raised last, so handlers already see the new Path and its subfolders.
  Change();
}

std::string DirListBox::List(int32_t index) const {
  if (index >= 0) {
    if (index >= ListCount()) return {};
    return (fs::path(path_) / subfolders_[size_t(index)]).string();
  }
  // With the ancestors "/", "/a" and "/a/b", index -2 gives row 1, "/a"; index -4 gives row -1, so
  // the result is "".
  const int32_t row = RowOf(index);
  return row >= 0 ? ancestors_[size_t(row)] : std::string();
}

void DirListBox::setListIndex(int32_t v) {
  if (v >= ListCount() || RowOf(v) < 0) automation::Raise(automation::errInvalidProperty);
  if (v == listIndex_) return;
  listIndex_ = v;
  Changed();
  Click();
}

void DirListBox::Refresh() {
  subfolders_ = scripting::FolderEntries(path_, true);
  if (listIndex_ >= ListCount()) listIndex_ = -1;
  ++revision_;
  Changed();
}

std::vector<DirListBox::Entry> DirListBox::Entries() const {
  std::vector<Entry> entries;
  for (size_t i = 0; i < ancestors_.size(); ++i) entries.push_back({NameOf(ancestors_[i]), int32_t(i), true});
  for (const auto& name : subfolders_) entries.push_back({name, int32_t(ancestors_.size()), false});
  return entries;
}

void DirListBox::UserSelect(int32_t listIndex) {
  if (!Enabled() || listIndex >= ListCount() || RowOf(listIndex) < 0) return;
  setListIndex(listIndex);
}

void DirListBox::UserDblClick() {
  if (!Enabled()) return;
  const std::string target = List(listIndex_);
  // A folder that went away since it was listed stays where the list is.
  if (!target.empty() && scripting::FolderExists(target)) setPath(target);
  Control::UserDblClick();
}

}  // namespace forms
