// The value editor of the current row: its set-up by row number, its
// buttons, a choice from its list and the keys Enter, Escape, Up and Down.
#include <cmath>

#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "decisiondialogs/DecisionPropertiesServices.h"
#include "forms/App.h"
#include "forms/Forms.h"
#include "model/CmDecisionItem.h"
#include "model/EntitySizes.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/MDecisionDataUtil.h"
#include "properties/CvProperties.h"
#include "properties/PropertyRows.h"
#include "resources/StringTable.h"

namespace designer {

using automation::CStr;
using automation::Variant;

namespace {

constexpr const char* kItemSelect = "CvProperties.ItemSelect";
constexpr const char* kButtonClick = "CvProperties.maeeEdit_ButtonClick";
constexpr const char* kClick = "CvProperties.maeeEdit_Click";
constexpr const char* kKeyDown = "CvProperties.maeeEdit_KeyDown";
constexpr int16_t kDrop = 31, kBuild = 9, kMinus = 14, kPlus = 13;
constexpr int32_t kMinAboveMax = 12523, kMaxBelowMin = 12524, kDefaultOutside = 12525;
constexpr int16_t kEnter = 13, kEscape = 27, kUp = 38, kDown = 40;

std::string Res(int32_t n) { return resources::LoadResString(n); }

void Message(int32_t n) { forms::MsgBox(Res(n), forms::vbOKOnly, forms::TheApp().Title()); }

// Both texts read as numbers, the first below the second.
bool Below(const std::string& a, const std::string& b) {
  // CDbl compares by value, since as texts "10" would sort below "9". The callers test for empty
  // texts first, so only filled ones are converted here.
  return automation::CDbl(Variant(a)) < automation::CDbl(Variant(b));
}

// Every item needs its row number as its tag: std::stol throws on a tag that does not start with a
// number.
int32_t RowNumber(const forms::ListItem& item) { return int32_t(std::stol(item.Tag())); }

}  // namespace

// Moves the one shared editor onto a row in a fixed order: text left from the previous row is
// written back, the position is clamped, the editor is placed and emptied of old buttons and
// entries, and SetUpRow then fits it to the row. Most steps have a Trap of their own, so that a
// failing one does not keep the later ones from running.
void CvProperties::ItemSelect(int16_t position) {
  bool running = false;
  Trap(kItemSelect, [&] { running = IsBuilderRunning(true); });
  if (running) {
    Trap(kItemSelect, [&] {
      maeeEdit->setVisible(false);
      forms::DoEvents();
    });
    return;
  }
  const int32_t count = mlvwProp->ListItems().Count();
  if (!mlvwProp->Visible() || count == 0) return;
  // While this is set, maeeEdit_Click returns at once, so filling the editor cannot be taken for a
  // choice from its list. Each way out below has to clear it, or later choices would be ignored.
  mblnSelecting = true;
  // With 12 rows, position 0 becomes 1 and 40 becomes 12. The empty list has to be ruled out
  // before, as std::clamp is undefined when the upper bound lies below the lower.
  const int16_t p = int16_t(std::clamp<int32_t>(position, 1, count));
  std::shared_ptr<CmDecisionItem> d = SelectedDecision();

  // mintEditRow is the position the editor was last set up for, and a finished set-up leaves both
  // equal. When they differ, the editor still belongs to the older row, and its text has to go
  // there before the editor is filled for the new one.
  if (mintEditRow != mintCurrentRow) {
    Trap(kItemSelect, [&] {
      if (mintEditRow != 0 && mintEditRow <= count) {
        std::shared_ptr<forms::ListItem> old = ItemAt(mintEditRow);
        const int32_t oldRow = RowNumber(*old);
        if (oldRow != rowID) {
          HideEditor();
          const std::string typed = maeeEdit->Text();
          ChangeProperty(oldRow, Variant(typed));
          // A text left unwritten (the selection moved by a click) is not shown.
          if (d) old->setSubItems(1, RowText(*d, oldRow));
        }
      }
    });
    // Emptied so that the old row's text cannot be committed to the new row.
    Trap(kItemSelect, [&] { maeeEdit->setText(""); });
  }
  mintCurrentRow = p;
  std::shared_ptr<forms::ListItem> item;
  Trap(kItemSelect, [&] { item = ItemAt(p); });
  if (!item) {
    mblnSelecting = false;
    return;
  }
  const int32_t row = RowNumber(*item);
  // The number row is shown but never edited: its value is refreshed from the decision and the
  // editor stays hidden. mintEditRow still moves along, so the next call does not treat an earlier
  // row as unfinished.
  if (row == rowID) {
    Trap(kItemSelect, [&] {
      if (d) item->setSubItems(1, std::to_string(d->intID()));
    });
    Trap(kItemSelect, [&] { mlvwProp->setSelectedItem(item); });
    HideEditor();
    mintEditRow = mintCurrentRow;
    mblnSelecting = false;
    return;
  }
  Trap(kItemSelect, [&] { mlvwProp->setSelectedItem(item); });
  Trap(kItemSelect, [&] {
    // The range with the page is the columns' whole width, so that the
    // offset is the part of the list's width scrolled out at the left.
    const int32_t range = std::abs(mlvwProp->HScrollMax() - mlvwProp->HScrollMin()) + mlvwProp->HScrollPage();
    // With a range of 12000, a position of 3000 and a list 6000 wide the offset is 1500. A range
    // of 0 would divide by zero and counts as not scrolled.
    mlngHScroll = range == 0 ? 0 : int32_t(std::lround(double(mlvwProp->Width()) * mlvwProp->HScrollPos() / range));
  });
  const float L = mlvwProp->Left(), T = mlvwProp->Top(), W = mlvwProp->Width();
  const float r = item->Top(), h = item->Height(), H = float(mlngHScroll);
  const float S = frmProperties_->PropListScrollBar() ? 220 : 0;
  Trap(kItemSelect, [&] {
    // The offset H moves the left edge out and widens the editor by the same amount, so its right
    // edge stays at W - 30 - S from the list's left. For W 6000, S 220 and H 0 the editor starts
    // at 3080, is 2670 wide and ends at 5750.
    const float width = W / 2 - 110 - S + H;
    // A list too narrow for the editor, such as W 600 with S 220 giving -30, raises before Move,
    // so the editor keeps its former place.
    if (width < 0 || h - 20 < 0) automation::Raise(automation::errInvalidProperty);
    maeeEdit->Move(L + W / 2 + 80 - H, T + r + 55, width, h - 20);
  });
  Trap(kItemSelect, [&] {
    // Fills the strip just left of the editor. It reads the editor's new position and so has to
    // come after the Move above.
    txtSpace->Move(maeeEdit->Left() - 50, maeeEdit->Top(), 50, std::max(0.0f, h - 20));
    txtSpace->ZOrder(0);
    txtSpace->setVisible(true);
  });
  Trap(kItemSelect, [&] {
    // The editor is shared by all rows, so the buttons and list entries of the previous row go
    // before SetUpRow adds those of this one.
    maeeEdit->RemoveButtons();
    maeeEdit->Clear();
    maeeEdit->ZOrder(0);
  });
  // The text has to be in place before SetUpRow, which selects it by its length.
  Trap(kItemSelect, [&] { maeeEdit->setText(d ? GetRowTexts(*d, row).edit : std::string()); });
  bool hidden = false;
  Trap(kItemSelect, [&] {
    if (d) SetUpRow(row, d);
    hidden = d && (row == rowControlCaption || row == rowDefaultValue) &&
             (d->intControl() == ctlInfo || d->intControl() == ctlDone);
  });
  // Caption and default value cannot be edited for the controls ctlInfo and ctlDone. The editor is
  // emptied, closed to typing and hidden, but still counts as set up for this row.
  if (hidden) {
    Trap(kItemSelect, [&] {
      maeeEdit->setText("");
      maeeEdit->setAllowTyping(false);
      HideEditor();
    });
    mintEditRow = mintCurrentRow;
    mblnSelecting = false;
    return;
  }
  Trap(kItemSelect, [&] {
    maeeEdit->setVisible(true);
    // When the editor does not become visible, the strip beside it must not stay behind alone.
    if (!maeeEdit->Visible()) txtSpace->setVisible(false);
  });
  mintEditRow = mintCurrentRow;
  mblnSelecting = false;
}

// Expects an editor without buttons or entries that already holds the row's text, and a decision
// that is not null, since the default value row reads its control. Each case decides whether
// typing is allowed, which buttons show and what the list offers.
void CvProperties::SetUpRow(int32_t row, const std::shared_ptr<CmDecisionItem>& d) {
  forms::AeEntryBox& e = *maeeEdit;
  // Selects the whole text, so that the first character typed replaces it.
  const auto selectAll = [&] {
    e.setSelStart(0);
    e.setSelLength(int32_t(automation::CStr(Variant(e.Text())).size()));
  };
  switch (row) {
    case rowBuild:
      e.setText("");
      e.setAllowTyping(false);
      e.AddButton("build", kBuild);
      break;
    case rowInputInterface:
      // Without typing, a value can only come from the list or from the dialog behind the build
      // button.
      e.setAllowTyping(false);
      e.AddButton("drop", kDrop);
      e.AddButton("build", kBuild);
      LoadInputInterfaces();
      break;
    case rowPicture:
      e.setAllowTyping(true);
      e.AddButton("drop", kDrop);
      e.AddButton("build", kBuild);
      LoadPictures();
      selectAll();
      break;
    case rowDisplayedControls:
      e.setAllowTyping(true);
      // On this row minus and plus open a list of controls to take out or put in; on the default
      // value row they step a number.
      e.AddButton("minus", kMinus);
      e.AddButton("plus", kPlus);
      e.AddButton("build", kBuild);
      break;
    case rowSize:
      // The list gives the sizes.
      e.setAllowTyping(false);
      e.AddButton("drop", kDrop);
      for (const EntitySize& size : kEntitySizes) e.AddItem(Res(size.tool));
      break;
    case rowControlCaption:
      e.setAllowTyping(true);
      selectAll();
      break;
    case rowDefaultValue: {
      e.setAllowTyping(true);
      const int16_t code = d->intControl();
      // No buttons are added here; ItemSelect hides the editor for these two controls afterwards.
      if (code == ctlInfo || code == ctlDone) return;
      if (code == ctlCheck || code == ctlCommand) {
        // Two fixed choices, so typing is off and the list is the only way to enter a value.
        e.setAllowTyping(false);
        e.AddButton("drop", kDrop);
        e.AddItem(Res(code == ctlCheck ? 8080 : 8082));
        e.AddItem(Res(code == ctlCheck ? 8081 : 8083));
      } else if (code == ctlRadio || code == ctlList || code == ctlMultiList || code == ctlDList || code == ctlCombo ||
                 code == ctlDCombo || code == ctlSlide) {
        e.AddButton("drop", kDrop);
        if (d->OptsAndActs())
          for (const auto& entry : *d->OptsAndActs()) {
            const std::string line = EntryText(entry.item);
            // Only lines marked with a leading '^' are offered, without the mark: "^Small" appears
            // as "Small".
            if (!line.empty() && line[0] == '^') e.AddItem(line.substr(1));
          }
      } else if (IsNumericControl(code)) {
        e.AddButton("minus", kMinus);
        e.AddButton("plus", kPlus);
      }
      selectAll();
      break;
    }
    default:
      e.setAllowTyping(true);
      selectAll();
      break;
  }
}

void CvProperties::maeeEdit_ButtonClick(const forms::EntryButton& button) {
  Trap(kButtonClick, [&] {
    std::shared_ptr<CmDecisionItem> d = SelectedDecision();
    std::shared_ptr<forms::ListItem> current = ItemAt(mintCurrentRow);
    const int32_t row = RowNumber(*current);
    if (button.Key == "build") {
      // The dialog writes the decision and reloads this window itself.
      mTimer->setEnabled(false);
      const std::string tab = row == rowInputInterface      ? "control"
                              : row == rowDisplayedControls ? "include"
                              : row == rowPicture           ? "picture"
                                                            : "";
      IDecisionProperties& dialog = DecisionProperties();
      dialog.setDecision(d);
      if (!tab.empty()) dialog.SelectTab(tab);
      dialog.ShowModal(host_.MainWindow());
    } else if (button.Key == "drop") {
      maeeEdit->OpenList();
    } else if (button.Key == "plus" || button.Key == "minus") {
      const bool plus = button.Key == "plus";
      std::shared_ptr<forms::ListItem> selected = mlvwProp->SelectedItem();
      const int32_t selectedRow = selected ? RowNumber(*selected) : 0;
      if (selectedRow == rowDefaultValue) {
        // A text that is no number counts as 0, so plus on "abc" gives 1, while plus on "2.5"
        // gives 3.5. Only the editor's text changes here; the decision gets the value when the
        // text is committed.
        const std::string text = automation::IsNumeric(Variant(maeeEdit->Text())) ? maeeEdit->Text() : "0";
        const float value = automation::CSng(Variant(text)) + (plus ? 1.0f : -1.0f);
        maeeEdit->setText(CStr(Variant(value)));
      } else if (selectedRow == rowDisplayedControls) {
        // The list is refilled for each press, and the pending flag set before it opens tells
        // maeeEdit_Click whether the chosen name is to be added or removed.
        maeeEdit->Clear();
        if (plus) {
          LoadNotIncluded();
          mblnPlusPending = true;
        } else {
          LoadIncluded();
          mblnMinusPending = true;
        }
        maeeEdit->OpenList();
      }
    }
  });
}

// Handles a choice from the editor's list and writes it at once, without waiting for Enter.
// mblnSelecting keeps clicks raised during the write from starting a second one; the early return
// below leaves only the lambda, so the flag is still cleared at the end.
void CvProperties::maeeEdit_Click() {
  if (mblnSelecting) return;
  mblnSelecting = true;
  Trap(kClick, [&] {
    std::shared_ptr<forms::ListItem> selected = mlvwProp->SelectedItem();
    std::shared_ptr<CmDecisionItem> d = SelectedDecision();
    if (!selected || !d) return;
    const int32_t row = RowNumber(*selected);
    if (row == rowDisplayedControls) {
      // The new list goes through the write-back, with its undo step.
      auto group = CopyCollection(*d->Group());
      const std::string text = maeeEdit->Text();
      if (mblnMinusPending) {
        // Collection positions start at 1. The loop stops at the first match, because removing an
        // item shifts the ones behind it.
        for (int32_t i = 1; i <= group->Count(); ++i)
          if (EntryText(group->Item(Variant(i))) == text) {
            group->Remove(Variant(i));
            break;
          }
      } else if (mblnPlusPending && !text.empty()) {
        group->Add(Variant(text));
      }
      // Read before the flags are cleared. A click with neither pending writes nothing and only
      // puts the decision's own list back into the editor.
      const bool changing = mblnMinusPending || mblnPlusPending;
      mblnPlusPending = mblnMinusPending = false;
      if (changing) ChangeProperty(rowDisplayedControls, Variant(group));
      maeeEdit->setText(RowText(*d, rowDisplayedControls));
    } else {
      ChangeProperty(row, Variant(maeeEdit->Text()));
      // The row's text is read after the write, so the tree is rebuilt only when the decision
      // really took the check control.
      if (row == rowInputInterface && selected->SubItems(1) == ControlIntToStr(ctlCheck)) LoadOptionsAndActions();
    }
  });
  mblnSelecting = false;
}

bool CvProperties::Accepted(int32_t row, const std::string& text, const CmDecisionItem& d) {
  if (row == rowMinimum || row == rowMaximum) {
    if (!WithinNumericRange(Variant(text), d.intControl(), true)) return false;
    // With a maximum of 10, a minimum of 12 is refused and 10 is accepted. An empty bound on
    // either side skips the comparison, so a limit can be cleared at any time.
    if (row == rowMinimum && !d.Max().empty() && !text.empty() && Below(d.Max(), text)) {
      Message(kMinAboveMax);
      return false;
    }
    if (row == rowMaximum && !d.Min().empty() && !text.empty() && Below(text, d.Min())) {
      Message(kMaxBelowMin);
      return false;
    }
  } else if (row == rowDefaultValue && IsNumericControl(d.intControl())) {
    if (!WithinNumericRange(Variant(text), d.intControl(), true)) return false;
    // Both limits belong to the range: with 1 and 10 stored, 0 and 11 are refused while 1 and 10
    // pass. A limit that is empty does not restrict.
    if (!text.empty() && ((!d.Min().empty() && Below(text, d.Min())) || (!d.Max().empty() && Below(d.Max(), text)))) {
      Message(kDefaultOutside);
      return false;
    }
  }
  return true;
}

void CvProperties::maeeEdit_KeyDown(int16_t& keyCode, int16_t) {
  Trap(kKeyDown, [&] {
    std::shared_ptr<forms::ListItem> selected = mlvwProp->SelectedItem();
    std::shared_ptr<CmDecisionItem> d = SelectedDecision();
    const int32_t count = mlvwProp->ListItems().Count();
    const int32_t row = selected ? RowNumber(*selected) : 0;
    // Enter, Up and Down commit only what passes the checks; a refused value
    // keeps its row and gets the stored value back.
    const auto commit = [&](int32_t at) {
      const int32_t number = RowNumber(*ItemAt(int16_t(at)));
      if (d && !Accepted(number, maeeEdit->Text(), *d)) {
        ItemSelect(mintCurrentRow);
        return false;
      }
      ChangeProperty(number, Variant(maeeEdit->Text()));
      return true;
    };
    switch (keyCode) {
      case kEnter:
        if (!selected) return;
        // After a refusal the editor stays open with the stored value, ready for another try.
        if (!commit(selected->Index())) return;
        HideEditor();
        keyCode = 0;
        break;
      case kEscape:
        CancelEdit();
        keyCode = 0;
        break;
      case kUp:
      case kDown: {
        const bool up = keyCode == kUp;
        // Up on the first row and Down on the last leave before the commit, so the typed text
        // stays in the editor unwritten.
        if (up ? mintCurrentRow <= 1 : mintCurrentRow >= count) return;
        if (!commit(mintCurrentRow)) return;
        std::shared_ptr<forms::ListItem> next = ItemAt(int16_t(mintCurrentRow + (up ? -1 : 1)));
        mlvwProp->setSelectedItem(next);
        // Calls the click handler directly, so that moving by key opens the next row's editor just
        // as a click does.
        mlvwProp_ItemClick(*next);
        break;
      }
      default:
        // Only the number rows of a numeric decision keep letters out.
        if (keyCode >= 65 && keyCode <= 90 && d && IsNumericControl(d->intControl()) &&
            (row == rowMinimum || row == rowMaximum || row == rowDefaultValue))
          keyCode = 0;
        break;
    }
  });
}

void CvProperties::maeeEdit_KeyPress(int16_t& keyAscii) {
  // KeyDown has already acted on these two keys; clearing the character keeps it from reaching the
  // text. Enter and Escape have the same numbers as key codes and as characters, so the constants
  // serve both handlers.
  if (keyAscii == kEnter || keyAscii == kEscape) keyAscii = 0;
}

}  // namespace designer
