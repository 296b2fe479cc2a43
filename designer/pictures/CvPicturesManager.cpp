/*
 * Keeps the list of open viewers and opens, finds and closes them by upper-cased name. View and
 * add hand over to each other: View calls add when no window has the name, add calls View when one
 * has, so the pair ends after one exchange. A closing window calls back into Remove, and closing_
 * mutes that call while the manager itself unloads windows.
 */
#include "pictures/CvPicturesManager.h"

#include "automation/Conversions.h"
#include "forms/MDIForm.h"
#include "model/ErrorReporter.h"
#include "model/TextSearch.h"

namespace designer {

CvPicturesManager::CvPicturesManager(IPictureStore& store, forms::MDIForm* mainWindow, forms::CommandBars* bars)
    : store_(store), mainWindow_(mainWindow), bars_(bars) {}

CvPicturesManager::~CvPicturesManager() {
  // Set first: Unload calls back into Remove, which would otherwise erase from windows_ during the
  // loop.
  closing_ = true;
  for (auto& e : windows_) PassOver("a window unloaded already needs no unloading", [&] { e.window->Unload(); });
  windows_.clear();
}

frmPicPreview* CvPicturesManager::Find(const std::string& name) const {
  const std::string key = automation::UCase(name);
  for (const Entry& e : windows_)
    if (e.key == key) return e.window.get();
  return nullptr;
}

std::vector<std::shared_ptr<frmPicPreview>> CvPicturesManager::Windows() const {
  std::vector<std::shared_ptr<frmPicPreview>> list;
  // The list shares ownership, so its windows stay valid even if one closes while the caller goes
  // through it.
  for (const Entry& e : windows_) list.push_back(e.window);
  return list;
}

void CvPicturesManager::View(const std::string& name) {
  Trap("CvPictureManager.View", [&] {
    for (const Entry& e : windows_)
      if (e.key == automation::UCase(name)) {
        current_ = e.window;
        current_->PictureName = name;
        current_->setCaption(name);
        current_->Show();
        current_->SetFocus();
        return;
      }
    add(name);
  });
}

void CvPicturesManager::add(const std::string& name) {
  // closing_ starts true and Clear leaves it true; without this, Remove would ignore the new
  // window's closing.
  closing_ = false;
  retired_.clear();
  if (Find(name)) {
    View(name);
    return;
  }
  Trap("CvPictureManager.Add", [&] {
    // The window refers to stretched_ itself and calls back through this, so the manager must
    // outlive the window's events.
    auto window = std::make_shared<frmPicPreview>(
        stretched_, [this](const std::string& closed) { Remove(closed); }, bars_);
    window->PictureName = name;
    if (mainWindow_) mainWindow_->AddChild(*window);
    window->setCaption(name);
    window->Load();
    // Loading sets the check box with its click handler muted, so the image has to be given the
    // setting here.
    window->imgDisplay->setStretch(stretched_);
    windows_.push_back({automation::UCase(name), window});
    current_ = window;
    window->Show();
    std::shared_ptr<ledgro::PictureObject> stored;
    Trap("CvPictureManager.Add", [&] { stored = store_.Load(name); });
    window->imgDisplay->setPicture(stored ? PixelsOf(*stored) : nullptr);
    // The picture came after the first layout: lay it out once more.
    window->Layout();
  });
}

void CvPicturesManager::Remove(const std::string& name) {
  if (closing_) return;
  Trap("CvPictureManager.Remove", [&] {
    const std::string key = automation::UCase(name);
    for (auto it = windows_.begin(); it != windows_.end(); ++it)
      if (it->key == key) {
        // Remove runs inside the window's own unloading; keeping a reference here stops the erase
        // from destroying a window whose method is still running.
        retired_.push_back(it->window);
        windows_.erase(it);
        return;
      }
  });
}

void CvPicturesManager::Clear() {
  closing_ = true;
  while (!windows_.empty()) {
    // The local reference keeps the window alive through Unload, and erasing before unloading
    // shortens the list on each turn.
    std::shared_ptr<frmPicPreview> window = windows_.front().window;
    windows_.erase(windows_.begin());
    Trap("CvPictureManager.Clear", [&] { window->Unload(); });
  }
  retired_.clear();
}

void CvPicturesManager::Hide() {
  for (const Entry& e : windows_) Trap("CvPictureManager.Hide", [&] { e.window->Hide(); });
}

void CvPicturesManager::Show() {
  for (const Entry& e : windows_) Trap("CvPictureManager.Show", [&] { e.window->Show(); });
}

std::shared_ptr<forms::Picture> CvPicturesManager::ActivePicture() const {
  // Only View and add set current_, so a viewer the user merely clicks on does not become the
  // active one.
  return current_ ? current_->imgDisplay->Picture() : nullptr;
}

}  // namespace designer
