// The caption check against forms of known sizes, in the window system's font.
#include <gtest/gtest.h>

#include <algorithm>

#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/qt/CaptionFit.h"
#include "forms/qt/testing/QtTest.h"

namespace {

using CaptionFitQtTest = forms_qt_testing::QtTest;

// A control of the form, placed in twips, with its caption.
template <class T>
std::shared_ptr<T> Placed(forms::Control& parent, const char* name, float width, float height, const char* caption,
                          float top = 0) {
  auto c = parent.Add<T>(name);
  c->Move(0, top, width, height);
  c->setCaption(caption);
  return c;
}

TEST_F(CaptionFitQtTest, ACaptionItsControlCutsIsNamedByFormAndControl) {
  auto form = std::make_shared<forms::Form>();
  form->setName("frmSizes");
  form->setClientSize(9000, 6000);
  const char* text = "Displayed Controls";
  Placed<forms::Label>(*form, "lblNarrow", 600, 255, text);
  Placed<forms::Label>(*form, "lblWide", 3000, 255, text, 400);
  Placed<forms::CommandButton>(*form, "cmdNarrow", 900, 375, "Add Solution Set Selector Reference", 800);
  Placed<forms::CommandButton>(*form, "cmdWide", 4500, 375, "Add Solution Set Selector Reference", 1200);
  Placed<forms::CheckBox>(*form, "chkOneLine", 1200, 255, "Open Decision Tree Editor when a file is opened.", 1700);
  // Two lines high, the check box's caption breaks at its words and fits.
  Placed<forms::CheckBox>(*form, "chkTwoLines", 2400, 600, "Open Decision Tree Editor when a file is opened.", 2000);
  // A hidden page's controls show when its tab does: they count.
  auto page = Placed<forms::Frame>(*form, "framePage", 9000, 1000, "", 2700);
  page->setBorderStyle(0);
  page->setVisible(false);
  Placed<forms::Label>(*page, "lblOnPage", 300, 255, "Files of Type:");
  // A hidden control of its own does not.
  Placed<forms::Label>(*form, "lblHidden", 300, 255, text, 3800)->setVisible(false);
  // A label lying under the box beside it.
  Placed<forms::Label>(*form, "lblFilter", 1500, 255, "Type:", 4200);
  auto box = form->Add<forms::ComboBox>("cboFilter");
  box->Move(1200, 4200, 1500, 315);

  const std::vector<std::string> cut = forms_qt::CaptionsThatDoNotFit(*form);
  std::string all;
  for (const std::string& line : cut) all += line + "\n";
  auto named = [&](const std::string& control) {
    return std::any_of(cut.begin(), cut.end(),
                       [&](const std::string& line) { return line.rfind("frmSizes." + control + ":", 0) == 0; });
  };
  for (const char* c : {"lblNarrow", "cmdNarrow", "chkOneLine", "lblOnPage", "lblFilter"})
    EXPECT_TRUE(named(c)) << c << " is not named in:\n" << all;
  for (const char* c : {"lblWide", "cmdWide", "chkTwoLines", "lblHidden"})
    EXPECT_FALSE(named(c)) << c << " is named in:\n" << all;
  EXPECT_EQ(cut.size(), 5u) << all;
  // The line says what the caption needs and what it has.
  EXPECT_NE(all.find("frmSizes.lblNarrow: \"Displayed Controls\" needs "), std::string::npos) << all;
  EXPECT_NE(all.find("has 40 x 17"), std::string::npos) << all;
  EXPECT_NE(all.find("frmSizes.lblFilter: \"Type:\" lies under cboFilter"), std::string::npos) << all;
}

}  // namespace
