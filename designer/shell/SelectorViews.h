// The open selector editors as find and replace and the spell check reach
// them: each view's grid (rows and columns from 0, row 0 the property names),
// the manager's order and active view, and the selector commands that open
// and close an editor.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "document/SpellServices.h"
#include "selectors/CcCriteriaList.h"
#include "selectors/CvCriteriaList.h"
#include "selectors/CvCriteriaListManager.h"
#include "shell/FindServices.h"

namespace designer {

// One view's grid; setDirty(True) and MarkDirty mark the view and the
// document changed.
class SelectorGridView : public IFindSelector, public ISpellGrid {
 public:
  explicit SelectorGridView(CvCriteriaList& v) : v_(v) {}
  std::string Name() const override { return v_.Name(); }
  int32_t Rows() const override { return v_.Grid().Rows(); }
  int32_t Cols() const override { return v_.Grid().Cols(); }
  int32_t Row() const override { return v_.Grid().Row(); }
  int32_t Col() const override { return v_.Grid().Col(); }
  void setRow(int32_t row) override { v_.Grid().setRow(row); }
  void setCol(int32_t col) override { v_.Grid().setCol(col); }
  std::string TextMatrix(int32_t row, int32_t col) const override { return v_.Grid().TextMatrix(row, col); }
  void setTextMatrix(int32_t row, int32_t col, const std::string& text) override {
    v_.Grid().setTextMatrix(row, col, text);
  }
  void setDirty(bool dirty) override { v_.setDirty(dirty); }
  void BringToFront() override { v_.setGotFocus(true); }
  // ---- ISpellGrid
  int32_t Rows() override { return v_.Grid().Rows(); }
  int32_t Cols() override { return v_.Grid().Cols(); }
  std::string TextMatrix(int32_t row, int32_t col) override { return v_.Grid().TextMatrix(row, col); }
  void MarkDirty() override { v_.setDirty(true); }

 private:
  CvCriteriaList& v_;
};

// The manager's views in its order; a view's grid object stays valid while
// the view is open.
class SelectorViews : public IFindSelectors {
 public:
  SelectorViews(CvCriteriaListManager& manager, CcCriteriaList& commands) : manager_(manager), commands_(commands) {}
  IFindSelector* ActiveList() override { return Of(manager_.ActiveList()); }
  int32_t Count() override { return manager_.Count(); }
  IFindSelector* Item(int32_t position) override {
    const std::vector<std::string> names = manager_.NewEnum();
    if (position < 1 || size_t(position) > names.size()) return nullptr;
    return Of(manager_.Item(names[size_t(position) - 1]));
  }
  void EditList(const std::string& name) override { commands_.EditList(name); }
  // The open view of the selector; nullptr when none is open.
  SelectorGridView* Open(const std::string& name) { return manager_.Exists(name) ? Of(manager_.Item(name)) : nullptr; }
  SelectorGridView* Active() { return Of(manager_.ActiveList()); }

 private:
  SelectorGridView* Of(CvCriteriaList* view) {
    if (!view) return nullptr;
    auto& held = grids_[view];
    if (!held) held = std::make_unique<SelectorGridView>(*view);
    return held.get();
  }
  CvCriteriaListManager& manager_;
  CcCriteriaList& commands_;
  // By view: a view closed and another made at its address is the new one.
  std::map<CvCriteriaList*, std::unique_ptr<SelectorGridView>> grids_;
};

}  // namespace designer
