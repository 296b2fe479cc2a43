// The page-header and options-and-actions members that the rows and the
// tabs call: loading the header and the tree. Saving them, their editors'
// keys and find and replace come with those tabs.
#include "automation/Error.h"
#include "decisiondialogs/MTreeViewUtil.h"
#include "model/CmDecisionItem.h"
#include "model/MCommonUtil.h"
#include "model/MDecisionDataUtil.h"
#include "properties/CvProperties.h"
#include "properties/PropertyRows.h"

namespace designer {

// Fills the heading editor from tagged text and the options tree from the selected decision's
// lines. Loading the tree has a fixed order: clear it, fill it, open its first node, then reset
// mblnOptsActsChanged so that the filling does not count as an edit.
void CvProperties::LoadHeading(const std::string& tagged) { designer::LoadHeading(*mrtbHeading, tagged); }

void CvProperties::AddHeading(const std::string& tagged) {
  Trap("CvProperties.AddHeading", [&] { LoadHeading(tagged); });
}

void CvProperties::SaveHeading() {}

std::string CvProperties::GetHeadingPlainText() { return mrtbHeading->Text(); }

void CvProperties::setHeadingChanged(bool v) {
  mblnHeadingChanged = v;
  if (!v) return;
  // Application and document are both tested, because either pointer may be null; the flag above
  // is set even then.
  if (IApplication* app = Application(); app && app->Document()) app->Document()->setDirty(true);
}

void CvProperties::LoadOptionsAndActions() {
  const char* source = "CvProperties.LoadOptionsAndActions";
  std::shared_ptr<CmDecisionItem> d = SelectedDecision();
  // Without a decision the tree keeps its nodes, and only the change flag is reset.
  if (!d) {
    mblnOptsActsChanged = false;
    return;
  }
  // Emptied first so that the lines of the decision shown before do not stay in the tree.
  ClearTreeView();
  Trap(source, [&] { MTreeViewUtil::LoadOptionsAndActions(mtvwOptions.get(), d->OptsAndActs()); });
  Trap(source, [&] {
    // Items count from 1, so this is the first node. The count is tested because a decision
    // without lines may leave nothing to open.
    if (mtvwOptions->Nodes().Count() > 0) mtvwOptions->Nodes().Item(automation::Variant(int32_t(1)))->setExpanded(true);
  });
  mblnOptsActsChanged = false;
}

void CvProperties::SaveOptsAndActs() {}

void CvProperties::ClearTreeView() {
  Trap("CvProperties.ClearTreeView", [&] { mtvwOptions->Nodes().Clear(); });
}

void CvProperties::EditNode() {}

void CvProperties::RenameNode(const std::string&) {}

bool CvProperties::Find(const std::string&, bool, bool, bool, const std::string&, bool) { return false; }

void CvProperties::Replace(const std::string&) {}

void CvProperties::mrtbHeading_KeyDown(int16_t&, int16_t) {}

void CvProperties::mtvwOptions_KeyDown(int16_t&, int16_t) {}

}  // namespace designer
