// Spell checking of decisions and selectors with a scripted checker: what is
// sent, what comes back, where a cancel stops, and what the dialog shows.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "document/CcSpellCheck.h"
#include "document/frmSpellCheck.h"
#include "model/CmDecisionItem.h"
#include "model/tests/Fakes.h"

namespace designer::test {
namespace {

using Strings = std::vector<std::string>;

// Keeps a selector's cells in memory. The checker writes its corrections straight into them, so a
// test compares the cells after the run.
class FakeGrid : public ISpellGrid {
 public:
  FakeGrid(Recorder& rec, std::string name, std::vector<Strings> cells)
      : cells(std::move(cells)), rec_(rec), name_(std::move(name)) {}
  std::vector<Strings> cells;
  bool dirty = false;
  int32_t Rows() override { return int32_t(cells.size()); }
  // The first row sets the width for all rows, so the rows of a test grid must have equal length;
  // at() throws for a cell outside them. A grid without rows has no columns.
  int32_t Cols() override { return cells.empty() ? 0 : int32_t(cells[0].size()); }
  std::string TextMatrix(int32_t r, int32_t c) override { return cells.at(size_t(r)).at(size_t(c)); }
  void setTextMatrix(int32_t r, int32_t c, const std::string& text) override {
    cells.at(size_t(r)).at(size_t(c)) = text;
  }
  void MarkDirty() override {
    dirty = true;
    rec_.note("Dirty " + name_);
  }

 private:
  Recorder& rec_;
  std::string name_;
};

class FakeSpellHost : public ISpellHost {
 public:
  FakeSpellHost(Recorder& rec, CmDecisionManager& decisions) : rec_(rec), decisions_(decisions) {}
  std::map<std::string, std::unique_ptr<FakeGrid>> selectors;  // every internal selector
  std::map<std::string, bool> open;                            // its editor is open
  Strings externals;
  bool documentDirty = false;

  // Returns a reference to a grid that the map owns. Adding the same name again destroys the
  // earlier grid, and references to it with it.
  FakeGrid& Selector(const std::string& name, std::vector<Strings> cells, bool isOpen = false) {
    selectors[name] = std::make_unique<FakeGrid>(rec_, name, std::move(cells));
    open[name] = isOpen;
    return *selectors[name];
  }
  CmDecisionManager* Decisions() override { return &decisions_; }
  void SetStatus(const std::string& text) override { rec_.note("SetStatus " + text); }
  void SetProgress(int16_t p) override { rec_.note("SetProgress " + std::to_string(p)); }
  void AddLog(const std::string& text) override { rec_.note("AddLog " + text); }
  void setDocumentDirty() override { documentDirty = true; }
  // The map yields the internal names in alphabetical order and the external ones follow. The
  // order of the texts sent depends on this.
  Strings GetCLNames() override {
    Strings names;
    for (const auto& [name, grid] : selectors) names.push_back(name);
    names.insert(names.end(), externals.begin(), externals.end());
    return names;
  }
  bool IsExternal(const std::string& name) override {
    return std::find(externals.begin(), externals.end(), name) != externals.end();
  }
  // Gives null for a list whose editor is closed; such a list has to be opened with EditList
  // first.
  ISpellGrid* OpenGrid(const std::string& name) override {
    return open.count(name) && open[name] ? selectors[name].get() : nullptr;
  }
  ISpellGrid* EditList(const std::string& name) override {
    rec_.note("EditList " + name);
    open[name] = true;
    // CloseList takes no name, so the list opened last is remembered here. Each EditList needs its
    // CloseList before the next one, or the earlier list stays open.
    last_ = name;
    return selectors.count(name) ? selectors[name].get() : nullptr;
  }
  void CloseList() override {
    rec_.note("CloseList " + last_);
    open[last_] = false;
  }

 private:
  Recorder& rec_;
  CmDecisionManager& decisions_;
  std::string last_;
};

// A checker that records each text and answers from a script of rules:
// a text's answer is its entry, else the text itself, run to its end.
struct ScriptedChecker {
  Strings sent;
  std::map<std::string, spell::CheckedText> answers;
  // The lookup needs the exact text, line breaks included. The second member of the answer is
  // false when the user cancelled.
  spell::CheckedText operator()(const std::string& text) {
    sent.push_back(text);
    auto it = answers.find(text);
    return it == answers.end() ? spell::CheckedText{text, true} : it->second;
  }
};

class Spell : public ModelTest {
 protected:
  // std::ref hands over the fixture's own script and not a copy, so answers added later in a test
  // are used and the texts sent can be read here.
  Spell() : host(app.rec, app.decisions), checker(host, true, std::ref(script)) {}
  std::shared_ptr<CmDecisionItem> Add(int16_t number, const std::string& name, const std::string& caption,
                                      const std::string& heading = {}) {
    auto d = std::make_shared<CmDecisionItem>();
    d->setIntID(number);
    d->setStrID(name);
    d->setCaption(caption);
    d->setHeading(heading);
    app.decisions.add(d);
    return d;
  }
  bool Noted(const std::string& call) const {
    return std::find(app.rec.calls.begin(), app.rec.calls.end(), call) != app.rec.calls.end();
  }
  std::shared_ptr<frmSpellCheck> Dialog(CcSpellCheck& c) {
    auto f = std::make_shared<frmSpellCheck>(c, host);
    f->Load();
    return f;
  }
  // The order of these members matters: the checker is given the host and the script, so it must
  // be built after both and destroyed before them.
  FakeSpellHost host;
  ScriptedChecker script;
  CcSpellCheck checker;
};

TEST_F(Spell, WithoutACheckerTextsComeBackAndTheDialogOnlyTidiesUp) {
  CcSpellCheck off(host, false, std::ref(script));
  EXPECT_FALSE(off.Enabled());
  // Switched off, the checker returns the text untouched, with the line breaks that a real check
  // would strip.
  EXPECT_EQ(off.SpellCheck("Teh cat\r\n"), "Teh cat\r\n");
  auto d = Add(1, "Age", "Teh", "Hedaer");
  host.Selector("Sizes", {{"Smal"}});
  app.decisions.setSelected(d);
  off.SpellCheckDecision(*d);
  off.SpellCheckAllDecisions();
  off.SpellCheckCL("Sizes");
  off.SpellCheckAllCL();
  EXPECT_TRUE(script.sent.empty());
  // The checks leave the selected decision alone. It is the dialog that clears the selection, as
  // the expectation after the click shows.
  EXPECT_EQ(app.decisions.Selected(), d);

  auto f = Dialog(off);
  f->chkCL->setValue(1);
  app.rec.calls.clear();
  f->cmdSpellCheck_Click();
  EXPECT_TRUE(script.sent.empty());
  EXPECT_EQ(app.decisions.Selected(), nullptr);
  EXPECT_TRUE(Noted("SetStatus "));
  EXPECT_TRUE(Noted("SetProgress -1"));
  EXPECT_EQ(messages, Strings{"Spell Check is complete."});
  EXPECT_EQ(f->cmdCancel->Caption(), "Close");
  EXPECT_TRUE(f->Loaded());
  f->cmdCancel_Click();
  EXPECT_FALSE(f->Loaded());
}

TEST_F(Spell, TrailingLineBreaksAreStrippedAndRunningHoldsOnlyDuringACheck) {
  // Mixed line breaks at the end of the answer go too, whatever their order or number. The next
  // line shows the same for a text that came back uncorrected.
  script.answers["Teh\r\n"] = {"The\r\n\r", true};
  EXPECT_EQ(checker.SpellCheck("Teh\r\n"), "The");
  EXPECT_EQ(checker.SpellCheck("Fine words\n\n"), "Fine words");
  EXPECT_EQ(checker.SpellCheck("Fine words"), "Fine words");
  EXPECT_FALSE(checker.Running());
  bool running = false;
  CcSpellCheck watched(host, true, [&](const std::string& t) {
    running = true;
    return spell::CheckedText{t, true};
  });
  watched.SpellCheck("x");
  EXPECT_TRUE(running);
  EXPECT_FALSE(watched.Running());
}

TEST_F(Spell, ADecisionSendsOnlyFilledTextsAndACancelledCaptionSkipsTheHeader) {
  auto empty = Add(1, "Empty", "");
  checker.SpellCheckDecision(*empty);
  EXPECT_TRUE(script.sent.empty());

  auto d = Add(2, "Age", "How old?", "Your age");
  // The false stands for a cancel in the caption. The header "Your age" must then not be sent, and
  // the cancel stays set after this single check.
  script.answers["How old?"] = {"How old?", false};
  checker.SpellCheckDecision(*d);
  EXPECT_EQ(script.sent, Strings{"How old?"});
  EXPECT_TRUE(checker.Cancelled());
}

TEST_F(Spell, ACorrectedHeaderKeepsItsBoldWordBoldAndMarksTheDocumentChanged) {
  auto d = Add(1, "Age", "Teh age", "<B>Yuor</B> age, in yeers");
  script.answers["Teh age"] = {"The age", true};
  // The header is sent as plain text, without its markup. The corrected words are put back into
  // the runs they came from, so "Your" takes the bold of "Yuor" and the rest stays plain.
  script.answers["Yuor age, in yeers"] = {"Your age, in years", true};
  checker.SpellCheckDecision(*d);
  EXPECT_EQ(d->Caption(), "The age");
  EXPECT_EQ(d->Heading(), "<B>Your</B> age, in years");
  EXPECT_TRUE(host.documentDirty);
  // Corrections mark the document as changed but leave nothing to undo.
  EXPECT_TRUE(app.undo.empty());

  // A correction that splits a word stays in the word's run.
  auto e = Add(2, "Lot", "", "<I>alot</I> more");
  script.answers["alot more"] = {"a lot more", true};
  checker.SpellCheckDecision(*e);
  EXPECT_EQ(e->Heading(), "<I>a lot</I> more");
}

TEST_F(Spell, ACancelStopsTheWalkBeforeTheNextDecisionAndIsCleared) {
  Add(1, "One", "first");
  Add(2, "Two", "second");
  Add(3, "Three", "third");
  script.answers["second"] = {"second", false};
  checker.SpellCheckAllDecisions();
  EXPECT_EQ(script.sent, (Strings{"first", "second"}));
  // The walk clears the cancel when it stops before "third". The dialog relies on this below: it
  // still goes on to the selectors and reports the end.
  EXPECT_FALSE(checker.Cancelled());
  EXPECT_TRUE(Noted("SetStatus Spell Checking Control  One..."));
  // Progress is the rounded share of the decisions: 1 of 3 gives 33 and 2 of 3 gives 67. The third
  // is never reached.
  EXPECT_TRUE(Noted("SetProgress 33"));
  EXPECT_TRUE(Noted("SetProgress 67"));
  // Ended early: status and progress stay.
  EXPECT_FALSE(Noted("SetProgress -1"));

  // The dialog goes on with the selectors and, the last check done, reports.
  host.Selector("Sizes", {{"Size"}, {"Smal"}});
  script.sent.clear();
  messages.clear();
  auto f = Dialog(checker);
  f->chkCL->setValue(1);
  f->cmdSpellCheck_Click();
  // "second" cancels the walk over the decisions again, so "third" is missing here as well, but
  // both cells of the selector are sent.
  EXPECT_EQ(script.sent, (Strings{"first", "second", "Size", "Smal"}));
  EXPECT_EQ(messages, Strings{"Spell Check is complete."});
}

TEST_F(Spell, ACancelOnTheLastTextShowsNoMessageAndKeepsCancel) {
  Add(1, "One", "first");
  Add(2, "Two", "last");
  script.answers["last"] = {"last", false};
  auto f = Dialog(checker);
  f->cmdSpellCheck_Click();
  // No decision follows "last", so the walk has no next step at which to stop and clear the
  // cancel. It is still set when the dialog ends, which holds back the message and the Close
  // caption.
  EXPECT_TRUE(checker.Cancelled());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(f->cmdCancel->Caption(), "Cancel");
}

TEST_F(Spell, SelectorsAreCheckedCellByCellRowZeroToo) {
  auto& closed = host.Selector("Closed", {{"Nmae", ""}, {"Smal", "Big"}});
  auto& shown = host.Selector("Shown", {{"Colour"}, {"Rde"}}, true);
  host.externals = {"Remote"};
  script.answers["Nmae"] = {"Name", false};  // a cancel inside a selector does not stop it
  script.answers["Smal"] = {"Small", true};
  script.answers["Rde"] = {"Red", true};
  checker.SpellCheckAllCL();
  // Cells are read row by row and, within a row, from left to right. The empty cell is left out.
  EXPECT_EQ(script.sent, (Strings{"Nmae", "Smal", "Big", "Colour", "Rde"}));
  // The answer "Name" is stored although its check was cancelled.
  EXPECT_EQ(closed.cells, (std::vector<Strings>{{"Name", ""}, {"Small", "Big"}}));
  // Opened for the check and closed again; the open one stays open.
  EXPECT_TRUE(Noted("EditList Closed"));
  EXPECT_TRUE(Noted("CloseList Closed"));
  // An editor that is already open is used as it is; opening it again would also lead to closing
  // the user's list.
  EXPECT_FALSE(Noted("EditList Shown"));
  EXPECT_TRUE(host.open["Shown"]);
  EXPECT_EQ(shown.cells[1][0], "Red");
  EXPECT_TRUE(shown.dirty);
  EXPECT_TRUE(Noted("SetStatus Spell Checking Solution Set Selector Shown..."));
  EXPECT_TRUE(Noted("AddLog Spell check skipped the external Solution Set Selector Remote"));
  EXPECT_TRUE(Noted("SetProgress -1"));
}

TEST_F(Spell, OnlyTheChosenSelectorsOfTheList) {
  host.Selector("A", {{"a"}});
  host.Selector("B", {{"b"}});
  auto f = Dialog(checker);
  f->chkDT->setValue(0);
  f->chkCL->setValue(1);
  // The selectors start out all chosen and the list locked. Only the option for a choice of one's
  // own unlocks it.
  EXPECT_TRUE(f->lstCL->Selected(0) && f->lstCL->Selected(1));  // all, as the option says
  EXPECT_FALSE(f->lstCL->Enabled());
  f->optSelectCL->setValue(true);
  EXPECT_TRUE(f->lstCL->Enabled());
  f->lstCL->setSelected(0, false);
  f->cmdSpellCheck_Click();
  EXPECT_EQ(script.sent, Strings{"b"});
  f->lstCL->setSelected(1, false);
  script.sent.clear();
  // With nothing chosen nothing is checked; an empty choice does not fall back to all selectors.
  f->cmdSpellCheck_Click();
  EXPECT_TRUE(script.sent.empty());
}

}  // namespace
}  // namespace designer::test
