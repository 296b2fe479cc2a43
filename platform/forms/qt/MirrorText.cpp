// The windows of text: labels, text boxes (one line or many) and rich text
// boxes. Qt shows the text; every key that edits it goes to the model.
#include <algorithm>
#include <functional>
#include <string_view>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWheelEvent>

#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/RichTextBox.h"
#include "forms/TextBox.h"
#include "forms/UpDown.h"
#include "forms/qt/Input.h"
#include "forms/qt/MirrorKinds.h"

namespace forms_qt {

namespace {

// A multi-line box shows its text without carriage returns; these convert
// character positions between the model's text and the shown one.
int ShownToModel(const std::string& text, int pos) {
  int chars = 0, shown = 0;
  for (size_t i = 0; i < text.size() && shown < pos; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    ++chars;
    if (text[i] != '\r') ++shown;
  }
  return chars;
}
int ModelToShown(const std::string& text, int pos) {
  int chars = 0, shown = 0;
  for (size_t i = 0; i < text.size() && chars < pos; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    ++chars;
    if (text[i] != '\r') ++shown;
  }
  return shown;
}

// A rich text box's document: every character of the model on its own, a
// line break ("\r\n", "\r" or "\n") as one block separator ("\n").
class DocWalk {
 public:
  // What the document holds for the next character: "" for the LF of CR LF.
  QString Next(std::string_view ch) {
    bool lf = ch == "\n", pairEnd = lf && afterCr_;
    afterCr_ = ch == "\r";
    if (pairEnd) return {};
    return afterCr_ || lf ? QString("\n") : QString::fromUtf8(ch.data(), qsizetype(ch.size()));
  }

 private:
  bool afterCr_ = false;
};

void ForEachChar(std::string_view text, const std::function<void(std::string_view)>& f) {
  for (size_t i = 0; i < text.size();) {
    size_t j = i + 1;
    while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
    f(text.substr(i, j - i));
    i = j;
  }
}

// The document position of every model position of the text, 0 to its length.
std::vector<int> DocPositions(const std::string& text) {
  std::vector<int> out{0};
  DocWalk walk;
  ForEachChar(text, [&](std::string_view ch) { out.push_back(out.back() + int(walk.Next(ch).size())); });
  return out;
}
int DocToModel(const std::vector<int>& positions, int pos) {
  return std::max(0, int(std::upper_bound(positions.begin(), positions.end(), pos) - positions.begin()) - 1);
}

void ShowRuns(QTextEdit& e, const std::vector<forms::RichTextBox::Run>& runs) {
  QTextDocument* doc = e.document();
  doc->clear();
  QTextCursor cur(doc);
  DocWalk walk;
  for (const auto& run : runs) {
    QTextCharFormat f;
    f.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(run.italic);
    f.setFontUnderline(run.underline);
    if (!run.font.empty()) f.setFontFamilies({QString::fromStdString(run.font)});
    if (run.size > 0) f.setFontPointSize(run.size);
    if (run.color >= 0) f.setForeground(QColor(run.color & 0xFF, (run.color >> 8) & 0xFF, (run.color >> 16) & 0xFF));
    // The paragraph takes the alignment of the text in it.
    const auto write = [&](const QString& piece) {
      if (piece.isEmpty()) return;
      QTextBlockFormat block = cur.blockFormat();
      block.setAlignment(run.align == 2 ? Qt::AlignHCenter : run.align == 1 ? Qt::AlignRight : Qt::AlignLeft);
      cur.setBlockFormat(block);
      cur.insertText(piece, f);
    };
    QString piece;
    ForEachChar(run.text, [&](std::string_view ch) {
      QString shown = walk.Next(ch);
      if (shown != "\n") {
        piece += shown;
        return;
      }
      write(piece);
      piece.clear();
      cur.insertBlock();
    });
    write(piece);
  }
}

// Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+A of an edit box: whether it was one. A
// box that hides its text (a password) neither copies nor cuts it.
template <class Box>
bool ClipboardKey(Box& box, int16_t code, bool locked, bool hidden = false) {
  QClipboard* clip = QApplication::clipboard();
  if (code == 'C' || code == 'X') {
    if (hidden) return true;
    clip->setText(QString::fromStdString(box.SelText()));
    if (code == 'X' && !locked) box.setSelText("");
    return true;
  }
  if (code == 'V') {
    if (!locked) box.UserType(clip->text().toStdString());
    return true;
  }
  if (code == 'A') {
    box.setSelStart(0);
    box.setSelLength(int32_t(forms::CharCount(box.Text())));
    return true;
  }
  return false;
}

// Enter and Escape of a box: the model's KeyDown, then the form's default or
// cancel button, else the model's KeyPress.
void DialogKey(Mirror& mirror, int16_t code, int16_t shift) {
  forms::Control* c = mirror.Model();
  forms::Form* form = c->Parent();
  if (c->UserKeyDown(code, shift) && form && form->HandleDialogKey(code)) return;
  if (forms::Control* still = mirror.Model()) still->UserKeyPress(code);
}

bool TextBoxKey(Mirror& mirror, QKeyEvent& e) {
  auto* t = static_cast<forms::TextBox*>(mirror.Model());
  int16_t code = KeyCodeOf(e.key());
  if (e.key() == Qt::Key_Minus && (e.modifiers() & Qt::KeypadModifier)) code = forms::vbKeySubtract;
  int16_t shift = ShiftOf(e.modifiers());
  const bool tabTyped = code == forms::vbKeyTab && t->MultiLine() && t->AcceptsTab() && shift == 0;
  if (code == forms::vbKeyTab && !KeepsTab(*t) && !tabTyped) return false;  // moves the focus
  if ((code == forms::vbKeyReturn && !t->MultiLine()) || code == forms::vbKeyEscape) {
    DialogKey(mirror, code, shift);
    return true;
  }
  // KeyDown comes first: a handler that clears the key also stops Ctrl+C, X and V.
  if (code && !t->UserKeyDown(code, shift)) return true;
  if (!mirror.Model()) return true;
  if ((shift & forms::vbCtrlMask) && ClipboardKey(*t, code, t->Locked(), !t->PasswordChar().empty())) return true;
  if (code == forms::vbKeyBack) {
    t->UserKeyPress(forms::vbKeyBack);
  } else if (code == forms::vbKeyReturn) {
    t->UserKeyPress(forms::vbKeyReturn);
  } else if (code == forms::vbKeyTab) {
    t->UserKeyPress(forms::vbKeyTab);
  } else if (!(shift & forms::vbCtrlMask) && Printable(e.text())) {
    t->UserType(e.text().toStdString());
  }
  return true;
}

bool RichTextKey(Mirror& mirror, QKeyEvent& e) {
  auto* r = static_cast<forms::RichTextBox*>(mirror.Model());
  int16_t code = KeyCodeOf(e.key());
  int16_t shift = ShiftOf(e.modifiers());
  if (code == forms::vbKeyTab) return false;  // moves the focus
  if (code == forms::vbKeyEscape) {
    DialogKey(mirror, code, shift);
    return true;
  }
  if ((shift & forms::vbCtrlMask) && ClipboardKey(*r, code, false)) return true;
  if (code && !r->UserKeyDown(code, shift)) return true;
  if (!mirror.Model()) return true;
  switch (code) {
    case forms::vbKeyLeft:
    case forms::vbKeyRight:
    case forms::vbKeyUp:
    case forms::vbKeyDown:
    case forms::vbKeyHome:
    case forms::vbKeyEnd:
    case forms::vbKeyPageUp:
    case forms::vbKeyPageDown: return false;  // Qt moves the caret over its lines; the selection follows
    case forms::vbKeyBack:
    case forms::vbKeyReturn: r->UserKeyPress(code); return true;
    default: break;
  }
  if (!(shift & forms::vbCtrlMask) && Printable(e.text())) r->UserType(e.text().toStdString());
  return true;
}

// A label takes no focus but hears the mouse (Click, DblClick, MouseDown).
QWidget* BuildLabel(Mirror&, QWidget* parent) { return new QLabel(parent); }

void SyncLabel(forms::Control& c, QWidget& w) {
  auto& l = static_cast<forms::Label&>(c);
  auto& q = static_cast<QLabel&>(w);
  q.setText(Qs(l.Caption()));
  Qt::Alignment a = l.Alignment() == 1 ? Qt::AlignRight : l.Alignment() == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  q.setAlignment(a | Qt::AlignTop);
  q.setWordWrap(l.WordWrap());
  q.setAutoFillBackground(l.BackStyle() == 1);
  q.setFrameShape(l.BorderStyle() ? QFrame::Box : QFrame::NoFrame);
}

QWidget* BuildTextBox(Mirror& mirror, QWidget* parent) {
  auto* box = static_cast<forms::TextBox*>(mirror.Model());
  if (box->MultiLine()) {
    auto e = new QPlainTextEdit(parent);
    QObject::connect(e, &QPlainTextEdit::cursorPositionChanged, &mirror, [&mirror, e] {
      auto* tb = static_cast<forms::TextBox*>(mirror.Model());
      if (mirror.Syncing() || !tb) return;
      QTextCursor cur = e->textCursor();
      int a = ShownToModel(tb->Text(), cur.selectionStart()), b = ShownToModel(tb->Text(), cur.selectionEnd());
      mirror.Quietly([&] {
        tb->setSelStart(a);
        tb->setSelLength(b - a);
      });
    });
    e->setTabChangesFocus(true);
    return e;
  }
  auto e = new QLineEdit(parent);
  auto selectionToModel = [&mirror, e] {
    auto* tb = static_cast<forms::TextBox*>(mirror.Model());
    if (mirror.Syncing() || !tb) return;
    int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    int len = e->hasSelectedText() ? int(e->selectedText().size()) : 0;
    mirror.Quietly([&] {
      tb->setSelStart(start);
      tb->setSelLength(len);
    });
  };
  QObject::connect(e, &QLineEdit::selectionChanged, &mirror, selectionToModel);
  QObject::connect(e, &QLineEdit::cursorPositionChanged, &mirror, selectionToModel);
  return e;
}

void SyncLineEdit(const forms::TextBox& t, QLineEdit& e) {
  QString text = Qs(t.Text());
  if (e.text() != text) e.setText(text);
  e.setReadOnly(t.Locked());
  e.setEchoMode(t.PasswordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
  // The box shows the model's password character, not the style's.
  const QString hidden = Qs(t.PasswordChar());
  const QString sheet = hidden.isEmpty()
                            ? QString()
                            : QString("QLineEdit { lineedit-password-character: %1; }").arg(hidden.at(0).unicode());
  if (e.styleSheet() != sheet) e.setStyleSheet(sheet);
  e.setAlignment(t.Alignment() == 1 ? Qt::AlignRight : t.Alignment() == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
  if (t.SelLength()) e.setSelection(t.SelStart(), t.SelLength());
  else e.setCursorPosition(t.SelStart());
}

void SyncPlainText(const forms::TextBox& t, QPlainTextEdit& p) {
  std::string shown;
  for (char ch : t.Text())
    if (ch != '\r') shown += ch;
  if (p.toPlainText().toStdString() != shown) p.setPlainText(Qs(shown));
  p.setReadOnly(t.Locked());
  p.setTabStopDistance(t.TabStops() * p.fontMetrics().averageCharWidth());
  QTextCursor cur = p.textCursor();
  cur.setPosition(ModelToShown(t.Text(), t.SelStart()));
  cur.setPosition(ModelToShown(t.Text(), t.SelStart() + t.SelLength()), QTextCursor::KeepAnchor);
  p.setTextCursor(cur);
}

void SyncTextBox(forms::Control& c, QWidget& w) {
  auto& t = static_cast<forms::TextBox&>(c);
  if (auto* e = qobject_cast<QLineEdit*>(&w)) SyncLineEdit(t, *e);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(&w)) SyncPlainText(t, *p);
}

// A box that takes TAB as a character gets Tab alone; Ctrl+Tab and Shift+Tab move on.
bool TextBoxKeyPress(Mirror& mirror, QKeyEvent& e) {
  auto& box = static_cast<forms::TextBox&>(*mirror.Model());
  const bool typedTab = e.key() == Qt::Key_Tab && box.MultiLine() && box.AcceptsTab() &&
                        !(e.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
  if (IsTabKey(e) && !typedTab && !KeepsTab(box)) return false;  // moves the focus
  return TextBoxKey(mirror, e);
}

// The up-down beside a text box that steps it (its buddy, or one with none)
// takes the wheel over the box.
std::optional<bool> TextBoxWheel(Mirror& mirror, QWheelEvent& e) {
  forms::Control& c = *mirror.Model();
  if (!c.Container()) return std::nullopt;
  for (auto& sibling : c.Container()->Controls())
    if (auto* u = dynamic_cast<forms::UpDown*>(sibling.get()); u && (!u->BuddyControl() || u->BuddyControl() == &c))
      return WheelSteps(mirror, *u, e);
  return std::nullopt;
}

QWidget* BuildRichText(Mirror& mirror, QWidget* parent) {
  auto e = new QTextEdit(parent);
  // Qt never edits the document: keys go to the model, which it then shows.
  e->setReadOnly(true);
  e->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  e->setUndoRedoEnabled(false);
  e->viewport()->setCursor(Qt::IBeamCursor);
  auto selectionToModel = [&mirror, e] {
    auto* r = static_cast<forms::RichTextBox*>(mirror.Model());
    if (mirror.Syncing() || !r) return;
    std::vector<int> positions = DocPositions(r->Text());
    QTextCursor cur = e->textCursor();
    int a = DocToModel(positions, cur.selectionStart()), b = DocToModel(positions, cur.selectionEnd());
    mirror.Quietly([&] { r->UserSelect(a, b - a); });
  };
  QObject::connect(e, &QTextEdit::cursorPositionChanged, &mirror, selectionToModel);
  QObject::connect(e, &QTextEdit::selectionChanged, &mirror, selectionToModel);
  return e;
}

void SyncRichText(forms::Control& c, QWidget& w) {
  auto& r = static_cast<forms::RichTextBox&>(c);
  auto& q = static_cast<QTextEdit&>(w);
  QString shown = Qs(r.TextRTF());  // text and styles
  if (q.property("shownRtf").toString() != shown) {
    ShowRuns(q, r.Runs());
    q.setProperty("shownRtf", shown);
  }
  std::vector<int> positions = DocPositions(r.Text());
  int a = positions[size_t(r.SelStart())], b = positions[size_t(r.SelStart() + r.SelLength())];
  QTextCursor cur = q.textCursor();
  if (cur.selectionStart() != a || cur.selectionEnd() != b) {
    cur.setPosition(a);
    cur.setPosition(b, QTextCursor::KeepAnchor);
    q.setTextCursor(cur);
  }
}

bool RichTextKeyPress(Mirror& mirror, QKeyEvent& e) {
  if (IsTabKey(e) && !KeepsTab(*mirror.Model())) return false;  // moves the focus
  return RichTextKey(mirror, e);
}

}  // namespace

KindTable TextKinds() {
  return {
      {Is<forms::Label>, {.build = BuildLabel, .sync = SyncLabel, .keys = true}},
      {Is<forms::TextBox>,
       {.build = BuildTextBox, .sync = SyncTextBox, .keys = true, .wheel = TextBoxWheel, .key = TextBoxKeyPress}},
      {Is<forms::RichTextBox>, {.build = BuildRichText, .sync = SyncRichText, .keys = true, .key = RichTextKeyPress}},
  };
}

}  // namespace forms_qt
