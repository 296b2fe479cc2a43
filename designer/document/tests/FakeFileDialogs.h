// A file dialog service for tests: answers the file dialogs in turn and
// cancels the others.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "forms/CommonDialogs.h"
#include "scripting/FileSystem.h"

namespace designer::test {

// Answers the file dialogs in turn (an empty answer cancels) and keeps
// what each was asked.
class FakeFileDialogs : public forms::DialogService {
 public:
  std::deque<std::string> answers;
  std::vector<forms::FileDialogRequest> asked;
  forms::FileDialogAnswer FileDialog(const forms::FileDialogRequest& r) override {
    asked.push_back(r);
    forms::FileDialogAnswer a;
    if (answers.empty()) return a;
    a.fileName = answers.front();
    answers.pop_front();
    a.ok = !a.fileName.empty();
    a.fileTitle = scripting::GetFileName(a.fileName);
    return a;
  }
  forms::ColorDialogAnswer ColorDialog(const forms::ColorDialogRequest&) override { return {}; }
  forms::FontDialogAnswer FontDialog(const forms::FontDialogRequest&) override { return {}; }
  forms::PrintDialogAnswer PrintDialog(const forms::PrintDialogRequest&) override { return {}; }
  forms::PageSetupAnswer PageSetupDialog(const forms::PageSetupRequest&) override { return {}; }
};

}  // namespace designer::test
