// The application object and its roots: construction and release order,
// start-up, the class factory, and the design data stored in and restored
// from the document's streams.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppFakes.h"
#include "forms/Forms.h"
#include "ledgro/CLedgro.h"
#include "model/CmDecisionItem.h"
#include "model/MGlobals.h"
#include "shell/CApplication.h"
#include "shell/CcEdit.h"
#include "shell/DesignDocument.h"
#include "shell/DesignStreams.h"

namespace designer::test {
namespace {

using automation::Variant;
using Lines = std::vector<std::string>;

// The tests number their decisions 1, 2 and so on in the order of adding, and look them up with an
// int16_t Variant of that number. Without a name the decision has an empty strID.
std::shared_ptr<CmDecisionItem> Decision(int16_t number, const std::string& name = {}) {
  auto d = std::make_shared<CmDecisionItem>();
  d->setIntID(number);
  d->setStrID(name);
  return d;
}

// The tag is what ties a drawn entity to its decision. The tests pass a decision object, or an
// empty Variant for an entity that stands for none; a stored layout holds the decision's number
// instead.
plotboard::CDrwEntityPtr Entity(int32_t id, Variant tag) {
  auto e = std::make_shared<plotboard::CDrwEntity>();
  e->setID(id);
  e->setTagVariant(std::move(tag));
  return e;
}

// Builds the application object on fakes alone but does not call Init, so a test can look at the
// state before start-up or swap the object for one with other makers. Message boxes are caught by
// a hook and kept in messages, so nothing waits for a user.
class Application : public ::testing::Test {
 protected:
  Application() {
    LoadKeywords();
    state = std::filesystem::temp_directory_path() / ("pw_app_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run that happened to have the same process number may have left.
    std::filesystem::remove_all(state);
    std::filesystem::create_directories(state);
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    // The hook answers OK at once and keeps the prompt. It captures this, so the destructor has to
    // take it out again.
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      messages.push_back(r.prompt);
      return int16_t(forms::vbOK);
    });
    // The makers capture the address of parts and fill its raw pointers as the objects are made.
    // The application object owns those objects, so the pointers are good just as long as app
    // lives.
    app = std::make_shared<CApplication>(parts.Makers());
    SetApplication(app.get());
  }
  // The hook is removed after app, so a message box asked for during the release would still be
  // caught.
  ~Application() override {
    SetApplication(nullptr);
    app.reset();
    forms::SetMessageBoxHook({});
    std::filesystem::remove_all(state);
  }

  // Start-up, then a design of two decisions, Age and an unnamed 2.
  void StartWithDesign() {
    // Init leaves no decisions behind, so a test may call this again in a loop and has exactly two
    // each time. The calls noted by start-up are dropped at the end, which lets a test compare the
    // whole list with what it caused itself.
    app->Init();
    app->Decisions()->add(Decision(1, "Age"));
    app->Decisions()->add(Decision(2));
    parts.rec.calls.clear();
  }
  // Indexing the map makes an empty stream when the path has none. It reads the fake document's
  // memory directly, so it is of use only while parts.document is set.
  std::string& Stream(const std::string& path) { return parts.document->memory.streams[path]; }
  std::string Log() { return app->Log().Value(); }

  std::filesystem::path state;
  // Declared before app, since the fakes note their own release in its recorder and it has to
  // outlive them.
  Parts parts;
  std::shared_ptr<CApplication> app;
  std::vector<std::string> messages;
};

// The fakes note their names in their destructors, so the recorded list is the order in which the
// last reference to each was dropped.
TEST_F(Application, ReleasesTheControllerViewAndModelRootsInOrderTheTutorialsControllerLast) {
  parts.rec.calls.clear();
  app.reset();
  EXPECT_EQ(parts.rec.calls, (Lines{"~File", "~DecisionTree", "~CriteriaList", "~Pictures", "~ActionBuilder",
                                    "~GettingStarted", "~View", "~Document"}));
}

// FakeFile notes "FileNew" when silent and "New dialog" otherwise, so the first list proves that
// Init set the flag, and the second that it took it back.
TEST_F(Application, StartUpMakesASilentNewDesignAndTheNextNewShowsTheDialog) {
  parts.rec.calls.clear();
  app->Init();
  EXPECT_EQ(parts.rec.calls, (Lines{"FileNew", "NewDocument", "View.Init", "HideProgressBar", "Unload frmSplash"}));
  EXPECT_EQ(app->Decisions()->Count(), 0);
  EXPECT_EQ(parts.document->value, "DecisionTree1");
  EXPECT_FALSE(parts.file->Silent());

  parts.rec.calls.clear();
  app->Controller().File()->FileNew();
  EXPECT_EQ(parts.rec.calls, (Lines{"New dialog"}));
}

TEST_F(Application, StartUpGoesOnPastAFailingStepWithoutAReport) {
  // The fake view notes View.Init before it raises, so the list is the same as for a good start;
  // what counts is that the two entries after it are there.
  parts.view->failInit = true;
  parts.rec.calls.clear();
  app->Init();
  EXPECT_EQ(parts.rec.calls, (Lines{"FileNew", "NewDocument", "View.Init", "HideProgressBar", "Unload frmSplash"}));
  EXPECT_EQ(Log(), "");

  // A New that fails leaves the silent flag clear all the same, and goes to the caller.
  parts.file->failNew = true;
  // FakeFile raises in the middle of New. The exception must pass through, but the flag has to be
  // cleared on the way, or the next New of the user would show no dialog.
  EXPECT_THROW(app->Controller().Init(), automation::Error);
  EXPECT_FALSE(parts.file->Silent());

  // Without file commands the controller's Init fails; the other steps still run.
  ApplicationMakers bare;
  // Has no makers at all. The controller's Init throws to its caller, whereas the Init of the
  // application object swallows the same failure and goes on.
  auto lone = std::make_shared<CApplication>(bare);
  EXPECT_THROW(lone->Controller().Init(), automation::Error);
  lone->Init();
  EXPECT_EQ(Log(), "");
}

// The numbers are the class IDs that stand in the stored text; the fakes return 3, 7, 11 and 12
// from UCID to match. A restore asks for objects by these numbers, so handing out the existing
// ones is what makes it fill the present roots instead of making new ones.
TEST_F(Application, TheClassFactoryHandsOutTheExistingSingleObjectsAndNewItems) {
  auto made = [&](int32_t n) { return app->CreateClass(n); };
  EXPECT_EQ(made(1), app);
  EXPECT_EQ(made(2), app->ModelRoot());
  EXPECT_EQ(made(3), parts.document->Object());
  EXPECT_EQ(made(4), app->Model().Decisions());
  EXPECT_EQ(made(7), parts.view->object);
  EXPECT_EQ(made(11), parts.view->project);
  EXPECT_EQ(made(12), parts.view->properties);
  // Asked for twice, since a number that stands for an item must give a separate object each time.
  for (int32_t n : {5, 6}) {
    auto first = made(n), second = made(n);
    ASSERT_TRUE(first) << n;
    EXPECT_NE(first, second) << n;
  }
  EXPECT_TRUE(std::dynamic_pointer_cast<CmDecisionItem>(made(5)));
  EXPECT_TRUE(std::dynamic_pointer_cast<CmNameLookUp>(made(6)));
  // Numbers outside the known range give null and raise nothing; 13 is the one the bad-data test
  // puts into a stored text.
  for (int32_t n : {0, -1, 13, 100}) EXPECT_EQ(made(n), nullptr) << n;
}

TEST_F(Application, SavingTwiceWritesTheSameDevFileAndAShorterTextLeavesNothingOfTheFirst) {
  StartWithDesign();
  // Makes the first text at least 5000 characters long, so the later one with "Short" is sure to
  // be shorter.
  parts.document->value = std::string(5000, 'L');
  ASSERT_TRUE(app->SaveDevData());
  const std::string first = Stream(kDevFilePath);
  ASSERT_TRUE(app->SaveDevData());
  EXPECT_EQ(Stream(kDevFilePath), first);

  // The root is the application object, its keys Model then View.
  const size_t model = first.find("\"MODEL\""), view = first.find("\"VIEW\"");
  ASSERT_NE(model, std::string::npos);
  EXPECT_LT(model, view);
  EXPECT_LT(first.find("\"DECISIONMANAGER\""), first.find("\"DOCUMENTNAME\""));

  parts.document->value = "Short";
  ASSERT_TRUE(app->SaveDevData());
  // Gives the expected text by storing the same object into a new bag. The PutText of the fake
  // overwrites from the start and keeps the rest: "abc" put over "vwxyz" leaves "abcyz". The
  // comparison therefore fails if the save just writes over the longer text.
  keepsack::CKeepsack fresh;
  fresh.Store(app, "");
  EXPECT_EQ(Stream(kDevFilePath), fresh.Contents());
  EXPECT_LT(Stream(kDevFilePath).size(), first.size());
  EXPECT_EQ(Log(), "");
}

TEST_F(Application, SavingWithoutAStorageObjectMakesANewDocumentFirst) {
  app->Decisions()->add(Decision(1, "Age"));
  // Init has not run, so the fake document has no streams yet; its NewDocument sets them.
  ASSERT_EQ(parts.document->Streams(), nullptr);
  ASSERT_TRUE(app->SaveDevData());
  EXPECT_EQ(parts.rec.calls, (Lines{"NewDocument"}));
  // This is the name that NewDocument gives, so the new document was made before the text was put
  // together.
  EXPECT_NE(Stream(kDevFilePath).find("DecisionTree1"), std::string::npos);
}

TEST_F(Application, TheCanvasLayoutIsStoredOnlyWhenTheCanvasIsLoadedAndChanged) {
  struct Case {
    bool loaded, dirty, written;
  };
  // The four pairs of loaded and dirty. Just the last, with both true, may replace the old layout.
  for (const Case c :
       {Case{false, false, false}, Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    StartWithDesign();
    FakeCanvas& canvas = parts.view->canvas;
    canvas.entities.AddDirect(Entity(1, Variant(automation::ObjectPtr(app->Decisions()->Item(Variant(int16_t(1)))))),
                              "1");
    canvas.loaded = c.loaded;
    canvas.dirty = c.dirty;
    Stream(kPlotboardPath) = "old layout";
    ASSERT_TRUE(app->SaveDevData());
    EXPECT_EQ(Stream(kPlotboardPath) != "old layout", c.written) << c.loaded << c.dirty;
    // The dirty flag may be cleared only by a save that wrote the layout. For loaded = false and
    // dirty = true this expects true && !false, so it stays set; for both true it expects true &&
    // !true, so it is cleared.
    EXPECT_EQ(canvas.dirty, c.dirty && !c.written);
    // The canvas lives on through the passes of the loop, so its entity is taken out before the
    // next pass adds another under the same key.
    canvas.entities.Remove(Variant("1"));
  }
}

TEST_F(Application, AfterASaveOfAChangedCanvasNothingIsHighlightedOrSelectedAndEveryTagHoldsItsDecision) {
  StartWithDesign();
  auto age = app->Decisions()->Item(Variant(int16_t(1)));
  auto two = app->Decisions()->Item(Variant(int16_t(2)));
  FakeCanvas& canvas = parts.view->canvas;
  // Both flags are needed, or the save passes over the canvas.
  canvas.loaded = canvas.dirty = true;
  canvas.entities.AddDirect(Entity(1, Variant(automation::ObjectPtr(age))), "1");
  canvas.entities.AddDirect(Entity(2, Variant(automation::ObjectPtr(two))), "2");
  canvas.entities.AddDirect(Entity(9, Variant()), "9");  // a line: no decision
  canvas.hilighted = {{1, true}, {2, true}};
  canvas.selected = {{2, true}};
  // Selects in the model what is selected on the canvas, to see that the save drops both.
  app->Decisions()->setSelected(age);

  ASSERT_TRUE(app->SaveDevData());
  EXPECT_EQ(app->Decisions()->Selected(), nullptr);
  // Stored with the decisions' numbers in the tags.
  EXPECT_EQ(Stream(kPlotboardPath), "<E ID=\"1\" TAG=\"1\"/><E ID=\"2\" TAG=\"2\"/><E ID=\"9\" TAG=\"\"/>");
  // The maps gain an entry when the canvas is called for an ID. Entity 9 has none, so the line was
  // left alone. Entity 1 was not selected before and now stands there as false, so the save set
  // the value: a toggle would have selected it.
  EXPECT_EQ(canvas.hilighted, (std::map<int32_t, bool>{{1, false}, {2, false}}));
  EXPECT_EQ(canvas.selected, (std::map<int32_t, bool>{{1, false}, {2, false}}));
  // At counts by position from 1, not by ID, so At(3) is the line with ID 9.
  EXPECT_EQ(canvas.entities.At(1)->TagVariant().Object(), age);
  EXPECT_EQ(canvas.entities.At(2)->TagVariant().Object(), two);
  EXPECT_TRUE(canvas.entities.At(3)->TagVariant().IsEmpty());
  EXPECT_FALSE(canvas.dirty);
  EXPECT_EQ(parts.rec.calls, (Lines{"SetProgress -1", "SetStatus "}));
  EXPECT_EQ(Log(), "");
}

TEST_F(Application, AFailedWriteIsReportedLeavesTheCanvasChangedAndItsTagsBound) {
  StartWithDesign();
  auto age = app->Decisions()->Item(Variant(int16_t(1)));
  FakeCanvas& canvas = parts.view->canvas;
  canvas.loaded = canvas.dirty = true;
  canvas.entities.AddDirect(Entity(1, Variant(automation::ObjectPtr(age))), "1");
  Stream(kPlotboardPath) = "old layout";

  // The DevFile is still written; the error comes afterwards, when the layout is put into its
  // stream and the tags already hold numbers.
  parts.document->memory.failWrite = kPlotboardPath;
  EXPECT_FALSE(app->SaveDevData());
  EXPECT_TRUE(canvas.dirty);
  // The tag is a decision object again although the write failed. Left as a number, it would cut
  // the entity off from its decision for the rest of the session.
  EXPECT_EQ(canvas.entities.At(1)->TagVariant().Object(), age);
  EXPECT_NE(Log().find("Error:70\tSource:CApplication.SaveDevData"), std::string::npos);

  // A DevFile that cannot be written stops the save before the canvas.
  app->Log().setValue("");
  Stream(kDevFilePath) = "";
  parts.document->memory.failWrite = kDevFilePath;
  // With the DevFile failing the save ends sooner, and the canvas must keep its dirty flag so that
  // a later save stores the layout.
  EXPECT_FALSE(app->SaveDevData());
  EXPECT_TRUE(canvas.dirty);
  EXPECT_NE(Log().find("Error:70\tSource:CApplication.SaveDevData"), std::string::npos);
  // The stream is closed after a failure too, so the next operation does not start with this one
  // loaded.
  EXPECT_TRUE(parts.document->memory.loaded.empty());
}

TEST_F(Application, ReadingADesignRecordsNoStepsAndEmptiesTheUndoStacks) {
  // The makers are taken in by the constructor, so an Edit maker can be added only by building the
  // application object anew. Makers() works on the same parts, and the new fakes replace the old
  // pointers there.
  SetApplication(nullptr);
  app.reset();
  ApplicationMakers makers = parts.Makers();
  std::shared_ptr<CcEdit> edit;
  makers.Controller.Edit = [&edit] { return edit = std::make_shared<CcEdit>(); };
  app = std::make_shared<CApplication>(makers);
  SetApplication(app.get());
  StartWithDesign();
  ASSERT_NE(edit, nullptr);
  auto lines = std::make_shared<automation::Collection>();
  lines->Add(Variant("^Young"));
  lines->Add(Variant("!GO Loan"));
  app->Decisions()->Item(Variant(int16_t(1)))->setOptsAndActs(lines);
  // Setting the lines is the one step recorded; without it the empty stack after the load would
  // prove nothing.
  ASSERT_EQ(edit->Undo()->UndoCount(), 1);
  ASSERT_TRUE(app->SaveDevData());
  app->Model().Clear();

  app->LoadDevData();
  EXPECT_EQ(edit->Undo()->UndoCount(), 0);
  EXPECT_EQ(edit->Undo()->RedoCount(), 0);
  EXPECT_FALSE(edit->Undo()->Enabled());
  ASSERT_NE(app->Decisions()->Item(Variant(int16_t(1))), nullptr);
  EXPECT_EQ(app->Decisions()->Item(Variant(int16_t(1)))->OptsAndActs()->Count(), 2);
  // Recording works again afterwards.
  app->Decisions()->Item(Variant(int16_t(1)))->setOptsAndActs(std::make_shared<automation::Collection>());
  // The count goes from 0 to 1, so the pause in recording ended with the load.
  EXPECT_EQ(edit->Undo()->UndoCount(), 1);
}

TEST_F(Application, RestoringKeepsTheRootsAndFillsThemFromTheStoredText) {
  StartWithDesign();
  parts.document->value = "Loan";
  parts.view->object->value = "frmDecisionTree";
  ASSERT_TRUE(app->SaveDevData());

  // Kept to compare identities after the load: other parts of the program hold on to these
  // objects, so a restore has to refill them and not exchange them.
  auto model = app->ModelRoot();
  auto decisions = app->Model().Decisions();
  IViewRoot* view = app->ViewRoot().get();
  // Empties the model and the two texts, so that what is found later can come only from the
  // stream.
  app->Model().Clear();
  parts.document->value = parts.view->object->value = "";
  app->LoadDevData();

  EXPECT_EQ(app->ModelRoot(), model);
  EXPECT_EQ(app->Model().Decisions(), decisions);
  EXPECT_EQ(app->Model().Document().get(), parts.document);
  EXPECT_EQ(app->ViewRoot().get(), view);
  EXPECT_EQ(decisions->Count(), 2);
  EXPECT_EQ(decisions->Item(Variant(int16_t(1)))->strID(), "Age");
  EXPECT_EQ(parts.document->value, "Loan");
  EXPECT_EQ(parts.view->object->value, "frmDecisionTree");
  EXPECT_EQ(parts.rec.calls.front(), "SetStatus Loading development data...");
  // The load closes the stream it has read.
  EXPECT_TRUE(parts.document->memory.loaded.empty());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Log(), "");
}

TEST_F(Application, RestoringBindsTheCanvasEntitiesToTheirDecisionsAndLabelsThem) {
  StartWithDesign();
  ASSERT_TRUE(app->SaveDevData());
  FakeCanvas& canvas = parts.view->canvas;
  // Set after the save, so no layout is stored and the load meets just the entities added below.
  canvas.loaded = true;
  // Has the same number as Age but is another object, which tells a tag that was kept from one
  // that was looked up again by number.
  auto other = Decision(1, "Held");
  canvas.entities.AddDirect(Entity(1, Variant()), "1");
  canvas.entities.AddDirect(Entity(2, Variant(automation::ObjectPtr(other))), "2");

  for (bool compiling : {false, true}) {
    parts.file->compiling = compiling;
    // The first pass has turned this tag into a decision object, so the number is put back for the
    // second.
    canvas.entities.At(1)->setTagVariant(Variant(int16_t(1)));  // as a save leaves it
    parts.rec.calls.clear();
    app->LoadDevData();
    EXPECT_EQ(canvas.entities.At(1)->TagVariant().Object(), app->Decisions()->Item(Variant(int16_t(1))));
    EXPECT_EQ(canvas.entities.At(1)->Label(), "Age");
    // A tag that already held a decision keeps it.
    EXPECT_EQ(canvas.entities.At(2)->TagVariant().Object(), other);
    EXPECT_EQ(canvas.entities.At(2)->Label(), "Held");
    // Outside a compile the load ends by hiding the canvas; during a compile its last call is
    // another one.
    EXPECT_EQ(parts.rec.calls.back() == "Canvas.Hide", !compiling);
  }
  EXPECT_EQ(Log(), "");
}

// A text that cannot be read or restored is reported and shown, leaves the
// roots and their content as they were, and keeps a save from overwriting
// the file until the model is cleared.
TEST_F(Application, BadDesignDataIsReportedAndBlocksSavingOverTheFile) {
  // text makes the bad text out of a good one, and report is what the log must contain for it.
  struct Case {
    const char* name;
    std::string (*text)(const std::string& good);
    const char* report;
  };
  const Case cases[] = {
      {"class 13",
       [](const std::string& good) {
         std::string t = good;
         // The replaced piece is 13 characters long, counted with its quotes. It belongs to the
         // application object, class 1; for 13 the class factory gives null.
         t.replace(t.find("<CLASS ID=\"1\""), 13, "<CLASS ID=\"13\"");
         return t;
       },
       "Error:17\tSource:"},
      {"damaged XML", [](const std::string& good) { return good.substr(0, good.size() / 2); }, "Error:321\tSource:"},
      {"empty", [](const std::string&) { return std::string(); }, "\tSource:"},
  };
  for (const Case& c : cases) {
    StartWithDesign();
    parts.document->value = "Loan";
    ASSERT_TRUE(app->SaveDevData());
    const std::string bad = c.text(Stream(kDevFilePath));
    Stream(kDevFilePath) = bad;
    auto model = app->ModelRoot();
    auto decisions = app->Model().Decisions();
    // Differs from the stored "Loan", so a restore that got part of the way and changed the
    // document would show.
    parts.document->value = "Kept";
    app->Log().setValue("");
    messages.clear();

    app->LoadDevData();
    // One report, its source ending in this member's.
    const std::string log = Log();
    // at is where the report begins and described where its source ends, so the checks below look
    // at the stretch between them.
    const size_t at = log.find(c.report), described = log.find("\tDescription:", at);
    ASSERT_NE(at, std::string::npos) << c.name << "\n" << log;
    // "|CApplication.LoadDevData" has 25 characters, so starting 25 before the description means
    // that it is the last link of the source chain.
    EXPECT_EQ(log.rfind("|CApplication.LoadDevData", described), described - 25) << c.name << "\n" << log;
    // The search begins after the start of the first report, so any hit would be a second one.
    EXPECT_EQ(log.find("Error:", at + 1), std::string::npos) << c.name << "\n" << log;
    EXPECT_EQ(messages.size(), 1u) << c.name;
    EXPECT_EQ(app->ModelRoot(), model) << c.name;
    EXPECT_EQ(app->Model().Decisions(), decisions) << c.name;
    EXPECT_EQ(decisions->Count(), 2) << c.name;
    EXPECT_EQ(parts.document->value, "Kept") << c.name;

    app->Log().setValue("");
    EXPECT_FALSE(app->SaveDevData()) << c.name;
    EXPECT_EQ(Stream(kDevFilePath), bad) << c.name;
    EXPECT_NE(Log().find("Error:17\tSource:CApplication.SaveDevData\tDescription:The design data of this file could "
                         "not be read; saving would overwrite it."),
              std::string::npos)
        << c.name << "\n"
        << Log();

    // Clearing gives up the design that could not be read, and with it the block on saving.
    app->Model().Clear();
    EXPECT_TRUE(app->SaveDevData()) << c.name;
  }
}

TEST_F(Application, AMissingKeyIsReportedAndTheRootKept) {
  StartWithDesign();
  ASSERT_TRUE(app->SaveDevData());
  std::string text = Stream(kDevFilePath);
  // Rename the keys so that the roots' own ones are missing.
  for (const char* key : {"\"MODEL\"", "\"DOCUMENT\""}) {
    size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    text.insert(at + 1, "X");
  }
  Stream(kDevFilePath) = text;
  auto model = app->ModelRoot();
  app->LoadDevData();
  EXPECT_EQ(app->ModelRoot(), model);
  EXPECT_NE(Log().find("|CApplication.IClassPersistable_ReadProperties"), std::string::npos) << Log();
  // Unlike damaged data, a missing key goes to the log without a message box.
  EXPECT_TRUE(messages.empty());
}

TEST_F(Application, TheModelReportsAMissingKeyAndAFailedInitAndKeepsItsChildren) {
  keepsack::CKeepsack bag;
  bag.Store(app->ModelRoot(), "Model");
  std::string text = bag.Contents();
  text.insert(text.find("\"DOCUMENT\"") + 1, "X");
  auto decisions = app->Model().Decisions();
  keepsack::CKeepsack in;
  // This shared_ptr shares the ownership of app but points to its IClassLookup part. With it the
  // bag finds the existing model root, which Restore then returns.
  in.setClassLookup(std::shared_ptr<keepsack::IClassLookup>(app, app.get()));
  in.setContents(text);
  EXPECT_EQ(in.Restore("Model"), app->ModelRoot());
  EXPECT_EQ(app->Model().Decisions(), decisions);
  EXPECT_EQ(app->Model().Document().get(), parts.document);
  EXPECT_NE(Log().find("|CModel.IClassPersistable_ReadProperties"), std::string::npos) << Log();

  // Init reports its failure; Clear passes it on.
  app->Log().setValue("");
  // Takes away the decisions to make Init fail. The two callers differ on purpose in what they
  // see: Init writes the error to the log and returns, Clear throws it.
  app->Model().setDecisions(nullptr);
  app->Model().Init();
  EXPECT_NE(Log().find("Error:424\tSource:CModel.Init"), std::string::npos) << Log();
  EXPECT_THROW(app->Model().Clear(), automation::Error);
}

// On a real document: a graph of over 3 MB, beyond any fixed read buffer,
// with text that is not ASCII, comes back whole.
TEST_F(Application, ABigGraphSavesAndLoadsWholeOnARealDocument) {
  auto file = std::make_shared<ledgro::CLedgro>();
  ASSERT_TRUE(file->NewFile());
  // Works on the storage object of file, so file has to live as long as it does.
  DesignStreams streams(*file->CFilesIO());
  StartWithDesign();
  // Set after StartWithDesign, because the NewDocument of the fake points streams back to its
  // memory.
  parts.document->streams = &streams;
  // 3,200,000 letters and 4 more bytes, of which the first two are one accented letter in UTF-8.
  // Standing at the very end, they are lost or broken if the text is cut short or converted
  // wrongly.
  const std::string big = std::string(3'200'000, 'x') + "\xC3\xA9nd";
  parts.document->value = big;
  // Adds 498 decisions to the two of the start, which makes the 500 checked below.
  for (int16_t n = 3; n <= 500; ++n) {
    auto d = Decision(n, "D" + std::to_string(n));
    d->setCaption(std::string(200, 'c'));
    app->Decisions()->add(d);
  }
  ASSERT_TRUE(app->SaveDevData());
  app->Model().Clear();
  parts.document->value.clear();
  app->LoadDevData();
  EXPECT_EQ(parts.document->value.size(), big.size());
  // Compared inside EXPECT_TRUE, so a failure does not print two texts of 3 MB.
  EXPECT_TRUE(parts.document->value == big);
  EXPECT_EQ(app->Decisions()->Count(), 500);

  // A much shorter text then replaces the stream whole.
  parts.document->value = "Short";
  ASSERT_TRUE(app->SaveDevData());
  parts.document->value.clear();
  app->LoadDevData();
  EXPECT_EQ(parts.document->value, "Short");
  EXPECT_EQ(app->Decisions()->Count(), 500);
  EXPECT_EQ(Log(), "");
}

// The application object with the document object itself, on its own
// storage object.
class WithDocument : public Application {
 protected:
  // The base constructor has already built an application object on the fake document, so it is
  // released and built again with the real one.
  WithDocument() {
    SetApplication(nullptr);
    app.reset();
    // Keep has left a pointer to the fake document that has just gone. Set to null, it makes the
    // silent New of FakeFile take the document from Application() instead.
    parts.document = nullptr;
    ApplicationMakers makers = parts.Makers();
    makers.Document = MakeDesignDocument;
    app = std::make_shared<CApplication>(makers);
    SetApplication(app.get());
  }
  // Valid because this fixture builds the document with MakeDesignDocument; the cast itself checks
  // nothing.
  CmDocument& Doc() { return static_cast<DesignDocument&>(*app->Model().Document()).Document(); }
};

TEST_F(WithDocument, StartUpLeavesAnEmptyModelAndAnUntitledDocumentWithoutTheNewDialog) {
  // Gives the document a name, a path and a type first, so that the untitled state afterwards must
  // be the work of Init.
  Doc().setName("Old");
  Doc().setPath("/tmp/Old.pwv");
  Doc().setFileTypeSet(true);
  Doc().setFileType(kFileTypeWeb);
  parts.rec.calls.clear();
  app->Init();
  // NewDocument is missing from the list because only the fake document notes it; the name below
  // shows that it ran.
  EXPECT_EQ(parts.rec.calls, (Lines{"FileNew", "View.Init", "HideProgressBar", "Unload frmSplash"}));
  EXPECT_EQ(app->Decisions()->Count(), 0);
  EXPECT_EQ(Doc().Name(), "DecisionTree1");
  EXPECT_EQ(Doc().Path(), "");
  EXPECT_EQ(Doc().FileName(), "");
  EXPECT_FALSE(Doc().FileTypeSet());
  EXPECT_EQ(Doc().FileType(), kFileTypeBoth);
  EXPECT_NE(app->Model().Document()->Streams(), nullptr);
  EXPECT_EQ(Log(), "");

  parts.rec.calls.clear();
  app->Controller().File()->FileNew();
  EXPECT_EQ(parts.rec.calls, (Lines{"New dialog"}));
}

TEST_F(WithDocument, TheDocumentsSettingsComeBackIntoTheSameDocument) {
  StartWithDesign();
  Doc().setName("Loan");
  Doc().setFileTypeSet(true);
  Doc().setFileType(kFileTypeStandAlone);
  app->Host().CompileSettings()->HostUrl = "https://example.org/loan";
  ASSERT_TRUE(app->SaveDevData());

  // Taken before the load, to see that the settings return into this object and not into a new
  // one.
  CmDocument* before = &Doc();
  Doc().setName("Other");
  Doc().setFileType(kFileTypeBoth);
  // The compile settings are not part of the document object, yet they are stored and restored
  // along with it.
  app->Host().CompileSettings()->HostUrl.clear();
  app->Model().Clear();
  app->LoadDevData();
  EXPECT_EQ(&Doc(), before);
  EXPECT_EQ(Doc().Name(), "Loan");
  // The restored name reaches the caption of the main window as well, here the form of the fake
  // one.
  EXPECT_EQ(parts.view->main.form.Caption(), "Loan - Pathwise Designer");
  EXPECT_EQ(Doc().FileType(), kFileTypeStandAlone);
  EXPECT_EQ(app->Host().CompileSettings()->HostUrl, "https://example.org/loan");
  EXPECT_EQ(app->Decisions()->Count(), 2);
  EXPECT_EQ(Log(), "");
}

}  // namespace
}  // namespace designer::test
