// The spelling dialog on Qt: the word not in the dictionary shown in its
// line, a box with the spelling to change to, the suggestions, and the
// buttons Change, Ignore, Ignore All and Cancel. Closing it cancels.
#pragma once

#include <QDialog>

#include "spell/Spell.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace spell_qt {

class SpellingDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SpellingDialog(const spell::SpellingQuestion& question, QWidget* parent = nullptr);
  // What the person chose; Cancel until a button is pressed.
  const spell::SpellingAnswer& Answer() const { return answer_; }

 private:
  void Choose(spell::SpellingAction action);

  QLabel* line_;
  QLineEdit* changeTo_;
  QListWidget* suggestions_;
  spell::SpellingAnswer answer_;
};

// Shows the dialog modally over the active window and gives the answer.
spell::SpellingAnswer Ask(const spell::SpellingQuestion& question);
// Makes the dialog the one that spell::CheckText asks (a QApplication must
// exist); Uninstall removes it.
void Install();
void Uninstall();

}  // namespace spell_qt
