// The designer's settings between runs as the program keeps them: the host
// the settings module loads into and saves from, over the view root, the
// document and the File commands, with plain stores for the settings that no
// area holds itself (the test mode options, the selectors' and the compile's
// spell-check switches, the print choices), and for the canvas's and the
// properties window's until they adopt theirs.
#pragma once

#include <functional>
#include <memory>

namespace designer {

class CView;
class CmDocument;
class CcFile;
class CcFilePrint;
class IAutoSpellCheck;
class ICompileSettings;
class ICanvasSettings;
class SettingsHost;
struct TestModeOptions;

class DesignerSettings {
 public:
  // view and document give nullptr while there is none.
  DesignerSettings(std::function<CView*()> view, std::function<CmDocument*()> document, CcFile& file);
  ~DesignerSettings();
  DesignerSettings(const DesignerSettings&) = delete;
  DesignerSettings& operator=(const DesignerSettings&) = delete;

  // MRegistry.LoadFromRegistry: the layout with its panes, the window and
  // view settings, the recent files.
  void Load();
  // MRegistry.SaveToRegistry.
  void Save();
  // Whether spell checking is available, for the preferences dialog.
  void setSpellCheckEnabled(std::function<bool()> enabled) { spellCheckEnabled_ = std::move(enabled); }

  // The test-mode options the settings keep.
  TestModeOptions& TestMode();
  // The compile settings they keep: the image path and the spelling switch.
  ICompileSettings& Compile();

  // The print choices travel through the settings: given to the print
  // object before a print, taken back after it.
  void ToPrint(CcFilePrint& print);
  void FromPrint(const CcFilePrint& print);

  // The options, test options and preferences dialogs, modal over the main
  // window, on the settings they edit.
  void ShowOptions();
  // The canvas holds the canvas settings from now on, while it gives one:
  // the values stored so far become its own.
  void Adopt(std::function<ICanvasSettings*()> canvas);
  // The properties window holds its spell-check switch from now on, the
  // same way.
  void AdoptProperties(std::function<IAutoSpellCheck*()> properties);
  void ShowTestModeOptions();
  void ShowPreferences();

 private:
  std::unique_ptr<SettingsHost> host_;
  std::function<bool()> spellCheckEnabled_;
};

}  // namespace designer
