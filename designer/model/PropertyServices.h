// What the property edit of a decision asks of the canvas, the properties
// window, the previews, the tree commands and the spell check, beyond the
// views of Services.h. The shell wires it; tests install a recording fake.
#pragma once

#include <cstdint>
#include <string>

#include "automation/Variant.h"
#include "model/DecisionRows.h"
#include "model/Services.h"

namespace designer {

// The part of a preview to show again.
enum class PreviewPart { All, Picture, Caption, Default };

class IPropertyEdit : public IPropertyRowValue {
 public:
  virtual ~IPropertyEdit() = default;
  // Whether the command-bar band of the name is visible.
  virtual bool BandVisible(const std::string& band) = 0;
  // The page preview (page) or the control preview shows the part again.
  virtual void UpdatePreview(bool page, PreviewPart part) = 0;
  // The tree commands' rename: checks the new name, shows its own messages
  // and may refuse; renames the label and the references.
  virtual void Rename(const std::string& oldName, const std::string& newName, int16_t number) = 0;
  // The spell check of the edit commands; gives the checked text.
  virtual std::string SpellCheck(const std::string& text, bool quitAfter) = 0;

  // The properties window: the Minimum and Maximum rows are shown, a row is
  // added with its value or removed by its caption's number, the window lays
  // itself out again; ChangeListValue shows a value in a row.
  virtual bool HasMinMax() = 0;
  virtual void setHasMinMax(bool value) = 0;
  virtual void AddRow(int32_t number, const automation::Variant& value) = 0;
  virtual void RemoveRow(int32_t number) = 0;
  virtual void Resize() = 0;

  // The canvas: the point list of the entity of the key (raises when it has
  // none), the grid control's move and refresh, the resize that keeps the
  // corner, the thumbnail, and the layout-changed mark (which also marks
  // the document changed).
  virtual IPts* EntityPts(const std::string& key) = 0;
  virtual void MoveEntity(const std::string& key, int32_t dx, int32_t dy) = 0;
  virtual void Refresh() = 0;
  virtual void ChangeEntitySize(const std::string& key, int16_t side) = 0;
  virtual void RefreshThumbNail() = 0;
  virtual void setCanvasDirty(bool value) = 0;
};

}  // namespace designer
