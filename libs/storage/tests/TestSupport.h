// Shared pieces of the library's tests: a scratch folder, answered message
// boxes and dialogs, and error checks.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/CommonDialogs.h"
#include "forms/Forms.h"
#include "TestHelpers.h"

namespace ledgro::testing {

using structured::testing::ReadFile;
using structured::testing::ScratchDir;
using structured::testing::WriteFile;

// The error a call raises; number 0 when it raises none.
inline automation::Error ErrorFrom(const std::function<void()>& f) {
  try {
    f();
  } catch (const automation::Error& e) {
    return e;
  }
  return automation::Error(0, "", "none");
}

// Message boxes answered with a fixed button and recorded.
class MessageBoxes {
 public:
  explicit MessageBoxes(int16_t answer = forms::vbOK) : answer_(answer) {
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      shown.push_back(r);
      return answer_;
    });
  }
  ~MessageBoxes() { forms::SetMessageBoxHook({}); }
  void answer(int16_t a) { answer_ = a; }
  std::vector<forms::MessageBoxRequest> shown;

 private:
  int16_t answer_;
};

// Common dialogs answered by the test: each kind records its requests and
// gives the answer set for it (cancelled unless set).
class Dialogs : public forms::DialogService {
 public:
  forms::FileDialogAnswer file;
  forms::ColorDialogAnswer color;
  forms::FontDialogAnswer font;
  forms::PrintDialogAnswer print;
  forms::PageSetupAnswer pageSetup;
  std::vector<forms::FileDialogRequest> fileRequests;
  std::vector<forms::ColorDialogRequest> colorRequests;
  std::vector<forms::FontDialogRequest> fontRequests;
  std::vector<forms::PrintDialogRequest> printRequests;
  std::vector<forms::PageSetupRequest> pageSetupRequests;

  forms::FileDialogAnswer FileDialog(const forms::FileDialogRequest& r) override {
    fileRequests.push_back(r);
    return file;
  }
  forms::ColorDialogAnswer ColorDialog(const forms::ColorDialogRequest& r) override {
    colorRequests.push_back(r);
    return color;
  }
  forms::FontDialogAnswer FontDialog(const forms::FontDialogRequest& r) override {
    fontRequests.push_back(r);
    return font;
  }
  forms::PrintDialogAnswer PrintDialog(const forms::PrintDialogRequest& r) override {
    printRequests.push_back(r);
    return print;
  }
  forms::PageSetupAnswer PageSetupDialog(const forms::PageSetupRequest& r) override {
    pageSetupRequests.push_back(r);
    return pageSetup;
  }
};

// Installs a Dialogs service for the time of a test.
class DialogsInstalled {
 public:
  DialogsInstalled() : dialogs(std::make_shared<Dialogs>()) { forms::SetDialogService(dialogs); }
  ~DialogsInstalled() { forms::SetDialogService(nullptr); }
  Dialogs* operator->() const { return dialogs.get(); }
  std::shared_ptr<Dialogs> dialogs;
};

}  // namespace ledgro::testing
