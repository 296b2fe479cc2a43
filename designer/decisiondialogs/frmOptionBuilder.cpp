/*
 * Edits options in a tree of its own and writes them back only on OK: to the decision kept in
 * decision_, or, when that is null, to the tree of the registered properties dialog.
 * NewOptionBuilder hands out a loaded form; LoadDecision then fills the tree, chooses the
 * explanation by input type and switches numeric types to the range fields, after which the caller
 * shows it. Adding and moving nodes is left to MTreeViewUtil, while this code decides the
 * position, the selection and the state of the buttons.
 */
#include "decisiondialogs/frmOptionBuilder.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "decisiondialogs/MTreeViewUtil.h"
#include "forms/FormLayout.h"
#include "model/CmDecisionItem.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "resources/StringTable.h"

namespace designer {

namespace tv = MTreeViewUtil;

namespace {

constexpr const char* kLoadSource = "frmOptionBuilder.LoadDecision";
constexpr int16_t kKeyUp = 38, kKeyDown = 40;

// Returns a reference to the one static pointer, so the getter and the setter below share it. It
// does not own the dialog, so it has to be replaced or set to nullptr before the dialog is
// destroyed.
IDecisionPropertiesDialog*& PropertiesDialog() {
  static IDecisionPropertiesDialog* dialog = nullptr;
  return dialog;
}

// The explanation's string by input type; 0 for the types without one.
int32_t DescriptionString(int16_t inputType) {
  // The position in the table is the input type, so the order must stay: type 1 gives 11403, while
  // 7, 8 and 10 share 11410. A type of -1, or of 13 and above, gives 0.
  static const int32_t strings[] = {11411, 11403, 11408, 11409, 11407, 11404, 11406,
                                    11410, 11410, 11412, 11410, 11413, 11405};
  return inputType >= 0 && inputType < int16_t(std::size(strings)) ? strings[inputType] : 0;
}

void SelectAll(forms::TextBox& box) {
  box.setSelStart(0);
  box.setSelLength(int32_t(box.Text().size()));
}

// The up-down buttons step their box by one; a box without a number counts as 0.
void Step(forms::TextBox& box, int delta) {
  // "12" steps up to 13. The initial text "Low Range" is no number, so the first click up writes 1
  // and the first click down -1.
  const double value = automation::IsNumeric(automation::Variant(box.Text())) ? automation::Val(box.Text()) : 0;
  box.setText(automation::CStr(automation::Variant(value + delta)));
}

}  // namespace

IDecisionPropertiesDialog* DecisionPropertiesDialog() { return PropertiesDialog(); }
void SetDecisionPropertiesDialog(IDecisionPropertiesDialog* dialog) { PropertiesDialog() = dialog; }

// The form comes back loaded but neither filled nor shown; the caller goes on with LoadDecision
// and ShowModal.
std::shared_ptr<IOptionBuilder> NewOptionBuilder() {
  auto builder = std::make_shared<frmOptionBuilder>();
  builder->Load();
  return builder;
}

frmOptionBuilder::frmOptionBuilder() {
  DesignDialog(*this, "frmOptionBuilder", 3, 5400, 5740);
  PlaceAll(*this, {
                      {txtDescription, "txtDescription", 120, 120, 5160, 1200},
                      {frameNewOption, "frameNewOption", 120, 1440, 5160, 700},
                  });
  txtDescription->setMultiLine(true);
  txtDescription->setLocked(true);
  txtDescription->setText(kDesignDescription);
  PlaceAll(*frameNewOption, {
                                {txtNewOption, "txtNewOption", 120, 260, 3720, 315},
                                // The range fields lie below the frame's edge until the range entry moves them up.
                                {lblLow, "lblLow", 120, 1200, 1200, 255},
                                {txtLow, "txtLow", 1380, 1200, 1500, 315},
                                {updLow, "updLow", 2880, 1200, 255, 315},
                                {lblHigh, "lblHigh", 120, 1605, 1200, 255},
                                {txtHigh, "txtHigh", 1380, 1605, 1500, 315},
                                {updHigh, "updHigh", 2880, 1605, 255, 315},
                                {cmdAdd, "cmdAdd", 3960, 230, 1075, 375},
                            });
  frameOptions = Place<forms::Frame>(*this, "frameOptions", 120, 2190, 5160, 3000);
  PlaceAll(*frameOptions, {
                              {tvwOptions, "tvwOptions", 120, 260, 3840, 2620},
                              {cmdUp, "cmdUp", 4080, 260, 955, 375, "Up"},
                              {cmdDown, "cmdDown", 4080, 700, 955, 375, "Down"},
                          });
  PlaceAll(*this, {
                      {cmdRemove, "cmdRemove", 120, 5240, 1075, 375},
                      {cmdOK, "cmdOK", 3000, 5240, 1075, 375},
                      {cmdCancel, "cmdCancel", 4205, 5240, 1075, 375},
                  });
  cmdCancel->setCancel(true);

  cmdAdd->Click.connect([this] { cmdAdd_Click(); });
  cmdRemove->Click.connect([this] { cmdRemove_Click(); });
  cmdUp->Click.connect([this] { cmdUp_Click(); });
  cmdDown->Click.connect([this] { cmdDown_Click(); });
  cmdOK->Click.connect([this] { cmdOK_Click(); });
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
  tvwOptions->NodeClick.connect([this](forms::Node&) { SetMoveButtons(); });
  // The count is tested first because an emptied tree has no item 1 to compare with; nodes are
  // counted from 1.
  tvwOptions->Collapse.connect([this](forms::Node& node) {
    // The root cannot be collapsed.
    if (tvwOptions->Nodes().Count() > 0 && &node == tvwOptions->Nodes().Item(automation::Variant(int32_t(1))).get())
      node.setExpanded(true);
  });
  // The locked explanation has nothing to type in, so it hands the focus on to the Add button.
  txtDescription->GotFocus.connect([this] {
    if (cmdAdd->Visible()) PassOver("a button not shown yet takes no focus", [&] { cmdAdd->SetFocus(); });
  });
  for (auto* box : {&txtNewOption, &txtLow, &txtHigh}) {
    // The handler outlives the loop, so it captures the plain pointer by value. Capturing the
    // shared pointer instead would let the box keep itself alive through its own event.
    forms::TextBox* b = box->get();
    b->GotFocus.connect([b] { SelectAll(*b); });
  }
  txtNewOption->KeyDown.connect([this](int16_t& keyCode, int16_t) { txtNewOption_KeyDown(keyCode); });
  updLow->UpClick.connect([this] { Step(*txtLow, 1); });
  updLow->DownClick.connect([this] { Step(*txtLow, -1); });
  updHigh->UpClick.connect([this] { Step(*txtHigh, 1); });
  updHigh->DownClick.connect([this] { Step(*txtHigh, -1); });
}

void frmOptionBuilder::Form_Load() {
  using resources::LoadResString;
  setCaption(LoadResString(11400));
  cmdAdd->setCaption(LoadResString(13002));
  cmdRemove->setCaption(LoadResString(13003));
  cmdOK->setCaption(LoadResString(13000));
  cmdCancel->setCaption(LoadResString(13001));
  lblLow->setCaption(LoadResString(11401));
  lblHigh->setCaption(LoadResString(11402));
  txtNewOption->setText("New Option Name");
  txtLow->setText("Low Range");
  txtHigh->setText("High Range");
  forms::Form::Form_Load();
}

// Each step is trapped on its own, so a failure in one is reported and the next still runs.
// inputType starts at -1, which has no explanation string, and keeps that value when the second
// step fails before reading a type.
void frmOptionBuilder::LoadDecision(const std::shared_ptr<CmDecisionItem>& decision) {
  int16_t inputType = -1;
  Trap(kLoadSource, [&] { tvwOptions->Nodes().Clear(); });
  Trap(kLoadSource, [&] {
    if (!decision) {
      IDecisionPropertiesDialog* dialog = DecisionPropertiesDialog();
      // With neither a decision nor a registered dialog there is nothing to copy; raising ends
      // this step and leaves the tree as the first step emptied it.
      if (!dialog) automation::Raise(automation::errObjectNotSet);
      tv::CopyTreeView(&dialog->OptionsTree(), tvwOptions.get());
      inputType = dialog->InputType();
    } else {
      tv::LoadOptionsAndActions(tvwOptions.get(), decision->OptsAndActs());
      inputType = decision->intControl();
      decision_ = decision;
    }
  });
  Trap(kLoadSource, [&] {
    // An id of 0 keeps the general text that the constructor put in the box.
    if (const int32_t id = DescriptionString(inputType)) txtDescription->setText(resources::LoadResString(id));
    if (IsNumericControl(inputType)) ShowRangeEntry();
  });
  // This comes last because the root node exists only once the tree has been filled.
  Trap(kLoadSource, [&] { tvwOptions->Nodes().Item(automation::Variant(int32_t(1)))->setExpanded(true); });
}

void frmOptionBuilder::ShowModal(forms::Form* owner) { Show(forms::vbModal, owner); }

// Swaps the name box for the two range rows. Hiding txtNewOption is also the switch that
// cmdAdd_Click reads to decide which fields make up the new option.
void frmOptionBuilder::ShowRangeEntry() {
  txtNewOption->setVisible(false);
  for (forms::Control* c : {static_cast<forms::Control*>(lblLow.get()), static_cast<forms::Control*>(txtLow.get()),
                            static_cast<forms::Control*>(updLow.get())})
    c->setTop(300);
  for (forms::Control* c : {static_cast<forms::Control*>(lblHigh.get()), static_cast<forms::Control*>(txtHigh.get()),
                            static_cast<forms::Control*>(updHigh.get())})
    c->setTop(705);
  frameNewOption->setHeight(1100);
  // From the designed layout the option frame moves from 2190 to 1440 + 1100 + 50 = 2590 and the
  // buttons from 5240 to 2590 + 3000 + 50 = 5640. Both shift by 400, the same amount the form
  // gains below.
  frameOptions->setTop(frameNewOption->Top() + frameNewOption->Height() + 50);
  const float buttons = frameOptions->Top() + frameOptions->Height() + 50;
  for (auto* b : {&cmdRemove, &cmdOK, &cmdCancel}) (*b)->setTop(buttons);
  // Adds to the current height instead of setting a fixed one, so each call makes the form 400
  // taller.
  setHeight(Height() + 400);
}

void frmOptionBuilder::SetMoveButtons() {
  cmdDown->setEnabled(tv::EnableDown(tvwOptions.get()));
  cmdUp->setEnabled(tv::EnableUp(tvwOptions.get()));
}

void frmOptionBuilder::cmdAdd_Click() {
  auto selected = tvwOptions->SelectedItem();
  // Without a selection the node count is passed, which is the index of the last node, or 0 for an
  // empty tree.
  const int32_t at = selected ? selected->Index() : tvwOptions->Nodes().Count();
  if (txtNewOption->Visible()) {
    tv::AddOption(tvwOptions.get(), txtNewOption->Text(), at);
    // With the text selected and the focus back in the box, the next name typed replaces the one
    // just added.
    SelectAll(*txtNewOption);
    PassOver("a box not shown yet takes no focus", [&] { txtNewOption->SetFocus(); });
  } else {
    // A low value of 1 and a high value of 10 become the option "1-10".
    tv::AddOption(tvwOptions.get(), txtLow->Text() + "-" + txtHigh->Text(), at);
    SelectAll(*txtLow);
  }
}

void frmOptionBuilder::cmdRemove_Click() {
  auto selected = tvwOptions->SelectedItem();
  if (!selected) return;
  // The index is read before the node goes. Removing node 4 of 5 selects node 3; removing node 1
  // selects the new node 1. The count caps the result in case more than one node went.
  const int32_t index = selected->Index();
  tvwOptions->Nodes().Remove(selected);
  const int32_t count = tvwOptions->Nodes().Count();
  if (count == 0) return;
  tvwOptions->setSelectedItem(tvwOptions->Nodes().Item(automation::Variant(std::min(std::max(index - 1, 1), count))));
}

void frmOptionBuilder::cmdUp_Click() {
  tv::MoveNodeUp(tvwOptions.get());
  // The move gives the node new neighbours without a click on it, so the buttons are set here and
  // not by NodeClick.
  SetMoveButtons();
}

void frmOptionBuilder::cmdDown_Click() {
  tv::MoveNodeDown(tvwOptions.get());
  SetMoveButtons();
}

// Lets the arrow keys walk the tree from the name box, by node index. No selection counts as 0: Up
// then does nothing and Down selects node 1. At the first or last node the selection stays, though
// the focus still moves to the tree.
void frmOptionBuilder::txtNewOption_KeyDown(int16_t keyCode) {
  if (keyCode != kKeyUp && keyCode != kKeyDown) return;
  PassOver("a tree not shown yet takes no focus", [&] { tvwOptions->SetFocus(); });
  auto selected = tvwOptions->SelectedItem();
  const int32_t index = selected ? selected->Index() : 0;
  const int32_t count = tvwOptions->Nodes().Count();
  if (keyCode == kKeyUp && index >= 2)
    tvwOptions->setSelectedItem(tvwOptions->Nodes().Item(automation::Variant(index - 1)));
  else if (keyCode == kKeyDown && index < count)
    tvwOptions->setSelectedItem(tvwOptions->Nodes().Item(automation::Variant(index + 1)));
}

// Writing has to come before Unload, because Form_Unload drops decision_. With neither a decision
// nor a registered dialog nothing is written and the form just closes.
void frmOptionBuilder::cmdOK_Click() {
  if (!decision_) {
    if (IDecisionPropertiesDialog* dialog = DecisionPropertiesDialog()) {
      tv::CopyTreeView(tvwOptions.get(), &dialog->OptionsTree());
      dialog->OptionsTree().Refresh();
    }
  } else {
    decision_->setOptsAndActs(tv::SaveOptionsAndActions(tvwOptions.get()));
  }
  Unload();
}

void frmOptionBuilder::cmdCancel_Click() { Unload(); }

// Runs on every unload, not only through the buttons. Dropping decision_ lets a later LoadDecision
// without a decision write to the properties dialog and not to the previous decision.
void frmOptionBuilder::Form_Unload(int16_t& cancel) {
  decision_.reset();
  forms::Form::Form_Unload(cancel);
}

}  // namespace designer
