#include "selectors/CvCriteriaList.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "forms/Clipboard.h"
#include "forms/Forms.h"
#include "forms/MDIForm.h"
#include "ledgro/CFilesIO.h"
#include "ledgro/CLedgro.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/Services.h"
#include "model/UndoKind.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"
#include "selectors/CcCriteriaList.h"
#include "selectors/CvCriteriaListManager.h"
#include "selectors/SelectorCsv.h"
#include "selectors/SelectorHost.h"

namespace designer {

namespace {

namespace tools = resources::tools;

using automation::Variant;

const std::string kClass = "CvCriteriaList.";
const std::string kLoad = kClass + "Load";
const std::string kSave = kClass + "Save";
constexpr const char* kPlaceholder = "ADD SOLUTION SET SELECTOR";

constexpr forms::OleColor kCurrentBack = 0xFF8080, kCellBack = 0xFFFFFF;  // RGB (128, 128, 255), white

std::string Res(int32_t number) { return resources::LoadResString(number); }

std::string StreamPath(const std::string& name) { return "\\Databases\\" + name; }

ledgro::CLedgro* Storage() {
  ISelectorServices* s = ApplicationSelectors();
  return s ? s->StorageFile() : nullptr;
}

// The document's one stream accessor; raises 91 without a document.
ledgro::CFilesIO& Files() {
  ledgro::CLedgro* storage = Storage();
  std::shared_ptr<ledgro::CFilesIO> files = storage ? storage->CFilesIO() : nullptr;
  if (!files) automation::Raise(automation::errObjectNotSet);
  return *files;
}

void SetStatus(const std::string& text) {
  if (IView* view = ApplicationView()) view->SetStatus(text);
}

void EnablePaste() {
  if (IView* view = ApplicationView())
    for (const char* band : {"barStandard", "mnuEdit"}) view->setToolEnabled(band, tools::kPaste, true);
}

ISelectorView* ActiveView() {
  ISelectorServices* s = ApplicationSelectors();
  ISelectorEditors* editors = s ? s->CriteriaLists() : nullptr;
  return editors ? editors->ActiveList() : nullptr;
}

// A cell as a stream line holds it (see AppendStreamCell).
void AppendGridCell(std::string& line, const std::string& cell) {
  // Most cells hold neither a comma nor a quote (nor a TAB or line break,
  // which a cell cannot take) and start no stream: they go in as they are.
  if (!line.empty() && cell.find(',') == std::string::npos && cell.find('"') == std::string::npos) {
    line += cell;
    return;
  }
  AppendStreamCell(line, cell);
}

// The whole stream of the grid: every row, every column.
std::string StreamText(const forms::FlexGrid& grid) {
  std::string text;
  for (int32_t r = 0; r < grid.Rows(); ++r) {
    for (int32_t c = 0; c < grid.Cols(); ++c) {
      if (c > 0) text += ',';
      AppendGridCell(text, grid.TextMatrix(r, c));
    }
    text += "\r\n";
  }
  return text;
}

// Cells as an undo step holds them: each followed by a TAB, between double
// quotes when it holds a comma or a TAB.
std::string UndoCells(int32_t count, const std::function<const std::string&(int32_t)>& cell) {
  std::string text;
  for (int32_t k = 0; k < count; ++k) {
    const std::string& s = cell(k);
    if (s.find_first_of(",\t") != std::string::npos) text += '"' + s + '"';
    else text += s;
    text += '\t';
  }
  return text;
}

// The line's fields; an empty line has none (the tokenizer counts it as one
// empty field).
int32_t Split(lexicor::CToken& token, std::string_view line) {
  token.setValue(line);
  return line.empty() ? 0 : token.NF();
}

// The fields as one grid row: each followed by a TAB. A TAB or line break
// a quoted field brought along cannot enter a cell (it would split the row):
// it becomes a blank.
std::string RowText(lexicor::CToken& token, int32_t fields) {
  std::string row;
  for (int32_t f = 1; f <= fields; ++f) {
    std::string value = token.FieldValue(f);
    std::replace_if(
        value.begin(), value.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    row += value;
    row += '\t';
  }
  return row;
}

// Pasted text: every line end a CR; no double quote, which would open a
// quoted stretch when the stream is read again.
std::string PasteText(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (size_t k = 0; k < text.size(); ++k) {
    const char ch = text[k];
    if (ch == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;
    out += ch == '\n' ? '\r' : ch == '"' ? '\'' : ch;
  }
  return out;
}

}  // namespace

CvCriteriaList::CvCriteriaList()
    : mForm(std::make_shared<frmCriteriaListEdit>()), mToken(std::make_shared<lexicor::CToken>()) {
  Bind();
  if (ISelectorShell* shell = SelectorParts().shell)
    if (forms::MDIForm* main = shell->MainWindow()) main->AddChild(*mForm);
  mForm->Load();
}

CvCriteriaList::~CvCriteriaList() {
  for (auto& undo : mUnbind) undo();
}

void CvCriteriaList::Show() {
  PassOver("the title is only shown", [&] { mForm->SSTitle().setCaption(mName); });
  mForm->Show();
}
void CvCriteriaList::Hide() { mForm->Hide(); }

void CvCriteriaList::ResetGrid() {
  const std::string source = kClass + "ResetGrid";
  forms::FlexGrid& grid = Grid();
  Trap(source, [&] { grid.Clear(); });
  Trap(source, [&] { grid.setColWidth(0, -1); });
  Trap(source, [&] { grid.setColWidth(0, grid.ColWidth(0) * 2); });
}

void CvCriteriaList::DefaultSize() {
  const std::string source = kClass + "DefaultSize";
  forms::FlexGrid& grid = Grid();
  Trap(source, [&] { grid.setCols(4); });
  Trap(source, [&] { grid.setRows(10); });
  Trap(source, [&] { grid.setFixedRows(1); });
}

void CvCriteriaList::Record(int16_t kind, int32_t index, const std::string& value3, const std::string& value4) {
  if (IUndo* undo = ApplicationUndo())
    undo->AddCommand(kind, Variant(mName), Variant(index), Variant(value3), Variant(value4));
}

void CvCriteriaList::RenameColumn(const std::string& newName) {
  const std::string source = kClass + "RenameColumn";
  forms::FlexGrid& grid = Grid();
  std::string name = newName, old;
  if (name.empty())
    Trap(source, [&] { name = forms::InputBox(Res(10909), Res(10910), grid.TextMatrix(0, grid.Col())); });
  Trap(source, [&] { old = grid.TextMatrix(0, grid.Col()); });
  if (name.empty()) {
    Trap(source, [&] { grid.Refresh(); });
    return;
  }
  const int32_t col = grid.Col();
  Trap(source, [&] { grid.setTextMatrix(0, col, name); });
  Trap(source, [&] { grid.Refresh(); });
  mDirty = true;
  Trap(source, [&] { Record(undoColumnRenamed, col, name, old); });
}

void CvCriteriaList::InsertColumn() {
  const std::string source = kClass + "InsertColumn";
  forms::FlexGrid& grid = Grid();
  const int32_t r = grid.Row(), c = grid.Col();
  if (c == grid.Cols() - 1) {
    Trap(source, [&] { grid.InsertCol(grid.Cols()); });
    return;
  }
  if (c == 0) {
    Trap(source, [&] { forms::MsgBox(Res(10907), forms::vbExclamation | forms::vbOKOnly, Res(13019)); });
    return;
  }
  Trap(source, [&] { grid.setFocusRect(forms::FlexGrid::flexFocusNone); });
  Trap(source, [&] { grid.setHighLight(forms::FlexGrid::flexHighlightNever); });
  // Every row's cells from c on move one column right; c is left empty,
  // its property name included.
  Trap(source, [&] { grid.InsertCol(c); });
  Trap(source, [&] { grid.setRow(r); });
  Trap(source, [&] { grid.setCol(c); });
  Trap(source, [&] { grid.setFocusRect(forms::FlexGrid::flexFocusHeavy); });
  Trap(source, [&] { grid.setHighLight(forms::FlexGrid::flexHighlightWithFocus); });
  mDirty = true;
  Trap(source, [&] { Record(undoColumnInserted, c, "", ""); });
}

void CvCriteriaList::DeleteColumn() {
  const std::string source = kClass + "DeleteColumn";
  forms::FlexGrid& grid = Grid();
  const int32_t r = grid.Row(), c = grid.Col();
  if (c == 0) {
    Trap(source, [&] { forms::MsgBox(Res(10908), forms::vbExclamation | forms::vbOKOnly, "Warning"); });
    return;
  }
  Trap(source, [&] { grid.setFocusRect(forms::FlexGrid::flexFocusNone); });
  Trap(source, [&] { grid.setHighLight(forms::FlexGrid::flexHighlightNever); });
  std::string cells;
  Trap(source,
       [&] { cells = UndoCells(grid.Rows(), [&](int32_t k) -> const std::string& { return grid.TextMatrix(k, c); }); });
  Trap(source, [&] { grid.RemoveCol(c); });
  Trap(source, [&] { grid.setRow(std::min(r, grid.Rows() - 1)); });
  Trap(source, [&] { grid.setFocusRect(forms::FlexGrid::flexFocusHeavy); });
  Trap(source, [&] { grid.setHighLight(forms::FlexGrid::flexHighlightWithFocus); });
  mDirty = true;
  Trap(source, [&] { Record(undoColumnDeleted, c, "", cells); });
}

void CvCriteriaList::InsertRow() {
  const std::string source = kClass + "InsertRow";
  forms::FlexGrid& grid = Grid();
  Trap(source, [&] { grid.AddItem("", grid.Row() + 1); });
  Trap(source, [&] { grid.setRow(grid.Row() + 1); });
  mDirty = true;
  Trap(source, [&] { Record(undoRowInserted, grid.Row(), "", ""); });
}

void CvCriteriaList::DeleteRow() {
  const std::string source = kClass + "DeleteRow";
  forms::FlexGrid& grid = Grid();
  // The only item row stays: the grid always has one to type into.
  if (grid.Rows() - grid.FixedRows() <= 1) return;
  const int32_t row = grid.Row();
  std::string cells;
  Trap(source, [&] {
    cells = UndoCells(grid.Cols(), [&](int32_t k) -> const std::string& { return grid.TextMatrix(row, k); });
  });
  // Its own index: undo puts an item back below the row above it.
  if (!Trap(source, [&] { grid.RemoveItem(row); })) return;
  mDirty = true;
  Trap(source, [&] { Record(undoRowDeleted, row, "", cells); });
}

bool CvCriteriaList::CanCut() {
  bool can = false;
  Trap(kClass + "CanCut", [&] { can = mForm->txtEdit().SelLength() > 0; });
  return can;
}

bool CvCriteriaList::CanPaste() {
  bool can = false;
  Trap(kClass + "CanPaste", [&] { can = !forms::Clipboard::GetText().empty(); });
  return can;
}

void CvCriteriaList::Copy() {
  const std::string source = kClass + "Copy";
  Trap(source, [&] { forms::Clipboard::SetText(Grid().Clip()); });
  Trap(source, [&] { EnablePaste(); });
}

void CvCriteriaList::Delete() {
  const std::string source = kClass + "Delete";
  Trap(source, [&] { Grid().SetFocus(); });
  Trap(source, [&] { GridEdit(forms::vbKeyBack); });
  mDirty = true;
}

void CvCriteriaList::Cut() {
  const std::string source = kClass + "Cut";
  Trap(source, [&] { Copy(); });
  Trap(source, [&] { Delete(); });
  Trap(source, [&] { EnablePaste(); });
  mDirty = true;
}

void CvCriteriaList::Paste() {
  const std::string source = kClass + "Paste";
  forms::FlexGrid& grid = Grid();
  std::string text;
  int32_t rows = 0, cols = 0;
  Trap(source, [&] { text = PasteText(forms::Clipboard::GetText()); });
  if (text.empty()) return;
  Trap(source, [&] {
    mToken->setFS(Variant("\r"));
    mToken->setValue(text);
    rows = mToken->NF();
    const std::string first = rows > 0 ? mToken->FieldValue(1) : std::string();
    mToken->setFS(Variant("\t"));
    mToken->setValue(first);
    cols = mToken->NF();
  });
  // An empty first line still pastes into the current cell; the block
  // never reaches left of or above it.
  rows = std::max(rows, 1), cols = std::max(cols, 1);
  Trap(source, [&] { grid.setColSel(std::min(grid.Col() + cols - 1, grid.Cols() - 1)); });
  Trap(source, [&] { grid.setRowSel(std::min(grid.Row() + rows - 1, grid.Rows() - 1)); });
  Trap(source, [&] { grid.setClip(text); });
  mDirty = true;
}

void CvCriteriaList::Load() {
  forms::FlexGrid& grid = Grid();
  Trap(kLoad, [&] { SetStatus(Res(14011)); });
  ledgro::CFilesIO* files = nullptr;
  bool there = false;
  Trap(kLoad, [&] {
    ledgro::CFilesIO& f = Files();
    files = &f;
    f.CloseLoadedFile();
    f.setFilterQuotes(true, true);
    // A missing stream is read as an empty one and is not created.
    there = f.Exists(StreamPath(mName));
    if (there) f.Load(StreamPath(mName));
  });
  Trap(kLoad, [&] {
    mToken->setFS(Variant("\t,"));
    grid.setRows(0);
    mToken->setMatchQuotes(true);
    mToken->setFilterQuotes(true);
    // Only the separator that ends a line gives no field after it: "a,,"
    // is a and an empty cell, ",,," three empty cells.
    mToken->setStripTrailingDelimiters(false);
  });
  // Line 1 by the same reader as the rows below, which ends a line at every
  // CR outside quotes (the line index would not end it at a lone CR).
  Trap(kLoad, [&] { grid.setCols(Split(*mToken, there ? files->GetLineView(0) : std::string_view()) + 1); });
  Trap(kLoad, [&] {
    if (!there) {
      grid.AddItem("");
      return;
    }
    files->SeekInFile(0);
    // At least once: an empty stream still gives one row.
    do {
      const int32_t fields = Split(*mToken, files->GetLineView());
      if (fields > grid.Cols()) grid.setCols(fields + 1);
      grid.AddItem(RowText(*mToken, fields));
    } while (!files->EOFStream());
  });
  Trap(kLoad, [&] {
    if (grid.Rows() < 4) grid.setRows(4);
  });
  Trap(kLoad, [&] { grid.setFixedRows(1); });
  // The first item's first cell is current, never a property name.
  Trap(kLoad, [&] {
    grid.setRow(1);
    grid.setCol(0);
  });
  Trap(kLoad, [&] {
    if (files) files->CloseLoadedFile();
  });
  Trap(kLoad, [&] { SetStatus(""); });
  mDirty = false;
}

void CvCriteriaList::Save() {
  if (!Storage()) return;
  ledgro::CFilesIO* files = nullptr;
  Trap(kSave, [&] {
    files = &Files();
    files->CloseLoadedFile();
  });
  if (!files || automation::UCase(mName) == kPlaceholder) return;
  std::string text;
  Trap(kSave, [&] { text = StreamText(Grid()); });
  const std::string path = StreamPath(mName);
  Trap(kSave, [&] {
    // Writing starts on a new, empty stream.
    if (files->Load(path)) {
      files->CloseLoadedFile();
      files->Delete(path);
      files->Load(path);
    }
  });
  // A failed write leaves the view changed, so that it is saved again.
  const bool written = Trap(kSave, [&] { files->PutInFile(Variant(text)); });
  Trap(kSave, [&] { files->CloseLoadedFile(); });
  if (!written) return;
  Trap(kSave, [&] { MarkDocumentDirty(); });
  mDirty = false;
}

void CvCriteriaList::setName(const std::string& value) {
  PassOver("the title is only shown", [&] {
    if (mForm->Visible()) mForm->SSTitle().setCaption(value);
  });
  PassOver("the caption is only shown; the name is kept", [&] { mForm->setCaption(value); });
  mName = value;
  mDirty = true;
}

void CvCriteriaList::setDirty(bool value) {
  mDirty = value;
  if (!value) return;
  MarkDocumentDirty();
}

bool CvCriteriaList::GotFocus() const {
  bool active = false;
  PassOver("without an active window no editor has the focus", [&] {
    ISelectorView* view = ActiveView();
    active = view && view->Name() == mName;
  });
  return active;
}

void CvCriteriaList::setGotFocus(bool value) {
  if (!value) return;
  // A minimised editor comes back as it was.
  PassOver("a window that cannot be restored takes the focus as it is", [&] {
    if (mForm->WindowState() == forms::vbMinimized) mForm->setWindowState(forms::vbNormal);
  });
  PassOver("a window not shown takes no focus", [&] { mForm->SetFocus(); });
}

void CvCriteriaList::Refresh() {
  const std::string source = kClass + "Refresh";
  Trap(source, [&] {
    ISelectorView* view = ActiveView();
    if (!view) return;
    // Writing the colours back unchanged has the grid repaint.
    forms::FlexGrid& grid = view->Grid();
    grid.setBackColor(grid.BackColor());
    grid.setBackColorFixed(grid.BackColorFixed());
    grid.setBackColorSel(grid.BackColorSel());
    grid.setGridColor(grid.GridColor());
  });
}

}  // namespace designer

namespace designer {

namespace {

template <class... A, class H>
std::function<void()> Connect(automation::Event<A...>& event, H handler) {
  const auto id = event.connect(std::move(handler));
  return [&event, id] { event.disconnect(id); };
}

CvCriteriaListManager* Manager() { return SelectorParts().manager; }

// A typed double quote would open a quoted stretch when the stream is read.
std::string NoQuotes(std::string text) {
  std::replace(text.begin(), text.end(), '"', '\'');
  return text;
}

}  // namespace

void CvCriteriaList::Bind() {
  forms::FlexGrid& grid = Grid();
  forms::TextBox& box = mForm->txtEdit();
  forms::Label& title = mForm->SSTitle();
  const auto builder = [](int16_t, int16_t, float, float) {
    PassOver("without the control wizard there is no window to bring up", [] { IsBuilderRunning(true); });
  };
  mUnbind = {
      Connect(grid.GotFocus, [this] { mGrid_GotFocus(); }),
      Connect(grid.KeyDown, [this](int16_t& k, int16_t s) { mGrid_KeyDown(k, s); }),
      Connect(grid.KeyPress, [this](int16_t& k) { mGrid_KeyPress(k); }),
      Connect(grid.KeyPressText, [this](const std::string& typed) { mGrid_KeyPressText(typed); }),
      Connect(grid.DblClick, [this] { mGrid_DblClick(); }),
      Connect(grid.MouseDown, builder),
      Connect(grid.EnterCell, [this] { mGrid_EnterCell(); }),
      Connect(grid.LeaveCell, [this] { mGrid_LeaveCell(); }),
      Connect(box.KeyDown, [this](int16_t& k, int16_t s) { mtxtEdit_KeyDown(k, s); }),
      Connect(box.KeyPress, [this](int16_t& k) { mtxtEdit_KeyPress(k); }),
      Connect(box.MouseDown, builder),
      Connect(title.DblClick, [this] { mTitle_DblClick(); }),
      Connect(title.MouseDown, builder),
      Connect(mForm->UnloadEvent, [this](int16_t&) { FormUnload(); }),
  };
}

void CvCriteriaList::GridEdit(int16_t keyAscii) {
  const std::string source = kClass + "GridEdit";
  forms::FlexGrid& grid = Grid();
  forms::TextBox& box = mForm->txtEdit();
  switch (keyAscii) {
    case forms::vbKeySpace:
      Trap(source, [&] { box.setText(grid.Text()); });
      Trap(source, [&] { box.setSelStart(1000); });
      break;
    case forms::vbKeyReturn:
    case 10: {
      int16_t key = forms::vbKeyDown, shift = 0;
      Trap(source, [&] { EditKeyCode(key, shift); });
      return;
    }
    // Backspace, and the Delete key as the grid's key handler and the
    // block commands pass it; a typed full stop (46 too) is text.
    case forms::vbKeyBack: Trap(source, [&] { grid.setText(""); }); return;
    default:
      // Other control characters (Escape, Ctrl+letters) are no text.
      if (keyAscii >= 0 && keyAscii < 32) return;
      GridEditText(forms::KeyChar(keyAscii));
      return;
  }
  OpenEditBox(source);
}

void CvCriteriaList::GridEditText(const std::string& typed) {
  const std::string source = kClass + "GridEdit";
  forms::TextBox& box = mForm->txtEdit();
  Trap(source, [&] { box.setText(NoQuotes(typed)); });
  Trap(source, [&] { box.setSelStart(1); });
  OpenEditBox(source);
}

void CvCriteriaList::OpenEditBox(const std::string& source) {
  forms::FlexGrid& grid = Grid();
  forms::TextBox& box = mForm->txtEdit();
  Trap(source, [&] {
    box.Move(grid.Left() + grid.CellLeft(), grid.Top() + grid.CellTop(), grid.CellWidth(), grid.CellHeight());
  });
  Trap(source, [&] { box.setVisible(true); });
  Trap(source, [&] { box.SetFocus(); });
  mDirty = true;
  // An open editor always has a free row below and a free column right.
  Trap(source, [&] {
    if (grid.Row() == grid.Rows() - 1) grid.setRows(grid.Rows() + 1);
  });
  Trap(source, [&] {
    if (grid.Col() == grid.Cols() - 1) grid.setCols(grid.Cols() + 1);
  });
}

void CvCriteriaList::EditKeyCode(int16_t& keyCode, int16_t& shift) {
  const std::string source = kClass + "EditKeyCode";
  forms::FlexGrid& grid = Grid();
  const auto focusGrid = [&] { Trap(source, [&] { grid.SetFocus(); }); };
  const auto addRowAtEnd = [&] {
    Trap(source, [&] {
      if (grid.Row() == grid.Rows() - 1) grid.setRows(grid.Rows() + 1);
    });
  };
  // Enter and Tab move before the grid's focus commit runs: the cell left
  // is written by LeaveCell; the focus commit runs after, for what is left.
  const auto holding = [&](const std::function<void()>& move) {
    mHoldFocusCommit = true;
    focusGrid();
    mHoldFocusCommit = false;
    Trap(source, move);
    if (std::exchange(mFocusCommitPending, false)) mGrid_GotFocus();
  };
  switch (keyCode) {
    case forms::vbKeyEscape:
      Trap(source, [&] { mForm->txtEdit().setVisible(false); });
      focusGrid();
      break;
    case forms::vbKeyReturn:
      holding([&] {
        addRowAtEnd();
        grid.setRow(grid.Row() + 1);
      });
      break;
    case forms::vbKeyUp:
      focusGrid();
      Trap(source, [&] {
        if (grid.Row() > 1) grid.setRow(grid.Row() - 1);
      });
      break;
    case forms::vbKeyDown:
      focusGrid();
      addRowAtEnd();
      Trap(source, [&] { grid.setRow(grid.Row() + 1); });
      break;
    case forms::vbKeyTab:
      holding([&] {
        const int32_t row = grid.Row(), col = grid.Col();
        if (shift == 0) {
          if (col < grid.Cols() - 1) {
            grid.setCol(col + 1);
          } else if (row < grid.Rows() - 1) {
            grid.setRow(row + 1);
            grid.setCol(0);
          }
        } else if (shift == forms::vbShiftMask) {
          if (col > 0) {
            grid.setCol(col - 1);
          } else if (row >= 2) {
            grid.setRow(row - 1);
            grid.setCol(grid.Cols() - 1);
          }
        }
      });
      break;
    default: break;
  }
}

void CvCriteriaList::Commit(bool spellCheck) {
  forms::FlexGrid& grid = Grid();
  forms::TextBox& box = mForm->txtEdit();
  if (!box.Visible()) return;
  std::string text = box.Text();
  if (spellCheck)
    PassOver("a text the spell check cannot take is kept as typed", [&] {
      CvCriteriaListManager* manager = Manager();
      ISelectorShell* shell = SelectorParts().shell;
      if (manager && shell && manager->AutoSpellCheck()) text = shell->SpellCheck(text);
    });
  text = NoQuotes(std::move(text));
  const int32_t row = grid.Row(), col = grid.Col();
  const std::string old = grid.TextMatrix(row, col);
  PassOver("an edit the undo list cannot take is still made", [&] {
    if (IUndo* undo = ApplicationUndo())
      undo->AddCommand(undoCellEdited, Variant(mName), Variant(std::to_string(row) + "," + std::to_string(col)),
                       Variant(text), Variant(old));
  });
  grid.setTextMatrix(row, col, text);
  box.setVisible(false);
}

void CvCriteriaList::mGrid_GotFocus() {
  if (!mForm->txtEdit().Visible()) return;
  if (mHoldFocusCommit) {
    mFocusCommitPending = true;
    return;
  }
  PassOver("a cell that cannot take the text keeps its old one", [&] { Commit(true); });
}

void CvCriteriaList::mGrid_LeaveCell() {
  const std::string source = kClass + "mGrid_LeaveCell";
  forms::FlexGrid& grid = Grid();
  Trap(source, [&] {
    // The current cell only, whatever the selection.
    const int16_t fill = grid.FillStyle();
    grid.setFillStyle(forms::FlexGrid::flexFillSingle);
    grid.setCellBackColor(kCellBack);
    grid.setFillStyle(fill);
  });
  Trap(source, [&] { Commit(false); });
}

void CvCriteriaList::mGrid_EnterCell() {
  forms::FlexGrid& grid = Grid();
  PassOver("the current cell's colour is only shown", [&] {
    const int16_t fill = grid.FillStyle();
    grid.setFillStyle(forms::FlexGrid::flexFillSingle);
    grid.setCellBackColor(kCurrentBack);
    grid.setFillStyle(fill);
  });
}

void CvCriteriaList::mGrid_KeyDown(int16_t& keyCode, int16_t shift) {
  const std::string source = kClass + "mGrid_KeyDown";
  if (keyCode == forms::vbKeyDelete) {
    if (shift == 0) {
      Trap(source, [&] { GridEdit(forms::vbKeyBack); });
      mDirty = true;
    }
    keyCode = 0;
    return;
  }
  // The grid's own navigation moves the current cell.
  if (keyCode >= forms::vbKeyPageUp && keyCode <= forms::vbKeyDown) return;
  const int16_t key = keyCode;
  Trap(source, [&] { EditKeyCode(keyCode, shift); });
  // Enter and Escape are done here: their characters must not act again.
  if (key == forms::vbKeyReturn || key == forms::vbKeyEscape || key == forms::vbKeyTab) keyCode = 0;
}

void CvCriteriaList::mGrid_KeyPress(int16_t& keyAscii) {
  if (keyAscii == forms::vbKeyTab) return;
  Trap(kClass + "mGrid_KeyPress", [&] { GridEdit(keyAscii); });
  mDirty = true;
}

void CvCriteriaList::mGrid_KeyPressText(const std::string& typed) {
  Trap(kClass + "mGrid_KeyPress", [&] { GridEditText(typed); });
  mDirty = true;
}

void CvCriteriaList::mGrid_DblClick() {
  const std::string source = kClass + "mGrid_DblClick";
  forms::FlexGrid& grid = Grid();
  bool column = false;
  Trap(source, [&] {
    column = grid.Rows() > 2 && grid.Cols() > 1 && grid.RowSel() == grid.Rows() - 1 && grid.Row() == 1 &&
             grid.ColSel() == grid.Col();
  });
  if (column) Trap(source, [&] { RenameColumn(); });
  else Trap(source, [&] { GridEdit(forms::vbKeySpace); });
  mDirty = true;
}

void CvCriteriaList::mtxtEdit_KeyDown(int16_t& keyCode, int16_t shift) {
  const int16_t key = keyCode;
  PassOver("a key the editor cannot act on leaves the cell as it is", [&] { EditKeyCode(keyCode, shift); });
  // Tab is done here: its character must not move on again.
  if (key == forms::vbKeyTab) keyCode = 0;
}

void CvCriteriaList::mtxtEdit_KeyPress(int16_t& keyAscii) {
  if (keyAscii == forms::vbKeyReturn || keyAscii == forms::vbKeyEscape) {
    keyAscii = 0;
  } else if (keyAscii == forms::vbKeyTab) {
    int16_t key = forms::vbKeyTab, shift = 0;
    PassOver("a key the editor cannot act on leaves the cell as it is", [&] { EditKeyCode(key, shift); });
    keyAscii = 0;
  } else if (keyAscii == '"') {
    keyAscii = '\'';
  }
}

void CvCriteriaList::mTitle_DblClick() {
  PassOver("the rename reports its own failures", [&] {
    if (CcCriteriaList* commands = SelectorParts().commands) commands->RenameList(mName, "");
  });
}

void CvCriteriaList::FormUnload() {
  const std::string source = "frmCriteriaList.Form_Unload";
  if (std::exchange(mClosing, true)) return;
  // This window's own view, whichever is active.
  if (mDirty) Trap(source, [&] { Save(); });
  Trap(source, [&] {
    if (ISelectorShell* shell = SelectorParts().shell) shell->HideToolBar("barCriteriaList");
  });
  Trap(source, [&] {
    if (mDirty) Save();
  });
  if (CvCriteriaListManager* manager = Manager()) Trap(source, [&] { manager->RemoveView(*this); });
}

}  // namespace designer
