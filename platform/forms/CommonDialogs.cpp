/*
 * Keeps one dialog service per thread and passes each dialog request on to it.
 */
#include "forms/CommonDialogs.h"

namespace forms {

namespace {
std::shared_ptr<DialogService>& Service() {
  thread_local std::shared_ptr<DialogService> service;
  return service;
}
}  // namespace

// Passing null uninstalls the service of this thread only.
void SetDialogService(std::shared_ptr<DialogService> service) { Service() = std::move(service); }

std::shared_ptr<DialogService> CurrentDialogService() { return Service(); }

FileDialogAnswer ShowFileDialog(const FileDialogRequest& request) {
  // The local shared_ptr keeps the service alive until the dialog returns, even if
  // SetDialogService replaces it meanwhile.
  auto s = Service();
  // The default answer has ok == false, which callers read as a cancelled dialog.
  return s ? s->FileDialog(request) : FileDialogAnswer{};
}

ColorDialogAnswer ShowColorDialog(const ColorDialogRequest& request) {
  auto s = Service();
  return s ? s->ColorDialog(request) : ColorDialogAnswer{};
}

FontDialogAnswer ShowFontDialog(const FontDialogRequest& request) {
  auto s = Service();
  return s ? s->FontDialog(request) : FontDialogAnswer{};
}

PrintDialogAnswer ShowPrintDialog(const PrintDialogRequest& request) {
  auto s = Service();
  return s ? s->PrintDialog(request) : PrintDialogAnswer{};
}

PageSetupAnswer ShowPageSetupDialog(const PageSetupRequest& request) {
  auto s = Service();
  return s ? s->PageSetupDialog(request) : PageSetupAnswer{};
}

std::string ShowFolderDialog(const FolderDialogRequest& request) {
  auto s = Service();
  // This answer has no ok field, so the empty string stands for cancel.
  return s ? s->FolderDialog(request) : std::string();
}

}  // namespace forms
