// The windows of buttons: command buttons, check boxes (also as push
// buttons), option buttons, and the frames that group them.
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Frame.h"
#include "forms/OptionButton.h"
#include "forms/qt/Input.h"
#include "forms/qt/MirrorKinds.h"
#include "forms/qt/QtPicture.h"

namespace forms_qt {

namespace {

// The forms runtime wraps the caption of an option button or check box at
// its words when the control is taller than one line; Qt's buttons break a
// line only at a "\n", so the breaks are put in here, at the width left
// beside the indicator.
QString WrappedCaption(const QAbstractButton& b, const QString& text, const forms::Control& c,
                       QStyle::PixelMetric indicator, QStyle::PixelMetric spacing) {
  const QFontMetrics fm(b.font());
  const int width =
      Px(c.Width()) - b.style()->pixelMetric(indicator, nullptr, &b) - b.style()->pixelMetric(spacing, nullptr, &b);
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

// Qt presses and clicks the button itself; the model hears the key going up.
QWidget* BuildCommandButton(Mirror& mirror, QWidget* parent) {
  auto b = new FocusFramed<QPushButton>(parent, 3);
  QObject::connect(b, &QPushButton::clicked, &mirror, [&mirror] {
    if (forms::Control* c = mirror.Model()) c->UserClick();
  });
  return b;
}

std::optional<bool> CommandButtonEvent(Mirror& mirror, QEvent& event) {
  if (event.type() == QEvent::KeyRelease) {
    auto& e = static_cast<QKeyEvent&>(event);
    if (int16_t code = KeyCodeOf(e.key()); code && !e.isAutoRepeat())
      mirror.Model()->UserKeyUp(code, ShiftOf(e.modifiers()));
  }
  return false;
}

void SyncCommandButton(forms::Control& c, QWidget& w) {
  auto& b = static_cast<forms::CommandButton&>(c);
  auto& q = static_cast<QPushButton&>(w);
  q.setText(Qs(b.Caption()));
  q.setDefault(b.Default());
  q.setDown(b.Pressed());
}

// A click goes to the model, which decides the value the button shows.
void ClickThrough(Mirror& mirror, QAbstractButton* b) {
  QObject::connect(b, &QAbstractButton::clicked, &mirror, [&mirror] {
    if (forms::Control* c = mirror.Model()) c->UserClick();
    mirror.Sync();
  });
}

QWidget* BuildCheckBox(Mirror& mirror, QWidget* parent) {
  QAbstractButton* b = nullptr;
  if (static_cast<forms::CheckBox*>(mirror.Model())->Style() == 1) {
    auto* p = new FocusFramed<QPushButton>(parent, 3);
    p->setCheckable(true);
    b = p;
  } else {
    b = new FocusFramed<QCheckBox>(parent, 0);
  }
  ClickThrough(mirror, b);
  return b;
}

void SyncCheckBox(forms::Control& c, QWidget& w) {
  auto& k = static_cast<forms::CheckBox&>(c);
  if (auto* p = qobject_cast<QPushButton*>(&w)) {
    p->setText(Qs(k.Caption()));
    p->setChecked(k.Value() == 1);
    p->setIcon(k.Picture() ? QIcon(QPixmap::fromImage(ToQImage(*k.Picture()))) : QIcon());
    if (k.Picture()) p->setIconSize(QSize(k.Picture()->WidthPixels(), k.Picture()->HeightPixels()));
  } else {
    auto& q = static_cast<QCheckBox&>(w);
    q.setText(WrappedCaption(q, Qs(k.Caption()), k, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing));
    q.setTristate(k.Value() == 2);
    q.setCheckState(k.Value() == 1 ? Qt::Checked : k.Value() == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    q.setLayoutDirection(k.Alignment() ? Qt::RightToLeft : Qt::LeftToRight);
  }
}

QWidget* BuildOptionButton(Mirror& mirror, QWidget* parent) {
  auto b = new FocusFramed<QRadioButton>(parent, 0);
  b->setAutoExclusive(false);
  ClickThrough(mirror, b);
  return b;
}

// The arrow keys move the choice within the group of option buttons.
std::optional<bool> OptionButtonEvent(Mirror& mirror, QEvent& event) {
  if (event.type() != QEvent::KeyPress) return std::nullopt;
  auto& e = static_cast<QKeyEvent&>(event);
  const int16_t code = KeyCodeOf(e.key());
  if (code != forms::vbKeyUp && code != forms::vbKeyDown && code != forms::vbKeyLeft && code != forms::vbKeyRight)
    return false;
  auto* o = static_cast<forms::OptionButton*>(mirror.Model());
  if (o->UserKeyDown(code, ShiftOf(e.modifiers())) && mirror.Model())
    o->UserArrow(code == forms::vbKeyDown || code == forms::vbKeyRight);
  return true;
}

void SyncOptionButton(forms::Control& c, QWidget& w) {
  auto& o = static_cast<forms::OptionButton&>(c);
  auto& q = static_cast<QRadioButton&>(w);
  q.setText(
      WrappedCaption(q, Qs(o.Caption()), o, QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_RadioButtonLabelSpacing));
  q.setChecked(o.Value());
}

// A frame paints its background: one lying over another covers it.
QWidget* BuildFrame(Mirror&, QWidget* parent) {
  auto g = new QGroupBox(parent);
  g->setAutoFillBackground(true);
  return g;
}

void SyncFrame(forms::Control& c, QWidget& w) {
  auto& f = static_cast<forms::Frame&>(c);
  auto& q = static_cast<QGroupBox&>(w);
  q.setTitle(Qs(f.Caption()));
  q.setFlat(f.BorderStyle() == 0);
}

}  // namespace

KindTable ButtonKinds() {
  return {
      {Is<forms::CommandButton>, {.build = BuildCommandButton, .sync = SyncCommandButton, .event = CommandButtonEvent}},
      {Is<forms::CheckBox>, {.build = BuildCheckBox, .sync = SyncCheckBox}},
      {Is<forms::OptionButton>, {.build = BuildOptionButton, .sync = SyncOptionButton, .event = OptionButtonEvent}},
      {Is<forms::Frame>, {.build = BuildFrame, .sync = SyncFrame}},
  };
}

}  // namespace forms_qt
