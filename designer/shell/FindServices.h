// What find and replace reaches of the rest of the designer: the properties
// window's own search, the canvas that shows a hit, the open selector
// editors and the selectors stored in the document. The areas implement
// these (or an adapter does); tests install recording fakes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace forms {
class CommandBars;
}

namespace designer {

// The properties window's search in what it shows for the selected decision.
class IFindProperties {
 public:
  virtual ~IFindProperties() = default;
  // Goes on behind its current position unless restart; with replaceAll
  // replaces every occurrence. True when it met the text.
  virtual bool Find(const std::string& text, bool wholeWord, bool matchCase, bool replaceAll,
                    const std::string& replacement, bool restart) = 0;
  // How many replacements the last Find with replaceAll made.
  virtual int32_t Replacements() const = 0;
  // Replaces the hit it selected and writes it back into the decision.
  virtual void Replace(const std::string& replacement) = 0;
};

// The decision-tree canvas as a hit is shown on it.
class IFindCanvas {
 public:
  virtual ~IFindCanvas() = default;
  virtual bool Loaded() const = 0;
  // Restores the canvas window from the document.
  virtual void LoadPlotboard() = 0;
  // Selects and highlights the decision's entity and pans to it.
  virtual void SelectDecision(int16_t number) = 0;
  virtual void BringToFront() = 0;
};

// One open selector view and the grid of its editor (rows and columns from 0,
// row 0 the property names).
class IFindSelector {
 public:
  virtual ~IFindSelector() = default;
  virtual std::string Name() const = 0;
  virtual int32_t Rows() const = 0;
  virtual int32_t Cols() const = 0;
  virtual int32_t Row() const = 0;
  virtual int32_t Col() const = 0;
  virtual void setRow(int32_t row) = 0;
  virtual void setCol(int32_t col) = 0;
  virtual std::string TextMatrix(int32_t row, int32_t col) const = 0;
  virtual void setTextMatrix(int32_t row, int32_t col, const std::string& text) = 0;
  // True also marks the document changed.
  virtual void setDirty(bool dirty) = 0;
  virtual void BringToFront() = 0;
};

// The selector view manager and the selector commands.
class IFindSelectors {
 public:
  virtual ~IFindSelectors() = default;
  // The active editor's view; nullptr when none.
  virtual IFindSelector* ActiveList() = 0;
  virtual int32_t Count() = 0;
  // By 1-based position; nullptr when absent.
  virtual IFindSelector* Item(int32_t position) = 0;
  // Opens the selector in its editor, which becomes the active one.
  virtual void EditList(const std::string& name) = 0;
};

// The selectors stored in the document, each a stream under "\Databases\".
class ISelectorStore {
 public:
  virtual ~ISelectorStore() = default;
  // The stream names in the storage's order.
  virtual std::vector<std::string> Names() = 0;
  // The stream's bytes as stored; nullopt when there is no such stream.
  virtual std::optional<std::string> Read(const std::string& name) = 0;
  // Replaces the stream's bytes.
  virtual void Write(const std::string& name, const std::string& bytes) = 0;
};

// The view root's bands as the Find pane is shown and hidden.
class IFindBands {
 public:
  virtual ~IFindBands() = default;
  virtual void ShowToolBar(const std::string& band) = 0;
  virtual void HideToolBar(const std::string& band) = 0;
  virtual void RecalcLayout() = 0;
};

// What the find commands reach; nullptr for a piece not wired, which makes
// the steps that need it report error 91. The pane docks in bars' band
// "barFind".
struct FindServices {
  forms::CommandBars* bars = nullptr;
  IFindBands* bands = nullptr;
  IFindProperties* properties = nullptr;
  IFindCanvas* canvas = nullptr;
  IFindSelectors* selectors = nullptr;
  ISelectorStore* store = nullptr;
};

}  // namespace designer
