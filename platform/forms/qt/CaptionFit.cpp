#include "forms/qt/CaptionFit.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>

#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Font.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/OptionButton.h"
#include "forms/TextBox.h"
#include "forms/TextMetrics.h"
#include "forms/qt/Input.h"
#include "gdi/qt/QtTextMetrics.h"

namespace forms_qt {

namespace {

// The room the widgets keep around their text, in pixels: a push button's
// frame and margin on each side, a group box's title inset, a combo box's
// frame and arrow.
constexpr int kButtonSide = 3, kButtonTopBottom = 2, kFrameTitleSide = 8, kComboSide = 6;

struct Need {
  int width = 0, height = 0;
};

// A button's caption as its widget shows it: "&&" an ampersand, a lone "&"
// the underline of the next letter.
QString Shown(const std::string& caption) {
  QString text = QString::fromStdString(caption), out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

Need Lines(const QFontMetrics& fm, const QString& text) {
  Need n;
  const QStringList lines = text.split('\n');
  for (const QString& line : lines) n.width = std::max(n.width, fm.horizontalAdvance(QString(line).remove('\r')));
  n.height = fm.height() + int(lines.size() - 1) * fm.lineSpacing();
  return n;
}

// The rows of words a width gives the text, as the mirror breaks a check
// box's or option button's caption; the widest row's width.
Need Wrapped(const QFontMetrics& fm, const QString& text, int width) {
  Need n;
  int rows = 0;
  for (const QString& paragraph : text.split('\n')) {
    QString row;
    for (const QString& word : paragraph.split(' ')) {
      const QString longer = row.isEmpty() ? word : row + ' ' + word;
      if (!row.isEmpty() && fm.horizontalAdvance(longer) > width) {
        n.width = std::max(n.width, fm.horizontalAdvance(row));
        ++rows;
        row = word;
      } else {
        row = longer;
      }
    }
    n.width = std::max(n.width, fm.horizontalAdvance(row));
    ++rows;
  }
  n.height = fm.height() + (rows - 1) * fm.lineSpacing();
  return n;
}

// What a check box or option button needs beside its indicator: one line,
// or, as the mirror shows it on a control two lines high or more, its words
// broken at the room there is.
Need BesideIndicator(const QFontMetrics& fm, const QString& text, int width, int height, int indicator) {
  const Need one = Lines(fm, text);
  if (one.width + indicator <= width || height < 2 * fm.lineSpacing()) return {one.width + indicator, one.height};
  const Need rows = Wrapped(fm, text, width - indicator);
  return {rows.width + indicator, rows.height};
}

int Indicator(QStyle::PixelMetric box, QStyle::PixelMetric spacing) {
  QStyle* style = QApplication::style();
  return style->pixelMetric(box) + style->pixelMetric(spacing);
}

// What the control needs to show its caption whole, with its caption; false
// for a control that shows none.
bool NeedOf(const forms::Control& c, const QFontMetrics& fm, QString& caption, Need& need) {
  const int width = Px(c.Width()), height = Px(c.Height());
  if (auto* l = dynamic_cast<const forms::Label*>(&c)) {
    caption = QString::fromStdString(l->Caption());
    if (caption.isEmpty()) return false;
    if (l->WordWrap()) {
      const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), Qt::TextWordWrap, caption);
      need = {r.width(), r.height()};
    } else {
      need = Lines(fm, caption);
    }
    if (l->BorderStyle()) need.width += 2, need.height += 2;
    return true;
  }
  if (auto* b = dynamic_cast<const forms::CommandButton*>(&c)) {
    caption = Shown(b->Caption());
    if (caption.isEmpty()) return false;
    need = Lines(fm, caption);
    need.width += 2 * kButtonSide, need.height += 2 * kButtonTopBottom;
    return true;
  }
  if (auto* k = dynamic_cast<const forms::CheckBox*>(&c)) {
    caption = Shown(k->Caption());
    if (caption.isEmpty()) return false;
    if (k->Style() == 1) {
      if (k->Picture()) return false;
      need = Lines(fm, caption);
      need.width += 2 * kButtonSide, need.height += 2 * kButtonTopBottom;
    } else {
      need = BesideIndicator(fm, caption, width, height,
                             Indicator(QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing));
    }
    return true;
  }
  if (auto* o = dynamic_cast<const forms::OptionButton*>(&c)) {
    caption = Shown(o->Caption());
    if (caption.isEmpty()) return false;
    need = BesideIndicator(fm, caption, width, height,
                           Indicator(QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_RadioButtonLabelSpacing));
    return true;
  }
  if (auto* f = dynamic_cast<const forms::Frame*>(&c)) {
    caption = QString::fromStdString(f->Caption());
    if (caption.isEmpty() || f->BorderStyle() == 0) return false;
    need = {fm.horizontalAdvance(caption) + 2 * kFrameTitleSide, fm.height()};
    return true;
  }
  if (auto* box = dynamic_cast<const forms::ComboBox*>(&c)) {
    caption = QString::fromStdString(box->Text());
    if (caption.isEmpty() && box->ListIndex() >= 0) caption = QString::fromStdString(box->List(box->ListIndex()));
    if (caption.isEmpty()) return false;
    const int arrow = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    need = {fm.horizontalAdvance(caption) + arrow + 2 * kComboSide, fm.height()};
    return true;
  }
  return false;
}

// The kinds of control a label beside them must not lie under.
bool Covers(const forms::Control& c) {
  return dynamic_cast<const forms::ComboBox*>(&c) || dynamic_cast<const forms::TextBox*>(&c) ||
         dynamic_cast<const forms::ListBox*>(&c) || dynamic_cast<const forms::CommandButton*>(&c) ||
         dynamic_cast<const forms::CheckBox*>(&c) || dynamic_cast<const forms::OptionButton*>(&c);
}

std::string NameOf(const forms::Control& c) {
  std::string name = c.Name();
  if (c.Index() >= 0 && dynamic_cast<const forms::Form*>(&c) == nullptr) name += "(" + std::to_string(c.Index()) + ")";
  return name;
}

void Check(const forms::Control& c, const std::string& form, std::vector<std::string>& out) {
  // A hidden page or panel shows its controls when its tab or choice brings
  // it up: they are measured; a hidden control of its own is not.
  const bool shown = c.Visible() || dynamic_cast<const forms::Form*>(&c) != nullptr;
  if (!shown && c.Controls().empty()) return;
  const QFont font = gdi::QtTextMetrics::ToQFont(forms::ToGdiFont(c.Font()->Spec()));
  const QFontMetrics fm(font);
  QString caption;
  Need need;
  if (shown && NeedOf(c, fm, caption, need)) {
    const int width = Px(c.Width()), height = Px(c.Height());
    if (need.width > width || need.height > height)
      out.push_back(form + "." + NameOf(c) + ": \"" + caption.toStdString() + "\" needs " + std::to_string(need.width) +
                    " x " + std::to_string(need.height) + " pixels, has " + std::to_string(width) + " x " +
                    std::to_string(height));
  }
  for (const auto& child : c.Controls()) Check(*child, form, out);
  // A label lying over a control beside it (both shown) is cut by it.
  for (const auto& label : c.Controls()) {
    auto* l = dynamic_cast<const forms::Label*>(label.get());
    if (!l || !l->Visible() || l->Caption().empty()) continue;
    const QRect a(Px(l->Left()), Px(l->Top()), Px(l->Width()), Px(l->Height()));
    for (const auto& other : c.Controls()) {
      if (other == label || !other->Visible() || !Covers(*other)) continue;
      const QRect b(Px(other->Left()), Px(other->Top()), Px(other->Width()), Px(other->Height()));
      if (a.intersects(b))
        out.push_back(form + "." + NameOf(*l) + ": \"" + l->Caption() + "\" lies under " + NameOf(*other));
    }
  }
}

}  // namespace

std::vector<std::string> CaptionsThatDoNotFit(const forms::Control& root, const std::string& formName) {
  std::vector<std::string> out;
  const auto* form = dynamic_cast<const forms::Form*>(&root);
  if (!form) form = root.Parent();
  Check(root, !formName.empty() ? formName : form ? form->Name() : root.Name(), out);
  return out;
}

}  // namespace forms_qt
