// The real properties view of PropertiesFakes.h, shown, with the control
// wizard, the main window and the advanced editor's answers of the tests,
// and "Age" (number 1, a Radio) selected.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "decisiondialogs/MTreeViewUtil.h"
#include "decisiondialogs/frmAdvancedEdit.h"
#include "properties/tests/PropertiesFakes.h"
#include "shell/CcUndo.h"

namespace designer::test {

// The replay's view of the properties window.
class ReplayProperties : public IEditProperties {
 public:
  explicit ReplayProperties(CvProperties& view) : view_(view) {}
  void AddHeading(const std::string& text) override { view_.AddHeading(text); }
  void ShowTab(int16_t tab) override { view_.ShowTab(tab); }
  void LoadOptionsAndActions() override { view_.LoadOptionsAndActions(); }
  void ChangeListValue(int32_t row, const Variant& value) override { view_.ChangeListValue(row, value); }
  void SelectProperty(const std::string& caption) override { view_.SelectProperty(caption); }
  void CancelEdit() override { view_.CancelEdit(); }

 private:
  CvProperties& view_;
};

// A step as the undo manager is handed it.
inline void Hand(CcUndo& undo, const FakeApp::Step& s) {
  undo.AddCommand(s.kind, Variant(int16_t(std::stoi(s.values[0]))), Variant(int16_t(std::stoi(s.values[1]))),
                  Variant(s.values[2]), Variant(s.values[3]));
}

class PartsTest : public PropertiesTest {
 protected:
  PartsTest() {
    app.builder = &builder;
    app.mainWindow = &main;
    decision = Add(1, "Age", ctlRadio);
    view->Show();
    Select(decision);
    app.rec.calls.clear();
    app.undo.clear();
    app.dirty = false;
  }
  ~PartsTest() override { forms::SetModalHook({}); }
  // No step failed unnoticed.
  void TearDown() override { EXPECT_EQ(std::string(app.log.Bytes()), ""); }

  forms::RichTextBox& Rtb() const { return *view->Window().rtbHeading; }
  forms::TreeView& Tree() const { return *view->Window().tvwOptions; }
  // The decision's header, shown in the editor.
  void Header(const std::string& text) {
    decision->setHeading(text);
    view->LoadHeading(text);
    view->setHeadingChanged(false);
  }
  // The decision's lines and the tree built from them.
  void Lines(std::initializer_list<const char*> lines) {
    decision->setOptsAndActs(Col(lines));
    app.undo.clear();
    view->LoadOptionsAndActions();
  }
  std::shared_ptr<forms::Node> NodeOf(const std::string& text) const {
    for (const auto& node : Tree().Nodes().All())
      if (node->Text() == text) return node;
    return nullptr;
  }
  std::vector<std::string> DecisionLines() const { return Texts(decision->OptsAndActs()); }
  // The advanced editor is answered with the text and OK, or Cancel for
  // nullopt; what it was shown with is kept.
  struct Shown {
    bool oneLine;
    std::string text;
    int32_t selStart, selLength;
  };
  void Answer(std::optional<std::string> text) {
    shown.reset();
    forms::SetModalHook([this, text](forms::Form& f) {
      auto& d = dynamic_cast<frmAdvancedEdit&>(f);
      shown = Shown{d.OneLineMode(), d.mtxtEdit().Text(), d.mtxtEdit().SelStart(), d.mtxtEdit().SelLength()};
      if (text) {
        d.mtxtEdit().setText(*text);
        d.cmdOK_Click();
      } else {
        d.cmdCancel_Click();
      }
    });
  }
  std::optional<Shown> shown;

  FakeBuilder builder{app.rec};
  FakeMainWindow main;
  std::shared_ptr<CmDecisionItem> decision;
};

}  // namespace designer::test
