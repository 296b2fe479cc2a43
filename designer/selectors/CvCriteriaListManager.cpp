#include "selectors/CvCriteriaListManager.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "model/ErrorReporter.h"
#include "model/TextSearch.h"
#include "selectors/CvCriteriaList.h"
#include "selectors/SelectorHost.h"

namespace designer {

namespace {
const std::string kClass = "CvCriteriaListManager.";

bool SameName(const std::string& a, const std::string& b) { return automation::UCase(a) == automation::UCase(b); }
}  // namespace

SelectorArea& SelectorParts() {
  static SelectorArea parts;
  return parts;
}

CvCriteriaListManager::CvCriteriaListManager() = default;
CvCriteriaListManager::~CvCriteriaListManager() = default;

std::vector<CvCriteriaListManager::Entry>::iterator CvCriteriaListManager::Find(const std::string& name) {
  return std::find_if(mViews.begin(), mViews.end(), [&](const Entry& e) { return SameName(e.first, name); });
}
std::vector<CvCriteriaListManager::Entry>::const_iterator CvCriteriaListManager::Find(const std::string& name) const {
  return std::find_if(mViews.begin(), mViews.end(), [&](const Entry& e) { return SameName(e.first, name); });
}

// A name first, so that a selector named "2" is its own; then a number
// between 1 and Count as a position. -1 when neither matches.
int32_t CvCriteriaListManager::Resolve(const std::string& index) const {
  if (auto it = Find(index); it != mViews.end()) return int32_t(it - mViews.begin());
  const automation::Variant v(index);
  if (!automation::IsNumeric(v)) return -1;
  const double n = automation::CDbl(v);
  if (n != double(int64_t(n)) || n < 1 || n > double(mViews.size())) return -1;
  return int32_t(n) - 1;
}

void CvCriteriaListManager::Release() {
  if (mDepth == 0 && mClosing.empty()) mRetired.clear();
}

void CvCriteriaListManager::Retire(std::shared_ptr<CvCriteriaList> view) {
  if (view) mRetired.push_back(std::move(view));
}

void CvCriteriaListManager::NewList(const std::string& name) {
  const std::string source = kClass + "NewList";
  Release();
  auto view = std::make_shared<CvCriteriaList>();
  Trap(source, [&] { view->setName(name); });
  Trap(source, [&] { view->DefaultSize(); });
  Trap(source, [&] { add(view); });
  mActive = view;
}

void CvCriteriaListManager::add(const std::shared_ptr<CvCriteriaList>& view) {
  Release();
  if (!view || Find(view->Name()) != mViews.end()) return;
  mViews.emplace_back(view->Name(), view);
}

void CvCriteriaListManager::CloseWindow(const std::shared_ptr<CvCriteriaList>& view) {
  if (view->Closing() || std::find(mClosing.begin(), mClosing.end(), view) != mClosing.end()) return;
  mActive = view;
  mClosing.push_back(view);
  ++mDepth;
  Trap(kClass + "Remove", [&] { view->EditorForm().Unload(); });
  --mDepth;
  mClosing.erase(std::find(mClosing.begin(), mClosing.end(), view));
}

void CvCriteriaListManager::ActivateLast() { mActive = mViews.empty() ? nullptr : mViews.back().second; }

void CvCriteriaListManager::Remove(const std::string& name) {
  Release();
  if (auto it = Find(name); it != mViews.end()) RemoveView(*it->second);
  else ActivateLast();
}

void CvCriteriaListManager::RemoveView(CvCriteriaList& target) {
  Release();
  auto it = std::find_if(mViews.begin(), mViews.end(), [&](const Entry& e) { return e.second.get() == &target; });
  if (it != mViews.end()) {
    const std::shared_ptr<CvCriteriaList> view = it->second;
    CloseWindow(view);
    // The window's unload may have taken the entry out already.
    if (auto again = std::find_if(mViews.begin(), mViews.end(), [&](const Entry& e) { return e.second == view; });
        again != mViews.end())
      mViews.erase(again);
    Retire(view);
  }
  ActivateLast();
}

void CvCriteriaListManager::Rename(const std::string& oldName, const std::string& newName) {
  auto it = Find(oldName);
  if (it == mViews.end()) automation::Raise(5, kClass + "Rename");
  auto other = Find(newName);
  if (other != mViews.end() && other != it) automation::Raise(457, kClass + "Rename");
  it->first = newName;
}

void CvCriteriaListManager::SetActiveList(const std::string& index) {
  Trap(kClass + "SetActiveList", [&] {
    if (const int32_t k = Resolve(index); k >= 0) mActive = mViews[size_t(k)].second;
  });
}

void CvCriteriaListManager::RefreshAll() {
  for (auto& e : mViews)
    PassOver("an editor closing meanwhile needs no repaint", [&] { e.second->EditorForm().Refresh(); });
}

void CvCriteriaListManager::Clear() {
  const std::string source = kClass + "Clear";
  Release();
  const std::vector<Entry> views = mViews;
  for (const Entry& e : views) {
    Trap(source, [&] { CloseWindow(e.second); });
    mViews.erase(std::remove_if(mViews.begin(), mViews.end(), [&](const Entry& x) { return x.second == e.second; }),
                 mViews.end());
    Retire(e.second);
  }
  mActive = nullptr;
  mViews.clear();
}

CvCriteriaList* CvCriteriaListManager::ActiveList() {
  if (!mActive && !mViews.empty()) mActive = mViews.back().second;
  return mActive.get();
}

CvCriteriaList* CvCriteriaListManager::Item(const std::string& index) {
  CvCriteriaList* view = nullptr;
  Trap(kClass + "Item(Get)", [&] {
    if (const int32_t k = Resolve(index); k >= 0) view = mViews[size_t(k)].second.get();
  });
  return view;
}

bool CvCriteriaListManager::Exists(const std::string& name) const { return Find(name) != mViews.end(); }

std::vector<std::string> CvCriteriaListManager::NewEnum() const {
  std::vector<std::string> names;
  for (const Entry& e : mViews) names.push_back(e.first);
  return names;
}

}  // namespace designer
