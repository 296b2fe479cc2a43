/*
 * Fills a drop-down list with the mount points and raises Change when the shown text differs from
 * the one last seen.
 */
#include "forms/DriveListBox.h"

#include "automation/Error.h"
#include "scripting/FileSystem.h"

namespace forms {

namespace {
// Whether the mount point holds the path.
bool Holds(const std::string& point, const std::string& path) {
  if (point == "/") return true;
  // The test for "/" keeps /mnt/a from holding /mnt/ab.
  return path.rfind(point, 0) == 0 && (path.size() == point.size() || path[point.size()] == '/');
}
}  // namespace

DriveListBox::DriveListBox() : ComboBox("DriveListBox") {
  setStyle(2);
  Refresh();
  setListIndex(0);
  // Connected after the first entry is chosen, so this handler does not run for that choice; it
  // keeps its own copy of the text last shown.
  Click.connect([this, shown = Text()]() mutable {
    if (Text() == shown) return;
    shown = Text();
    Change();
  });
}

void DriveListBox::setDrive(const std::string& path) {
  if (path.empty() || path[0] != '/') automation::Raise(automation::errDeviceUnavailable);
  int32_t best = 0;
  for (int32_t i = 0; i < ListCount(); ++i)
    if (Holds(List(i), path) && List(i).size() > List(best).size()) best = i;
  setListIndex(best);
}

void DriveListBox::Refresh() {
  const std::string current = ListIndex() >= 0 ? Text() : std::string();
  Clear();
  for (const std::string& point : scripting::MountPoints()) AddItem(point);
  // A mount point that is gone falls back to the first entry.
  int32_t keep = 0;
  for (int32_t i = 0; i < ListCount(); ++i)
    if (List(i) == current) keep = i;
  if (!current.empty()) setListIndex(keep);
  ComboBox::Refresh();
}

}  // namespace forms
