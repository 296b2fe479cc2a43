// The common dialogs shown by Qt: a timer plays the person, and what comes
// back reaches the caller's variables.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTest>
#include <QSpinBox>
#include <QTimer>

#include "TestSupport.h"
#include "forms/Font.h"
#include "forms/qt/QtWindowSystem.h"
#include "forms/qt/testing/QtTest.h"
#include "ledgro/GCommonDialog.h"

namespace ledgro::testing {
namespace {

using namespace std::string_literals;

// What the dialog's OK does.
void Accept(QDialog& dialog) { dialog.accept(); }

// Fixture for dialogs that block their caller. A test registers an action with WhenShown before it
// makes the blocking call; the dialog's own event loop then runs the timer that finds the dialog
// and plays the action on it. The order matters, since nothing after the call runs until the
// dialog closes. When a test opens several dialogs, it registers each action just before the call
// that needs it.
class QtDialogs : public forms_qt_testing::QtTest {
 protected:
  // Asks each registered action whether it is still waiting. One that is means its dialog never
  // appeared, which fails the test even if the other expectations held. This runs before the base
  // class takes its own things down.
  void TearDown() override {
    for (auto& unused : pending_) EXPECT_FALSE(unused()) << "a dialog that was to be answered never showed";
    QtTest::TearDown();
  }

  // Once a dialog of class D shows, act runs on it (and accepts or rejects it).
  template <class D>
  void WhenShown(std::function<void(D&)> act) {
    // The action sits behind a shared pointer because both the timer chain and the check in
    // TearDown need to see, and clear, the same copy.
    auto pending = std::make_shared<std::function<void(D&)>>(std::move(act));
    // Wrapping the check in a function without D in its type lets one vector hold actions for
    // different dialog classes.
    pending_.push_back([pending] {
      // Clearing the action as it is read also stops a timer that is still queued: Poll returns at
      // once when it finds the action empty.
      const bool unused = bool(*pending);
      *pending = nullptr;
      return unused;
    });
    Poll(pending, 500);
  }

 private:
  template <class D>
  static void Poll(std::shared_ptr<std::function<void(D&)>> pending, int tries) {
    // The first look comes as soon as the event loop runs, the later ones 10 ms apart. Counting
    // down from 500 gives up after about five seconds. The lambda holds the shared pointer and not
    // the fixture, so a late timer touches no destroyed object.
    QTimer::singleShot(tries == 500 ? 0 : 10, [pending, tries] {
      if (!*pending) return;
      // Hidden dialogs of the same class are passed over, so one left from an earlier call is not
      // taken for the new one.
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) {
          // The action is taken out and cleared before it runs, because it may run the event loop
          // itself, as the page setup test does while waiting for the window. A moved-from
          // std::function has an unspecified state, hence the explicit nullptr.
          auto act = std::move(*pending);
          *pending = nullptr;
          act(*d);
          return;
        }
      if (tries > 0) Poll(pending, tries - 1);
    });
  }
  std::vector<std::function<bool()>> pending_;
};

// The printer object: remembers what the dialogs set by name.
class Printer : public automation::Dispatch {
 public:
  // Values by member name. Reading a missing name with [] inserts 0, so tests that ask whether a
  // member was set use count or empty.
  std::map<std::string, int32_t> set;
  std::string ClassName() const override { return "Printer"; }
  const automation::MemberTable& Members() const override {
    // Built once, on first use, and shared by all instances; the handlers therefore take the
    // printer as a parameter and capture nothing but their name.
    static const automation::MemberTable table = [] {
      automation::MemberBuilder<Printer> b;
      int id = 1;
      // Only assignment is registered for these four names. The name is copied into a std::string
      // for each handler, and the assigned value is the last argument.
      for (const char* name : {"Copies", "Orientation", "PaperSize", "PrintQuality"})
        b.let(name, id++, [name = std::string(name)](Printer& p, automation::Args& a) {
          p.set[name] = automation::CLng(a.back());
          return automation::Variant();
        });
      return b.build();
    }();
    return table;
  }
};

// Follows one open dialog from its arguments to the widgets and back. The filter index counts from
// 1 in the arguments and from 0 in the combo box, so 2 selects item 1. On return Filter holds just
// the chosen description and pattern, joined by a null character, which is why the expected text
// needs the s suffix.
TEST_F(QtDialogs, OpenGivesThePathTheChoiceOfFilterAndTheReadOnlyBox) {
  ScratchDir d;
  WriteFile(d.File("a.txt"), "a");
  WriteFile(d.File("b.rvq"), "b");
  FileDialogArgs a;
  a.Filter = "Runvale File (*.rvq)|*.rvq|All Files (*.*)|*.*";
  a.FilterIndex = 2;
  a.InitDir = d.Path();
  a.DlgTitle = "Open Runvale File";
  WhenShown<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Open Runvale File");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog.directory().absolutePath().toStdString(), d.Path());
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    EXPECT_EQ(types->itemText(0), "Runvale File (*.rvq)") << "the description as given";
    EXPECT_EQ(types->currentIndex(), 1);
    EXPECT_EQ(dialog.nameFilters()[1], "All Files (*.*) (*)") << "*.* takes names without a dot too";
    auto* readOnly = dialog.findChild<QCheckBox*>("readOnly");
    ASSERT_NE(readOnly, nullptr);
    EXPECT_FALSE(readOnly->isChecked());
    // The extra check box comes back twice: as the ReadOnly field and as OFN_READONLY in Flags.
    readOnly->setChecked(true);
    dialog.selectFile(QString::fromStdString(d.File("a.txt")));
    Accept(dialog);
  });
  EXPECT_TRUE(GCommonDialog::Instance()->VBGetOpenFileName(a));
  EXPECT_EQ(a.FileName, d.File("a.txt"));
  EXPECT_EQ(a.FileTitle, "a.txt");
  EXPECT_EQ(a.FilterIndex, 2);
  EXPECT_EQ(a.Filter, "All Files (*.*)\0*.*"s);
  EXPECT_TRUE(a.ReadOnly);
  EXPECT_EQ(a.Flags, OFN_FILEMUSTEXIST | OFN_READONLY);
}

// With several files chosen, FileName receives the folder alone. The arguments keep their default
// filter, whose pattern has a blank in front; that blank is still there in the returned Filter.
TEST_F(QtDialogs, SeveralFilesGiveTheirFolderAndHiddenReadOnlyHasNoBox) {
  ScratchDir d;
  WriteFile(d.File("a.bmp"), "a");
  WriteFile(d.File("b.bmp"), "b");
  FileDialogArgs a;
  a.MultiSelect = true;
  a.HideReadOnly = true;
  a.InitDir = d.Path();
  WhenShown<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog.findChild<QCheckBox*>("readOnly"), nullptr);
    // Qt's file name box takes several names when each is in double quotes.
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText("\"a.bmp\" \"b.bmp\"");
    Accept(dialog);
  });
  EXPECT_TRUE(GCommonDialog::Instance()->VBGetOpenFileName(a));
  EXPECT_EQ(a.FileName, d.Path()) << "the names after the folder are cut off";
  EXPECT_EQ(a.FilterIndex, 1);
  EXPECT_EQ(a.Filter, "All (*.*)\0 *.*"s);
}

// The name typed without an extension gets DefaultExt: "design" becomes "design.pwv" in both the
// path and the title. Overwrite prompting is on by default, and Qt's option is its negative, so
// the first dialog has DontConfirmOverwrite off and the second has it on.
TEST_F(QtDialogs, SaveAddsTheDefaultExtensionAndPromptsOnlyWhenAsked) {
  ScratchDir d;
  FileDialogArgs a;
  a.InitDir = d.Path();
  a.DefaultExt = "pwv";
  a.Filter = "Pathwise Files(*.pwv)|*.pwv";
  WhenShown<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog.findChild<QCheckBox*>("readOnly"), nullptr);
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText("design");
    Accept(dialog);
  });
  EXPECT_TRUE(GCommonDialog::Instance()->VBGetSaveFileName(a));
  EXPECT_EQ(a.FileName, d.File("design.pwv"));
  EXPECT_EQ(a.FileTitle, "design.pwv");
  EXPECT_EQ(a.Filter, "Pathwise Files(*.pwv)\0*.pwv"s);

  FileDialogArgs quiet;
  quiet.OverWritePrompt = false;
  WhenShown<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    dialog.reject();
  });
  EXPECT_FALSE(GCommonDialog::Instance()->VBGetSaveFileName(quiet));
}

// Cancelling clears what the caller passed in, including the flags. The two dialogs differ in the
// filter index: -1 after open, 0 after save.
TEST_F(QtDialogs, RejectedFileDialogsGiveTheCancelledResults) {
  for (bool save : {false, true}) {
    FileDialogArgs a;
    a.FileName = "x.rvq";
    a.FileTitle = "x.rvq";
    // A flag is set beforehand so that the 0 expected below shows a reset and not an untouched
    // default.
    a.Flags = OFN_NOCHANGEDIR;
    WhenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    GCommonDialog& cd = *GCommonDialog::Instance();
    EXPECT_FALSE(save ? cd.VBGetSaveFileName(a) : cd.VBGetOpenFileName(a));
    EXPECT_EQ(a.FileName, "") << save;
    EXPECT_EQ(a.FileTitle, "") << save;
    EXPECT_EQ(a.Filter, "") << save;
    EXPECT_EQ(a.Flags, 0) << save;
    EXPECT_EQ(a.FilterIndex, save ? 0 : -1);
  }
}

// Colours are numbers with red in the lowest byte, while QColor takes red first. 0x102030 is
// therefore red 0x30, green 0x20, blue 0x10, and the choice (0, 128, 255) comes back as 0xFF8000.
TEST_F(QtDialogs, ColourStartsOnTheColourAndKeepsNewCustomColours) {
  GCommonDialog& cd = *GCommonDialog::Instance();
  cd.setCustomColor(3, 0x102030);
  ColorDialogArgs a;
  a.Color = 0x0000FF;
  WhenShown<QColorDialog>([](QColorDialog& dialog) {
    EXPECT_EQ(dialog.currentColor(), QColor(255, 0, 0));
    EXPECT_EQ(QColorDialog::customColor(3), QColor(0x30, 0x20, 0x10));
    // A custom colour stored in Qt's list while the dialog is open is carried back into the shared
    // GCommonDialog object, here as 0x030201. Slot 3 must survive the round trip unchanged.
    QColorDialog::setCustomColor(5, QColor(1, 2, 3));
    dialog.setCurrentColor(QColor(0, 128, 255));
    Accept(dialog);
  });
  EXPECT_TRUE(cd.VBChooseColor(a));
  EXPECT_EQ(a.Color, 0xFF8000);
  EXPECT_EQ(cd.CustomColor(5), 0x030201);
  EXPECT_EQ(cd.CustomColor(3), 0x102030);

  WhenShown<QColorDialog>([](QColorDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(cd.VBChooseColor(a));
  // -1 stands for no colour; the colour from the accepted call above is overwritten.
  EXPECT_EQ(a.Color, -1);
}

// The dialog works on the font object behind CurFont: accepting changes that same object, so the
// test reads the results from font. The three calls build on each other, with the size going from
// 12 to 14, then to 10 under the limit, then staying 10 after a cancel.
TEST_F(QtDialogs, FontStartsFromTheFontAndSetsTheChoiceWithinTheLimits) {
  auto font = std::make_shared<forms::Font>();
  font->setName("DejaVu Sans");
  font->setSize(12);
  font->setItalic(true);
  FontDialogArgs a;
  a.CurFont = font;
  QString family;
  WhenShown<QFontDialog>([&](QFontDialog& dialog) {
    EXPECT_DOUBLE_EQ(dialog.currentFont().pointSizeF(), 12.0);
    EXPECT_TRUE(dialog.currentFont().italic());
    QFont chosen = dialog.currentFont();
    // In Qt a style name takes precedence over weight and slant when a font is matched, so it is
    // cleared before both are changed.
    chosen.setStyleName({});
    chosen.setPointSize(14);
    chosen.setWeight(QFont::Bold);
    chosen.setItalic(false);
    chosen.setUnderline(true);
    dialog.setCurrentFont(chosen);
    // Read back from the dialog, since the family it holds is what the call should hand over.
    family = dialog.currentFont().family();
    Accept(dialog);
  });
  EXPECT_TRUE(GCommonDialog::Instance()->VBChooseFont(a));
  EXPECT_EQ(font->Name(), family.toStdString());
  EXPECT_FLOAT_EQ(font->Size(), 14);
  EXPECT_TRUE(font->Bold());
  EXPECT_FALSE(font->Italic());
  EXPECT_TRUE(font->Underline());

  // The font is still 14 points from the first call, so accepting without a change is enough to
  // show the limit at work.
  a.MaxSize = 10;
  WhenShown<QFontDialog>([](QFontDialog& dialog) { Accept(dialog); });
  EXPECT_TRUE(GCommonDialog::Instance()->VBChooseFont(a));
  EXPECT_FLOAT_EQ(font->Size(), 10) << "above the largest size allowed";

  WhenShown<QFontDialog>([](QFontDialog& dialog) {
    QFont other = dialog.currentFont();
    other.setPointSize(8);
    dialog.setCurrentFont(other);
    dialog.reject();
  });
  EXPECT_FALSE(GCommonDialog::Instance()->VBChooseFont(a));
  EXPECT_FLOAT_EQ(font->Size(), 10) << "cancelled: the font stays";
}

// Covers three calls: free choices with the page range disabled, a given page range, and a cancel.
// Choices are returned in the arguments and also assigned to the printer object by member name.
TEST_F(QtDialogs, PrintGivesTheChoicesAndSetsThePrinter) {
  auto printer = std::make_shared<Printer>();
  PrintDialogArgs a;
  // Takes away the page range and leaves the selection choice alone; the two options are checked
  // apart.
  a.DisablePageNumbers = true;
  a.ShowPrintToFile = true;
  a.Printer = printer;
  bool toFile = false;
  WhenShown<QPrintDialog>([&](QPrintDialog& dialog) {
    EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
    EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintSelection));
    EXPECT_EQ(dialog.testOption(QAbstractPrintDialog::PrintToFile), QPrinterInfo::availablePrinterNames().isEmpty())
        << "shown disabled is left out, unless the PDF printer is the only one";
    dialog.findChild<QSpinBox*>("copies")->setValue(3);
    dialog.findChild<QCheckBox*>("collate")->setChecked(true);
    dialog.printer()->setPageOrientation(QPageLayout::Landscape);
    dialog.printer()->setPageSize(QPageSize(QPageSize::A4));
    Accept(dialog);
    // Without a printer on the machine Qt prints to a file.
    toFile = !dialog.printer()->outputFileName().isEmpty();
  });
  EXPECT_TRUE(GCommonDialog::Instance()->VBPrintDlg(a));
  EXPECT_EQ(a.PrintRange, eprAll);
  EXPECT_EQ(a.FromPage, 1);
  EXPECT_EQ(a.ToPage, -1);
  EXPECT_EQ(a.Copies, 3);
  EXPECT_TRUE(a.Collate);
  // Compared with what the dialog ended up with, because the answer depends on whether the machine
  // has a printer.
  EXPECT_EQ(a.PrintToFile, toFile);
  EXPECT_EQ(printer->set["Copies"], 3);
  EXPECT_EQ(printer->set["Orientation"], eoLandscape);
  EXPECT_EQ(printer->set["PaperSize"], epsA4);
  EXPECT_GT(printer->set["PrintQuality"], 0) << "dots per inch";

  PrintDialogArgs range;
  range.FromPage = 2;
  range.ToPage = 9;
  range.PrintRange = eprPageNumbers;
  WhenShown<QPrintDialog>([&](QPrintDialog& dialog) {
    // Asking for page numbers checks the range button and fills both boxes; lowering the end from
    // 9 to 5 must come back while the start stays 2.
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("printRange")->isChecked());
    EXPECT_EQ(dialog.findChild<QSpinBox*>("from")->value(), 2);
    EXPECT_EQ(dialog.findChild<QSpinBox*>("to")->value(), 9);
    dialog.findChild<QSpinBox*>("to")->setValue(5);
    Accept(dialog);
  });
  EXPECT_TRUE(GCommonDialog::Instance()->VBPrintDlg(range));
  EXPECT_EQ(range.PrintRange, eprPageNumbers);
  EXPECT_EQ(range.FromPage, 2);
  EXPECT_EQ(range.ToPage, 5);

  // Emptied so that the last check speaks for the cancelled call alone.
  printer->set.clear();
  PrintDialogArgs cancelled;
  cancelled.Printer = printer;
  cancelled.Copies = 7;
  WhenShown<QPrintDialog>([](QPrintDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(GCommonDialog::Instance()->VBPrintDlg(cancelled));
  // Unlike the file and colour dialogs, a cancelled print dialog leaves the caller's values as
  // they were.
  EXPECT_EQ(cancelled.Copies, 7);
  EXPECT_TRUE(printer->set.empty());
}

// Margins are whole numbers in the caller's unit, and the dialog shows that same unit. Disabling a
// group greys out its widgets but does not stop its values from coming back.
TEST_F(QtDialogs, PageSetupShowsMarginsInTheirUnitAndGivesThemBack) {
  auto printer = std::make_shared<Printer>();
  PageSetupArgs a;
  a.Units = epsuMillimeters;
  a.LeftMargin = 20;
  a.TopMargin = 15;
  a.DisablePaper = true;
  a.Printer = printer;
  WhenShown<QPageSetupDialog>([](QPageSetupDialog& dialog) {
    EXPECT_EQ(dialog.findChild<QComboBox*>("unitCombo")->currentData().value<QPageLayout::Unit>(),
              QPageLayout::Millimeter);
    EXPECT_DOUBLE_EQ(dialog.findChild<QDoubleSpinBox*>("leftMargin")->value(), 20.0);
    EXPECT_FALSE(dialog.findChild<QComboBox*>("pageSizeCombo")->isEnabled());
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("landscape")->isEnabled());
    Accept(dialog);
  });
  EXPECT_TRUE(GCommonDialog::Instance()->VBPageSetupDlg(a));
  EXPECT_EQ(a.LeftMargin, 20);
  EXPECT_EQ(a.TopMargin, 15);
  EXPECT_EQ(a.RightMargin, 0);
  // The paper size is handed to the printer even though its box was disabled. count is used
  // because [] would create the entry.
  EXPECT_EQ(printer->set.count("PaperSize"), 1u);

  PageSetupArgs inches;
  inches.LeftMargin = 1;
  inches.DisableOrientation = true;
  inches.DisableMargins = true;
  WhenShown<QPageSetupDialog>([](QPageSetupDialog& dialog) {
    EXPECT_FALSE(dialog.findChild<QRadioButton*>("landscape")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QDoubleSpinBox*>("topMargin")->isEnabled());
    EXPECT_TRUE(dialog.findChild<QComboBox*>("pageSizeCombo")->isEnabled());
    EXPECT_DOUBLE_EQ(dialog.findChild<QDoubleSpinBox*>("leftMargin")->value(), 1.0);
    // A disabled spin box refuses the user's input, not setValue, so the test can still change the
    // margins and see that they are read.
    dialog.findChild<QDoubleSpinBox*>("leftMargin")->setValue(2);
    dialog.findChild<QDoubleSpinBox*>("topMargin")->setValue(0.5);
    Accept(dialog);
  });
  EXPECT_TRUE(GCommonDialog::Instance()->VBPageSetupDlg(inches));
  EXPECT_EQ(inches.LeftMargin, 2);
  // 0.5 lies between 0 and 1 and goes to the even one, 0.
  EXPECT_EQ(inches.TopMargin, 0) << "half an inch, halves to even";

  PageSetupArgs cancelled;
  cancelled.LeftMargin = 4;
  WhenShown<QPageSetupDialog>([](QPageSetupDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(GCommonDialog::Instance()->VBPageSetupDlg(cancelled));
  EXPECT_EQ(cancelled.LeftMargin, 4);
}

// Paper and orientation are given in the arguments, must show in the dialog at the start, and are
// then changed by a real mouse click and not by setChecked.
TEST_F(QtDialogs, PageSetupStartsFromThePrintersPaperAndOrientation) {
  auto printer = std::make_shared<Printer>();
  PageSetupArgs a;
  a.PaperSize = epsA4;
  a.Orientation = eoLandscape;
  a.DisablePaper = true;
  a.Printer = printer;
  WhenShown<QPageSetupDialog>([](QPageSetupDialog& dialog) {
    auto* landscape = dialog.findChild<QRadioButton*>("landscape");
    auto* portrait = dialog.findChild<QRadioButton*>("portrait");
    ASSERT_TRUE(landscape && portrait);
    EXPECT_TRUE(landscape->isChecked());
    // rfind with position 0 tests for a prefix, so text after "A4" in the entry does not matter.
    EXPECT_EQ(dialog.findChild<QComboBox*>("pageSizeCombo")->currentText().toStdString().rfind("A4", 0), 0u);
    // The picture and the click need a window that is on screen. The wait runs the event loop,
    // with the action already cleared from the polling.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const std::string shot = ::testing::TempDir() + "page_setup_landscape_a4.png";
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(shot), "PNG"));
    EXPECT_TRUE(portrait->isVisible());
    // Six pixels from the left edge lands on the button's indicator; the middle of the widget
    // could fall beyond the label, where a click may do nothing.
    QTest::mouseClick(portrait, Qt::LeftButton, {}, QPoint(6, portrait->height() / 2));
    EXPECT_TRUE(portrait->isChecked());
    Accept(dialog);
  });
  EXPECT_TRUE(GCommonDialog::Instance()->VBPageSetupDlg(a));
  EXPECT_EQ(a.Orientation, eoPortrait);
  // The disabled paper box still gives its A4 back, and the printer object receives it along with
  // the new orientation.
  EXPECT_EQ(a.PaperSize, epsA4);
  EXPECT_EQ(printer->set["Orientation"], eoPortrait);
  EXPECT_EQ(printer->set["PaperSize"], epsA4);
}

}  // namespace
}  // namespace ledgro::testing
