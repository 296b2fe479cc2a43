// The document properties dialog on the forms model.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "forms/Form.h"
#include "ledgro/CLedgro.h"
#include "ledgro/Ledgro.h"
#include "ledgro/frmProperties.h"

namespace ledgro::testing {
namespace {

// The document is created but NewFile is not called, so Load finds nothing open. The message box
// hook must be in place before Load, because that is when the box appears.
TEST(frmProperties, WithoutADocumentItSaysSoAndStaysEmpty) {
  MessageBoxes boxes;
  auto doc = std::make_shared<CLedgro>();
  auto form = std::make_shared<frmProperties>();
  form->Load();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].prompt, "No File Loaded.");
  EXPECT_EQ(boxes.shown[0].title, "Can't show properties");
  EXPECT_EQ(boxes.shown[0].buttons, forms::vbExclamation);
  EXPECT_EQ(form->lblCreated->Caption(), "");
  EXPECT_EQ(form->Caption(), "File Properties");
  EXPECT_EQ(form->Tab(), 0);
  form->Unload();
}

TEST(frmProperties, ShowsTheDocumentAndOkWritesTheEdits) {
  ScratchDir d;
  auto doc = std::make_shared<CLedgro>();
  doc->NewFile();
  doc->setDocTitle("T");
  doc->SaveToPath(d.File("props.rvq"));
  auto form = std::make_shared<frmProperties>();
  form->Load();
  // Handing over the document fills the fields; the checks below read them without any further
  // call.
  form->setDocument(doc);
  EXPECT_EQ(form->txtTitle->Text(), "T");
  EXPECT_EQ(form->lblFileTitle->Caption(), "props.rvq");
  // The location is the folder without a trailing slash.
  EXPECT_EQ(form->lblLocation->Caption(), d.Path());
  EXPECT_EQ(form->lblType->Caption(), "RVQ File");
  // The exact size depends on the storage format, so only the unit is checked.
  EXPECT_NE(form->lblSize->Caption().find(" bytes"), std::string::npos);
  EXPECT_EQ(form->lblApplication->Caption(), "Ledgro2");
  EXPECT_EQ(form->lblRevNum->Caption(), "2");
  EXPECT_FALSE(form->lblDCreated->Caption().empty());
  EXPECT_EQ(form->lblPrinted->Caption(), "") << "never printed";
  form->txtAuthor->setText("Ann");
  form->txtEmail->setText("ann@example.org");
  // OK writes the edited fields to the document, unloads the form and lets go of the document, so
  // the results are read from doc and not from the form.
  form->cmdOK->UserClick();
  EXPECT_FALSE(form->Loaded());
  EXPECT_EQ(form->Document(), nullptr);
  EXPECT_EQ(doc->DocAuthor(), "Ann");
  EXPECT_EQ(doc->DocEmail(), "ann@example.org");
  // The edits reach the document but not yet its file, hence the dirty mark.
  EXPECT_TRUE(doc->Dirty());
}

// Resetting the time is stored at once, unlike the text fields, which wait for OK.
TEST(frmProperties, ResetTimeStaysAfterCancel) {
  auto doc = std::make_shared<CLedgro>();
  doc->NewFile();
  structured::Storage& storage = *doc->DocumentStorage();
  storage.SummaryInfo().setEditTime(500);
  storage.WriteSummaryInfo();
  auto form = std::make_shared<frmProperties>();
  form->Load();
  form->setDocument(doc);
  EXPECT_EQ(form->lblEditTime->Caption(), "500");
  EXPECT_EQ(form->lblType->Caption(), " File") << "no path: the type of an empty extension";
  EXPECT_EQ(form->lblSize->Caption(), "");
  // Tabs count from 0, so 2 is the statistics page.
  form->tabProperties->UserClickTab(2);
  EXPECT_TRUE(form->fraStatistics->Visible());
  EXPECT_FALSE(form->fraGeneral->Visible());
  form->cmdResetTime->UserClick();
  EXPECT_EQ(form->lblEditTime->Caption(), "0");
  form->cmdCancel->UserClick();
  // Reading the summary again makes the check look at what was stored instead of values left in
  // memory.
  storage.ReadSummaryInfo();
  EXPECT_EQ(storage.SummaryInfo().EditTime(), 0);
}

// With a second document open in the thread, the dialog of the first shows,
// resets and writes the first.
TEST(frmProperties, ShowsItsOwnDocumentWhenAnotherWasOpenedLast) {
  auto first = std::make_shared<CLedgro>();
  first->NewFile();
  structured::Storage& storage = *first->DocumentStorage();
  storage.SummaryInfo().setEditTime(500);
  storage.WriteSummaryInfo();
  // This document is created last on purpose: a dialog that took the most recent one would show
  // 700 and "second".
  auto second = std::make_shared<CLedgro>();
  second->NewFile();
  second->setDocTitle("second");
  second->DocumentStorage()->SummaryInfo().setEditTime(700);
  second->DocumentStorage()->WriteSummaryInfo();
  // The passes build on each other. The first finds 500 and an empty title, resets the time and
  // sets "first"; the second, through EditProperties, must therefore find "0" and "first".
  for (bool edit : {false, true}) {
    SCOPED_TRACE(edit ? "EditProperties" : "the form loaded, then the document handed over");
    frmProperties* form = nullptr;
    // Declared outside the branch so that the form made by hand outlives it; the plain pointer
    // used below does not own the form.
    std::shared_ptr<frmProperties> made;
    if (edit) {
      first->EditProperties();
      // Without an owner window EditProperties returns while the form is still open, and the
      // newest form is last in the list. The cast gives null for another form type, which the
      // assertion below catches.
      form = dynamic_cast<frmProperties*>(forms::Form::LoadedForms().back());
    } else {
      made = std::make_shared<frmProperties>();
      made->Load();
      made->setDocument(first);
      form = made.get();
    }
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->lblEditTime->Caption(), edit ? "0" : "500");
    EXPECT_EQ(form->txtTitle->Text(), edit ? "first" : "");
    form->cmdResetTime->UserClick();
    form->txtTitle->setText("first");
    form->cmdOK->UserClick();
  }
  storage.ReadSummaryInfo();
  EXPECT_EQ(storage.SummaryInfo().EditTime(), 0);
  EXPECT_EQ(first->DocTitle(), "first");
  EXPECT_EQ(second->DocTitle(), "second");
  second->DocumentStorage()->ReadSummaryInfo();
  EXPECT_EQ(second->DocumentStorage()->SummaryInfo().EditTime(), 700);
}

TEST(frmProperties, EachTabShowsItsPageAndLoadingShowsTheFirst) {
  // Loading without a document brings up the message box, which has to be answered here.
  MessageBoxes boxes;
  auto form = std::make_shared<frmProperties>();
  const std::vector<std::string> captions = {"General", "Summary", "Statistics"};
  ASSERT_EQ(form->tabProperties->Tabs(), 3);
  for (int16_t k = 0; k < 3; ++k) EXPECT_EQ(form->tabProperties->TabCaption(k), captions[size_t(k)]);
  form->Load();
  forms::Frame* pages[] = {form->fraGeneral.get(), form->fraSummary.get(), form->fraStatistics.get()};
  // The order jumps both ways and all three pages are checked after each click, so a page left
  // visible from the step before is noticed. It ends on 2 so that the reload below has to return
  // to 0 by itself.
  for (int16_t tab : {1, 2, 0, 2}) {
    form->tabProperties->UserClickTab(tab);
    EXPECT_EQ(form->Tab(), tab);
    for (int16_t k = 0; k < 3; ++k) EXPECT_EQ(pages[k]->Visible(), k == tab) << "tab " << tab << ", page " << k;
  }
  form->Unload();
  form->Load();
  EXPECT_EQ(form->Tab(), 0);
  EXPECT_TRUE(form->fraGeneral->Visible());
  EXPECT_FALSE(form->fraStatistics->Visible());
  form->Unload();
}

TEST(frmProperties, TextsOfSizesAndTimes) {
  EXPECT_EQ(PropertiesSizeText(0), "0 bytes");
  EXPECT_EQ(PropertiesSizeText(12345), "12,345 bytes");
  EXPECT_EQ(PropertiesSizeText(1234567), "1,234,567 bytes");
  // A zero time means not set and gives an empty text, not a date.
  EXPECT_EQ(PropertiesTimeText(0), "");
  // The text is in local time, so the zone is fixed; tzset makes the C library take up the changed
  // variable.
  setenv("TZ", "UTC", 1);
  tzset();
  // 1 January 2004, 13:05 UTC.
  const int64_t t = (int64_t(1072962300) * 10000000) + 116444736000000000LL;
  // The value counts steps of 100 ns since 1601: Unix seconds times 10,000,000 plus the distance
  // between the two epochs. 1072962300 lies 47,100 seconds after midnight, which is 13:05.
  EXPECT_EQ(PropertiesTimeText(t), "Thursday, January 01, 2004 01:05 PM");
}

TEST(frmProperties, EditPropertiesShowsModelessWithoutAnOwner) {
  auto doc = std::make_shared<CLedgro>();
  doc->NewFile();
  doc->EditProperties();
  ASSERT_FALSE(forms::Form::LoadedForms().empty());
  auto* form = dynamic_cast<frmProperties*>(forms::Form::LoadedForms().back());
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->Visible());
  EXPECT_FALSE(form->IsModal());
  // Closes the modeless form before the modal part starts.
  form->cmdCancel->UserClick();
  int modal = 0;
  // The hook runs in place of the modal wait and has to close the form itself.
  forms::SetModalHook([&](forms::Form& f) {
    ++modal;
    EXPECT_TRUE(f.IsModal());
    dynamic_cast<frmProperties&>(f).cmdCancel->UserClick();
  });
  // A nonzero owner window is what turns the dialog modal.
  doc->setDialogBoxParentHwnd(5);
  doc->EditProperties();
  // The hook refers to the local counter, so it must be removed before the test returns.
  forms::SetModalHook({});
  EXPECT_EQ(modal, 1);
}

}  // namespace
}  // namespace ledgro::testing
