/*
 * Fills a multi-select list from the children of group nodes in the project tree, and on an answer
 * only hides itself, so the caller can still read the entries and the answer from the same object.
 * Each load empties the list, appends the groups that report a count above zero, then tries to
 * make the explorer's active node the current entry. Names are compared in upper case on both
 * sides. The constructor places the controls and connects their events; captions come with
 * Form_Load.
 */
#include "decisiondialogs/frmList.h"

#include "forms/FormLayout.h"
#include "forms/TreeView.h"
#include "resources/StringTable.h"
#include "automation/Conversions.h"

namespace designer {

namespace {
constexpr int16_t kEscape = 27;

bool SameText(const std::string& a, const std::string& b) { return automation::UCase(a) == automation::UCase(b); }
}  // namespace

frmList::frmList(IProjectExplorer* explorer) : explorer_(explorer) {
  setName("frmList");
  setBorderStyle(2);
  setVisible(false);
  setKeyPreview(true);
  setClientSize(3600, 3300);
  PlaceAll(*this, {
                      {List1, "List1", 25, 25, 3450, 2600},
                      {Label1, "Label1", 0, 0, 1000, 255},
                      {cmdOK, "cmdOK", 600, 2700, 1095, 375},
                      {cmdCancel, "cmdCancel", 1900, 2700, 1095, 375},
                  });
  List1->setMultiSelect(2);
  List1->setIntegralHeight(false);
  Label1->setVisible(false);
  cmdOK->setDefault(true);
  cmdOK->Click.connect([this] { cmdOK_Click(); });
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
  List1->DblClick.connect([this] { cmdOK_Click(); });
  // Key preview lets the form see the key before the control that has the focus, so Escape works
  // from the list as well.
  KeyDown.connect([this](int16_t& keyCode, int16_t) {
    if (keyCode == kEscape) cmdCancel_Click();
  });
}

void frmList::Form_Load() {
  using resources::LoadResString;
  setCaption(LoadResString(13010));
  cmdOK->setCaption(LoadResString(13000));
  cmdCancel->setCaption(LoadResString(13001));
  Cancelled = true;
  Label1->setAutoSize(true);
  Label1->setCaption(Caption());
  // The hidden auto-sized label serves to measure the caption. At a form width of 2000 and a label
  // width of 1900, 2100 exceeds 2000 and the form becomes 2100 wide.
  if (Width() < 2460 && Label1->Width() + 200 > Width()) setWidth(Label1->Width() + 200);
  forms::Form::Form_Load();
}

void frmList::Form_Resize() {
  // A resize before the buttons are placed finds no cmdCancel and leaves; resizing_ keeps a nested
  // resize out.
  if (resizing_ || !cmdCancel) return;
  resizing_ = true;
  const float width = Width(), height = Height();
  // At height 3700 with a 375 high button the list gets 2825, and the buttons start at 25 + 2825 +
  // 50 = 2900. The lower bound of 0 keeps a very low window from asking for a negative height.
  List1->Move(25, 25, width - 150, std::max(0.0f, height - 500 - cmdCancel->Height()));
  const float top = List1->Top() + List1->Height() + 50;
  cmdOK->Move(width / 2 - cmdOK->Width() - 200, top);
  cmdCancel->Move(width / 2 + 100, top);
  resizing_ = false;
  forms::Form::Form_Resize();
}

void frmList::AddItems(const std::shared_ptr<forms::Node>& group) {
  if (!group) return;
  const auto& children = group->ChildNodes();
  for (size_t i = 1; i < children.size(); ++i) List1->AddItem(children[i]->Text());
}

// Callers must have ruled out a null explorer_. Only a direct child of the group qualifies, and
// without a match the current entry stays as it is.
void frmList::PointAtActive(const std::string& groupText) {
  auto selected = explorer_->SelectedNode();
  auto parent = selected ? selected->Parent() : nullptr;
  if (!parent || parent->Text() != groupText) return;
  // The active key of a selector holds its name in capitals.
  const std::string active = explorer_->ActiveNode();
  for (int32_t i = 0; i < List1->ListCount(); ++i)
    if (SameText(List1->List(i), active)) {
      List1->setListIndex(i);
      return;
    }
}

void frmList::LoadCL() {
  List1->Clear();
  if (!explorer_) return;
  if (explorer_->CriteriaListCount() > 0) AddItems(explorer_->GetCriteriaListsNode());
  if (explorer_->ExternalCLCount() > 0) AddItems(explorer_->GetExternalCLNode());
  PointAtActive(resources::LoadResString(17));
}

void frmList::LoadPics() {
  List1->Clear();
  if (!explorer_) return;
  if (explorer_->PicturesCount() > 0) AddItems(explorer_->GetPicturesNode());
  PointAtActive(resources::LoadResString(15));
}

std::shared_ptr<automation::Collection> frmList::Selected() const {
  auto picked = std::make_shared<automation::Collection>();
  for (int32_t i = 0; i < List1->ListCount(); ++i)
    if (List1->Selected(i)) picked->Add(automation::Variant(List1->List(i)));
  return picked;
}

void frmList::SelectItem(const std::string& name) {
  // Sets every entry, not just the match, so a name that is not in the list clears the whole
  // selection.
  for (int32_t i = 0; i < List1->ListCount(); ++i) List1->setSelected(i, SameText(List1->List(i), name));
}

void frmList::cmdOK_Click() {
  Cancelled = false;
  Hide();
}

void frmList::cmdCancel_Click() {
  Cancelled = true;
  Hide();
}

}  // namespace designer
