// The Control Wizard against a recording runtime, on the data model's
// decisions: the start and end of a run, its lists and requests, and the
// save that files the working decision with its square and link.
#include "model/CmDecisionItem.h"
#include "model/MDecisionDataUtil.h"
#include "wizards/CcDecisionBuilder.h"
#include "wizards/tests/WizardFakes.h"

namespace designer::test {
namespace {

// The canvas squares live in the property edit's fake, where the model's
// property rows read their tops.
class FakeDecisionHost : public IDecisionBuilderHost {
 public:
  // The host keeps references only, so the recorder and the property edit must outlive it; the
  // fixture declares both before it.
  FakeDecisionHost(Recorder& r, FakePropertyEdit& squares) : rec(r), squares_(squares) {}
  Recorder& rec;
  std::shared_ptr<FakeWizardRuntime> runtime;
  // Runs after the pages exist and before the builder gets the runtime, so a test can plant a
  // start error there in time for the start to meet it.
  std::function<void(FakeWizardRuntime&)> prepare;
  bool makeFails = false;
  int16_t fileType = 2;
  // Turned on only by the setter. A test that assigns fileType directly changes the target without
  // marking it as chosen, and the LOADDATA test depends on that difference.
  bool fileTypeSet = false;
  bool startSetting = false;
  bool canvasDisabled = false;
  int32_t entitySize = 1154;
  int32_t control = 1130;
  std::vector<std::string> pictures;
  std::map<std::string, std::shared_ptr<CmDecisionItem>> tags;

  WizardRuntimePtr CreateRuntime() override {
    // Raises before the runtime member is assigned, so after a failed creation the member still
    // holds the previous run's runtime, or null if there was none.
    if (makeFails) automation::Raise(automation::errCantCreate, "", "ActiveX component can't create object");
    runtime = std::make_shared<FakeWizardRuntime>();
    // Each run gets a new runtime with these decisions, so no answer carries over from an earlier
    // start. Option and include answers such as NewTextOption are not among them: tests put those
    // on the current page with Show.
    for (const char* name : {"Start",
                             "pwq_rvq",
                             "rvq_settings",
                             "DecisionName",
                             "Next",
                             "CTLType",
                             "Heading",
                             "Default",
                             "Caption",
                             "Min",
                             "Max",
                             "help_rvq",
                             "help_pwq",
                             "Picture",
                             "PicturesList",
                             "DecisionsExist",
                             "AddLinkValue",
                             "LinkTo",
                             "LinkFrom",
                             "modifyDecision",
                             "IncludeDecisionList",
                             "IntDefault",
                             "RealDefault",
                             "CheckDefaultValue",
                             "OptionDefaultValue",
                             "TextDefaultValue"})
      runtime->Decide(name);
    if (prepare) prepare(*runtime);
    return runtime;
  }
  std::string ProgramFolder() override { return "/opt/pw"; }
  int16_t FileType() override { return fileType; }
  void setFileType(int16_t v) override {
    fileType = v;
    fileTypeSet = true;
  }
  bool FileTypeSet() override { return fileTypeSet; }
  bool StartDecisionBuilderOnNew() override { return startSetting; }
  void setStartDecisionBuilderOnNew(bool v) override { startSetting = v; }
  void setCanvasDisabled(bool d) override { canvasDisabled = d; }
  void RefreshCanvas(bool relink) override { rec.note(std::string("Canvas.Refresh ") + (relink ? "True" : "False")); }
  int32_t EntitySize() override { return entitySize; }
  int32_t CanvasControl() override { return control; }
  void AddSquare(int32_t left, int32_t top, const std::shared_ptr<CmDecisionItem>& d) override {
    // The square's side follows the entity size: 1153 gives 50, 1155 gives 150 and anything else
    // 75, so the default 1154 makes squares of 75.
    const int16_t side = entitySize == 1153 ? 50 : entitySize == 1155 ? 150 : 75;
    squares_.AddEntity(std::to_string(d->intID()), left, top, side);
    // Keeps the very object the builder passed, so a test can check that the square and the
    // decision manager share one decision rather than two copies.
    tags[std::to_string(d->intID())] = d;
    labels[d->intID()] = d->strID();
    rec.note("AddSquare " + std::to_string(d->intID()) + " at " + std::to_string(left) + "," + std::to_string(top));
  }
  std::map<int16_t, std::string> labels;
  void setSquareLabel(int16_t number, const std::string& label) override {
    // A label needs an existing square. A save that labelled a decision before adding its square
    // would raise here instead of passing unnoticed.
    if (!squares_.entities.count(std::to_string(number))) automation::Raise(automation::errInvalidCall);
    labels[number] = label;
  }
  // The top is read from the same squares the tests place with Add, so the position of a new
  // square is computed from the design the test laid out.
  int32_t SquareTop(int16_t number) override { return GetTopCoordinate(squares_.PtsOf(std::to_string(number))); }
  std::vector<std::string> PictureNames() override { return pictures; }
  void ImportPicture() override { rec.note("ImportPicture"); }
  std::string PictureBytes(const std::string& name) override {
    // An unknown name raises rather than returning empty bytes, which lets the picture test see
    // the error reach the log.
    if (std::find(pictures.begin(), pictures.end(), name) == pictures.end())
      automation::Raise(automation::errInvalidCall, "", "No picture " + name);
    // The length of this text can be predicted: "bytes of " has 9 characters, so the picture Logo
    // gives 13 bytes.
    return "bytes of " + name;
  }

 private:
  FakePropertyEdit& squares_;
};

class DecisionBuilderTest : public WizardTest {
 protected:
  // The members are already built when the constructor body runs, so the address stored in app is
  // that of a complete object.
  DecisionBuilderTest() { app.propertyEdit = &edit; }
  // A decision of the design with its square (top-left corner at left, top).
  std::shared_ptr<CmDecisionItem> Add(int16_t number, const std::string& name, int16_t code = ctlRadio,
                                      std::initializer_list<const char*> lines = {}, int32_t top = 1000) {
    // The decision and its square carry the same number, the square's key being that number as
    // text. Tests that look for a free position or set a label need the two to agree.
    auto d = Decision(number, name);
    d->setIntControl(code);
    for (const char* l : lines) d->OptsAndActs()->Add(Variant(l));
    app.decisions.add(d);
    edit.AddEntity(std::to_string(number), 0, top, 75);
    return d;
  }
  // A fatal assertion in a helper leaves only the helper, so a test goes on after a failed Start.
  // A test that expects the creation of the runtime to fail calls StartWizard itself.
  void Start() {
    builder->StartWizard(&parent);
    ASSERT_TRUE(host.runtime);
  }
  FakeWizardRuntime& Runtime() { return *host.runtime; }
  // Event 8 carries a request tag. The handler has to return false whether the tag succeeds, fails
  // with a logged error or is unknown, and this helper checks that on each request.
  void Call(const std::string& tag) { EXPECT_FALSE(Runtime().Raise(8, tag)) << tag; }
  // Sets the value of a named decision in the runtime, which requests such as CHECKSTRID and
  // SAVECURRDECISION read whatever page is showing.
  void Answer(const std::string& page, const Variant& v) { Runtime().Decide(page, v); }
  // Replaces the answers of the page on screen, which requests such as ADDTEXTOPTION and
  // INCLUDETHIS read. A test that used Answer for these would leave the page without the entry the
  // request looks for.
  void Show(std::vector<IWizardRuntime::PageAnswer> page) { Runtime().page = std::move(page); }
  std::vector<std::string> Lines(const std::shared_ptr<CmDecisionItem>& d) { return Texts(d->OptsAndActs()); }
  // The pages a save reads, for a new StringBox named name.
  void Pages(const std::string& name, const std::string& type = "StringBox", const std::string& link = "DontLink") {
    Answer("DecisionName", Variant(name));
    Answer("CTLType", Variant(type));
    Answer("Caption", Variant("Your " + name));
    Answer("Heading", Variant(""));
    Answer("Default", Variant(""));
    Answer("help_rvq", Variant(int16_t(0)));
    Answer("help_pwq", Variant(""));
    Answer("PicturesList", Variant(""));
    // DontLink is the default so that a save changes no action lines unless the test asks for a
    // link.
    Answer("AddLinkValue", Variant(link));
  }

  // Members are built in the order declared and each of the next ones takes the one before: edit
  // needs rec, host needs both, and builder needs host. Destruction runs the other way, so the
  // builder goes while its host still exists.
  Recorder& rec = app.rec;
  FakePropertyEdit edit{rec};
  FakeDecisionHost host{rec, edit};
  forms::Form parent;
  std::shared_ptr<CcDecisionBuilder> builder = std::make_shared<CcDecisionBuilder>(host);
};

// Targets 2 and 3 give the same pwq_rvq text and differ only in rvq_settings, so both pages are
// compared. The values 4 and -1 stand for a target outside the four known ones and must leave both
// pages empty.
TEST_F(DecisionBuilderTest, AStartPresetsTheStartAndCompileTargetPagesByTheDocumentsTarget) {
  struct Case {
    int16_t type;
    const char* pwq;
    const char* rvq;
  } cases[] = {
      {0, "Either the Web Server or Desktop Component", "Stand Alone"},
      {1, "Web Server Component Only", "Stand Alone"},
      {2, "Desktop Component Only", "Stand Alone"},
      {3, "Desktop Component Only", "Called from another application"},
      {4, "", ""},
      {-1, "", ""},
  };
  EXPECT_EQ(builder->hWnd(), 0);
  EXPECT_EQ(builder->ThreadID(), 0);
  for (const Case& c : cases) {
    host.fileType = c.type;
    // In C++ -1 % 2 is -1, not 1, so the last case runs with the setting off, as the even ones do.
    // The expectation for the Start page uses the same expression and follows it.
    host.startSetting = c.type % 2 == 1;
    // From the second case on this starts while the previous run is still going. The values below
    // come from the new runtime, since the host replaces its member on each creation.
    Start();
    EXPECT_EQ(Runtime().Get("pwq_rvq"), c.pwq) << c.type;
    EXPECT_EQ(Runtime().Get("rvq_settings"), c.rvq) << c.type;
    EXPECT_EQ(Runtime().Get("Start"), c.type % 2 == 1 ? "True" : "False") << c.type;
    // Without a selection nothing of a decision is loaded.
    EXPECT_EQ(Runtime().Get("DecisionName"), "") << c.type;
    EXPECT_EQ(Runtime().Get("DecisionsExist"), "") << c.type;
    EXPECT_FALSE(builder->StartedWithSelection());
    // The order matters: the rules file is named before anything else and the first page is turned
    // last, so the presets made in between are in place when a page shows.
    EXPECT_EQ(Runtime().calls.front(), "RulesFile /opt/pw/DecisionBuilder.rvq");
    EXPECT_EQ(Runtime().mask, 93);
    EXPECT_EQ(Runtime().calls.back(), "NextPage False");
    EXPECT_TRUE(builder->Running());
    EXPECT_TRUE(host.canvasDisabled);
    EXPECT_EQ(builder->hWnd(), 4242);
    EXPECT_EQ(builder->ThreadID(), 7);
  }
  EXPECT_FALSE(builder->Visible());
  builder->StopWizard();
  // The window handle and thread number are those of a run. They return to 0 when it stops, as
  // they were before the first start.
  EXPECT_EQ(builder->hWnd(), 0);
  EXPECT_EQ(builder->ThreadID(), 0);
  EXPECT_FALSE(builder->Running());
  EXPECT_FALSE(host.canvasDisabled);
}

TEST_F(DecisionBuilderTest, AStartWithASelectionEditsACopyAndLoadsItsPages) {
  auto age = Add(1, "Age", ctlNumBox, {"^1-10", "!GO Next"});
  age->setMin("1");
  age->setMax("10");
  age->setRvqHelpID(12);
  age->setCaption("Your age");
  app.decisions.setSelected(age);
  // Building the design may itself leave undo steps, so the stack is emptied here and the later
  // check sees only what the wizard does.
  app.undo.clear();
  Start();
  EXPECT_TRUE(builder->StartedWithSelection());
  // The wizard works on another object with the same number. The number is what ties the copy to
  // its square and to the design's decision when it is saved.
  ASSERT_NE(builder->WorkingDecision(), age);
  EXPECT_EQ(builder->WorkingDecision()->intID(), 1);
  EXPECT_EQ(Lines(builder->WorkingDecision()), Lines(age));
  for (auto [page, value] : std::vector<std::pair<const char*, const char*>>{{"DecisionName", "Age"},
                                                                             {"CTLType", "NumBox"},
                                                                             {"Caption", "Your age"},
                                                                             {"Min", "1"},
                                                                             {"Max", "10"},
                                                                             {"help_rvq", "12"},
                                                                             {"DecisionsExist", "False"}})
    EXPECT_EQ(Runtime().Get(page), value) << page;
  EXPECT_EQ(Runtime().Get("Picture"), "") << "an item without a picture leaves the page";
  // Editing the copy leaves the design's decision, and the undo stack, alone.
  Show({{"NewTextOption", Variant("Old")}});
  // The new line goes to the working copy only. If the copy shared its lines with the design's
  // decision, Age would now have three lines instead of two.
  Call("ADDTEXTOPTION");
  EXPECT_EQ(Lines(age), (std::vector<std::string>{"^1-10", "!GO Next"}));
  EXPECT_TRUE(app.undo.empty());
  EXPECT_EQ(app.decisions.Item(Variant("Age")), age);

  // A later start without a selection keeps the working decision.
  app.decisions.setSelected(nullptr);
  // Held so that the comparison after the restart is by identity: an equal but newly made decision
  // would not pass.
  auto working = builder->WorkingDecision();
  Start();
  EXPECT_FALSE(builder->StartedWithSelection());
  EXPECT_EQ(builder->WorkingDecision(), working);
}

TEST_F(DecisionBuilderTest, AStartThatFailsShowsTheRuntimesTextAndLeavesTheWizardIdle) {
  // Here the runtime is created and the start itself fails, so its calls can still be inspected.
  // The next part fails one step earlier, at the creation.
  host.prepare = [](FakeWizardRuntime& r) { r.startError = "The file /opt/pw/DecisionBuilder.rvq was not found."; };
  Start();
  EXPECT_EQ(boxes,
            (std::vector<std::string>{"Error running wizard: The file /opt/pw/DecisionBuilder.rvq was not found."}));
  EXPECT_FALSE(builder->Running());
  EXPECT_FALSE(host.canvasDisabled);
  // A failed start must stop before the first page is turned, or a page would show for a run the
  // wizard regards as over.
  EXPECT_FALSE(Runtime().Called("NextPage False"));
  EXPECT_EQ(builder->hWnd(), 0);

  boxes.clear();
  host.prepare = nullptr;
  host.makeFails = true;
  // Nothing is created this time, so the text in the box is that of the raised error, behind the
  // same prefix.
  builder->StartWizard(&parent);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Error running wizard: ActiveX component can't create object"}));
  EXPECT_FALSE(builder->Running());

  // A start during a run stops that run first.
  host.makeFails = false;
  Start();
  // The second start replaces the host's runtime, so the first one is held here to inspect its
  // calls and to raise its late event.
  auto first = host.runtime;
  Start();
  EXPECT_TRUE(first->Called("AbortWizard"));
  EXPECT_TRUE(first->Called("Hide"));
  EXPECT_TRUE(builder->Running());
  EXPECT_TRUE(host.canvasDisabled);
  // Events have to be tied to the run they came from. If the handler looked only at whether a run
  // is going, this Cancel from the first runtime would end the second run.
  first->Raise(4, "Cancel");
  EXPECT_TRUE(builder->Running()) << "the old run's late Abort ends nothing";
}

TEST_F(DecisionBuilderTest, TheStartPageStoresTheStartSettingOnNextAndAbortAndAbortEndsTheRun) {
  Add(1, "Age");
  app.decisions.setSelected(app.decisions.Item(Variant("Age")));
  Start();
  // The value is true on purpose: storing the first answer of whatever page is showing would turn
  // the setting on here.
  Show({{"DecisionName", Variant(true)}});
  Runtime().Raise(1, "");
  EXPECT_FALSE(host.startSetting) << "a page whose first control is not Start";
  // Lower case on purpose, as the control's name is matched without regard to case.
  Show({{"start", Variant(true)}});
  Runtime().Raise(1, "");
  EXPECT_TRUE(host.startSetting);
  Show({{"Start", Variant(false)}});
  // Emptied so that the comparison below covers only the calls made by the abort.
  rec.calls.clear();
  // The abort has two duties in one event: it stores the Start page's answer, here false after the
  // true stored before, and then it ends the run.
  EXPECT_FALSE(Runtime().Raise(4, "Cancel"));
  EXPECT_FALSE(host.startSetting);
  EXPECT_FALSE(builder->Running());
  EXPECT_FALSE(host.canvasDisabled);
  EXPECT_TRUE(Runtime().Called("Hide"));
  // Ending a run brings the designer back in step: the selected decision's properties are loaded
  // first, then the canvas is redrawn without relinking.
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"LoadProperties Age", "Canvas.Refresh False"}));
  EXPECT_EQ(builder->hWnd(), 0);
}

TEST_F(DecisionBuilderTest, TagsAndListIdsMatchInAnyCaseAndTheListsHoldNoEmptyOrSplittingEntries) {
  Start();
  EXPECT_EQ(Runtime().List("PicturesList"), "");
  // Entries are joined with "|", so the name "a|b" would reach the page as two pictures that do
  // not exist. It is left out and named in the log, and the other names stay in order.
  host.pictures = {"Logo", "a|b", "Map"};
  EXPECT_EQ(Runtime().List("pictureslist"), "Logo|Map");
  EXPECT_NE(app.log.Value().find("\"a|b\""), std::string::npos) << app.log.Value();
  Call("setfiletypepwq");
  EXPECT_EQ(host.fileType, 1);
  struct Case {
    const char* tag;
    int16_t type;
  } targets[] = {{"SETFILETYPEBOTH", 0}, {"SetFileTypeRvq", 2}, {"SETCALLAPP", 3}, {"setstandalone", 2}};
  for (const Case& c : targets) {
    Call(c.tag);
    EXPECT_EQ(host.fileType, c.type) << c.tag;
  }
  // An unknown tag is no error and changes nothing, so the target is still the 2 set by the last
  // case of the loop.
  Call("NOSUCHTAG");
  EXPECT_EQ(host.fileType, 2);
}

TEST_F(DecisionBuilderTest, OptionListsTakeTheTypeFromTheCTLTypePageAndShowTheOptionLinesOnly) {
  Add(1, "Fruit", ctlRadio, {"^Yes", "!GO Next", "^No"});
  app.decisions.setSelected(app.decisions.Item(Variant("Fruit")));
  Start();
  // Of the three lines the list shows the two option lines without their "^". The action "!GO
  // Next" belongs to the option above it and is not a choice.
  EXPECT_EQ(Runtime().List("TEXTOPTIONS"), "Yes|No");
  EXPECT_EQ(Runtime().List("OptionDefaultValue"), "Yes|No");
  Answer("CTLType", Variant("NumBox"));
  // Asking for the list has an effect of its own: the working decision first takes the type
  // answered on the CTLType page, which is why its type has changed below although nothing was
  // saved.
  EXPECT_EQ(Runtime().List("NumOptions"), "") << "a working decision of a type without option lines";
  EXPECT_EQ(builder->WorkingDecision()->intControl(), ctlNumBox);
}

TEST_F(DecisionBuilderTest, TheNameTestRefusesAnotherDecisionsNameAndKeepsTheChangedDecisionsOwn) {
  Add(1, "Age");
  Add(2, "Name");
  Start();
  // Marks the working decision as new, so the name of any existing decision counts as taken.
  Call("ADDNEWDECISION");
  struct Case {
    const char* name;
    // The value put into the Next decision: Rename when the name is taken, CTLType when it is
    // free. The comparison ignores case, so "age" collides with Age.
    const char* next;
  } fresh[] = {{"Age", "Rename"}, {"age", "Rename"}, {"Height", "CTLType"}};
  for (const Case& c : fresh) {
    Answer("DecisionName", Variant(c.name));
    Call("CHECKSTRID");
    EXPECT_EQ(Runtime().Get("Next"), c.next) << c.name;
  }
  // With Age selected its own name is no collision, while Name still belongs to the other
  // decision.
  app.decisions.setSelected(app.decisions.Item(Variant("Age")));
  Start();
  const Case changing[] = {{"Age", "CTLType"}, {"Name", "Rename"}, {"Height", "CTLType"}};
  for (const Case& c : changing) {
    Answer("DecisionName", Variant(c.name));
    Call("CHECKSTRID");
    EXPECT_EQ(Runtime().Get("Next"), c.next) << c.name;
  }
}

TEST_F(DecisionBuilderTest, TheAvailableListLeavesOutTheGroupByWholeNamesExceptOnTheLinkPages) {
  Add(1, "Control1");
  Add(2, "Control10");
  Add(3, "MyControl1");
  Add(4, "Self");
  app.decisions.setSelected(app.decisions.Item(Variant("Self")));
  Start();
  // Control1 is also a part of Control10 and of MyControl1. A search for the name inside a joined
  // group text would drop those two as well.
  builder->WorkingDecision()->Group()->Add(Variant("Control1"));
  EXPECT_EQ(Runtime().List("INCLUDEAVAILABLE"), "(none)|Control10|MyControl1");
  // The link lists leave out only the decision being edited. Control1 is back, because sharing a
  // page does not rule out a link.
  EXPECT_EQ(Runtime().List("LinkTo"), "Control1|Control10|MyControl1");
  EXPECT_EQ(Runtime().List("LINKFROM"), "Control1|Control10|MyControl1");
  // Any decision can be picked for a change, so this list holds the selected one too.
  EXPECT_EQ(Runtime().List("MODIFYDECISION"), "Control1|Control10|MyControl1|Self");
  EXPECT_EQ(Runtime().List("IncludeDecisionList"), "Control1");
  // A group entry taken off by the model's value of the list page.
  Answer("IncludeDecisionList", Variant("Control1"));
  // This request takes the name from the runtime's decision and not from the page's answers, and
  // reloads the page so that the shortened list is asked for again.
  Call("REMOVEINCLUDE");
  EXPECT_EQ(Runtime().List("IncludeDecisionList"), "");
  EXPECT_TRUE(Runtime().Called("ReloadPage"));
}

// The page's list starts with its first entry chosen: Next on it with
// nothing picked answers "(none)", which shares the page with no control.
TEST_F(DecisionBuilderTest, NoneOnTheAvailablePageAddsNoControlToEitherPage) {
  Add(1, "A");
  Start();
  Call("ADDNEWDECISION");
  EXPECT_EQ(Runtime().List("INCLUDEAVAILABLE"), "(none)|A");
  Show({{"IncludeAvailable", Variant("(none)")}});
  Call("ADDINCLUDE");
  Call("INCLUDETHIS");
  EXPECT_EQ(Texts(builder->WorkingDecision()->Group()), std::vector<std::string>{});
  EXPECT_EQ(builder->IncludeThis(), std::vector<std::string>{});
  // The same request with a real name has to add it. Without this step the empty lists above would
  // also pass if the requests did nothing.
  Show({{"IncludeAvailable", Variant("A")}});
  Call("ADDINCLUDE");
  EXPECT_EQ(Texts(builder->WorkingDecision()->Group()), std::vector<std::string>{"A"});
}

// A list page's Remove button is preset, and so kept off the page, exactly
// while the list has nothing to remove; the runtime passes a page left empty.
TEST_F(DecisionBuilderTest, TheRemoveButtonsArePresetOffTheirPagesWhileTheirListsAreEmpty) {
  Add(1, "A");
  Start();
  Call("ADDNEWDECISION");
  // The list's entries, and the last preset of its Remove button.
  const auto preset = [&](const std::string& list, const std::string& button) {
    // The list has to be asked for before the calls are searched, because answering it is what
    // presets the button.
    const std::string entries = Runtime().List(list);
    // Searching from the end finds the latest preset. The blank after the button's name in the
    // prefix keeps a longer name that begins alike from matching.
    auto call = std::find_if(Runtime().calls.rbegin(), Runtime().calls.rend(),
                             [&](const std::string& c) { return c.rfind("SetDecision " + button + " ", 0) == 0; });
    return entries + " | " + (call == Runtime().calls.rend() ? "not set" : *call);
  };
  // The last word of the call is what changes with the list: True while it is empty, False once it
  // has an entry. The value before it is False in both cases.
  EXPECT_EQ(preset("IncludeDecisionList", "RemoveInclude"), " | SetDecision RemoveInclude = False True");
  EXPECT_EQ(preset("IncludeThisList", "RemoveThis"), " | SetDecision RemoveThis = False True");
  Show({{"IncludeAvailable", Variant("A")}});
  Call("ADDINCLUDE");
  Call("INCLUDETHIS");
  EXPECT_EQ(preset("IncludeDecisionList", "RemoveInclude"), "A | SetDecision RemoveInclude = False False");
  EXPECT_EQ(preset("IncludeThisList", "RemoveThis"), "A | SetDecision RemoveThis = False False");
}

TEST_F(DecisionBuilderTest, IncludeThisAndRemoveThisChangeTheListByThePagesAnswers) {
  Add(1, "A");
  Add(2, "B");
  Start();
  Call("ADDNEWDECISION");
  // The second A is deliberate: this list keeps duplicates and the order of the requests, giving
  // A|B|A.
  for (const char* name : {"A", "B", "A"}) {
    Show({{"IncludeAvailable", Variant(name)}});
    Call("INCLUDETHIS");
  }
  EXPECT_EQ(Runtime().List("INCLUDETHISLIST"), "A|B|A");
  // A name that is not in the list removes nothing and is no error.
  Show({{"IncludeThisList", Variant("C")}});
  Call("REMOVETHIS");
  EXPECT_EQ(builder->IncludeThis(), (std::vector<std::string>{"A", "B", "A"}));
  Show({{"IncludeThisList", Variant("A")}});
  Call("REMOVETHIS");
  // One removal takes out both entries of A, not just the first.
  EXPECT_EQ(builder->IncludeThis(), (std::vector<std::string>{"B"}));
}

TEST_F(DecisionBuilderTest, AddedOptionsAndGroupEntriesGoAtTheEndAndAnswersThatBreakALineAreRefused) {
  Add(1, "Size", ctlRadio, {"^Small"});
  app.decisions.setSelected(app.decisions.Item(Variant("Size")));
  Start();
  // The two ends become one line: 1 and 10 give "^1-10", placed after the "^Small" that was there.
  Show({{"NewRangeMin", Variant(int32_t(1))}, {"NewRangeMax", Variant(int32_t(10))}});
  Call("ADDNUMOPTION");
  Show({{"NewTextOption", Variant("  Large  ")}});
  Call("ADDTEXTOPTION");
  // An answer of blanks only is dropped without a word, so it accounts for none of the boxes
  // counted below.
  Show({{"NewTextOption", Variant("   ")}});
  Call("ADDTEXTOPTION");
  Show({{"NewTextOption", Variant("Two\tlines")}});
  Call("ADDTEXTOPTION");
  EXPECT_EQ(Lines(builder->WorkingDecision()), (std::vector<std::string>{"^Small", "^1-10", "^Large"}));
  // Only the answer with the TAB brings up a box. The check is fatal because the next line reads
  // the first box.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("TAB or a line break"), std::string::npos) << boxes[0];
  // The name is trimmed and added although the design has no decision called Colour; an empty
  // answer adds nothing.
  Show({{"IncludeAvailable", Variant(" Colour ")}});
  Call("ADDINCLUDE");
  Show({{"IncludeAvailable", Variant("")}});
  Call("ADDINCLUDE");
  EXPECT_EQ(Texts(builder->WorkingDecision()->Group()), (std::vector<std::string>{"Colour"}));
  // A page that does not show the answer is reported and adds nothing.
  Show({});
  // With no answers on the page the request fails inside the handler. The error goes to the log,
  // not to the runtime, and the three lines stay.
  Call("ADDTEXTOPTION");
  EXPECT_EQ(Lines(builder->WorkingDecision()).size(), 3u);
  EXPECT_NE(app.log.Value().find("CcDecisionBuilder.HandleEvent"), std::string::npos);
}

TEST_F(DecisionBuilderTest, ANewSquareGoesBelowTheLowestSquareAtOrBelowTheNewEntityTop) {
  // One square whose top is -100, Medium: 2 x 75 below it.
  Add(1, "Low", ctlRadio, {}, -100);
  Start();
  Call("ADDNEWDECISION");
  // The lowest square has its top at -100 and lower positions are more negative, so two sides of
  // 75 below it is -100 - 150 = -250.
  EXPECT_EQ(builder->NewEntityTop(), -250);
  EXPECT_EQ(Runtime().Get("DecisionsExist"), "True");
  // The selection plays no part here: the design holds one decision with number 1, so the proposed
  // name carries the next number, 2.
  EXPECT_EQ(builder->WorkingDecision()->strID(), "Control2");
  EXPECT_EQ(builder->WorkingDecision()->intControl(), ctlCheck) << "the canvas's tool 1130";
}

TEST_F(DecisionBuilderTest, InADesignAboveZeroTheNewSquareGoesToLeftZeroTopZero) {
  Add(1, "High", ctlRadio, {}, 400);
  Add(2, "Higher", ctlRadio, {}, 900);
  Start();
  Call("ADDNEWDECISION");
  Pages("Third");
  rec.calls.clear();
  Call("SAVECURRDECISION");
  // The search starts from top 0 and only squares at or below it count. Those at 400 and 900 lie
  // above, so the position stays 0 and nothing is stacked beneath them.
  EXPECT_EQ(builder->NewEntityTop(), 0);
  EXPECT_NE(std::find(rec.calls.begin(), rec.calls.end(), "AddSquare 3 at 0,0"), rec.calls.end())
      << ::testing::PrintToString(rec.calls);
}

TEST_F(DecisionBuilderTest, ANewDecisionInAnEmptyDesignIsNumberOneWithSquareOneAndASecondSaveKeepsItsGroupAndLines) {
  Start();
  Call("ADDNEWDECISION");
  // The page says True for a new decision even though the design holds none, while a start with a
  // selection says False. It must not be read as a count of decisions.
  EXPECT_EQ(Runtime().Get("DecisionsExist"), "True") << "a new decision in an empty design";
  EXPECT_EQ(builder->WorkingDecision()->strID(), "Control1");
  Pages("First", "Radio");
  // Asking for the options gives the working decision the Radio type before a line is added to it;
  // until then it has the type of the canvas's tool.
  EXPECT_EQ(Runtime().List("TEXTOPTIONS"), "") << "the options page takes the type first";
  Show({{"NewTextOption", Variant("Yes")}});
  Call("ADDTEXTOPTION");
  Show({{"IncludeAvailable", Variant("Other")}});
  Call("ADDINCLUDE");
  Call("SAVECURRDECISION");
  ASSERT_EQ(app.decisions.Count(), 1);
  auto filed = app.decisions.Item(Variant("First"));
  ASSERT_TRUE(filed);
  EXPECT_EQ(filed->intID(), 1);
  // The manager and the square must hold the same object, or later edits would show in one and not
  // in the other.
  EXPECT_EQ(host.tags.at("1"), filed);
  EXPECT_EQ(host.labels.at(1), "First");
  // This flag decides whether a save files a decision or updates one. Left on, the second save
  // below would try to add First again.
  EXPECT_FALSE(builder->NewDecision());
  EXPECT_EQ(filed->Caption(), "Your First");

  Answer("Caption", Variant("Changed"));
  Call("SAVECURRDECISION");
  EXPECT_EQ(app.decisions.Count(), 1);
  // The second save writes into the filed object instead of replacing it, so references held
  // elsewhere, such as the square's, stay valid.
  EXPECT_EQ(app.decisions.Item(Variant(int16_t(1))), filed);
  EXPECT_EQ(filed->Caption(), "Changed");
  EXPECT_EQ(Lines(filed), (std::vector<std::string>{"^Yes"}));
  EXPECT_EQ(Texts(filed->Group()), (std::vector<std::string>{"Other"}));
  EXPECT_EQ(host.tags.size(), 1u) << "one square";
  const auto steps = std::count_if(app.undo.begin(), app.undo.end(), [](const auto& s) { return s.kind == 4; });
  EXPECT_EQ(steps, 0) << "no step of an added decision";
}

TEST_F(DecisionBuilderTest, ADuplicateNameFilesNothingAndLeavesTheDesignAsItWas) {
  auto age = Add(1, "Age", ctlRadio, {"^Young"});
  auto other = Add(2, "Other");
  app.decisions.setSelected(other);
  Start();
  Call("ADDNEWDECISION");
  // This include and the link below prepare changes to two other decisions. A save that made them
  // before testing the name would leave traces in Age's lines or Other's group.
  Show({{"IncludeAvailable", Variant("Other")}});
  Call("INCLUDETHIS");
  Pages("Age", "StringBox", "LinkFrom");
  Answer("LinkFrom", Variant("Age"));
  Call("SAVECURRDECISION");
  EXPECT_EQ(app.decisions.Count(), 2);
  EXPECT_TRUE(host.tags.empty()) << "no square";
  EXPECT_EQ(Lines(age), (std::vector<std::string>{"^Young"}));
  EXPECT_TRUE(Texts(other->Group()).empty());
  EXPECT_TRUE(builder->NewDecision()) << "the author can give another name and save again";
  EXPECT_NE(app.log.Value().find("\"Age\" belongs to another control"), std::string::npos) << app.log.Value();

  // Only the name is changed. The link and the include choice survive the refused save, so the
  // second one completes all of it: the action line in Age, the group entry in Other and the
  // number 3.
  Answer("DecisionName", Variant("Height"));
  Call("SAVECURRDECISION");
  ASSERT_TRUE(app.decisions.Exists(Variant("Height")));
  EXPECT_EQ(app.decisions.Item(Variant("Height"))->intID(), 3);
  EXPECT_EQ(Lines(age), (std::vector<std::string>{"!GO Height", "^Young"}));
  EXPECT_EQ(Texts(other->Group()), (std::vector<std::string>{"Height"}));
}

TEST_F(DecisionBuilderTest, TheLinkChoiceWritesAGoLineFirstOrAsTheOnlyLine) {
  // The cases cover a target with blanks around it, which is trimmed, an empty one, one that names
  // no decision, and a choice that is none of the three known words. The last three write no line.
  struct Case {
    std::vector<const char*> lines;
    const char* link;
    const char* target;
    std::vector<std::string> mine, target_;
  } cases[] = {
      {{}, "LinkTo", "Target", {"!GO Target"}, {"^T"}},
      {{"^Yes", "^No"}, "LinkTo", " Target ", {"!GO Target", "^Yes", "^No"}, {"^T"}},
      {{"^Yes"}, "LinkTo", "", {"^Yes"}, {"^T"}},
      {{}, "LinkFrom", "Target", {}, {"!GO Mine", "^T"}},
      {{}, "LinkFrom", "Nobody", {}, {"^T"}},
      {{"^Yes"}, "DontLink", "Target", {"^Yes"}, {"^T"}},
      {{"^Yes"}, "Elsewhere", "Target", {"^Yes"}, {"^T"}},
  };
  for (const Case& c : cases) {
    // One fixture serves all cases, so the design, the selection and the squares are emptied for
    // each. Otherwise Mine and Target would meet their earlier namesakes.
    app.decisions.Clear();
    app.decisions.setSelected(nullptr);
    edit.entities.clear();
    auto mine = Add(1, "Mine", ctlRadio);
    for (const char* l : c.lines) mine->OptsAndActs()->Add(Variant(l));
    auto target = Add(2, "Target", ctlRadio, {"^T"});
    app.decisions.setSelected(mine);
    Start();
    Pages("Mine", "Radio", c.link);
    // Both link pages get the same target, so the choice in AddLinkValue alone decides which
    // decision receives the line.
    Answer("LinkTo", Variant(c.target));
    Answer("LinkFrom", Variant(c.target));
    // Emptied for each case, since the log is compared as a whole below: even the target Nobody
    // must be passed over without a report.
    app.log.setValue("");
    Call("SAVECURRDECISION");
    EXPECT_EQ(Lines(mine), c.mine) << c.link << " " << c.target;
    EXPECT_EQ(Lines(target), c.target_) << c.link << " " << c.target;
    EXPECT_EQ(app.log.Value(), "") << c.link << " " << c.target;
  }
}

TEST_F(DecisionBuilderTest, ATypeChangeCarriesTheLinesAndTakesTheRangeOnlyForNumericTypes) {
  auto d = Add(1, "Pick", ctlRadio, {"^1", "^2"});
  d->setMin("5");
  d->setMax("9");
  app.decisions.setSelected(d);
  Start();
  // Each type change is answered on the pages and takes effect in the design's own decision at the
  // save, which keeps its two option lines.
  Pages("Pick", "NumBox");
  Answer("Min", Variant("1"));
  Answer("Max", Variant("2"));
  Call("SAVECURRDECISION");
  EXPECT_EQ(d->intControl(), ctlNumBox);
  EXPECT_EQ(Lines(d), (std::vector<std::string>{"^1", "^2"}));
  EXPECT_EQ(d->Min(), "1");
  EXPECT_EQ(d->Max(), "2");

  Pages("Pick", "Check");
  // Check has no range, so the 7 is ignored and the limits 1 and 2 from the save before remain.
  Answer("Min", Variant("7"));
  Call("SAVECURRDECISION");
  EXPECT_EQ(d->intControl(), ctlCheck);
  EXPECT_EQ(d->Min(), "1");
  EXPECT_EQ(d->Max(), "2");
  // A help number that is no 16-bit number is reported and the old one stays.
  d->setRvqHelpID(4);
  // The working copy gets the same number as the design's decision, so whichever of them the save
  // goes back to, 4 is the old value.
  builder->WorkingDecision()->setRvqHelpID(4);
  // 70000 is beyond 32767, the largest 16-bit signed number, so the conversion fails during the
  // save and is logged under the save's name.
  Answer("help_rvq", Variant(int32_t(70000)));
  Call("SAVECURRDECISION");
  EXPECT_EQ(d->rvqHelpID(), 4);
  EXPECT_NE(app.log.Value().find("CcDecisionBuilder.SaveCurrDecision"), std::string::npos);
}

TEST_F(DecisionBuilderTest, ASaveAddsTheNameToTheIncludeThisGroupsOnceAndDropsEmptyGroupNames) {
  auto a = Add(1, "A");
  auto b = Add(2, "B");
  b->Group()->Add(Variant("Mine"));
  auto mine = Add(3, "Mine");
  app.decisions.setSelected(mine);
  Start();
  // The list is worked out from the groups of the design: B already shows Mine, so it comes in
  // without having been picked.
  Call("LOADDATA");
  EXPECT_EQ(builder->IncludeThis(), (std::vector<std::string>{"B"}));
  Show({{"IncludeAvailable", Variant("A")}});
  Call("INCLUDETHIS");
  // Nothing checks the name when it is picked. The save finds that no decision is called Ghost,
  // reports it and still updates A and B.
  Show({{"IncludeAvailable", Variant("Ghost")}});
  Call("INCLUDETHIS");
  for (const char* g : {"", "", "A", ""}) builder->WorkingDecision()->Group()->Add(Variant(g));
  Pages("Mine", "Radio");
  Call("SAVECURRDECISION");
  EXPECT_EQ(Texts(a->Group()), (std::vector<std::string>{"Mine"}));
  // B had the name before the save and must not get it a second time.
  EXPECT_EQ(Texts(b->Group()), (std::vector<std::string>{"Mine"}));
  EXPECT_EQ(Texts(mine->Group()), (std::vector<std::string>{"A"}));
  EXPECT_NE(app.log.Value().find("Ghost"), std::string::npos) << "a name of no decision is reported";
}

TEST_F(DecisionBuilderTest, LoadDataFillsTheIncludeThisListAnewFromEveryDecisionByExactName) {
  auto first = Add(1, "First");
  first->setStrGroup("Beta");
  Add(2, "Second")->setStrGroup("Alpha,Beta");
  // Differs from Beta only in case, so Third is not in the expected list. Group names are matched
  // exactly here, unlike the name test, the tags and the list ids.
  Add(3, "Third")->setStrGroup("Alpha,beta");
  auto beta = Add(4, "Beta", ctlDList);
  beta->setDefaultValue(Variant("x"));
  app.decisions.setSelected(beta);
  // Assigned directly, so the target is 3 but does not count as chosen.
  host.fileType = 3;
  Start();
  Call("LOADDATA");
  // The second request shows that the list is filled anew. If it were added to, First and Second
  // would each appear twice.
  Call("LOADDATA");
  EXPECT_EQ(builder->IncludeThis(), (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(Runtime().Get("Default"), "x");
  for (const char* page : {"IntDefault", "RealDefault", "CheckDefaultValue", "OptionDefaultValue", "TextDefaultValue"})
    EXPECT_EQ(Runtime().Get(page), "") << page << ": a dList has no type default page";
  // The start already presets pwq_rvq for target 3, so the check rests on the whole text of the
  // call, including its closing False, and not on the page's value.
  EXPECT_FALSE(Runtime().Called("SetDecision pwq_rvq = Desktop Component Only False"))
      << "a target never chosen";
  host.fileTypeSet = true;
  Call("LOADDATA");
  EXPECT_TRUE(Runtime().Called("SetDecision pwq_rvq = Desktop Component Only False"));
  EXPECT_TRUE(Runtime().Called("SetDecision rvq_settings = Called from another application False"));
}

TEST_F(DecisionBuilderTest, TheTypeDefaultPageFollowsTheInputType) {
  const std::pair<int16_t, const char*> cases[] = {{ctlNumBox, "IntDefault"},
                                                   {ctlRealNumBox, "RealDefault"},
                                                   {ctlNumSlide, "RealDefault"},
                                                   {ctlCheck, "CheckDefaultValue"},
                                                   {ctlRadio, "OptionDefaultValue"},
                                                   {ctlList, "OptionDefaultValue"},
                                                   {ctlMultiList, "OptionDefaultValue"},
                                                   {ctlCombo, "OptionDefaultValue"},
                                                   {ctlSlide, "OptionDefaultValue"},
                                                   {ctlStringBox, "TextDefaultValue"},
                                                   {ctlTextArea, "TextDefaultValue"},
                                                   {ctlDList, ""},
                                                   {ctlDCombo, ""},
                                                   {ctlCommand, ""},
                                                   {ctlInfo, ""},
                                                   {ctlDone, ""},
                                                   {ctlUnknown, ""}};
  // The mapping depends on the type code alone. Types with neither a value of their own nor a
  // fixed option list give an empty name, meaning no page is to be set.
  for (auto [code, page] : cases) EXPECT_EQ(TypeDefaultPage(code), page) << code;
}

TEST_F(DecisionBuilderTest, ARangesEndsAreNumbersOrEmptyAndTheLowerComesFirst) {
  // The whole flag separates integer from real ranges: "0.5" is accepted as an end of a real range
  // and refused in a whole one. An empty end is an open one, and equal ends such as 7 and 7 are in
  // order. The largest whole end accepted is 2147483498; one more is refused.
  const struct {
    const char *from, *to;
    bool whole;
    const char* problem;  // a part of the text; empty for none
  } cases[] = {
      {"1", "10", true, ""},        {"-5", "5", true, ""},    {"", "10", true, ""},
      {"5", "", true, ""},          {"", "", true, ""},       {"0.5", "1.5", false, ""},
      {"7", "7", true, ""},         {"2147483498", "", true, ""},
      {"0.5", "2", true, "\"0.5\" is not a whole number"},
      {"abc", "2", false, "\"abc\" is not a number"},
      {"1", "1e3", false, "\"1e3\" is not a number"},
      {"1 000", "2", true, "\"1 000\" is not a whole number"},
      {"2147483499", "", true, "is not a whole number"},
      {"10", "5", true, "The range 10-5 runs downwards"},
      {"-1.5", "-2", false, "runs downwards"},
  };
  for (const auto& c : cases) {
    const std::string problem = RangeProblem(c.from, c.to, c.whole);
    // The empty case needs its own comparison, because a search for an empty text succeeds in any
    // string and would let an unexpected message through.
    if (!*c.problem) EXPECT_EQ(problem, "") << c.from << "-" << c.to;
    else EXPECT_NE(problem.find(c.problem), std::string::npos) << c.from << "-" << c.to << ": " << problem;
  }
  // The limits widen to take a range in; what is not a number is no limit.
  const struct {
    // A limit moves only outwards: 0 to 100 with the range -5 to 200 becomes -5 to 200, while 10
    // to 20 changes nothing. An open end leaves its limit alone, so 1.5 with a range from 0.25
    // gives 0.25 and the upper limit stays empty.
    const char *min, *max, *from, *to, *wantMin, *wantMax;
  } limits[] = {
      {"", "", "5000", "60000", "5000", "60000"},       {"99Unset", "99Unset", "1", "2", "1", "2"},
      {"0", "100", "10", "20", "0", "100"},             {"0", "100", "-5", "200", "-5", "200"},
      {"0", "100", "", "", "0", "100"},                 {"1.5", "", "0.25", "", "0.25", ""},
  };
  for (const auto& l : limits)
    EXPECT_EQ(LimitsTaking(l.min, l.max, l.from, l.to), std::make_pair(std::string(l.wantMin), std::string(l.wantMax)))
        << l.min << ".." << l.max << " with " << l.from << "-" << l.to;
}

TEST_F(DecisionBuilderTest, AnAddedRangeFillsTheLimitsPagesAndABadOneIsRefusedWithAWord) {
  Add(1, "Budget", ctlNumBox);
  app.decisions.setSelected(app.decisions.Item(Variant("Budget")));
  Start();
  // Both limits begin empty, so the first range sets them outright and the later ones can only
  // widen them.
  Runtime().Decide("Min", Variant(std::string()));
  Runtime().Decide("Max", Variant(std::string()));
  // The first range gives 5000 and 60000. The second lowers the minimum to 100 and leaves the
  // maximum. The third starts above the minimum and has no end, so it changes neither.
  for (auto [from, to] : {std::pair{"5000", "60000"}, std::pair{"100", "200"}, std::pair{"70000", ""}}) {
    Show({{"NewRangeMin", Variant(from)}, {"NewRangeMax", Variant(to)}});
    Call("ADDNUMOPTION");
  }
  EXPECT_EQ(Lines(builder->WorkingDecision()), (std::vector<std::string>{"^5000-60000", "^100-200", "^70000-"}));
  EXPECT_EQ(Runtime().Get("Min"), "100");
  EXPECT_EQ(Runtime().Get("Max"), "60000") << "an open end sets no limit";
  EXPECT_TRUE(boxes.empty());
  ASSERT_EQ(boxes.size(), 0u);
  // The working decision is a NumBox, so its ranges must be whole; this pair would pass as a real
  // range.
  Show({{"NewRangeMin", Variant("2.5")}, {"NewRangeMax", Variant("9")}});
  Call("ADDNUMOPTION");
  Show({{"NewRangeMin", Variant("9")}, {"NewRangeMax", Variant("3")}});
  Call("ADDNUMOPTION");
  EXPECT_EQ(Lines(builder->WorkingDecision()).size(), 3u) << "nothing added";
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("\"2.5\" is not a whole number"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[1].find("runs downwards"), std::string::npos) << boxes[1];
  // A refused range is stopped before it reaches the limits: neither 2.5 nor 3 has become the
  // minimum.
  EXPECT_EQ(Runtime().Get("Min"), "100");
  // A bad range is the user's input and is answered with a box; the log is for errors in handling
  // a request.
  EXPECT_EQ(app.log.Value(), "");
}

TEST_F(DecisionBuilderTest, ModifyDecisionSelectsThePickedDecisionAndEditsACopyOfIt) {
  auto a = Add(1, "A", ctlRadio, {"^a"});
  auto b = Add(3, "B", ctlCheck);
  app.decisions.setSelected(a);
  Start();
  // Begins a new decision first, so the request below also has to give it up and clear the flag.
  Call("ADDNEWDECISION");
  ASSERT_TRUE(builder->NewDecision());
  Answer("modifyDecision", Variant("B"));
  Call("MODIFYDECISION");
  EXPECT_EQ(app.decisions.Selected(), b);
  EXPECT_FALSE(builder->NewDecision());
  EXPECT_NE(builder->WorkingDecision(), b);
  // B has number 3 although it is the second decision, so a mix-up of position and number would
  // show here.
  EXPECT_EQ(builder->WorkingDecision()->intID(), 3);
  EXPECT_EQ(Runtime().Get("DecisionName"), "B");
  EXPECT_EQ(Runtime().Get("CTLType"), "Check");
  Pages("B2", "Check");
  Call("SAVECURRDECISION");
  EXPECT_EQ(b->strID(), "B2");
  // The save renames the same object and its entry in the manager together. With only the
  // decision's name changed, a lookup by B2 would fail.
  EXPECT_EQ(app.decisions.Item(Variant("B2")), b) << "renamed in the manager";
  EXPECT_EQ(Lines(a), (std::vector<std::string>{"^a"}));

  // A name the design lacks: the selection stays, the flag clears, the pages load.
  Call("ADDNEWDECISION");
  Answer("modifyDecision", Variant("Nobody"));
  Call("MODIFYDECISION");
  EXPECT_EQ(app.decisions.Selected(), b);
  EXPECT_FALSE(builder->NewDecision());
  // The unknown name leaves the decision begun by ADDNEWDECISION in place. It is called B3 because
  // the last name in the design is B2 and its trailing number is counted up.
  EXPECT_EQ(Runtime().Get("DecisionName"), "B3") << "the new working decision, after the last name";
}

TEST_F(DecisionBuilderTest, ClearEmptiesTheValuePagesAndGivesTheCanvasTypeForNewControls) {
  // Another canvas tool than the default, so the type given by the request is seen to come from
  // the host: 1130 gives a Check, 1144 a StringBox.
  host.control = 1144;
  Start();
  Answer("Caption", Variant("Old"));
  Call("CLEAR");
  EXPECT_EQ(Runtime().Get("CTLType"), "StringBox");
  for (const char* page : {"Heading", "Default", "Caption", "Min", "Max", "help_pwq"})
    EXPECT_EQ(Runtime().Get(page), "") << page;
  // The numeric pages are reset to "0" and the text pages above to empty, so the two groups need
  // separate checks.
  for (const char* page : {"IntDefault", "RealDefault", "help_rvq"}) EXPECT_EQ(Runtime().Get(page), "0") << page;
}

TEST_F(DecisionBuilderTest, ViewPictureHandsThePicturesBytesToThePageAndImportReloads) {
  host.pictures = {"Logo"};
  Start();
  Show({{"PicturesList", Variant("Logo")}});
  Call("VIEWPICTURE");
  EXPECT_TRUE(Runtime().Called("LoadPicture Logo 13 bytes"));
  Show({{"PicturesList", Variant("Gone")}});
  Call("VIEWPICTURE");
  // Gone has four letters like Logo, so its bytes would also number 13 and the text searched for
  // is the one a wrong call would leave.
  EXPECT_FALSE(Runtime().Called("LoadPicture Gone 13 bytes"));
  EXPECT_NE(app.log.Value().find("No picture Gone"), std::string::npos);
  Call("IMPORTPICTURE");
  EXPECT_NE(std::find(rec.calls.begin(), rec.calls.end(), "ImportPicture"), rec.calls.end());
  // The reload makes the page ask for its picture list again, which is how an imported picture
  // gets into it.
  EXPECT_TRUE(Runtime().Called("ReloadPage"));
}

TEST_F(DecisionBuilderTest, ARuntimeThatGoesMidRunEndsTheRunWithAMessageAndTheDesignUnchanged) {
  Add(1, "Age", ctlRadio, {"^Young"});
  Start();
  Call("ADDNEWDECISION");
  // Stands for the runtime ending by itself. The wizard has to tidy up without a Cancel or a stop
  // from the designer: the canvas is enabled again and the handle returns to 0.
  Runtime().lost();
  EXPECT_FALSE(builder->Running());
  EXPECT_FALSE(host.canvasDisabled);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("Error running wizard: The Control Wizard ended unexpectedly.", 0), 0u) << boxes[0];
  // The decision begun above was never saved, so the design still holds Age alone. Nothing of an
  // unfinished run is filed when it breaks off.
  EXPECT_EQ(app.decisions.Count(), 1);
  EXPECT_EQ(builder->hWnd(), 0);
}

}  // namespace
}  // namespace designer::test
