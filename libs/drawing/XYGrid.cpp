/*
 * Copies the points of one entity into grid cells as text, lets the user edit that text, and
 * parses it back into the entity when asked. Row 0 is the header, rows 1 and 2 hold the two
 * reference points, and outline point n sits in row n + 2. RefreshGrid carries data from entity to
 * cells and UpdateEntity carries it back; edits in between change cell text only. Typing goes into
 * txtEdit_, which CommitEdit empties into the current cell when the grid gets focus or the cell is
 * left.
 */
#include "drawing/XYGrid.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "drawing/CPts.h"
#include "forms/Forms.h"

namespace plotboard {

using automation::Variant;

namespace {
constexpr int32_t kErrObjectNotSet = 91;
constexpr int32_t kColumns = 3;
// Rows 0 to 3: the header, the two reference rows and one point row.
constexpr int16_t kDefaultRows = 4;
constexpr int16_t kKeyEnter = 13, kKeyEscape = 27;
}  // namespace

XYGrid::XYGrid() : forms::UserControl("XYGrid") {
  FG_ = Add<forms::FlexGrid>("FG");
  txtEdit_ = Add<forms::TextBox>("txtEdit");
  FG_->setCols(kColumns);
  FG_->setRows(kDefaultRows);
  txtEdit_->setVisible(false);
  FG_->KeyPress.connect([this](int16_t& keyAscii) { EditCell(keyAscii); });
  // 32 is the highest code that makes EditCell keep the cell's text instead of starting from a
  // typed character.
  FG_->DblClick.connect([this] { EditCell(32); });
  // Giving the grid focus is itself what commits an edit; the Enter key relies on this.
  FG_->GotFocus.connect([this] { CommitEdit(); });
  FG_->LeaveCell.connect([this] { CommitEdit(); });
  txtEdit_->KeyPress.connect([](int16_t& keyAscii) {
    if (keyAscii == kKeyEnter) keyAscii = 0;  // no beep
  });
  txtEdit_->KeyDown.connect([this](int16_t& keyCode, int16_t shift) { txtEdit_KeyDown(keyCode, shift); });
}

XYGrid::~XYGrid() = default;

// Making the entity here does not touch the table, which fills only through RefreshGrid.
const CDrwEntityPtr& XYGrid::Entity() {
  if (!entity_) entity_ = std::make_shared<CDrwEntity>();
  return entity_;
}

void XYGrid::setEntity(CDrwEntityPtr v) {
  entity_ = std::move(v);
  RefreshGrid();
  PropertyChanged("Entity");
}

void XYGrid::setNumberPts(int16_t v) {
  numberPts_ = v;
  // The three extra rows are the header and the two reference rows: 4 points give 7 rows.
  FG_->setRows(int32_t(v) + 3);
  PropertyChanged("NumberPts");
}

void XYGrid::WriteLabels() {
  FG_->setTextArray(CellIndex(0, 1), "X");
  FG_->setTextArray(CellIndex(0, 2), "Y");
  FG_->setTextArray(CellIndex(1, 0), "Dayl 1");
  FG_->setTextArray(CellIndex(2, 0), "Dayl 2");
  // The second test stops the labels at the last grid row if the grid has fewer rows than
  // numberPts_ calls for.
  for (int32_t n = 1; n <= numberPts_ && 2 + n < FG_->Rows(); ++n)
    FG_->setTextArray(CellIndex(2 + n, 0), "Pt " + std::to_string(n));
}

void XYGrid::SetupGrid() {
  // After 300 is set aside, the width is shared 1:2:2. A grid 1800 wide leaves 1500, so the
  // columns get 300, 600 and 600.
  const double w = FG_->Width() - 300;
  FG_->setColWidth(0, float(ToLong(w / 5)));
  FG_->setColWidth(1, float(ToLong(2 * w / 5)));
  FG_->setColWidth(2, float(ToLong(2 * w / 5)));
  WriteLabels();
  txtEdit_->setText("");
}

// Returns cell text unconverted, reference rows included; a blank row gives "X=, Y=".
std::string XYGrid::GetData() const {
  std::string out;
  for (int32_t r = 1; r < FG_->Rows(); ++r)
    out += "X=" + FG_->TextArray(CellIndex(r, 1)) + ", Y=" + FG_->TextArray(CellIndex(r, 2)) + "\r\n";
  return out;
}

bool XYGrid::RefreshGrid() {
  if (!entity_) automation::Raise(kErrObjectNotSet, "XYGrid.RefreshGrid");
  const int32_t count = entity_->pts()->Count();
  // An entity without points still gets three blank rows to type into.
  setNumberPts(int16_t(count < 3 ? 3 : count));
  // Rows that survive a change of size keep their text, so old values are cleared before new ones
  // go in.
  for (int32_t r = 1; r < FG_->Rows(); ++r) {
    FG_->setTextArray(CellIndex(r, 1), "");
    FG_->setTextArray(CellIndex(r, 2), "");
  }
  SetupGrid();
  for (int16_t d = 1; d <= 2; ++d) {
    const auto& p = entity_->DaylRefPt(d);
    FG_->setTextArray(CellIndex(d, 1), std::to_string(p->x()));
    FG_->setTextArray(CellIndex(d, 2), std::to_string(p->y()));
  }
  if (count >= 1) {
    setNumberPts(int16_t(count));
    int32_t n = 0;
    for (const auto& node : *entity_->pts()) {
      ++n;
      FG_->setTextArray(CellIndex(2 + n, 1), std::to_string(node.item->x()));
      FG_->setTextArray(CellIndex(2 + n, 2), std::to_string(node.item->y()));
    }
  }
  return false;
}

bool XYGrid::UpdateEntity() {
  if (!entity_) automation::Raise(kErrObjectNotSet, "XYGrid.UpdateEntity");
  // Both daylighting rows are numbers before either is taken.
  int32_t dayl[2][2];
  // CLng raises on a blank or non-numeric cell, and since nothing is assigned until both rows have
  // passed, the entity is then unchanged.
  for (int16_t d = 1; d <= 2; ++d)
    for (int32_t c = 1; c <= 2; ++c) dayl[d - 1][c - 1] = automation::CLng(Variant(FG_->TextArray(CellIndex(d, c))));
  for (int16_t d = 1; d <= 2; ++d) {
    const auto& p = entity_->DaylRefPt(d);
    p->setx(dayl[d - 1][0]);
    p->sety(dayl[d - 1][1]);
  }
  // Below three points the outline is left alone, but the reference points above have already been
  // written.
  if (numberPts_ < 3) return false;
  auto pts = std::make_shared<CPts>();
  // Val does not raise: a blank cell counts as 0. With 4 points this reads rows 3 to 6.
  for (int32_t r = 3; r <= numberPts_ + 2; ++r)
    pts->Add(ToLong(automation::Val(FG_->TextArray(CellIndex(r, 1)))),
             ToLong(automation::Val(FG_->TextArray(CellIndex(r, 2)))));
  entity_->setpts(pts);
  return true;
}

void XYGrid::AddPointRow() {
  setNumberPts(int16_t(numberPts_ + 1));
  WriteLabels();
}

void XYGrid::RemovePointRow() {
  setNumberPts(int16_t(numberPts_ - 1));
  WriteLabels();
}

bool XYGrid::InsertRow() {
  const int32_t current = FG_->Row();
  // The header and the first reference row are refused, so a new row lands at row 3 or below.
  if (current < 2) return false;
  AddPointRow();
  // Runs from the bottom up so a row is copied before it is overwritten. With 4 points and row 4
  // current, the grid grows to 8 rows, 6 moves to 7, 5 to 6, and row 5 is blanked. Column 0 stays,
  // as labels number positions.
  for (int32_t r = FG_->Rows() - 1; r >= current + 2; --r)
    for (int32_t c = 1; c <= 2; ++c) FG_->setTextArray(CellIndex(r, c), FG_->TextArray(CellIndex(r - 1, c)));
  for (int32_t c = 1; c <= 2; ++c) FG_->setTextArray(CellIndex(current + 1, c), "");
  return false;
}

bool XYGrid::DeleteRow() {
  const int32_t current = FG_->Row();
  if (current < 3) return false;
  if (numberPts_ <= 3) {
    forms::MsgBox(kThreeVertices, forms::vbOKOnly);
    return false;
  }
  // Runs from the top down, the reverse of InsertRow, closing the gap before the last row is
  // dropped.
  for (int32_t r = current; r < FG_->Rows() - 1; ++r)
    for (int32_t c = 1; c <= 2; ++c) FG_->setTextArray(CellIndex(r, c), FG_->TextArray(CellIndex(r + 1, c)));
  RemovePointRow();
  return false;
}

bool XYGrid::IsNumberKey(int16_t keyAscii) {
  return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == '-' || keyAscii == '.';
}

void XYGrid::EditCell(int16_t keyAscii) {
  // Codes 0 to 32, such as Enter and space, open the box on the existing text; others must be able
  // to start a number.
  if (keyAscii > 32 || keyAscii < 0) {
    if (!IsNumberKey(keyAscii)) {
      forms::MsgBox(kOnlyNumbers, forms::vbOKOnly);
      return;
    }
    txtEdit_->setText(std::string(1, char(keyAscii)));
    txtEdit_->setSelStart(1);
  } else {
    txtEdit_->setText(FG_->Text());
    txtEdit_->setSelStart(int32_t(txtEdit_->Text().size()));
  }
  // The cell position is relative to the grid, so the grid's own offset is added.
  txtEdit_->Move(FG_->Left() + FG_->CellLeft(), FG_->Top() + FG_->CellTop(), FG_->CellWidth(), FG_->CellHeight());
  txtEdit_->setVisible(true);
  txtEdit_->SetFocus();
}

void XYGrid::CommitEdit() {
  // The box's visibility is the record of an open edit, so a second call does nothing.
  if (!txtEdit_->Visible()) return;
  FG_->setText(txtEdit_->Text());
  txtEdit_->setVisible(false);
}

void XYGrid::txtEdit_KeyDown(int16_t& keyCode, int16_t) {
  switch (keyCode) {
    case kKeyEscape:
      // Hidden before the focus moves, so the commit on GotFocus finds no open edit and the typed
      // text is dropped.
      txtEdit_->setVisible(false);
      FG_->SetFocus();
      break;
    case kKeyEnter: FG_->SetFocus(); break;
    case forms::vbKeyLeft:
    case forms::vbKeyRight:
    case forms::vbKeyUp:
    case forms::vbKeyDown: {
      // Copied first, because keyCode is the caller's variable and DoEvents may run other handlers
      // before it is tested.
      const int16_t key = keyCode;
      FG_->SetFocus();
      // The commit must precede the move, or the text would go into the neighbouring cell. The
      // limits below keep the cursor off row 0 and column 0.
      CommitEdit();
      forms::DoEvents();
      if (key == forms::vbKeyLeft && FG_->Col() > 1) FG_->setCol(FG_->Col() - 1);
      if (key == forms::vbKeyUp && FG_->Row() > 1) FG_->setRow(FG_->Row() - 1);
      if (key == forms::vbKeyRight && FG_->Col() < FG_->Cols() - 1) FG_->setCol(FG_->Col() + 1);
      if (key == forms::vbKeyDown && FG_->Row() < FG_->Rows() - 1) FG_->setRow(FG_->Row() + 1);
      break;
    }
    default: break;
  }
}

void XYGrid::UserControl_Resize() {
  FG_->setWidth(ScaleWidth());
  FG_->setHeight(ScaleHeight());
}

void XYGrid::UserControl_ReadProperties(forms::PropertyBag& bag) {
  Variant e = bag.ReadProperty("Entity", Variant(nullptr));
  // A stored object of another class gives a null entity rather than an error.
  entity_ = e.IsObject() ? std::dynamic_pointer_cast<CDrwEntity>(e.Object()) : nullptr;
  FG_->setCols(automation::CLng(bag.ReadProperty("NumberCols", int32_t(kColumns))));
  FG_->setRows(automation::CLng(bag.ReadProperty("NumberPts", int32_t(kDefaultRows))));
}

void XYGrid::UserControl_WriteProperties(forms::PropertyBag& bag) {
  bag.WriteProperty("Entity", Variant(automation::ObjectPtr(entity_)), Variant(nullptr));
  bag.WriteProperty("NumberCols", FG_->Cols(), int32_t(kColumns));
  bag.WriteProperty("NumberPts", FG_->Rows(), int32_t(kDefaultRows));
}

}  // namespace plotboard
