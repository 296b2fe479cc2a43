/*
 * Runs the picture commands (import, remove, view, export and rename) against a real document and
 * project in a temporary folder, with the dialogs, the pick list, the decoder and the application
 * replaced by fakes. Commands reach the document and project through Host, and what they record
 * lands in PicturesApp, so a test checks store, project names, undo steps, messages and log side
 * by side. The application, the decoder and the dialog service are set globally, so the fixture
 * sets them before a test and puts them back after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "JpegTestSupport.h"
#include "document/tests/FakeFileDialogs.h"
#include "ledgro/CImagesIO.h"
#include "ledgro/CLedgro.h"
#include "ledgro/Ledgro.h"
#include "model/tests/Fakes.h"
#include "pictures/CcPictures.h"
#include "project/CvProject.h"

namespace designer {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Bytes that the test decoder reads as a picture: "BMPIX" then the width and
// height digits, e.g. "BMPIX52" is 5 by 2, in four colours by quadrant.
std::shared_ptr<forms::Picture> TestDecoder(const std::string& bytes) {
  // Seven bytes are the least: five for the prefix and one for each digit. Anything after them is
  // ignored, which lets tests append text such as " logo" to tell the stored bytes of equal
  // pictures apart.
  if (bytes.rfind("BMPIX", 0) != 0 || bytes.size() < 7) return nullptr;
  const int w = bytes[5] - '0', h = bytes[6] - '0';
  std::vector<uint32_t> pixels;
  // Rows are appended from the top down. An odd size gives the extra column and row to the left
  // and top: BMPIX53 has red in columns 0 to 2 of rows 0 and 1, and blue below it in row 2.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels.push_back(y < (h + 1) / 2 ? (x < (w + 1) / 2 ? 0xFFFF0000 : 0xFF00FF00)
                                       : (x < (w + 1) / 2 ? 0xFF0000FF : 0xFFFFFFFF));
  return std::make_shared<forms::Picture>(w, h, std::move(pixels));
}

// Serves one document and one project and notes what the commands ask for. PickPictures returns
// whatever the test put in pick, where no value stands for a cancelled list, and keeps the
// captions in the order of the calls.
class Host : public IPicturesHost {
 public:
  ledgro::CLedgro document;
  CvProject project;
  std::string currentPath;
  Strings viewed;
  std::optional<Strings> pick;
  Strings pickCaptions;
  ledgro::CLedgro* StorageFile() override { return &document; }
  IProject* Project() override { return &project; }
  void ViewPicture(const std::string& name) override { viewed.push_back(name); }
  std::string CurrentPath() override { return currentPath; }
  void setCurrentPath(const std::string& folder) override { currentPath = folder; }
  std::optional<Strings> PickPictures(const std::string& caption) override {
    pickCaptions.push_back(caption);
    return pick;
  }
};

// The application of the model's tests, keeping undo values that are
// objects as they are.
class PicturesApp : public test::FakeApp {
 public:
  std::vector<automation::Variant> objects;
  void AddCommand(int16_t kind, const automation::Variant& a, const automation::Variant& b,
                  const automation::Variant& c, const automation::Variant& d) override {
    // An object has no text to compare, so the step gets "<object>" and the value itself goes into
    // objects. Both lists grow by one per command, so equal indexes belong together until a test
    // clears undo alone.
    objects.push_back(b);
    undo.push_back({kind,
                    {automation::CStr(a), b.IsObject() ? "<object>" : automation::CStr(b), automation::CStr(c),
                     automation::CStr(d)}});
  }
};

class PicturesTest : public test::ModelTest {
 protected:
  PicturesTest() {
    SetApplication(&papp);
    // mkdtemp writes the folder's real name over the X characters, so this has to be a writable
    // array and not a pointer to a literal.
    char name[] = "/tmp/picsXXXXXX";
    dir = mkdtemp(name);
    // Joining with an empty name adds the closing slash, the form in which the dialog test also
    // expects the folder after an import.
    host.currentPath = (dir / "").string();
    EXPECT_TRUE(host.document.NewFile());
    host.project.NewProj("Plan");
    forms::SetPictureDecoder(TestDecoder);
    dialogs = std::make_shared<test::FakeFileDialogs>();
    forms::SetDialogService(dialogs);
  }
  ~PicturesTest() override {
    // The base fixture's application goes back in before the member papp is destroyed, so the
    // global setting does not outlive it.
    SetApplication(&app);
    forms::SetDialogService(nullptr);
    forms::SetPictureDecoder(nullptr);
    ledgro::ReleaseThreadState();
    fs::remove_all(dir);
  }
  void File(const std::string& name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; }
  std::string Stored(const std::string& name) {
    auto p = host.document.CImagesIO()->Load(name);
    // The marker keeps a missing picture apart from one stored with no bytes.
    return p ? p->Picture().Data() : "<none>";
  }
  Strings Pictures() { return host.project.Names(ProjectFolder::Pictures); }
  // Replays the newest undo step as the undo manager does and returns its inverse.
  test::FakeApp::Step Undo(std::vector<test::FakeApp::Step>& from, std::vector<automation::Variant>& objects) {
    test::FakeApp::Step s = from.back();
    from.pop_back();
    automation::Variant object = objects.back();
    objects.pop_back();
    // Kind 7 is an added picture and kind 8 a removed one. Undoing either performs the other, so
    // the kind is swapped and the returned step can be passed in again as a redo.
    if (s.kind == 7) {
      // Loaded before the removal, because afterwards the store has nothing left to keep for the
      // redo.
      object = automation::Variant(pictures.LoadPicture(s.values[2]));
      pictures.Remove(s.values[2]);
      s.kind = 8;
    } else if (s.kind == 8) {
      pictures.add(s.values[2], std::dynamic_pointer_cast<ledgro::PictureObject>(object.Object()));
      s.kind = 7;
    }
    // The inverse's object takes the place of the one popped above. A caller that keeps a separate
    // redo list has to move it there, or objects no longer lines up with from.
    objects.push_back(object);
    return s;
  }
  PicturesApp papp;
  fs::path dir;
  Host host;
  // Built from host, so it has to be declared after it: members are constructed in the order of
  // declaration.
  CcPictures pictures{host};
  std::shared_ptr<test::FakeFileDialogs> dialogs;
};

TEST_F(PicturesTest, ImportedNamesComeFromTheFileAndNeverReplaceAPicture) {
  File("Logo.bmp", "BMPIX22 logo");
  File("logo.bmp", "BMPIX22 second logo");
  File("pic9.gif", "BMPIX22 nine");
  File("pic9.jpg", "BMPIX22 ten");
  File("a.b.bmp", "BMPIX22 ab");
  // The name is the part before the first dot, so a.b.bmp gives "a". A taken name, compared
  // without regard to case, has its closing number raised or gets a 1: logo.bmp becomes logo1
  // beside Logo, and pic9.jpg becomes pic10 beside pic9.
  for (const char* file : {"Logo.bmp", "logo.bmp", "pic9.gif", "pic9.jpg", "a.b.bmp"}) EXPECT_TRUE(pictures.add(file));
  EXPECT_EQ(Pictures(), (Strings{"Logo", "logo1", "pic9", "pic10", "a"}));
  EXPECT_EQ(Stored("Logo"), "BMPIX22 logo");
  EXPECT_EQ(Stored("logo1"), "BMPIX22 second logo");
  EXPECT_EQ(Stored("a"), "BMPIX22 ab");
  ASSERT_EQ(papp.undo.size(), 5u);
  EXPECT_EQ(papp.undo[1].kind, 7);
  // Both name values hold the name the picture was given, not that of its file, so an undo finds
  // logo1 and leaves Logo alone.
  EXPECT_EQ(papp.undo[1].values[2], "logo1");
  EXPECT_EQ(papp.undo[1].values[3], "logo1");
  EXPECT_TRUE(papp.dirty);
  EXPECT_TRUE(host.project.GetPicturesNode()->Expanded());
  // logo1 taken as well: the next free name.
  File("logo1.bmp", "BMPIX22 third");
  pictures.add("logo1.bmp");
  EXPECT_EQ(Pictures().back(), "logo2");
  EXPECT_EQ(papp.log.Value(), "");
}

TEST_F(PicturesTest, FilesThatAreNoPicturesOrHaveNoNameAreRefusedWithAMessage) {
  File("notes.bmp", "just text");
  // Its bytes do decode, so the refusal comes from the name: nothing stands before the first dot.
  File(".bmp", "BMPIX22");
  // True even for a refused file; the refusal shows in the messages and in the unchanged project.
  EXPECT_TRUE(pictures.add("notes.bmp"));
  EXPECT_TRUE(pictures.add(".bmp"));
  EXPECT_EQ(Pictures(), Strings{});
  EXPECT_EQ(Stored("notes"), "<none>");
  EXPECT_TRUE(papp.undo.empty());
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("notes.bmp"), std::string::npos);
  EXPECT_NE(messages[1].find(".bmp"), std::string::npos);
  // A file that is not there is reported under the command's name.
  pictures.add("missing.bmp");
  EXPECT_NE(papp.log.Value().find("CcPictures.Add"), std::string::npos);
}

TEST_F(PicturesTest, TheOpenDialogImportsEveryChosenFileAndCancelChangesNothing) {
  // An empty answer is how the fake dialog reports a cancel.
  dialogs->answers = {""};
  EXPECT_FALSE(pictures.add());
  EXPECT_TRUE(papp.undo.empty());
  EXPECT_FALSE(papp.dirty);
  ASSERT_EQ(dialogs->asked.size(), 1u);
  EXPECT_EQ(dialogs->asked[0].title, "Import");
  EXPECT_EQ(dialogs->asked[0].filterIndex, 4);
  EXPECT_EQ(dialogs->asked[0].initialDir, host.currentPath);
  fs::create_directory(dir / "art");
  for (const char* f : {"one.bmp", "two.gif", "three.jpg"}) std::ofstream(dir / "art" / f) << "BMPIX22 " << f;
  // A multiple choice arrives as one string: the folder, then each file name, with a zero
  // character after every part. The zeros are added as characters because a "\0" literal would
  // count as empty text and add nothing.
  dialogs->answers = {(dir / "art").string() + std::string(1, '\0') + "one.bmp" + '\0' + "two.gif" + '\0' +
                      "three.jpg" + '\0'};
  EXPECT_TRUE(pictures.add());
  EXPECT_EQ(Pictures(), (Strings{"one", "two", "three"}));
  EXPECT_EQ(host.currentPath, (dir / "art" / "").string());
  EXPECT_EQ(Stored("two"), "BMPIX22 two.gif");
  // Three undos remove the last first; redo brings the same bytes back under the name.
  std::vector<test::FakeApp::Step> undo = papp.undo, redo;
  std::vector<automation::Variant> objects = papp.objects, redoObjects;
  ASSERT_EQ(undo.size(), 3u);
  papp.undo.clear();
  for (int i = 0; i < 3; ++i) {
    redo.push_back(Undo(undo, objects));
    // Moves the inverse's object over to the redo list, so that the last entry of objects again
    // belongs to the last entry of undo.
    redoObjects.push_back(objects.back());
    objects.pop_back();
    if (i == 0) {
      EXPECT_EQ(Pictures(), (Strings{"one", "two"}));
    }
  }
  EXPECT_EQ(Pictures(), Strings{});
  EXPECT_EQ(Stored("three"), "<none>");
  // The steps were undone in the order three, two, one, so the last redo entry is the one for
  // "one", and a single redo brings back that picture alone.
  Undo(redo, redoObjects);
  EXPECT_EQ(Pictures(), Strings{"one"});
  EXPECT_EQ(Stored("one"), "BMPIX22 one.bmp");
}

TEST_F(PicturesTest, RemoveRecordsThePictureAndTakesItOutOfStoreAndTree) {
  File("Logo.bmp", "BMPIX22 logo");
  pictures.add("Logo.bmp");
  // Drops the step of the import, so that the one counted below is the removal's.
  papp.undo.clear();
  pictures.Remove("Logo");
  EXPECT_EQ(Stored("Logo"), "<none>");
  EXPECT_EQ(host.project.PicturesCount(), 0);
  ASSERT_EQ(papp.undo.size(), 1u);
  EXPECT_EQ(papp.undo[0].kind, 8);
  EXPECT_EQ(papp.undo[0].values[2], "Logo");
  EXPECT_EQ(papp.log.Value(), "");
  // No pictures: the commands with no name show nothing.
  pictures.Remove("");
  pictures.View("");
  pictures.Export("", "");
  pictures.Rename("", "");
  EXPECT_TRUE(host.pickCaptions.empty());
  EXPECT_TRUE(dialogs->asked.empty());
}

TEST_F(PicturesTest, PicksFromTheListAreCaptionedWithTheCommand) {
  File("a.bmp", "BMPIX22");
  File("b.bmp", "BMPIX22");
  pictures.add("a.bmp");
  pictures.add("b.bmp");
  host.pick = Strings{"a", "b"};
  pictures.View("");
  EXPECT_EQ(host.viewed, (Strings{"a", "b"}));
  // No value means the list was cancelled: its caption is still recorded, but nothing is removed,
  // exported or renamed.
  host.pick = std::nullopt;
  pictures.Remove("");
  EXPECT_EQ(Pictures(), (Strings{"a", "b"}));
  pictures.Export("", "");
  pictures.Rename("", "");
  EXPECT_EQ(host.pickCaptions, (Strings{"View", "Remove", "Export", "Rename"}));
}

TEST_F(PicturesTest, ExportWritesUprightJpegsNamedBeforeTheFirstDot) {
  File("Photo.bmp", "BMPIX53");
  pictures.add("Photo.bmp");
  // Stored directly, because an import cuts the name at the first dot and could not produce "a.b".
  // Export does the same cut for the file, which is why a.jpg is read below.
  host.document.CImagesIO()->Store(
      ledgro::PictureObject(structured::Picture(structured::Picture::Format::Bitmap, "BMPIX44")), "a.b");
  host.project.AddPicture("a.b", false);
  fs::create_directory(dir / "site");
  // An export to a given folder replaces a file of the same name; this text would not decode as a
  // picture 5 wide.
  std::ofstream(dir / "site" / "Photo.jpg") << "older";
  pictures.Export("Photo", (dir / "site" / "").string());
  pictures.Export("a.b", (dir / "site" / "").string());
  testing::Decoded d = testing::DecodeJpegFile((dir / "site" / "Photo.jpg").string());
  EXPECT_EQ(d.width, 5);
  EXPECT_EQ(d.height, 3);
  // JPEG changes colours slightly, so the limits are loose. Red at the top left and blue in row 2
  // tell an upright picture from one written upside down, where row 0 would be blue.
  EXPECT_GT(d.r(0, 0), 150);
  EXPECT_GT(d.b(0, 2), 150);
  EXPECT_EQ(testing::DecodeJpegFile((dir / "site" / "a.jpg").string()).width, 4);
  EXPECT_TRUE(dialogs->asked.empty());
  EXPECT_EQ(papp.log.Value(), "");
}

TEST_F(PicturesTest, ExportWithTheDialogOffersTheNameAndGoesOnAfterACancel) {
  File("Photo.bmp", "BMPIX22");
  File("Face.bmp", "BMPIX22");
  pictures.add("Photo.bmp");
  pictures.add("Face.bmp");
  host.pick = Strings{"Photo", "Face"};
  // One answer per picture in the order picked: the first dialog is cancelled, and Face must still
  // be offered and written.
  dialogs->answers = {"", (dir / "Face.jpg").string()};
  pictures.Export("", "");
  ASSERT_EQ(dialogs->asked.size(), 2u);
  EXPECT_EQ(dialogs->asked[0].fileName, "Photo.jpg");
  EXPECT_EQ(dialogs->asked[0].title, "Export");
  EXPECT_EQ(dialogs->asked[0].defaultExt, "jpg");
  EXPECT_EQ(dialogs->asked[1].fileName, "Face.jpg");
  EXPECT_TRUE(fs::exists(dir / "Face.jpg"));
  EXPECT_FALSE(fs::exists(dir / "Photo.jpg"));
}

TEST_F(PicturesTest, AFailedOrUnsafeExportIsReportedAndWritesNothing) {
  // "bad" is refused by the test decoder, so this export fails for its content, while "x..y" holds
  // a good picture and fails for its name.
  host.document.CImagesIO()->Store(
      ledgro::PictureObject(structured::Picture(structured::Picture::Format::Bitmap, "bad")), "Broken");
  host.document.CImagesIO()->Store(
      ledgro::PictureObject(structured::Picture(structured::Picture::Format::Bitmap, "BMPIX22")), "x..y");
  fs::create_directory(dir / "site");
  std::ofstream(dir / "site" / "Broken.jpg") << "older";
  pictures.Export("Broken", (dir / "site" / "").string());
  pictures.Export("x..y", (dir / "site" / "").string());
  const std::string log = papp.log.Value();
  EXPECT_NE(log.find("26001"), std::string::npos) << log;
  EXPECT_NE(log.find("Failed to save to JPG "), std::string::npos) << log;
  EXPECT_NE(log.find("CcPictures.Export"), std::string::npos) << log;
  std::ifstream in(dir / "site" / "Broken.jpg");
  std::string kept((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(kept, "older");
  // Broken.jpg is the one entry, so the refused name left no file such as x.jpg, and the failed
  // export left nothing half written beside the old file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "site"), fs::directory_iterator()), 1);
}

TEST_F(PicturesTest, RenameRecordsNewAndOldNamesAndRefusesUnsafeOrTakenNames) {
  File("Logo.bmp", "BMPIX22 logo");
  File("Face.bmp", "BMPIX22 face");
  pictures.add("Logo.bmp");
  pictures.add("Face.bmp");
  papp.undo.clear();
  pictures.Rename("Logo", "Brand");
  // The renamed picture moves to the end of the list instead of keeping its place: Logo, Face
  // becomes Face, Brand.
  EXPECT_EQ(Pictures(), (Strings{"Face", "Brand"}));
  EXPECT_EQ(Stored("Brand"), "BMPIX22 logo");
  ASSERT_EQ(papp.undo.size(), 1u);
  EXPECT_EQ(papp.undo[0].kind, 9);
  // The new name comes first and the old one after it. An undo needs both, to find the picture and
  // to name it back.
  EXPECT_EQ(papp.undo[0].values[2], "Brand");
  EXPECT_EQ(papp.undo[0].values[3], "Logo");
  // "face" is taken because names are compared without regard to case, and the last entry is
  // refused for its 32 characters. Each of the others holds a character, or the two dots, that a
  // name may not have.
  for (const char* bad :
       {"face", "a/b", "a\\b", "a:b", "a!b", "a..b", "tab\there", "12345678901234567890123456789012"}) {
    // Emptied for each name, so that the count below proves exactly one message per refusal.
    messages.clear();
    pictures.Rename("Brand", bad);
    EXPECT_EQ(messages.size(), 1u) << bad;
    EXPECT_EQ(Pictures(), (Strings{"Face", "Brand"})) << bad;
  }
  EXPECT_EQ(papp.undo.size(), 1u);
  EXPECT_EQ(Stored("Face"), "BMPIX22 face");
  // Its own name: the node is rebuilt and the document marked, as before.
  papp.dirty = false;
  pictures.Rename("Face", "Face");
  EXPECT_EQ(Pictures(), (Strings{"Brand", "Face"}));
  EXPECT_TRUE(papp.dirty);
  // An empty answer changes nothing.
  papp.dirty = false;
  // An empty new name makes Rename ask for one, with the present name offered as the default.
  forms::SetInputBoxHook([](const forms::InputBoxRequest& r) {
    EXPECT_EQ(r.prompt, "Enter a new name for this picture");
    EXPECT_EQ(r.title, "Rename Picture");
    EXPECT_EQ(r.defaultText, "Brand");
    return forms::InputBoxAnswer{false, ""};
  });
  pictures.Rename("Brand", "");
  // The hook is global and is taken out here, so that later tests do not run into its
  // expectations.
  forms::SetInputBoxHook({});
  EXPECT_FALSE(papp.dirty);
  EXPECT_EQ(Pictures(), (Strings{"Brand", "Face"}));
}

}  // namespace
}  // namespace designer
