// The drive list: a drop-down list with one entry per mounted file system,
// by its mount point, "/" first. Choosing another one raises Change.
#pragma once

#include "forms/ComboBox.h"

namespace forms {

class DriveListBox : public ComboBox {
 public:
  DriveListBox();
  // The mount point shown.
  const std::string& Drive() const { return Text(); }
  // Shows the mount point that holds a path (the longest one that is a
  // folder above it or the path itself); 68 "Device unavailable" for a
  // path that is no absolute one.
  void setDrive(const std::string& path);
  // Reads the mounted file systems again; the one shown stays when it is
  // still mounted.
  void Refresh() override;
};

}  // namespace forms
