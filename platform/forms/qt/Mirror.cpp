#include "forms/qt/Mirror.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <QApplication>
#include <QWindow>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMoveEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QFontMetrics>
#include <QStyle>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QWheelEvent>

#include "forms/CheckBox.h"
#include "forms/CommandBars.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/FlexGrid.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/Line.h"
#include "forms/ListBox.h"
#include "forms/MDIForm.h"
#include "forms/Screen.h"
#include "forms/MessageHook.h"
#include "forms/OptionButton.h"
#include "forms/PictureBox.h"
#include "forms/ProgressBar.h"
#include "forms/RichTextBox.h"
#include "forms/ScrollBar.h"
#include "forms/Shape.h"
#include "forms/Slider.h"
#include "forms/TabStrip.h"
#include "forms/TextBox.h"
#include "forms/Timer.h"
#include "forms/UpDown.h"
#include "forms/UserControl.h"
#include "forms/qt/CommandBarsMirror.h"
#include "forms/qt/Input.h"
#include "forms/qt/QtPicture.h"
#include "gdi/Types.h"
#include "gdi/qt/QtTextMetrics.h"

namespace forms_qt {

using forms::kTwipsPerPixel;

namespace {

// The forms runtime wraps the caption of an option button or check box at
// its words when the control is taller than one line; Qt's buttons break a
// line only at a "\n", so the breaks are put in here, at the width left
// beside the indicator.
QString WrappedCaption(const QAbstractButton& b, const QString& text, const forms::Control& c,
                       QStyle::PixelMetric indicator, QStyle::PixelMetric spacing) {
  const QFontMetrics fm(b.font());
  const int width = Px(c.Width()) - b.style()->pixelMetric(indicator, nullptr, &b) -
                    b.style()->pixelMetric(spacing, nullptr, &b);
  if (Px(c.Height()) < 2 * fm.lineSpacing() || width <= 0 || fm.horizontalAdvance(text) <= width) return text;
  QStringList lines;
  QString line;
  for (const QString& word : text.split(' ')) {
    const QString longer = line.isEmpty() ? word : line + ' ' + word;
    if (!line.isEmpty() && fm.horizontalAdvance(longer) > width) {
      lines << line;
      line = word;
    } else {
      line = longer;
    }
  }
  lines << line;
  return lines.join('\n');
}

UserControlPainter& Painter() {
  static UserControlPainter painter;
  return painter;
}

QColor ToQColor(forms::OleColor c) {
  uint32_t rgb = forms::TranslateColor(c);
  return QColor(gdi::RedOf(rgb), gdi::GreenOf(rgb), gdi::BlueOf(rgb));
}

// The platform's key code of a Qt key, 0 for keys it has none for.
int16_t KeyCodeOf(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return int16_t(key);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return int16_t(key);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return int16_t(forms::vbKeyF1 + (key - Qt::Key_F1));
  // Shift+1 of a US keyboard comes as "!": the key is the digit's.
  if (key == Qt::Key_Exclam) return int16_t('1');
  switch (key) {
    case Qt::Key_Backspace: return forms::vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return forms::vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return forms::vbKeyReturn;
    case Qt::Key_Escape: return forms::vbKeyEscape;
    case Qt::Key_Space: return forms::vbKeySpace;
    case Qt::Key_PageUp: return forms::vbKeyPageUp;
    case Qt::Key_PageDown: return forms::vbKeyPageDown;
    case Qt::Key_End: return forms::vbKeyEnd;
    case Qt::Key_Home: return forms::vbKeyHome;
    case Qt::Key_Left: return forms::vbKeyLeft;
    case Qt::Key_Up: return forms::vbKeyUp;
    case Qt::Key_Right: return forms::vbKeyRight;
    case Qt::Key_Down: return forms::vbKeyDown;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return forms::vbKeyDelete;
    default: return 0;
  }
}

// Whether a widget shows that it holds the focus: once the keyboard has moved
// the focus in its window, as the platform shows focus only then.
bool ShowsFocus(const QWidget& w) { return w.hasFocus() && w.window()->testAttribute(Qt::WA_KeyboardFocusChange); }

// The focus frame of a widget that holds the focus: a dotted rectangle in
// the text colour, inset pixels inside the edge of the surface it draws on.
void DrawFocusFrame(const QWidget& w, QWidget& surface, int inset) {
  if (!ShowsFocus(w) || surface.width() <= 2 * inset + 2 || surface.height() <= 2 * inset + 2) return;
  QPainter p(&surface);
  p.setPen(QPen(w.palette().color(QPalette::WindowText), 1, Qt::DotLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(surface.rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

// A Qt widget that draws the focus frame over itself while it holds the
// focus; a scrolled one (a list) draws it round its viewport.
template <class Base>
class FocusFramed : public Base {
 public:
  template <class... A>
  FocusFramed(QWidget* parent, int inset, A&&... args) : Base(parent, std::forward<A>(args)...), inset_(inset) {}

 protected:
  void paintEvent(QPaintEvent* e) override {
    Base::paintEvent(e);
    DrawFocusFrame(*this, surface(), inset_);
  }
  void focusInEvent(QFocusEvent* e) override {
    Base::focusInEvent(e);
    surface().update();
  }
  void focusOutEvent(QFocusEvent* e) override {
    Base::focusOutEvent(e);
    surface().update();
  }
  QWidget& surface() {
    if constexpr (std::is_base_of_v<QAbstractScrollArea, Base>)
      return *this->viewport();
    else
      return *this;
  }

 private:
  int inset_;
};

// A widget drawn by a function.
class PaintedWidget : public QWidget {
 public:
  PaintedWidget(QWidget* parent, std::function<void(QPainter&)> paint) : QWidget(parent), paint_(std::move(paint)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_(p);
  }

 private:
  std::function<void(QPainter&)> paint_;
};

// The widget a focused widget belongs to among those of the controls: the
// nearest one it lies in.
int TabPosition(const QHash<QWidget*, int>& positions, QWidget* focus, QWidget* window) {
  for (QWidget* w = focus; w && w != window; w = w->parentWidget())
    if (auto it = positions.find(w); it != positions.end()) return it.value();
  return -1;
}

// Tab and Shift+Tab go through the form's controls in the model's tab order,
// to the next one that is a tab stop, shown and enabled.
bool MoveFocus(forms::Form& form, QWidget* window, bool next) {
  const std::vector<forms::Control*> order = forms::TabOrder(form);
  const int n = int(order.size());
  QHash<QWidget*, int> positions;
  for (int i = 0; i < n; ++i)
    if (QWidget* w = WidgetOf(*order[size_t(i)])) positions.insert(w, i);
  const int at = TabPosition(positions, QApplication::focusWidget(), window);
  for (int k = 1; k <= n; ++k) {
    const int i = at < 0 ? (next ? k - 1 : n - k) : ((at + (next ? k : -k)) % n + n) % n;
    forms::Control& c = *order[size_t(i)];
    QWidget* w = WidgetOf(c);
    if (!w || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || !forms::IsTabStop(c))
      continue;
    w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return true;  // nothing to go to: the focus stays
}

// The rows of a list box: all as high as the first one, as the model's rows
// are, so that laying the rows out measures one text instead of every one.
// A row is as wide as the first one or the model's horizontal extent, the
// range the horizontal scroll bar moves over.
class RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize first = QStyledItemDelegate::sizeHint(option, index);
    return {std::max(first.width(), extent_), first.height()};
  }
  void setExtent(int pixels) {
    if (pixels == extent_) return;
    extent_ = pixels;
    emit sizeHintChanged(QModelIndex());
  }

 private:
  int extent_ = 0;
};

// A list box's horizontal scroll bar: as high as the model counts it.
class ListScrollBar : public QScrollBar {
 public:
  ListScrollBar() : QScrollBar(Qt::Horizontal) {}
  QSize sizeHint() const override { return {QScrollBar::sizeHint().width(), forms::ListBox::kScrollBarPixels}; }
};

// What the windows of forms share, whatever Qt class they are.
class FormHost {
 public:
  virtual ~FormHost() = default;
  forms::Form* form() const { return form_; }
  void forget() { form_ = nullptr; }

 protected:
  explicit FormHost(forms::Form* form) : form_(form) {}
  forms::Form* form_;
};

int16_t ModelState(Qt::WindowStates s) {
  if (s & Qt::WindowMinimized) return forms::vbMinimized;
  if (s & Qt::WindowMaximized) return forms::vbMaximized;
  return forms::vbNormal;
}

Qt::WindowStates QtState(int16_t s) {
  return s == forms::vbMinimized ? Qt::WindowMinimized : s == forms::vbMaximized ? Qt::WindowMaximized : Qt::WindowNoState;
}

// The window of a form (top-level, or inside an MDI child window; a main
// window for an MDI form): closing it asks the model.
template <class Base>
class FormWindowOf : public Base, public FormHost {
 public:
  explicit FormWindowOf(forms::Form* form) : FormHost(form) {}

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    if (form_) form_->UserClose();
  }
  // A key on the window itself (no control of it has the focus) is the
  // form's own, then its default or cancel button's.
  void keyPressEvent(QKeyEvent* e) override {
    if (const int16_t key = KeyCodeOf(e->key()); form_ && key) {
      const int16_t code = form_->UserKeyDown(key, ShiftOf(e->modifiers()));
      if (!form_ || !code || form_->HandleDialogKey(code)) return;
    }
    Base::keyPressEvent(e);
  }
  // The window system resized the window (a person dragged its frame or
  // maximised it): the model lays the form out for the new size.
  void resizeEvent(QResizeEvent* e) override {
    if (form_ && e->spontaneous() && this->isWindow()) form_->UserResize(Twips(this->width()), Twips(this->height()));
    Base::resizeEvent(e);
  }
  // The window system moved the window (a person dragged it).
  void moveEvent(QMoveEvent* e) override {
    if (form_ && e->spontaneous() && this->isWindow()) form_->UserMove(Twips(this->x()), Twips(this->y()));
    Base::moveEvent(e);
  }
  void changeEvent(QEvent* e) override {
    if (form_ && e->type() == QEvent::ActivationChange && this->isWindow() && !this->isActiveWindow())
      form_->UserDeactivate();
    if (form_ && e->type() == QEvent::WindowStateChange && this->isWindow() &&
        ModelState(this->windowState()) != form_->WindowState())
      form_->UserWindowState(ModelState(this->windowState()));
    Base::changeEvent(e);
  }
  bool focusNextPrevChild(bool next) override {
    return form_ ? MoveFocus(*form_, this, next) : Base::focusNextPrevChild(next);
  }
  // The messages that message hooks watch for a window.
  bool event(QEvent* e) override {
    const QEvent::Type type = e->type();
    const int32_t message = type == QEvent::WindowActivate || type == QEvent::WindowDeactivate ? forms::WM_ACTIVATE
                            : type == QEvent::Show || type == QEvent::Hide                     ? forms::WM_SHOWWINDOW
                                                                                               : 0;
    if (!message) return Base::event(e);  // the event may end the window
    const bool handled = Base::event(e);
    if (form_ && this->isWindow()) forms::SendWindowMessage(*form_, message);
    return handled;
  }
};
using FormWindow = FormWindowOf<QWidget>;
using MainWindow = FormWindowOf<QMainWindow>;

bool HoldsCommandBars(const forms::Form& f) {
  return std::any_of(f.Controls().begin(), f.Controls().end(),
                     [](auto& c) { return dynamic_cast<forms::CommandBars*>(c.get()) != nullptr; });
}

// A widget that a command bar's tool hosts: the bar lays it out, so the
// model's place and size of the control are not its geometry.
bool IsHosted(const QWidget& w) { return w.property(kHostedProperty).toBool(); }

void DrawShape(QPainter& p, const forms::Shape& s, QRect r) {
  QPen pen(ToQColor(s.BorderColor()), s.BorderWidth());
  if (s.BorderStyle() == 0) pen.setStyle(Qt::NoPen);
  p.setPen(pen);
  if (s.FillStyle() == 0)
    p.setBrush(ToQColor(s.FillColor()));
  else if (s.BackStyle() == 1)
    p.setBrush(ToQColor(s.BackColor()));
  else
    p.setBrush(Qt::NoBrush);
  r = r.adjusted(0, 0, -1, -1);
  int k = s.ShapeKind();
  if (k == 1 || k == 3 || k == 5) {  // square kinds: centred squares
    int side = std::min(r.width(), r.height());
    r = QRect(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side);
  }
  if (k == 2 || k == 3)
    p.drawEllipse(r);
  else if (k == 4 || k == 5)
    p.drawRoundedRect(r, 8, 8);
  else
    p.drawRect(r);
}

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
    QString piece;
    ForEachChar(run.text, [&](std::string_view ch) {
      QString shown = walk.Next(ch);
      if (shown != "\n") {
        piece += shown;
        return;
      }
      cur.insertText(piece, f);
      piece.clear();
      cur.insertBlock();
    });
    cur.insertText(piece, f);
  }
}

// Whether a key's text is a character to type: its first code point is
// printable, also when it takes two UTF-16 units (an emoji).
// Tab moves the focus, except on a control that is no tab stop in a form
// where no other control is one: that control takes the key itself.
bool KeepsTab(const forms::Control& control) {
  if (control.TabStop()) return false;
  forms::Form* form = control.Parent();
  if (!form) return false;
  std::function<bool(const forms::Control&)> anyStop = [&](const forms::Control& c) {
    for (const auto& child : c.Controls()) {
      if (child.get() != &control && child->CanGetFocus() && child->TabStop() && child->Visible() && child->Enabled())
        return true;
      if (anyStop(*child)) return true;
    }
    return false;
  };
  return !anyStop(*form);
}

bool Printable(const QString& text) {
  const QList<uint> points = text.toUcs4();
  return !points.isEmpty() && QChar::isPrint(char32_t(points.front()));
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

// Home and End move the thumb to an end, as a drag there would.
void MoveTo(forms::Slider& m, int32_t v) { m.UserDrag(v); }
void MoveTo(forms::ScrollBar& m, int32_t v) {
  m.UserDrag(v);
  m.UserDragEnd();
}

// The thumb moved to a position without a drag: the wheel, or a click that
// sets it in place. A scroll bar's value goes there; a slider's wheel notch
// is one small step towards it, as an arrow key.
void MovedTo(forms::ScrollBar& m, int position) { MoveTo(m, position); }
void MovedTo(forms::Slider& m, int position) {
  if (QApplication::mouseButtons() != Qt::NoButton) return m.UserDrag(position);
  if (position == m.Value()) return;
  m.UserStep((position > m.Value()) == (m.Max() >= m.Min()) ? 1 : -1, false);
}

// Arrow and page steps of a slider or scroll bar go to the model, which
// decides the value the widget then shows.
template <class M>
void StepAction(M* m, QAbstractSlider* s, int action) {
  if (!m) return;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: m->UserStep(1, false); break;
    case QAbstractSlider::SliderSingleStepSub: m->UserStep(-1, false); break;
    case QAbstractSlider::SliderPageStepAdd: m->UserStep(1, true); break;
    case QAbstractSlider::SliderPageStepSub: m->UserStep(-1, true); break;
    case QAbstractSlider::SliderToMinimum: MoveTo(*m, m->Min()); break;
    case QAbstractSlider::SliderToMaximum: MoveTo(*m, m->Max()); break;
    case QAbstractSlider::SliderMove:
      if (s->isSliderDown()) return;  // a drag: sliderMoved tells the model
      MovedTo(*m, s->sliderPosition());
      break;
    default: return;
  }
  s->setSliderPosition(m->Value());
}

// The up-down that a wheel over the control steps: the control itself, or
// the up-down beside a text box that steps it (its buddy, or one with none).
forms::UpDown* UpDownOf(forms::Control& c) {
  if (auto* u = dynamic_cast<forms::UpDown*>(&c)) return u;
  if (!dynamic_cast<forms::TextBox*>(&c) || !c.Container()) return nullptr;
  for (auto& sibling : c.Container()->Controls())
    if (auto* u = dynamic_cast<forms::UpDown*>(sibling.get()); u && (!u->BuddyControl() || u->BuddyControl() == &c))
      return u;
  return nullptr;
}

// The shown scroll bar of a container that scrolls it, in the wheel's direction.
QScrollBar* ScrollBarOf(const forms::Control& c, bool across) {
  for (auto& child : c.Controls()) {
    auto* bar = dynamic_cast<forms::ScrollBar*>(child.get());
    if (!bar || (dynamic_cast<forms::HScrollBar*>(bar) != nullptr) != across) continue;
    if (auto* w = qobject_cast<QScrollBar*>(WidgetOf(*bar)); w && w->isVisible() && w->isEnabled()) return w;
  }
  return nullptr;
}

// The control's colours: its text colour while it is enabled, the system's
// grey text while it is disabled, its background in either state.
QPalette PaletteOf(QPalette pal, const forms::Control& c) {
  const QColor fore = ToQColor(c.ForeColor()), back = ToQColor(c.BackColor()), grey = ToQColor(forms::vbGrayText);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    for (auto group : {QPalette::Active, QPalette::Inactive}) pal.setColor(group, role, fore);
    pal.setColor(QPalette::Disabled, role, grey);
  }
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(role, back);
  return pal;
}

// Forms and what cannot hold the focus take none; a user control that holds
// controls that can get it passes clicks and Tab on to them.
Qt::FocusPolicy FocusPolicyOf(const forms::Control& c) {
  if (!c.CanGetFocus() || dynamic_cast<const forms::Form*>(&c)) return Qt::NoFocus;
  if (dynamic_cast<const forms::UserControl*>(&c) && c.TabStop() && !forms::IsTabStop(c)) return Qt::NoFocus;
  return c.TabStop() ? Qt::StrongFocus : Qt::ClickFocus;
}

}  // namespace

void SetUserControlPainter(UserControlPainter painter) { Painter() = std::move(painter); }
const UserControlPainter& CurrentUserControlPainter() { return Painter(); }

QWidget* WidgetOf(const forms::Control& control) {
  auto* m = dynamic_cast<Mirror*>(control.View());
  return m ? m->Widget() : nullptr;
}

QMainWindow* MainWindowOf(const forms::MDIForm& form) { return qobject_cast<QMainWindow*>(WidgetOf(form)); }

QMdiArea* MdiAreaOf(const forms::MDIForm& form) {
  QMainWindow* main = MainWindowOf(form);
  return main ? qobject_cast<QMdiArea*>(main->centralWidget()) : nullptr;
}

QWidget* FrontWindow() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  if (QWidget* w = QApplication::activeWindow()) return w;
  if (forms::Form* f = forms::TheScreen().ActiveForm())
    if (QWidget* w = WidgetOf(*f); w && w->window()->isVisible()) return w->window();
  return nullptr;
}

void BelongTo(QWidget& window, QWidget* owner) {
  if (owner) owner = owner->window();
  if (owner == &window) owner = nullptr;
  // Never one of the window's own dialogs, which would make a loop.
  if (owner && window.windowHandle())
    for (QWindow* up = owner->windowHandle(); up; up = up->transientParent())
      if (up == window.windowHandle()) owner = nullptr;
  // The window system keeps only a dialog above the window it belongs to.
  if (const Qt::WindowType type = window.windowType(); type == Qt::Window || type == Qt::Dialog)
    if (const Qt::WindowType want = owner ? Qt::Dialog : Qt::Window; type != want)
      window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | want);
  window.winId();
  if (owner) owner->winId();
  if (QWindow* handle = window.windowHandle()) handle->setTransientParent(owner ? owner->windowHandle() : nullptr);
}

QMdiSubWindow* SubWindowOf(const forms::Form& form) {
  auto* m = dynamic_cast<Mirror*>(form.View());
  return m ? m->SubWindow() : nullptr;
}

Mirror::Mirror(forms::Control& control, QWidget* parent) : control_(&control), parent_(parent) {
  build();
  setParent(widget_);
  // A mirror of a window shown again replaces one whose widgets are still to
  // be deleted: that one lets go of the control, which may be gone by then.
  if (auto* old = dynamic_cast<Mirror*>(control.View()); old && old != this) old->control_ = nullptr;
  control.setView(this);
  Sync();
  addChildren();
}

Mirror::~Mirror() {
  if (control_ && control_->View() == this) control_->setView(nullptr);
}

void Mirror::build() {
  forms::Control* c = control_;
  QWidget* w = nullptr;
  if (const KindMirror* kind = CommonControlMirror(*c)) {
    w = kind->build(*this, parent_);
    input_ = kind->keys;
  } else if (auto m = dynamic_cast<forms::MDIForm*>(c)) {
    auto main = new MainWindow(m);
    auto area = new QMdiArea(main);
    area->setObjectName("mdiArea");
    main->setCentralWidget(area);
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
      auto* host = sub ? dynamic_cast<FormHost*>(sub->widget()) : nullptr;
      if (!syncing_ && control_ && host && host->form()) host->form()->UserActivate();
    });
    w = main;
  } else if (auto f = dynamic_cast<forms::Form*>(c); f && f->MDIParent()) {
    auto fw = new FormWindow(f);
    if (QMdiArea* area = MdiAreaOf(*f->MDIParent())) {
      subWindow_ = area->addSubWindow(fw);
      connect(subWindow_, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates now) {
        auto* form = static_cast<forms::Form*>(control_);
        if (!syncing_ && form && ModelState(now) != form->WindowState()) form->UserWindowState(ModelState(now));
      });
    }
    w = fw;
  } else if (auto f = dynamic_cast<forms::Form*>(c)) {
    if (HoldsCommandBars(*f)) {
      // The bars need a main window; the form's controls lie on its central widget.
      auto* main = new MainWindow(f);
      main->setCentralWidget(new QWidget(main));
      w = main;
    } else {
      w = new FormWindow(f);
    }
    Qt::WindowFlags flags = w->windowFlags();
    if (f->BorderStyle() == 0) flags |= Qt::FramelessWindowHint;
    if (f->TopMost()) {
      // A borderless one is a balloon over another window: it never takes
      // the activation (nor the keys) from the window under it.
      flags |= (f->BorderStyle() == 0 ? Qt::ToolTip : Qt::Tool) | Qt::WindowStaysOnTopHint;
      w->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    w->setWindowFlags(flags);
  } else if (dynamic_cast<forms::Label*>(c)) {
    // A label takes no focus but hears the mouse (Click, DblClick, MouseDown).
    w = new QLabel(parent_);
    w->installEventFilter(this), input_ = true;
  } else if (auto t = dynamic_cast<forms::TextBox*>(c)) {
    if (t->MultiLine()) {
      auto e = new QPlainTextEdit(parent_);
      connect(e, &QPlainTextEdit::cursorPositionChanged, this, [this, e] {
        auto* tb = static_cast<forms::TextBox*>(control_);
        if (syncing_ || !tb) return;
        QTextCursor cur = e->textCursor();
        int a = ShownToModel(tb->Text(), cur.selectionStart()), b = ShownToModel(tb->Text(), cur.selectionEnd());
        syncing_ = true;
        tb->setSelStart(a);
        tb->setSelLength(b - a);
        syncing_ = false;
      });
      e->setTabChangesFocus(true);
      e->installEventFilter(this), input_ = true;
      w = e;
    } else {
      auto e = new QLineEdit(parent_);
      auto selectionToModel = [this, e] {
        auto* tb = static_cast<forms::TextBox*>(control_);
        if (syncing_ || !tb) return;
        int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
        int len = e->hasSelectedText() ? int(e->selectedText().size()) : 0;
        syncing_ = true;
        tb->setSelStart(start);
        tb->setSelLength(len);
        syncing_ = false;
      };
      connect(e, &QLineEdit::selectionChanged, this, selectionToModel);
      connect(e, &QLineEdit::cursorPositionChanged, this, selectionToModel);
      e->installEventFilter(this), input_ = true;
      w = e;
    }
  } else if (dynamic_cast<forms::RichTextBox*>(c)) {
    auto e = new QTextEdit(parent_);
    // Qt never edits the document: keys go to the model, which it then shows.
    e->setReadOnly(true);
    e->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    e->setUndoRedoEnabled(false);
    e->viewport()->setCursor(Qt::IBeamCursor);
    auto selectionToModel = [this, e] {
      auto* r = static_cast<forms::RichTextBox*>(control_);
      if (syncing_ || !r) return;
      std::vector<int> positions = DocPositions(r->Text());
      QTextCursor cur = e->textCursor();
      int a = DocToModel(positions, cur.selectionStart()), b = DocToModel(positions, cur.selectionEnd());
      syncing_ = true;
      r->UserSelect(a, b - a);
      syncing_ = false;
    };
    connect(e, &QTextEdit::cursorPositionChanged, this, selectionToModel);
    connect(e, &QTextEdit::selectionChanged, this, selectionToModel);
    e->installEventFilter(this), input_ = true;
    w = e;
  } else if (dynamic_cast<forms::CommandButton*>(c)) {
    auto b = new FocusFramed<QPushButton>(parent_, 3);
    connect(b, &QPushButton::clicked, this, [this] {
      if (control_) control_->UserClick();
    });
    b->installEventFilter(this);  // for its KeyUp only
    w = b;
  } else if (auto* k = dynamic_cast<forms::CheckBox*>(c)) {
    QAbstractButton* b = nullptr;
    if (k->Style() == 1) {
      auto* p = new FocusFramed<QPushButton>(parent_, 3);
      p->setCheckable(true);
      b = p;
    } else {
      b = new FocusFramed<QCheckBox>(parent_, 0);
    }
    connect(b, &QAbstractButton::clicked, this, [this] {
      if (control_) control_->UserClick();
      Sync();
    });
    w = b;
  } else if (dynamic_cast<forms::OptionButton*>(c)) {
    auto b = new FocusFramed<QRadioButton>(parent_, 0);
    b->setAutoExclusive(false);
    connect(b, &QRadioButton::clicked, this, [this] {
      if (control_) control_->UserClick();
      Sync();
    });
    w = b;
  } else if (dynamic_cast<forms::Frame*>(c)) {
    // A frame paints its background: one lying over another covers it.
    auto g = new QGroupBox(parent_);
    g->setAutoFillBackground(true);
    w = g;
  } else if (dynamic_cast<forms::ProgressBar*>(c)) {
    auto b = new QProgressBar(parent_);
    b->setRange(0, 100);
    b->setAlignment(Qt::AlignCenter);
    w = b;
  } else if (dynamic_cast<forms::ListBox*>(c)) {
    auto l = new FocusFramed<QListWidget>(parent_, 0);
    l->setUniformItemSizes(true);
    l->setItemDelegate(new RowDelegate(l));
    l->setHorizontalScrollBar(new ListScrollBar);
    connect(l, &QListWidget::itemPressed, this, [this, l](QListWidgetItem* item) {
      if (auto* lb = static_cast<forms::ListBox*>(control_))
        lb->UserSelect(l->row(item), ShiftOf(QApplication::keyboardModifiers()));
      Sync();
    });
    connect(l, &QListWidget::itemDoubleClicked, this, [this] {
      if (control_) control_->UserDblClick();
    });
    l->installEventFilter(this), input_ = true;
    l->viewport()->installEventFilter(this);
    w = l;
  } else if (auto cb = dynamic_cast<forms::ComboBox*>(c)) {
    auto b = new QComboBox(parent_);
    b->setEditable(cb->Style() != 2);
    connect(b, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
      if (auto* m = static_cast<forms::ComboBox*>(control_)) m->UserSelect(i);
      Sync();
    });
    if (b->lineEdit())
      connect(b->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& s) {
        if (auto* m = static_cast<forms::ComboBox*>(control_)) m->UserEditText(s.toStdString());
      });
    w = b;
  } else if (auto sb = dynamic_cast<forms::ScrollBar*>(c)) {
    auto s = new FocusFramed<QScrollBar>(parent_, 1);
    s->setOrientation(dynamic_cast<forms::HScrollBar*>(sb) ? Qt::Horizontal : Qt::Vertical);
    connect(s, &QScrollBar::sliderMoved, this, [this](int v) {
      if (auto* m = static_cast<forms::ScrollBar*>(control_)) m->UserDrag(v);
    });
    connect(s, &QScrollBar::sliderReleased, this, [this] {
      if (auto* m = static_cast<forms::ScrollBar*>(control_)) m->UserDragEnd();
    });
    connect(s, &QScrollBar::actionTriggered, this,
            [this, s](int action) { StepAction(static_cast<forms::ScrollBar*>(control_), s, action); });
    w = s;
  } else if (dynamic_cast<forms::Slider*>(c)) {
    auto s = new QSlider(parent_);
    connect(s, &QSlider::sliderMoved, this, [this](int v) {
      if (auto* m = static_cast<forms::Slider*>(control_)) m->UserDrag(v);
    });
    connect(s, &QSlider::actionTriggered, this,
            [this, s](int action) { StepAction(static_cast<forms::Slider*>(control_), s, action); });
    s->installEventFilter(this), input_ = true;
    w = s;
  } else if (dynamic_cast<forms::TabStrip*>(c)) {
    auto t = new QTabBar(parent_);
    t->setExpanding(false);
    // Tabs too wide for a narrow strip shrink with their captions elided,
    // as scroll buttons would leave none of them drawn.
    t->setUsesScrollButtons(false);
    t->setElideMode(Qt::ElideRight);
    connect(t, &QTabBar::currentChanged, this, [this](int i) {
      if (syncing_ || i < 0) return;
      if (auto* m = static_cast<forms::TabStrip*>(control_)) m->UserClickTab(int16_t(i));
      Sync();
    });
    // Its keys reach the model: a dialog may turn the pages with Ctrl+Tab.
    t->installEventFilter(this), input_ = true;
    w = t;
  } else if (dynamic_cast<forms::UpDown*>(c)) {
    w = new QWidget(parent_);
    auto layout = new QHBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto up = new QToolButton(w);
    auto down = new QToolButton(w);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    up->setFocusPolicy(Qt::NoFocus);  // a click steps the field and leaves the focus in it
    down->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(up);
    layout->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] {
      if (auto* m = static_cast<forms::UpDown*>(control_)) m->UserUp();
    });
    connect(down, &QToolButton::clicked, this, [this] {
      if (auto* m = static_cast<forms::UpDown*>(control_)) m->UserDown();
    });
  } else if (dynamic_cast<forms::Line*>(c)) {
    w = new PaintedWidget(parent_, [this](QPainter& p) {
      auto* l = static_cast<forms::Line*>(control_);
      if (!l || l->BorderStyle() == 0) return;
      p.setPen(QPen(ToQColor(l->BorderColor()), l->BorderWidth()));
      QPoint origin = widget_->pos();
      p.drawLine(QPoint(Px(l->X1()), Px(l->Y1())) - origin, QPoint(Px(l->X2()), Px(l->Y2())) - origin);
    });
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
  } else if (dynamic_cast<forms::Shape*>(c)) {
    w = new PaintedWidget(parent_, [this](QPainter& p) {
      if (auto* s = static_cast<forms::Shape*>(control_)) DrawShape(p, *s, widget_->rect());
    });
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
  } else if (dynamic_cast<forms::Image*>(c) || dynamic_cast<forms::PictureBox*>(c)) {
    w = new PaintedWidget(parent_, [this](QPainter& p) {
      std::shared_ptr<forms::Picture> pic;
      bool stretch = false;
      if (auto* i = dynamic_cast<forms::Image*>(control_)) {
        pic = i->Picture();
        stretch = i->Stretch();
      } else if (auto* b = dynamic_cast<forms::PictureBox*>(control_)) {
        p.fillRect(widget_->rect(), ToQColor(b->BackColor()));
        pic = b->Picture();
        b->Paint();
      }
      if (!pic) return;
      QImage img = ToQImage(*pic);
      if (stretch)
        p.drawImage(widget_->rect(), img);
      else
        p.drawImage(0, 0, img);
    });
    w->installEventFilter(this), input_ = true;
  } else if (dynamic_cast<forms::UserControl*>(c)) {
    w = new FocusFramed<PaintedWidget>(parent_, 0, [this](QPainter& p) {
      auto* u = static_cast<forms::UserControl*>(control_);
      if (!u) return;
      if (Painter())
        Painter()(*u, p);
      else
        p.fillRect(widget_->rect(), ToQColor(u->BackColor()));
    });
    w->installEventFilter(this), input_ = true;
  } else if (auto* bars = dynamic_cast<forms::CommandBars*>(c)) {
    // The bars go onto the form's main window; the control's own widget shows nothing.
    w = new QWidget(parent_);
    w->setAttribute(Qt::WA_DontShowOnScreen);
    // It may cover the whole form: clicks go to the controls under it.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    new CommandBarsMirror(*bars, qobject_cast<QMainWindow*>(parent_ ? parent_->window() : nullptr), w);
  } else {
    w = new QWidget(parent_);  // timers and others that show nothing
    if (dynamic_cast<forms::Timer*>(c)) w->setAttribute(Qt::WA_DontShowOnScreen);
  }
  widget_ = w;
  // Every widget tells the model where the focus went.
  w->installEventFilter(this);
}

// A child window of an MDI form: the frame has the model's rectangle in the
// MDI area while the form is normal, lies at its icon place while minimised.
void Mirror::syncSubWindow(forms::Form& f, QMdiSubWindow& sub) {
  sub.setWindowTitle(QString::fromStdString(f.Caption()));
  if (ModelState(sub.windowState()) != f.WindowState())
    sub.setWindowState((sub.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | QtState(f.WindowState()));
  if (f.WindowState() == forms::vbNormal)
    sub.setGeometry(Px(f.Left()), Px(f.Top()), Px(f.Width()), Px(f.Height()));
  else if (f.WindowState() == forms::vbMinimized && f.HasIconPosition())
    sub.move(Px(f.IconLeft()), Px(f.IconTop()));
}

void Mirror::syncActiveChild(forms::MDIForm& m) {
  QMdiArea* area = MdiAreaOf(m);
  forms::Form* active = m.ActiveForm();
  QMdiSubWindow* sub = active ? SubWindowOf(*active) : nullptr;
  if (area && area->activeSubWindow() != sub) area->setActiveSubWindow(sub);
}

QWidget* Mirror::Frame() const { return subWindow_ ? static_cast<QWidget*>(subWindow_.data()) : widget_.data(); }

QWidget* Mirror::childParent() const {
  // The controls of a plain form with command bars; an MDI form's lie on its window.
  if (auto* main = qobject_cast<QMainWindow*>(widget_.data()); main && !dynamic_cast<forms::MDIForm*>(control_))
    return main->centralWidget();
  return widget_;
}

void Mirror::addChildren() {
  for (auto& child : control_->Controls()) new Mirror(*child, childParent());
}

void Mirror::ChildAdded(forms::Control& child) {
  auto* m = new Mirror(child, childParent());
  if (m->Widget() && control_ && control_->Visible() && child.Visible()) m->Widget()->show();
}

bool Mirror::CaretPosition(int& x, int& y) const {
  QRect r;
  if (auto* p = qobject_cast<QPlainTextEdit*>(widget_.data()))
    r = p->cursorRect();
  else if (auto* e = qobject_cast<QLineEdit*>(widget_.data()))
    r = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  else
    return false;
  x = r.left(), y = r.top();
  return true;
}

void Mirror::Focus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

void Mirror::Repaint() {
  if (widget_) widget_->update();
}

void Mirror::Detach() {
  control_ = nullptr;
  if (widget_) {
    widget_->hide();
    if (auto* host = dynamic_cast<FormHost*>(widget_.data())) host->forget();
    widget_->deleteLater();
  }
  if (subWindow_) {
    subWindow_->hide();
    subWindow_->deleteLater();  // with the form's window in it
  }
}

void Mirror::Sync() {
  if (!control_ || !widget_ || syncing_) return;
  syncing_ = true;
  syncCommon();
  // Entries still to come: the list and its selection follow with them.
  if (!entriesPending_) syncKind();
  syncing_ = false;
}

void Mirror::EntriesAdded() {
  if (entriesPending_ || !widget_) return;
  entriesPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        entriesPending_ = false;
        Sync();
      },
      Qt::QueuedConnection);
}

void Mirror::syncCommon() {
  forms::Control& c = *control_;
  QWidget& w = *widget_;
  if (IsHosted(w)) {
    if (!dynamic_cast<forms::Form*>(&c)) w.setVisible(c.Visible());
  } else if (auto* f = dynamic_cast<forms::Form*>(&c); f && subWindow_) {
    syncSubWindow(*f, *subWindow_);
  } else if (auto* f = dynamic_cast<forms::Form*>(&c)) {
    w.setWindowTitle(QString::fromStdString(f->Caption()));
    const QSize client(f->ClientWidthPixels(), f->ClientHeightPixels());
    if (f->Sizable()) {
      // The person sizes it, within the model's minimum; the model follows.
      w.setMinimumSize(Px(f->MinClientWidth()), Px(f->MinClientHeight()));
      w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      if (f->WindowState() == forms::vbNormal && w.size() != client) w.resize(client);
    } else {
      w.setFixedSize(client);
    }
    w.move(Px(f->Left()), Px(f->Top()));
    if (ModelState(w.windowState()) != f->WindowState())
      w.setWindowState((w.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | QtState(f->WindowState()));
    if (auto* m = dynamic_cast<forms::MDIForm*>(f)) syncActiveChild(*m);
  } else if (auto* l = dynamic_cast<forms::Line*>(&c)) {
    int pad = l->BorderWidth();
    QRect r = QRect(QPoint(Px(l->X1()), Px(l->Y1())), QPoint(Px(l->X2()), Px(l->Y2()))).normalized();
    w.setGeometry(r.adjusted(-pad, -pad, pad, pad));
    w.setVisible(c.Visible());
  } else {
    w.setGeometry(Px(c.Left()), Px(c.Top()), Px(c.Width()), Px(c.Height()));
    if (!dynamic_cast<forms::Timer*>(&c)) w.setVisible(c.Visible());
  }
  w.setEnabled(c.Enabled());
  w.setToolTip(QString::fromStdString(c.ToolTipText()));
  w.setFont(gdi::QtTextMetrics::ToQFont(forms::ToGdiFont(c.Font()->Spec())));
  w.setFocusPolicy(FocusPolicyOf(c));
  w.setPalette(PaletteOf(w.palette(), c));
  auto* user = dynamic_cast<forms::UserControl*>(&c);
  switch (c.MousePointer()) {
    case forms::vbHourglass: w.setCursor(Qt::WaitCursor); break;
    case forms::vbIbeam: w.setCursor(Qt::IBeamCursor); break;
    case forms::vbCrosshair: w.setCursor(Qt::CrossCursor); break;
    case forms::vbArrow: w.setCursor(Qt::ArrowCursor); break;
    case forms::vbSizeAll: w.setCursor(Qt::SizeAllCursor); break;
    case forms::vbCustom:
      if (user && user->MouseIcon() && user->MouseIcon()->WidthPixels() > 0) {
        const QPixmap icon = QPixmap::fromImage(ToQImage(*user->MouseIcon()));
        w.setCursor(QCursor(icon, icon.width() / 2, icon.height() / 2));
      } else {
        w.unsetCursor();
      }
      break;
    default: w.unsetCursor(); break;
  }
  if (user) syncSurface(*user, w);
  // Children keep the model's order: later ones lie on top.
  for (auto& child : c.Controls())
    if (QWidget* cw = WidgetOf(*child); cw && cw->parentWidget() == &w) cw->raise();
}

// The surface's lock stops the widget's updates; its capture grabs the mouse
// (only a shown widget can hold the grab).
void Mirror::syncSurface(forms::UserControl& u, QWidget& w) {
  w.setUpdatesEnabled(!u.UpdatesLocked());
  if (u.HasCapture() && w.isVisible()) {
    if (QWidget::mouseGrabber() != &w) w.grabMouse();
  } else if (QWidget::mouseGrabber() == &w) {
    w.releaseMouse();
  }
}

void Mirror::syncKind() {
  forms::Control* c = control_;
  QWidget* w = widget_;
  auto qs = [](const std::string& s) { return QString::fromStdString(s); };
  if (const KindMirror* kind = CommonControlMirror(*c)) {
    kind->sync(*c, *w);
  } else if (auto* l = dynamic_cast<forms::Label*>(c)) {
    auto* q = static_cast<QLabel*>(w);
    q->setText(qs(l->Caption()));
    Qt::Alignment a = l->Alignment() == 1 ? Qt::AlignRight : l->Alignment() == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    q->setAlignment(a | Qt::AlignTop);
    q->setWordWrap(l->WordWrap());
    q->setAutoFillBackground(l->BackStyle() == 1);
    q->setFrameShape(l->BorderStyle() ? QFrame::Box : QFrame::NoFrame);
  } else if (auto* t = dynamic_cast<forms::TextBox*>(c)) {
    if (auto* e = dynamic_cast<QLineEdit*>(w)) {
      QString text = qs(t->Text());
      if (e->text() != text) e->setText(text);
      e->setReadOnly(t->Locked());
      e->setEchoMode(t->PasswordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
      // The box shows the model's password character, not the style's.
      const QString hidden = qs(t->PasswordChar());
      const QString sheet =
          hidden.isEmpty() ? QString() : QString("QLineEdit { lineedit-password-character: %1; }").arg(hidden.at(0).unicode());
      if (e->styleSheet() != sheet) e->setStyleSheet(sheet);
      e->setAlignment(t->Alignment() == 1 ? Qt::AlignRight : t->Alignment() == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
      if (t->SelLength())
        e->setSelection(t->SelStart(), t->SelLength());
      else
        e->setCursorPosition(t->SelStart());
    } else if (auto* p = dynamic_cast<QPlainTextEdit*>(w)) {
      std::string shown;
      for (char ch : t->Text())
        if (ch != '\r') shown += ch;
      if (p->toPlainText().toStdString() != shown) p->setPlainText(qs(shown));
      p->setReadOnly(t->Locked());
      p->setTabStopDistance(t->TabStops() * p->fontMetrics().averageCharWidth());
      QTextCursor cur = p->textCursor();
      cur.setPosition(ModelToShown(t->Text(), t->SelStart()));
      cur.setPosition(ModelToShown(t->Text(), t->SelStart() + t->SelLength()), QTextCursor::KeepAnchor);
      p->setTextCursor(cur);
    }
  } else if (auto* r = dynamic_cast<forms::RichTextBox*>(c)) {
    auto* q = static_cast<QTextEdit*>(w);
    QString shown = qs(r->TextRTF());  // text and styles
    if (q->property("shownRtf").toString() != shown) {
      ShowRuns(*q, r->Runs());
      q->setProperty("shownRtf", shown);
    }
    std::vector<int> positions = DocPositions(r->Text());
    int a = positions[size_t(r->SelStart())], b = positions[size_t(r->SelStart() + r->SelLength())];
    QTextCursor cur = q->textCursor();
    if (cur.selectionStart() != a || cur.selectionEnd() != b) {
      cur.setPosition(a);
      cur.setPosition(b, QTextCursor::KeepAnchor);
      q->setTextCursor(cur);
    }
  } else if (auto* b = dynamic_cast<forms::CommandButton*>(c)) {
    auto* q = static_cast<QPushButton*>(w);
    q->setText(qs(b->Caption()));
    q->setDefault(b->Default());
    q->setDown(b->Pressed());
  } else if (auto* k = dynamic_cast<forms::CheckBox*>(c)) {
    if (auto* p = dynamic_cast<QPushButton*>(w)) {
      p->setText(qs(k->Caption()));
      p->setChecked(k->Value() == 1);
      p->setIcon(k->Picture() ? QIcon(QPixmap::fromImage(ToQImage(*k->Picture()))) : QIcon());
      if (k->Picture()) p->setIconSize(QSize(k->Picture()->WidthPixels(), k->Picture()->HeightPixels()));
    } else {
      auto* q = static_cast<QCheckBox*>(w);
      q->setText(
          WrappedCaption(*q, qs(k->Caption()), *k, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing));
      q->setTristate(k->Value() == 2);
      q->setCheckState(k->Value() == 1 ? Qt::Checked : k->Value() == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
      q->setLayoutDirection(k->Alignment() ? Qt::RightToLeft : Qt::LeftToRight);
    }
  } else if (auto* o = dynamic_cast<forms::OptionButton*>(c)) {
    auto* q = static_cast<QRadioButton*>(w);
    q->setText(WrappedCaption(*q, qs(o->Caption()), *o, QStyle::PM_ExclusiveIndicatorWidth,
                              QStyle::PM_RadioButtonLabelSpacing));
    q->setChecked(o->Value());
  } else if (auto* f = dynamic_cast<forms::Frame*>(c)) {
    auto* q = static_cast<QGroupBox*>(w);
    q->setTitle(qs(f->Caption()));
    q->setFlat(f->BorderStyle() == 0);
  } else if (auto* p = dynamic_cast<forms::ProgressBar*>(c)) {
    auto* q = static_cast<QProgressBar*>(w);
    q->setValue(p->Value());
    q->setFormat(qs(p->Text()));
    q->setFixedWidth(Px(p->Width()));  // also in a status bar's layout
    q->setTextVisible(!p->Text().empty());
  } else if (auto* l = dynamic_cast<forms::ListBox*>(c)) {
    syncListBox(*l, *static_cast<QListWidget*>(w));
  } else if (auto* cb = dynamic_cast<forms::ComboBox*>(c)) {
    syncComboBox(*cb, *static_cast<QComboBox*>(w));
  } else if (auto* s = dynamic_cast<forms::ScrollBar*>(c)) {
    auto* q = static_cast<QScrollBar*>(w);
    QSignalBlocker block(q);
    q->setInvertedAppearance(s->Min() > s->Max());
    q->setRange(std::min(s->Min(), s->Max()), std::max(s->Min(), s->Max()));
    q->setSingleStep(s->SmallChange());
    q->setPageStep(s->LargeChange());
    q->setValue(s->Value());
    q->setSliderPosition(s->Value());
  } else if (auto* s = dynamic_cast<forms::Slider*>(c)) {
    auto* q = static_cast<QSlider*>(w);
    QSignalBlocker block(q);
    q->setOrientation(s->Orientation() ? Qt::Vertical : Qt::Horizontal);
    q->setInvertedAppearance(s->Min() > s->Max());
    q->setRange(std::min(s->Min(), s->Max()), std::max(s->Min(), s->Max()));
    q->setSingleStep(s->SmallChange());
    q->setPageStep(s->LargeChange());
    q->setTickInterval(s->TickFrequency());
    static const QSlider::TickPosition ticks[] = {QSlider::TicksBelow, QSlider::TicksAbove, QSlider::TicksBothSides,
                                                  QSlider::NoTicks};
    q->setTickPosition(ticks[std::clamp<int>(s->TickStyle(), 0, 3)]);
    q->setValue(s->Value());
    q->setSliderPosition(s->Value());
    if (q->isSliderDown()) q->setToolTip(qs(s->Text()));
  } else if (auto* t = dynamic_cast<forms::TabStrip*>(c)) {
    auto* q = static_cast<QTabBar*>(w);
    QSignalBlocker block(q);
    while (q->count() > t->Tabs()) q->removeTab(q->count() - 1);
    while (q->count() < t->Tabs()) q->addTab(QString());
    for (int16_t i = 0; i < t->Tabs(); ++i) q->setTabText(i, qs(t->TabCaption(i)));
    q->setCurrentIndex(t->Tab());
  } else {
    w->update();
  }
}

// The widget's entries become the model's: all of them when an entry was
// changed, inserted or removed, else only those added at the end, in one
// step each (a widget filled row by row lays out its rows again each time).
template <class Entries, class View>
bool Mirror::syncEntries(const Entries& m, View& q) {
  const int32_t count = m.ListCount();
  const bool whole = shown_.count < 0 || m.Revision() != shown_.revision || count < shown_.count ||
                     q.count() != shown_.count;
  if (whole) q.clear();
  QStringList added;
  added.reserve(count - (whole ? 0 : shown_.count));
  for (int32_t i = whole ? 0 : shown_.count; i < count; ++i) added.append(QString::fromStdString(m.List(i)));
  if (!added.isEmpty()) q.addItems(added);
  shown_.count = count;
  shown_.revision = m.Revision();
  return whole;
}

void Mirror::syncListBox(const forms::ListBox& l, QListWidget& q) {
  q.setSelectionMode(l.MultiSelect() == 1   ? QAbstractItemView::MultiSelection
                     : l.MultiSelect() == 2 ? QAbstractItemView::ExtendedSelection
                                            : QAbstractItemView::SingleSelection);
  QSignalBlocker block(&q);
  const bool whole = syncEntries(l, q);
  if (whole || l.SelectionRevision() != shown_.selection) {
    QItemSelection selected;
    const int32_t count = l.ListCount();
    for (int32_t i = 0; i < count; ++i) {
      if (!l.Selected(i)) continue;
      int32_t last = i;
      while (last + 1 < count && l.Selected(last + 1)) ++last;
      selected.select(q.model()->index(i, 0), q.model()->index(last, 0));
      i = last;
    }
    q.selectionModel()->select(selected, QItemSelectionModel::ClearAndSelect);
    shown_.selection = l.SelectionRevision();
  }
  if (l.ListIndex() >= 0 && (whole || l.ListIndex() != shown_.current))
    q.setCurrentRow(l.ListIndex(), QItemSelectionModel::NoUpdate);
  shown_.current = l.ListIndex();
  // Scrolling lays the rows out: only when the first row shown changes.
  if (l.ListCount() > 0 && (whole || l.TopIndex() != shown_.top))
    q.scrollToItem(q.item(l.TopIndex()), QAbstractItemView::PositionAtTop);
  shown_.top = l.TopIndex();
  static_cast<RowDelegate*>(q.itemDelegate())->setExtent(l.HorizontalExtent());
  // The model decides whether the bar shows, and counts its rows above it.
  const Qt::ScrollBarPolicy across = l.ScrollsAcross() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  if (q.horizontalScrollBarPolicy() != across) q.setHorizontalScrollBarPolicy(across);
}

void Mirror::syncComboBox(const forms::ComboBox& cb, QComboBox& q) {
  QSignalBlocker block(&q);
  q.setEditable(cb.Style() != 2);
  syncEntries(cb, q);
  q.setCurrentIndex(cb.ListIndex());
  if (q.isEditable() && q.currentText() != QString::fromStdString(cb.Text()))
    q.setEditText(QString::fromStdString(cb.Text()));
}

void Mirror::dialogKey(int16_t code, int16_t shift) {
  forms::Form* form = control_->Parent();
  if (control_->UserKeyDown(code, shift) && form && form->HandleDialogKey(code)) return;
  if (control_) control_->UserKeyPress(code);
}

bool Mirror::textBoxKey(QKeyEvent* e) {
  auto* t = static_cast<forms::TextBox*>(control_);
  int16_t code = KeyCodeOf(e->key());
  if (e->key() == Qt::Key_Minus && (e->modifiers() & Qt::KeypadModifier)) code = forms::vbKeySubtract;
  int16_t shift = ShiftOf(e->modifiers());
  const bool tabTyped = code == forms::vbKeyTab && t->MultiLine() && t->AcceptsTab() && shift == 0;
  if (code == forms::vbKeyTab && !KeepsTab(*t) && !tabTyped) return false;  // moves the focus
  if ((code == forms::vbKeyReturn && !t->MultiLine()) || code == forms::vbKeyEscape) {
    dialogKey(code, shift);
    return true;
  }
  // KeyDown comes first: a handler that clears the key also stops Ctrl+C, X and V.
  if (code && !t->UserKeyDown(code, shift)) return true;
  if (!control_) return true;
  if ((shift & forms::vbCtrlMask) && ClipboardKey(*t, code, t->Locked(), !t->PasswordChar().empty())) return true;
  if (code == forms::vbKeyBack) {
    t->UserKeyPress(forms::vbKeyBack);
  } else if (code == forms::vbKeyReturn) {
    t->UserKeyPress(forms::vbKeyReturn);
  } else if (code == forms::vbKeyTab) {
    t->UserKeyPress(forms::vbKeyTab);
  } else if (!(shift & forms::vbCtrlMask) && Printable(e->text())) {
    t->UserType(e->text().toStdString());
  }
  return true;
}

bool Mirror::richTextKey(QKeyEvent* e) {
  auto* r = static_cast<forms::RichTextBox*>(control_);
  int16_t code = KeyCodeOf(e->key());
  int16_t shift = ShiftOf(e->modifiers());
  if (code == forms::vbKeyTab) return false;  // moves the focus
  if (code == forms::vbKeyEscape) {
    dialogKey(code, shift);
    return true;
  }
  if ((shift & forms::vbCtrlMask) && ClipboardKey(*r, code, false)) return true;
  if (code && !r->UserKeyDown(code, shift)) return true;
  if (!control_) return true;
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
  if (!(shift & forms::vbCtrlMask) && Printable(e->text()))
    r->UserType(e->text().toStdString());
  return true;
}

bool Mirror::wheel(QWheelEvent* e) {
  const QPoint delta = e->angleDelta();
  const bool across = std::abs(delta.x()) > std::abs(delta.y());
  if (forms::UpDown* u = UpDownOf(*control_)) {
    // A notch steps the number as a click on an arrow; a fine-grained wheel
    // steps once its turns add up to a notch.
    wheelTurn_ += across ? -delta.x() : delta.y();
    for (; wheelTurn_ >= 120; wheelTurn_ -= 120) u->UserUp();
    for (; wheelTurn_ <= -120; wheelTurn_ += 120) u->UserDown();
    e->accept();
    return true;
  }
  // A drop-down list takes the wheel only while it has the focus: scrolling
  // the page past it leaves its answer.
  if (dynamic_cast<forms::ComboBox*>(control_) && !widget_->hasFocus()) {
    e->ignore();
    return true;
  }
  // A container scrolls by its own scroll bar; the widgets that scroll
  // themselves (lists, text areas, sliders) have none and take the wheel as
  // Qt gives it, passing it on once they cannot scroll further.
  QScrollBar* bar = ScrollBarOf(*control_, across);
  if (!bar) return false;
  e->ignore();
  QApplication::sendEvent(bar, e);
  return e->isAccepted();
}

// Every key that moves the highlight goes to the model, which the widget then
// shows: Qt never moves it on its own.
bool Mirror::listKey(forms::ListBox& l, QKeyEvent* e) {
  const int16_t code = KeyCodeOf(e->key()), shift = ShiftOf(e->modifiers());
  if (code && !l.UserKeyDown(code, shift)) return true;
  if (!control_) return true;
  if (l.UserNavigate(code, shift)) {
    Sync();
    return true;
  }
  if (code == forms::vbKeyReturn || code == forms::vbKeyEscape) return false;  // the form's buttons answer them
  const QString text = e->text();
  if (!text.isEmpty() && !(shift & (forms::vbCtrlMask | forms::vbAltMask)) && text.at(0).isPrint() &&
      l.UserKeyPress(int16_t(text.at(0).unicode() & 0xFF)) && control_) {
    l.UserSeek(text.toStdString());
    Sync();
  }
  return true;
}

bool Mirror::eventFilter(QObject* watched, QEvent* event) {
  // A drag over a list's rows selects nothing: the press chose through the
  // model, and Qt would select the rows passed over in the widget alone.
  if (control_ && event->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons())
    if (auto* l = qobject_cast<QListWidget*>(widget_.data()); l && watched == l->viewport()) return true;
  if (!control_ || watched != widget_) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    control_->UserFocus();
    return false;
  }
  if (auto* b = dynamic_cast<forms::CommandButton*>(control_)) {
    // Qt presses and clicks the button itself; the model hears the key going up.
    if (event->type() == QEvent::KeyRelease) {
      auto* e = static_cast<QKeyEvent*>(event);
      if (int16_t code = KeyCodeOf(e->key()); code && !e->isAutoRepeat()) b->UserKeyUp(code, ShiftOf(e->modifiers()));
    }
    return false;
  }
  if (event->type() == QEvent::Wheel) return wheel(static_cast<QWheelEvent*>(event));
  if (event->type() == QEvent::KeyPress)
    if (auto* o = dynamic_cast<forms::OptionButton*>(control_)) {
      // The arrow keys move the choice within the group of option buttons.
      auto* e = static_cast<QKeyEvent*>(event);
      const int16_t code = KeyCodeOf(e->key());
      if (code != forms::vbKeyUp && code != forms::vbKeyDown && code != forms::vbKeyLeft && code != forms::vbKeyRight)
        return false;
      if (o->UserKeyDown(code, ShiftOf(e->modifiers())) && control_)
        o->UserArrow(code == forms::vbKeyDown || code == forms::vbKeyRight);
      return true;
    }
  if (!input_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* e = static_cast<QKeyEvent*>(event);
      const bool tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
      auto* box = dynamic_cast<forms::TextBox*>(control_);
      // A box that takes TAB as a character gets Tab alone; Ctrl+Tab and Shift+Tab move on.
      const bool typedTab = box && e->key() == Qt::Key_Tab && box->MultiLine() && box->AcceptsTab() &&
                            !(e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
      if (box && (!tab || typedTab || KeepsTab(*control_))) return textBoxKey(e);
      if (tab && !KeepsTab(*control_)) return false;  // moves the focus
      if (dynamic_cast<forms::RichTextBox*>(control_)) return richTextKey(e);
      int16_t code = KeyCodeOf(e->key());
      int16_t shift = ShiftOf(e->modifiers());
      if (auto* l = dynamic_cast<forms::ListBox*>(control_)) return listKey(*l, e);
      if (code && !control_->UserKeyDown(code, shift)) return true;
      auto* grid = dynamic_cast<forms::FlexGrid*>(control_);
      if (grid && !(shift & forms::vbCtrlMask) && Printable(e->text()))
        grid->UserType(e->text().toStdString());  // a character of any script, not only a key code
      else if (control_ && !e->text().isEmpty() && e->text().at(0).unicode() < 256)
        control_->UserKeyPress(int16_t(e->text().at(0).unicode()));
      // The system's own controls take no keys from Qt, and the form has
      // already previewed this one: it ends here, after the dialog keys,
      // rather than reaching the form's window as a key of its own.
      if (control_ && dynamic_cast<forms::UserControl*>(control_)) {
        if (forms::Form* form = control_->Parent(); form && code) form->HandleDialogKey(code);
        return true;
      }
      return false;
    }
    case QEvent::KeyRelease: {
      auto* e = static_cast<QKeyEvent*>(event);
      if (int16_t code = KeyCodeOf(e->key())) control_->UserKeyUp(code, ShiftOf(e->modifiers()));
      return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick: {
      if (dynamic_cast<forms::ListBox*>(control_)) return false;
      auto* e = static_cast<QMouseEvent*>(event);
      float x = Twips(e->position().x()), y = Twips(e->position().y());
      int16_t shift = ShiftOf(e->modifiers());
      if (event->type() == QEvent::MouseButtonPress) {
        control_->UserMouseDown(ButtonOf(e->button()), shift, x, y);
      } else if (event->type() == QEvent::MouseButtonRelease) {
        control_->UserMouseUp(ButtonOf(e->button()), shift, x, y);
        if (control_ && widget_ && widget_->rect().contains(e->position().toPoint()) &&
            !dynamic_cast<forms::Slider*>(control_))
          control_->UserClick();
      } else if (event->type() == QEvent::MouseMove) {
        control_->UserMouseMove(ButtonsOf(e->buttons()), shift, x, y);
      } else {
        control_->UserDblClick();
      }
      return false;
    }
    default: return QObject::eventFilter(watched, event);
  }
}

}  // namespace forms_qt
