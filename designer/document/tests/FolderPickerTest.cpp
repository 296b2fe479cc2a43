// The folder picker on the real (offscreen) folder dialog: what it shows
// when it opens and what each way of closing it gives back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "document/MBrowseDirectorysOnly.h"
#include "forms/Form.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"

namespace fs = std::filesystem;

namespace {

using FolderPickerTest = forms_qt_testing::QtTest;

// A folder tree for one test, web/images and web/scripts under a root with a unique name. The
// destructor removes it, so the object has to live until the picker has closed.
struct Folders {
  fs::path root;
  Folders() {
    // mkdtemp writes the unique name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/pw-picker-XXXXXX";
    root = mkdtemp(pattern);
    fs::create_directories(root / "web" / "images");
    fs::create_directories(root / "web" / "scripts");
  }
  ~Folders() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

// Runs the picker over owner, answering the dialog with answer once it is up.
std::string Pick(forms::Form& owner, const std::string& start, const std::function<void(QFileDialog&)>& answer) {
  bool answered = false;
  // BrowseForFolder blocks until its dialog closes, so the answer has to come from a timer running
  // inside the dialog's event loop. The function queues itself again every 10 ms until a visible
  // file dialog is the active modal widget.
  std::function<void()> poll = [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) {
      QTimer::singleShot(10, poll);
      return;
    }
    answered = true;
    answer(*dialog);
  };
  // Must be queued before the blocking call below, or nothing would be there to answer the dialog.
  QTimer::singleShot(0, poll);
  std::string chosen = designer::BrowseForFolder(owner, "Image URL SubDir", start);
  EXPECT_TRUE(answered);
  return chosen;
}

// Gives nullptr when the dialog has no button box or the box lacks that button. The tests assert
// on it before clicking.
QPushButton* Button(QFileDialog& d, QDialogButtonBox::StandardButton which) {
  auto* box = d.findChild<QDialogButtonBox*>();
  return box ? box->button(which) : nullptr;
}

// The fallback text differs from any path, so a missing label fails the comparison with a readable
// message.
std::string Status(QFileDialog& d) {
  auto* label = d.findChild<QLabel*>("statusText");
  return label ? label->text().toStdString() : "(no status line)";
}

// The form is shown and its events are handled first, so that the picker has a real window to be
// the child of.
struct Owner {
  forms::Form form;
  Owner() {
    form.setCaption("Compile");
    form.setClientSize(4500, 3000);
    form.Show();
    QApplication::processEvents();
  }
};

}  // namespace

TEST_F(FolderPickerTest, OpensOnTheStartFolderWithTheTitleAndCancelGivesNothing) {
  Folders f;
  Owner owner;
  const std::string start = (f.root / "web" / "images").string();
  std::string title, status, selected;
  QWidget* parent = nullptr;
  // Everything to be checked is copied out while the dialog is up; the comparisons follow once the
  // picker has returned.
  const std::string chosen = Pick(owner.form, start, [&](QFileDialog& d) {
    title = d.windowTitle().toStdString();
    status = Status(d);
    selected = d.selectedFiles().value(0).toStdString();
    parent = d.parentWidget();
    d.grab().save(QString::fromStdString((fs::path(testing::TempDir()) / "folder_picker.png").string()), "PNG");
    QPushButton* cancel = Button(d, QDialogButtonBox::Cancel);
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  EXPECT_EQ(chosen, "");
  EXPECT_EQ(title, "Image URL SubDir");
  EXPECT_EQ(status, start);
  EXPECT_EQ(selected, start);
  // The dialog's parent is the top-level window of the form, not just some widget inside it.
  EXPECT_EQ(parent, forms_qt::WidgetOf(owner.form)->window());
}

TEST_F(FolderPickerTest, ClosingTheDialogGivesNothing) {
  Folders f;
  Owner owner;
  // Closing the window and pressing Esc are two separate ways out, and both must count as a cancel
  // although a start folder was selected.
  EXPECT_EQ(Pick(owner.form, f.root.string(), [](QFileDialog& d) { d.close(); }), "");
  EXPECT_EQ(Pick(owner.form, f.root.string(), [](QFileDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }), "");
}

TEST_F(FolderPickerTest, AChosenFolderGivesItsFullPathAndTheStatusLineFollowsTheCursor) {
  Folders f;
  Owner owner;
  std::string status;
  const std::string chosen = Pick(owner.form, (f.root / "web" / "images").string(), [&](QFileDialog& d) {
    // A click on another folder of the list shows its full path below.
    auto* list = d.findChild<QListView*>("listView");
    ASSERT_NE(list, nullptr);
    QModelIndex scripts;
    // The file dialog lists a folder in the background, so its rows may arrive late. The root
    // index is read anew in each of up to 200 passes, with 10 ms between them, or about two
    // seconds of waiting.
    for (int i = 0; i < 200 && !scripts.isValid(); ++i) {
      QApplication::processEvents();
      const QModelIndex root = list->rootIndex();
      for (int r = 0; r < list->model()->rowCount(root); ++r)
        if (list->model()->index(r, 0, root).data().toString() == "scripts") scripts = list->model()->index(r, 0, root);
      if (!scripts.isValid()) QTest::qWait(10);
    }
    ASSERT_TRUE(scripts.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(scripts).center());
    // Read before the choice, so it shows that the click alone moved the status line from images
    // to scripts.
    status = Status(d);
    QPushButton* choose = Button(d, QDialogButtonBox::Open);
    ASSERT_NE(choose, nullptr);
    QTest::mouseClick(choose, Qt::LeftButton);
  });
  EXPECT_EQ(status, (f.root / "web" / "scripts").string());
  EXPECT_EQ(chosen, (f.root / "web" / "scripts").string());
}

TEST_F(FolderPickerTest, TheRootGivesASlash) {
  Owner owner;
  // The root is the one folder whose path is nothing but its separator, so trimming a trailing
  // slash would leave an empty answer here, which means cancel.
  const std::string chosen = Pick(owner.form, "/", [](QFileDialog& d) {
    QPushButton* choose = Button(d, QDialogButtonBox::Open);
    ASSERT_NE(choose, nullptr);
    QTest::mouseClick(choose, Qt::LeftButton);
  });
  EXPECT_EQ(chosen, "/");
}
