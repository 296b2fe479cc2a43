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

// The canvas view's settings as plain values, with its start values.
class Canvas : public ICanvasSettings {
 public:
  int32_t spacing = 100, snapDistance = 50;
  int32_t back = 0xFFFFFF, entity = 0xFF0000, text = 0xFFFFFF, group = 0x808000, grid = 0xC0C0C0, link = 0;
  int32_t LineStyle() const override { return 1150; }
  void setLineStyle(int32_t) override {}
  int32_t EntitySize() const override { return 1154; }
  void setEntitySize(int32_t) override {}
  int32_t Control() const override { return 1130; }
  void setControl(int32_t) override {}
  int32_t LeftClickCommand() const override { return 1001; }
  void setLeftClickCommand(int32_t) override {}
  bool ShowGridLines() const override { return false; }
  void setShowGridLines(bool) override {}
  bool SnapToGrid() const override { return false; }
  void setSnapToGrid(bool) override {}
  int32_t GridSpacing() const override { return spacing; }
  void setGridSpacing(int32_t v) override { spacing = v; }
  int32_t SnapDistance() const override { return snapDistance; }
  void setSnapDistance(int32_t v) override { snapDistance = v; }
  int32_t BackColor() const override { return back; }
  void setBackColor(int32_t v) override { back = v; }
  int32_t EntityColor() const override { return entity; }
  void setEntityColor(int32_t v) override { entity = v; }
  int32_t TextColor() const override { return text; }
  void setTextColor(int32_t v) override { text = v; }
  int32_t GroupColor() const override { return group; }
  void setGroupColor(int32_t v) override { group = v; }
  int32_t GridColor() const override { return grid; }
  void setGridColor(int32_t v) override { grid = v; }
  int32_t LinkColor() const override { return link; }
  void setLinkColor(int32_t v) override { link = v; }
  bool LinkAlways() const override { return true; }
  void setLinkAlways(bool) override {}
  std::string LinkExpr() const override { return {}; }
  void setLinkExpr(const std::string&) override {}
  bool EditorLoaded() const override { return true; }
  void UnloadEditor() override {}
  void Init() override {}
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
