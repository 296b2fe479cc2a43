// The properties window as the program wires it: its way to the main window
// and the property edit, the canvas, the undo replay and the search reaching it.
#pragma once

#include <memory>
#include <string>

#include "canvas/CanvasServices.h"
#include "model/PropertyServices.h"
#include "properties/CvProperties.h"
#include "shell/CanvasEditor.h"
#include "shell/CcEdit.h"
#include "shell/FindAdapters.h"
#include "shell/frmQTD.h"
#include "shell/wiring/ProjectWiring.h"

namespace designer::wiring {

// The properties window's way to the main window being made (its bars hold
// the window from its load), the document and the project tree.
class PropertiesShell : public IPropertiesHost {
 public:
  std::weak_ptr<frmQTD> mainWindow;
  forms::CommandBars* Bars() override {
    auto main = mainWindow.lock();
    return main ? main->abQTD.get() : nullptr;
  }
  void ShowToolBar(const std::string& band) override { View().ShowToolBar(band); }
  void HideToolBar(const std::string& band) override { View().HideToolBar(band); }
  int32_t FileType() override {
    CmDocument* document = DocOrNone();
    return document ? document->FileType() : 0;
  }
  std::vector<std::string> PictureNodes() override {
    ProgramProject* project = ProjectOrNone();
    return project ? project->Names(ProjectFolder::Pictures) : std::vector<std::string>();
  }
  forms::Form* MainWindow() override { return mainWindow.lock().get(); }
};

class DesignerParts;
class ProgramCanvas;

// The properties window as the canvas reaches it.
class CanvasPropertyParts : public ICanvasProperties {
 public:
  explicit CanvasPropertyParts(DesignerParts& parts) : parts_(parts) {}
  void LoadProperties() override;
  void KeyDown(int16_t& keyCode, int16_t shift) override;
  void ChangeListValue(int32_t number, const automation::Variant& value) override;

 private:
  DesignerParts& parts_;
};

// The properties window as the undo replay reaches it.
class EditPropertyParts : public IEditProperties {
 public:
  explicit EditPropertyParts(DesignerParts& parts) : parts_(parts) {}
  void AddHeading(const std::string& text) override;
  void ShowTab(int16_t tab) override;
  void LoadOptionsAndActions() override;
  void SelectProperty(const std::string& caption) override;
  void CancelEdit() override;
  void ChangeListValue(int32_t number, const automation::Variant& value) override;

 private:
  DesignerParts& parts_;
};

// The properties window as the search reaches it.
class FindPropertyParts : public IFindProperties {
 public:
  explicit FindPropertyParts(DesignerParts& parts) : parts_(parts) {}
  bool Find(const std::string& text, bool wholeWord, bool matchCase, bool replaceAll, const std::string& replacement,
            bool restart) override;
  int32_t Replacements() const override;
  void Replace(const std::string& replacement) override;

 private:
  DesignerParts& parts_;
};

// The properties window as the model's property edit reaches it, and what
// the property edit reaches of the canvas, the previews and the spell check;
// with the window's parts for the canvas, the undo replay and the search.
class PropertyParts : public IPropertyEdit {
 public:
  explicit PropertyParts(DesignerParts& parts) : canvas(parts), edit(parts), find(parts), parts_(parts) {}
  CanvasPropertyParts canvas;
  EditPropertyParts edit;
  FindPropertyParts find;

  // ---- IPropertyEdit ----
  bool BandVisible(const std::string& band) override;
  void UpdatePreview(bool page, PreviewPart) override;
  void Rename(const std::string& oldName, const std::string& newName, int16_t number) override;
  std::string SpellCheck(const std::string& text, bool quitAfter) override;
  bool HasMinMax() override;
  void setHasMinMax(bool value) override;
  void AddRow(int32_t number, const automation::Variant& value) override;
  void RemoveRow(int32_t number) override;
  void Resize() override;
  void ChangeListValue(int32_t number, const automation::Variant& value) override;
  IPts* EntityPts(const std::string& key) override;
  void MoveEntity(const std::string& key, int32_t dx, int32_t dy) override;
  void Refresh() override;
  void ChangeEntitySize(const std::string& key, int16_t side) override;
  void RefreshThumbNail() override;
  void setCanvasDirty(bool value) override;

 private:
  CvProperties& Window();
  ProgramCanvas& Canvas();
  DesignerParts& parts_;
  EntityPoints points_;
};

}  // namespace designer::wiring
