// The picture viewer windows: one frmPicPreview per open picture, found by
// the picture's name without regard to case. Windows open stretched until a
// viewer's check box says otherwise; the setting is not stored. Failures are
// reported under "CvPictureManager.<member>".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/Picture.h"
#include "pictures/PictureStore.h"
#include "pictures/frmPicPreview.h"

namespace forms {
class CommandBars;
class MDIForm;
}  // namespace forms

namespace designer {

class CvPicturesManager {
 public:
  // The pictures come from the store; windows open as children of the main
  // window and disable its Cut, Copy and Paste when active (either may be
  // nullptr).
  CvPicturesManager(IPictureStore& store, forms::MDIForm* mainWindow = nullptr, forms::CommandBars* bars = nullptr);
  ~CvPicturesManager();
  // The main window and its bars, when they come after the manager.
  void Attach(forms::MDIForm* mainWindow, forms::CommandBars* bars) {
    mainWindow_ = mainWindow;
    bars_ = bars;
  }

  // Brings the picture's window to the front, opening one when there is none.
  void View(const std::string& name);
  // Opens a window for the picture (an empty one when the store has none),
  // or brings its open window to the front.
  void add(const std::string& name);
  // Forgets the window of that name (it stays open); nothing while Clear runs.
  void Remove(const std::string& name);
  // Closes every window.
  void Clear();
  void Hide();
  void Show();
  // The picture of the window last opened or brought forward; nullptr before.
  std::shared_ptr<forms::Picture> ActivePicture() const;
  bool Stretched() const { return stretched_; }
  void setStretched(bool v) { stretched_ = v; }

  // The open windows in the order they were opened.
  std::vector<std::shared_ptr<frmPicPreview>> Windows() const;
  frmPicPreview* Find(const std::string& name) const;

 private:
  struct Entry {
    std::string key;
    std::shared_ptr<frmPicPreview> window;
  };
  IPictureStore& store_;
  forms::MDIForm* mainWindow_;
  forms::CommandBars* bars_;
  std::vector<Entry> windows_;
  // Windows that closed themselves: released once their events have returned.
  std::vector<std::shared_ptr<frmPicPreview>> retired_;
  std::shared_ptr<frmPicPreview> current_;
  bool closing_ = true;
  bool stretched_ = true;
};

}  // namespace designer
