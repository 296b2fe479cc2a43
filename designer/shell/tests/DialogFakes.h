// Plain stand-ins for the owners of the settings the Options, Test Options
// and Preferences dialogs edit, and an application object holding only the
// decisions.
#pragma once

#include <array>
#include <string>

#include "document/RegistryServices.h"
#include "model/CmDecisionManager.h"
#include "model/Services.h"
#include "strings/CString.h"

namespace designer::dialogtest {

// The canvas view's settings as plain values, its window loaded.
class Canvas : public CanvasSettingsValues {
 public:
  bool EditorLoaded() const override { return true; }
};

class Switch : public ICompileSettings {
 public:
  bool on = false;
  bool AutoSpellCheck() const override { return on; }
  void setAutoSpellCheck(bool v) override { on = v; }
};

class File : public IFileCommands {
 public:
  std::array<std::string, 20> GetMRU() override { return {}; }
  void LoadMRUFromReg() override {}
  void LoadMRU() override {}
};

struct Pieces {
  Canvas canvas;
  TestModeOptions test;
  Switch properties, criteriaLists, compile;
  File file;
};

// The application object as far as the dialogs reach it: the decisions.
class App : public IApplication {
 public:
  lexicor::CString log;
  CmDecisionManager decisions;
  lexicor::CString& mcstErrLog() override { return log; }
  CmDecisionManager* Decisions() override { return &decisions; }
  IDocument* Document() override { return nullptr; }
  IUndo* Undo() override { return nullptr; }
  IView* View() override { return nullptr; }
};

}  // namespace designer::dialogtest
