// The calls a host passes on to the one application object: the status,
// progress, log and tool states to its view, the changed mark to its
// document, its decision manager and its main window's handle. Each does
// nothing, or answers nullptr or -1, while the application object or that
// part of it is missing. Host is the interface that declares them.
#pragma once

#include <cstdint>
#include <string>

#include "forms/Form.h"
#include "model/Services.h"
#include "model/ShellServices.h"

namespace designer {

template <class Host>
class ApplicationForwarding : public Host {
 public:
  void SetStatus(const std::string& text) override {
    if (IView* view = ApplicationView()) view->SetStatus(text);
  }
  void SetProgress(int16_t percent) override {
    if (IView* view = ApplicationView()) view->SetProgress(percent);
  }
  void AddLog(const std::string& text) override {
    if (IView* view = ApplicationView()) view->AddLog(text);
  }
  void setToolEnabled(const std::string& band, int32_t tool, bool enabled) override {
    if (IView* view = ApplicationView()) view->setToolEnabled(band, tool, enabled);
  }
  void MarkDocumentDirty() override { designer::MarkDocumentDirty(); }
  CmDecisionManager* Decisions() override { return ApplicationDecisions(); }
  int32_t MainWindowHandle() override {
    if (IMainWindow* main = ApplicationMainWindow()) return main->Window().hWnd();
    return -1;
  }
};

}  // namespace designer
