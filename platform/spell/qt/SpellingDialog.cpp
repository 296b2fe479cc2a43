/*
 * Builds the window that asks about one unknown word and turns what the person does into an
 * answer. The constructor lays out the line, the edit box, the list and the buttons; a button or a
 * double click on a suggestion goes through Choose, which fills answer_ and closes the dialog. Ask
 * runs one dialog from opening to closing and returns that answer, and Install hands Ask to the
 * spell functions as their dialog.
 */
#include "spell/qt/SpellingDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace spell_qt {

namespace {

QString Qs(const std::string& s) { return QString::fromStdString(s); }

// The line as rich text with the word in bold red.
QString MarkedLine(const spell::SpellingQuestion& q) {
  // Offset and length are cut to the line, so substr stays in range. Both count bytes, so the line
  // is cut before it becomes a QString. Each part is escaped by itself, which keeps markup
  // characters in the text from being read as tags.
  const size_t at = std::min(q.offset, q.line.size());
  const size_t length = std::min(q.word.size(), q.line.size() - at);
  return Qs(q.line.substr(0, at)).toHtmlEscaped() + "<b><font color=\"#c00000\">" +
         Qs(q.line.substr(at, length)).toHtmlEscaped() + "</font></b>" + Qs(q.line.substr(at + length)).toHtmlEscaped();
}

}  // namespace

SpellingDialog::SpellingDialog(const spell::SpellingQuestion& question, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Spelling"));
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(tr("Not in dictionary:")), 0, 0, Qt::AlignTop);
  line_ = new QLabel(MarkedLine(question));
  line_->setObjectName("line");
  line_->setTextFormat(Qt::RichText);
  line_->setWordWrap(true);
  line_->setFrameShape(QFrame::StyledPanel);
  line_->setMinimumWidth(280);
  grid->addWidget(line_, 0, 1);
  grid->addWidget(new QLabel(tr("Change to:")), 1, 0);
  changeTo_ = new QLineEdit(Qs(question.suggestions.empty() ? question.word : question.suggestions.front()));
  changeTo_->setObjectName("changeTo");
  grid->addWidget(changeTo_, 1, 1);
  grid->addWidget(new QLabel(tr("Suggestions:")), 2, 0, Qt::AlignTop);
  suggestions_ = new QListWidget;
  suggestions_->setObjectName("suggestions");
  for (const std::string& s : question.suggestions) suggestions_->addItem(Qs(s));
  // The list is connected to the box only further down, so this does not touch the box, which was
  // given the first suggestion above.
  if (suggestions_->count() > 0) suggestions_->setCurrentRow(0);
  grid->addWidget(suggestions_, 2, 1);

  auto* buttons = new QVBoxLayout;
  const std::pair<const char*, spell::SpellingAction> kinds[] = {
      {"change", spell::SpellingAction::Change},
      {"ignore", spell::SpellingAction::Ignore},
      {"ignoreAll", spell::SpellingAction::IgnoreAll},
      {"cancel", spell::SpellingAction::Cancel},
  };
  const QString captions[] = {tr("&Change"), tr("&Ignore"), tr("Ignore &All"), tr("Cancel")};
  for (size_t i = 0; i < std::size(kinds); ++i) {
    auto* button = new QPushButton(captions[i]);
    button->setObjectName(kinds[i].first);
    // Keeps a focused button from taking over as the default, so Enter goes to Change.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, action = kinds[i].second] { Choose(action); });
    buttons->addWidget(button);
    if (kinds[i].second == spell::SpellingAction::Change) button->setDefault(true);
  }
  buttons->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(grid, 1);
  layout->addLayout(buttons);

  connect(suggestions_, &QListWidget::currentTextChanged, changeTo_, &QLineEdit::setText);
  connect(suggestions_, &QListWidget::itemDoubleClicked, this, [this] { Choose(spell::SpellingAction::Change); });
}

// Escape and the close box do not come through here; answer_ then keeps its initial Cancel.
void SpellingDialog::Choose(spell::SpellingAction action) {
  answer_.action = action;
  answer_.replacement = action == spell::SpellingAction::Change ? changeTo_->text().toStdString() : std::string();
  if (action == spell::SpellingAction::Cancel) {
    reject();
  } else {
    accept();
  }
}

spell::SpellingAnswer Ask(const spell::SpellingQuestion& question) {
  SpellingDialog dialog(question, QApplication::activeWindow());
  dialog.exec();
  return dialog.Answer();
}

void Install() { spell::SetSpellingDialog(Ask); }
void Uninstall() { spell::SetSpellingDialog(nullptr); }

}  // namespace spell_qt
