// The one registry of open selector views: keyed by selector name without
// regard to letter case (one editor per stream), in the order they were
// added, with the active view and the spell-check switch of cell edits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/SelectorServices.h"

namespace designer {}  // namespace designer

#include "selectors/CvCriteriaList.h"

namespace designer {

class CvCriteriaListManager : public ISelectorEditors {
 public:
  CvCriteriaListManager();
  ~CvCriteriaListManager() override;

  // A new view of that name in its default size, added and made active;
  // neither loaded nor shown.
  void NewList(const std::string& name);
  // Adds the view under its Name; a name already open keeps its view.
  void add(const std::shared_ptr<CvCriteriaList>& view);
  // Closes the named view's window (which saves it when changed) and takes
  // it out; the view added last becomes active.
  void Remove(const std::string& name);
  // The same for the view itself (its window's unload).
  void RemoveView(CvCriteriaList& view);
  // The entry's key becomes the new name, in its place. An old name not
  // open raises 5, a new one another view has 457.
  void Rename(const std::string& oldName, const std::string& newName);
  // By name first, then by position from 1; no match changes nothing.
  void SetActiveList(const std::string& index);
  void RefreshAll();
  // Closes every window (each saved when changed) and empties the registry.
  void Clear();
  // The active view; with none active the one added last becomes it.
  CvCriteriaList* ActiveList() override;
  CvCriteriaList* Item(const std::string& index) override;
  int16_t Count() const { return int16_t(mViews.size()); }
  bool Exists(const std::string& name) const;
  bool IsLoaded(const std::string& name) override { return Exists(name); }
  // The open selectors' names in registry order.
  std::vector<std::string> NewEnum() const;
  bool AutoSpellCheck() const { return mAutoSpellCheck; }
  void setAutoSpellCheck(bool value) { mAutoSpellCheck = value; }

 private:
  using Entry = std::pair<std::string, std::shared_ptr<CvCriteriaList>>;
  std::vector<Entry>::iterator Find(const std::string& name);
  std::vector<Entry>::const_iterator Find(const std::string& name) const;
  int32_t Resolve(const std::string& index) const;
  // Closes the entry's window once, making it active first.
  void CloseWindow(const std::shared_ptr<CvCriteriaList>& view);
  void ActivateLast();
  // Views taken out while their window's unload still runs are kept until
  // the outermost call returns.
  void Retire(std::shared_ptr<CvCriteriaList> view);
  void Release();

  std::vector<Entry> mViews;
  std::shared_ptr<CvCriteriaList> mActive;
  std::vector<std::shared_ptr<CvCriteriaList>> mClosing, mRetired;
  int mDepth = 0;
  bool mAutoSpellCheck = false;
};

}  // namespace designer
