/*
 * Checks the command bar model: bands hold tools by number, and a number placed in several bands
 * is one command with one enabled and checked state. Tests act through setters or the User
 * methods, which stand for a person's actions, and read back state, events or a RecordingView's
 * log. On an MDIForm the bars also follow the active child and take edges off its client area.
 * Layouts are text, refused as a whole when malformed. A view has to be detached before it is
 * destroyed, since the bars call it up to their own end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ErrorOf.h"
#include "automation/Error.h"
#include "forms/CommandBars.h"
#include "forms/MDIForm.h"
#include "forms/Picture.h"
#include "forms/Timer.h"

using namespace forms;

namespace {

// A few bands of a designer's main window: two main menu bars, menus, the
// size menu and toolbar that share tools 1153 to 1155, a pane and the
// status bar.
void AddDesign(CommandBars& ab) {
  // Sub-bands are given by name and before the named band exists, so a name must not need to
  // resolve at this point. mnuMain comes first of the two menu bars, and tests expect it to be the
  // active one while no child's menu applies.
  Band& main = ab.AddBand("mnuMain", cbMenuBar);
  main.AddTool(100).setSubBand("mnuFile");
  main.AddTool(300).setSubBand("mnuView");
  Band& tree = ab.AddBand("mnuDecisionTreeMain", cbMenuBar);
  tree.AddTool(100).setSubBand("mnuFile");
  tree.AddTool(1000).setSubBand("mnuDTSize");
  Band& file = ab.AddBand("mnuFile", cbMenu);
  for (int id : {101, 102, 109}) file.AddTool(id);
  Band& view = ab.AddBand("mnuView", cbMenu);
  for (int id : {301, 302, 303, 304}) view.AddTool(id);
  view.AddTool(305, "miVProject");
  Band& size = ab.AddBand("mnuDTSize", cbMenu);
  size.AddTool(6101, "miSizeToolbar").setSubBand("barDTSize");
  size.AddTool(6102, "miSep", cbSeparator);
  Band& bar = ab.AddBand("barDTSize", cbToolbar);
  // Each number goes to the menu first and the toolbar second; the expected placements and the
  // view's log follow that order.
  for (int id : {1153, 1154, 1155}) {
    size.AddTool(id);
    bar.AddTool(id);
  }
  Band& pane = ab.AddBand("barProject", cbPane);
  pane.setDockingArea(cbDockLeft);
  pane.AddTool(6300, "frmProject", cbCustom);
  Band& sb = ab.AddBand("sb", cbStatusBar);
  sb.setDockingArea(cbDockBottom);
  sb.AddTool(6200, "miStatus", cbLabel).setCaption("Ready");
  sb.AddTool(6201, "ccrpProgress1", cbCustom);
}

// What the view heard.
struct RecordingView : CommandBarsView {
  // Tests compare the whole log, so a missing notification fails them and so does an extra or
  // doubled one.
  std::vector<std::string> log;
  void ToolChanged(Tool& t) override { log.push_back("tool " + t.Parent()->Name() + " " + std::to_string(t.ToolID())); }
  void ToolAdded(Tool& t) override { log.push_back("added " + std::to_string(t.ToolID())); }
  void BandAdded(Band& b) override { log.push_back("band " + b.Name()); }
  void BandChanged(Band& b) override { log.push_back("changed " + b.Name()); }
  void MenuBarChanged() override { log.push_back("menubar"); }
  void ShowPopup(Band& b, float x, float y) override {
    log.push_back("popup " + b.Name() + " " + std::to_string(int(x)) + " " + std::to_string(int(y)));
  }
  void ShowPopupAtPointer(Band& b) override { log.push_back("popup " + b.Name() + " at the pointer"); }
  void Relayout() override { log.push_back("relayout"); }
  void Repaint() override { log.push_back("repaint"); }
  void BarsGone() override { log.push_back("gone"); }
};

std::string TempDir() {
  // mkdtemp replaces the X's in place and creates the directory, so it needs a writable buffer;
  // the caller removes the directory.
  std::string t = (std::filesystem::temp_directory_path() / "cbar-test-XXXXXX").string();
  return ::mkdtemp(t.data());
}

}  // namespace

TEST(CommandBars, EnabledAndCheckedAreTheCommandsWhileOtherPropertiesArePerPlacement) {
  CommandBars ab;
  AddDesign(ab);
  Tool& inMenu = ab.Bands("mnuDTSize").Tools().Item("1153");
  Tool& inBar = ab.Bands("barDTSize").Tools().Item("1153");
  ASSERT_NE(&inMenu, &inBar);
  inMenu.setChecked(true);
  EXPECT_TRUE(inMenu.Checked());
  EXPECT_TRUE(inBar.Checked()) << "one check mark for one command";
  inBar.setEnabled(false);
  EXPECT_FALSE(inMenu.Enabled());
  inMenu.setVisible(false);
  EXPECT_TRUE(inBar.Visible()) << "a placement hides on its own";
  inMenu.setVisible(true);

  // A tool from the bars' own collection stands for the number and sits in no band, hence the null
  // parent. What is set on it here goes to each placement, even visibility, which placements
  // otherwise keep apart.
  Tool& all = ab.Tools().Item("1153");
  EXPECT_EQ(all.Parent(), nullptr);
  EXPECT_EQ(all.Placements(), (std::vector<Tool*>{&inMenu, &inBar}));
  EXPECT_FALSE(all.Enabled());
  EXPECT_TRUE(all.Checked());
  all.setEnabled(true);
  EXPECT_TRUE(inMenu.Enabled());
  EXPECT_TRUE(inBar.Enabled());
  all.setVisible(false);
  EXPECT_FALSE(inMenu.Visible());
  EXPECT_FALSE(inBar.Visible());

  // A standard key is the placement's own; one outside the keys is 380.
  inMenu.setShortcut(skCopy);
  EXPECT_EQ(inMenu.Shortcut(), skCopy);
  EXPECT_EQ(inBar.Shortcut(), skNone);
  EXPECT_EQ(ErrorOf([&] { inMenu.setShortcut(int16_t(skLast + 1)); }), 380);
  EXPECT_EQ(ErrorOf([&] { inMenu.setShortcut(-1); }), 380);
  EXPECT_EQ(inMenu.Shortcut(), skCopy);
}

TEST(CommandBars, KeysFindToolsByNumberOrNameAndAMissingKeyIsError5) {
  CommandBars ab;
  AddDesign(ab);
  // A key is matched as written: no leading zero, no spaces, no other case. 99999999999 doesn't
  // fit the 32-bit number and must count as missing, not wrap round to some other tool, and 303
  // fails in sb because a band searches only its own tools.
  struct Case {
    std::string band, key;
    int32_t id;  // 0: error 5
  } cases[] = {
      {"mnuView", "303", 303},      {"sb", "miStatus", 6200},     {"mnuView", "miVProject", 305},
      {"mnuView", "305", 305},      {"mnuDTSize", "miSep", 6102}, {"mnuView", "0303", 0},
      {"mnuView", " 303", 0},       {"mnuView", "303 ", 0},       {"mnuView", "99999999999", 0},
      {"mnuView", "MIVPROJECT", 0}, {"mnuView", "", 0},           {"sb", "303", 0},
  };
  for (const auto& c : cases) {
    const Tools& tools = ab.Bands(c.band).Tools();
    if (c.id) {
      EXPECT_EQ(tools.Item(c.key).ToolID(), c.id) << c.band << " " << c.key;
    } else {
      EXPECT_EQ(ErrorOf([&] { tools.Item(c.key); }), 5) << c.band << " \"" << c.key << "\"";
    }
  }
  EXPECT_EQ(ab.Tools().Item("303").ToolID(), 303);
  EXPECT_EQ(ab.Tools().Item("miStatus").ToolID(), 6200);
  EXPECT_EQ(ErrorOf([&] { ab.Tools().Item("4242"); }), 5);
  EXPECT_EQ(ErrorOf([&] { ab.Bands("mnumain"); }), 5) << "band names compare exactly";
  EXPECT_EQ(ErrorOf([&] { ab.PopupMenu("mnuNone", 0, 0); }), 5);
  EXPECT_EQ(ErrorOf([&] { ab.AddBand("sb", cbToolbar); }), 457);
}

TEST(CommandBars, ToolAttributesAndTheirBadValues) {
  CommandBars ab;
  AddDesign(ab);
  Tool& t = ab.Bands("mnuFile").Tools().Item("101");
  auto icon = std::make_shared<Picture>(16, 16);
  t.setPicture(icon);
  EXPECT_EQ(t.Picture(), icon);
  EXPECT_EQ(t.MaskColor(), 0xC0C0C0u);
  // setPicture refuses the 32 by 32 picture that setLargePicture takes below, and the other way
  // round.
  EXPECT_EQ(ErrorOf([&] { t.setPicture(std::make_shared<Picture>(32, 32)); }), 380);
  EXPECT_EQ(t.Picture(), icon) << "a refused icon changes nothing";
  auto large = std::make_shared<Picture>(32, 32);
  t.setLargePicture(large);
  EXPECT_EQ(ErrorOf([&] { t.setLargePicture(std::make_shared<Picture>(16, 16)); }), 380);
  EXPECT_EQ(t.LargePicture(), large);
  // The theme's name, set on the tool number, reaches every placement.
  ab.Tools().Item("101").setIconName("document-new");
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(ab.Tools().Item("101").Placements().empty());
  for (Tool* placement : ab.Tools().Item("101").Placements()) EXPECT_EQ(placement->IconName(), "document-new");
  EXPECT_EQ(ErrorOf([&] { t.setWidth(-1); }), 380);
  EXPECT_EQ(ErrorOf([&] { ab.Bands("sb").setDockingArea(5); }), 380);
  EXPECT_EQ(ab.Bands("sb").DockingArea(), cbDockBottom);

  // A hosted control is shown, not kept alive.
  Tool& progress = ab.Bands("sb").Tools().Item("ccrpProgress1");
  auto hosted = std::make_shared<Timer>();
  progress.setCustom(hosted);
  EXPECT_EQ(progress.Custom(), hosted);
  // Dropping the last owner must turn the tool's reference null, not leave it dangling.
  hosted.reset();
  EXPECT_EQ(progress.Custom(), nullptr);

  // A combo tool's entries and a pick by a person.
  Tool& combo = ab.Bands("barDTSize").AddTool(1060, {}, cbComboBox);
  combo.setComboStyle(2);
  combo.AddItem("Age");
  combo.AddItem("Income");
  std::vector<std::string> picked;
  ab.ComboSelChange.connect([&](Tool& tool) { picked.push_back(tool.Text()); });
  ab.UserSelectCombo(combo, 1);
  EXPECT_EQ(combo.ListIndex(), 1);
  EXPECT_EQ(picked, std::vector<std::string>{"Income"});
  // With two entries the valid picks are 0 and 1; a refused pick raises no event and keeps the
  // shown entry.
  EXPECT_EQ(ErrorOf([&] { ab.UserSelectCombo(combo, 2); }), 381);
  EXPECT_EQ(picked.size(), 1u);
  EXPECT_EQ(combo.Text(), "Income");

  // The number's placement in another band shows a pick when it lists the
  // same entry there, with one event; one that lists another does not.
  Tool& again = ab.Bands("sb").AddTool(1060, {}, cbComboBox);
  again.AddItem("Age");
  again.AddItem("Income");
  ab.UserSelectCombo(again, 0);
  // The pick was made on the other placement, yet this one moves with it, since both have Age at
  // index 0.
  EXPECT_EQ(combo.ListIndex(), 0);
  EXPECT_EQ(combo.Text(), "Age");
  EXPECT_EQ(picked, (std::vector<std::string>{"Income", "Age"}));
  // The second combo now lists Income and Region. Its index 1 is Region, while the first combo has
  // Income there, so the first stays on Age when Region is picked.
  again.RemoveItem(0);
  again.AddItem("Region");
  ab.UserSelectCombo(again, 1);
  EXPECT_EQ(combo.ListIndex(), 0);
  ab.UserSelectCombo(combo, 1);
  EXPECT_EQ(combo.Text(), "Income");
  // Cuts the list back to its first entry, so the checks that follow start from Income alone.
  picked.erase(picked.begin() + 1, picked.end());

  // Shown by code: a change raises the event, the same entry again does not.
  combo.AddItem("Region");
  combo.setListIndex(2);
  combo.setListIndex(2);
  EXPECT_EQ(picked, (std::vector<std::string>{"Income", "Region"}));
  // -1 shows no entry, and that is a change too: the event comes with an empty text. With three
  // entries the valid range is -1 to 2.
  combo.setListIndex(-1);
  EXPECT_EQ(combo.Text(), "");
  EXPECT_EQ(picked, (std::vector<std::string>{"Income", "Region", ""}));
  EXPECT_EQ(ErrorOf([&] { combo.setListIndex(3); }), 381);
  EXPECT_EQ(ErrorOf([&] { combo.setListIndex(-2); }), 381);
  EXPECT_EQ(combo.ListIndex(), -1);

  // Removing keeps the shown entry shown, or none when it goes.
  combo.setListIndex(2);
  // Removing Age moves Region from index 2 to 1, and the selection moves with it. Removing index 1
  // then takes the shown entry away, and with one entry left a further removal at 1 is error 381.
  combo.RemoveItem(0);
  EXPECT_EQ(combo.Entries(), (std::vector<std::string>{"Income", "Region"}));
  EXPECT_EQ(combo.ListIndex(), 1);
  combo.RemoveItem(1);
  EXPECT_EQ(combo.ListIndex(), -1);
  EXPECT_EQ(ErrorOf([&] { combo.RemoveItem(1); }), 381);
  EXPECT_EQ(combo.Entries(), std::vector<std::string>{"Income"});

  combo.setDropDownWidth(3000);
  EXPECT_EQ(ErrorOf([&] { combo.setDropDownWidth(-1); }), 380);
  EXPECT_EQ(combo.DropDownWidth(), 3000);
}

TEST(CommandBars, PersonsActionsRaiseTheEvents) {
  CommandBars ab;
  AddDesign(ab);
  std::vector<std::string> log;
  ab.ToolClick.connect([&](Tool& t) { log.push_back("click " + std::to_string(t.ToolID())); });
  ab.BandOpening.connect([&](Band& b) { log.push_back("opening " + b.Name()); });
  // Recording the visibility inside the handler shows that the band is already hidden when the
  // event comes.
  ab.BandClosed.connect([&](Band& b) { log.push_back("closed " + b.Name() + (b.Visible() ? " shown" : " hidden")); });

  Tool& open = ab.Bands("mnuFile").Tools().Item("102");
  ab.UserOpenBand(ab.Bands("mnuFile"));
  ab.UserClickTool(open);
  open.setEnabled(false);
  ab.UserClickTool(open);  // a disabled tool does nothing
  open.setEnabled(true);
  open.setVisible(false);
  ab.UserClickTool(open);
  ab.UserCloseBand(ab.Bands("barProject"));
  ab.UserCloseBand(ab.Bands("barProject"));  // closed already
  EXPECT_EQ(log, (std::vector<std::string>{"opening mnuFile", "click 102", "closed barProject hidden"}));
}

TEST(CommandBars, AChildsMenuBarShowsWhileTheChildIsActive) {
  CommandBars ab;
  AddDesign(ab);
  RecordingView view;
  ab.setBarsView(&view);
  // Hiding the child's menu bar keeps it from being chosen in general, but not while its child is
  // active: a registered bar counts as the active one even so.
  ab.Bands("mnuDecisionTreeMain").setVisible(false);
  EXPECT_EQ(ab.ActiveMenuBar()->Name(), "mnuMain");
  // No windows exist here; made-up handles will do, and 0 stands for no active child.
  const int32_t child = 0x1234, other = 0x5678;
  ab.RegisterMenu(child, "mnuDecisionTreeMain");
  EXPECT_EQ(ab.ActiveMenuBar()->Name(), "mnuMain") << "no child is active";
  view.log.clear();
  ab.ActiveChildChanged(child);
  EXPECT_EQ(ab.ActiveMenuBar()->Name(), "mnuDecisionTreeMain");
  EXPECT_EQ(view.log, std::vector<std::string>{"menubar"});
  ab.ActiveChildChanged(other);
  EXPECT_EQ(ab.ActiveMenuBar()->Name(), "mnuMain") << "a child without a menu of its own";
  ab.ActiveChildChanged(child);
  ab.ActiveChildChanged(0);
  EXPECT_EQ(ab.ActiveMenuBar()->Name(), "mnuMain");

  // A failed registration must store nothing: were the entry kept, activating this child would
  // look for a band that doesn't exist.
  EXPECT_EQ(ErrorOf([&] { ab.RegisterMenu(other, "mnuNone"); }), 5);
  ab.ActiveChildChanged(other);
  EXPECT_EQ(ab.ActiveMenuBar()->Name(), "mnuMain") << "the failed registration left nothing";
  // The view was declared after the bars and so is destroyed first; the bars would otherwise call
  // BarsGone on a destroyed object.
  ab.setBarsView(nullptr);
}

TEST(CommandBars, OnAnMdiFormTheMenuBarFollowsTheActiveChild) {
  MDIForm frame;
  auto ab = frame.Add<CommandBars>("abQTD");
  AddDesign(*ab);
  ab->Bands("mnuDecisionTreeMain").setVisible(false);
  auto tree = std::make_shared<Form>(), selector = std::make_shared<Form>();
  tree->setTag("1");
  selector->setTag("2");
  frame.AddChild(*tree);
  frame.AddChild(*selector);
  ab->RegisterMenu(tree->hWnd(), "mnuDecisionTreeMain");
  EXPECT_EQ(ab->ActiveMenuBar()->Name(), "mnuMain");
  tree->Show();
  EXPECT_EQ(ab->ActiveMenuBar()->Name(), "mnuDecisionTreeMain");
  EXPECT_EQ(frame.ActiveForm()->Tag(), "1");
  selector->Show();
  EXPECT_EQ(ab->ActiveMenuBar()->Name(), "mnuMain") << "the selector editor registered no menu here";
  frame.ActivateChild(*tree);
  EXPECT_EQ(ab->ActiveMenuBar()->Name(), "mnuDecisionTreeMain");
  tree->Hide();
  selector->Hide();
  EXPECT_EQ(frame.ActiveForm(), nullptr);
  EXPECT_EQ(ab->ActiveMenuBar()->Name(), "mnuMain");
  tree->Show();
  frame.RemoveChild(*ab);  // the bars end before the frame
  tree->Hide();
}

TEST(CommandBars, AWindowListListsTheShownChildrenAndAPickRestoresAndActivatesOne) {
  MDIForm frame;
  frame.setClientSize(12000, 9000);
  auto ab = frame.Add<CommandBars>("abQTD");
  auto tree = std::make_shared<Form>(), selector = std::make_shared<Form>(), hidden = std::make_shared<Form>();
  frame.AddChild(*tree);
  frame.AddChild(*hidden);
  frame.AddChild(*selector);
  EXPECT_TRUE(ab->WindowList().empty()) << "no child shown";
  // They are shown in the opposite order to their adding, so a list in order of showing would
  // fail.
  selector->Show();
  tree->Show();
  EXPECT_EQ(ab->WindowList(), (std::vector<Form*>{tree.get(), selector.get()})) << "in the order they were added";
  selector->setWindowState(vbMinimized);
  ab->UserPickWindow(*selector);
  EXPECT_EQ(frame.ActiveForm(), selector.get());
  EXPECT_EQ(selector->WindowState(), vbNormal) << "a minimised window comes back";
  ab->UserPickWindow(*hidden);
  EXPECT_EQ(frame.ActiveForm(), selector.get()) << "a window the list does not hold is left alone";
  EXPECT_FALSE(hidden->Visible());
  Form alone;
  auto own = alone.Add<CommandBars>("abOwn");
  EXPECT_TRUE(own->WindowList().empty()) << "a form that is no MDI form lists none";
  frame.RemoveChild(*ab);
  tree->Hide();
  selector->Hide();
}

TEST(CommandBars, TheEdgesTheShownBarsTakeLeaveTheMdiAreaToTheChildren) {
  MDIForm frame;
  frame.setClientSize(12000, 9000);
  auto ab = frame.Add<CommandBars>("abQTD");
  AddDesign(*ab);
  Band& second = ab->AddBand("barStandard", cbToolbar);
  second.AddTool(101);
  // The left edge comes from this: 3000 for the pane and 90 for its separator make 3090.
  ab->Bands("barProject").setWidth(3000);
  // Default sizes: menu bar 300, toolbar row 420, status bar 330, pane separator 90.
  struct Step {
    const char* what;
    std::function<void()> change;
    BarEdges edges;
  } steps[] = {
      {"menu bar, one row of toolbars, a pane at the left and the status bar", [] {}, {3090, 720, 0, 330}},
      {"a second row", [&] { second.setDockLine(1); }, {3090, 1140, 0, 330}},
      {"the first row hidden", [&] { ab->Bands("barDTSize").setVisible(false); }, {3090, 720, 0, 330}},
      {"the row at the bottom", [&] { second.setDockingArea(cbDockBottom); }, {3090, 300, 0, 750}},
      {"the pane floating", [&] { ab->Bands("barProject").setDockingArea(cbFloating); }, {0, 300, 0, 750}},
      {"the next menu bar", [&] { ab->Bands("mnuMain").setVisible(false); }, {0, 300, 0, 750}},
      {"no menu bar", [&] { ab->Bands("mnuDecisionTreeMain").setVisible(false); }, {0, 0, 0, 750}},
  };
  for (const auto& step : steps) {
    step.change();
    ab->RecalcLayout();
    const BarEdges e = ab->Edges();
    EXPECT_EQ(e, step.edges) << step.what << ": " << e.left << " " << e.top << " " << e.right << " " << e.bottom;
    EXPECT_EQ(frame.MDIClientWidth(), frame.ScaleWidth() - e.left - e.right) << step.what;
    EXPECT_EQ(frame.MDIClientHeight(), frame.ScaleHeight() - e.top - e.bottom) << step.what;
  }
}

TEST(CommandBars, TheViewHearsOnlyWhatChanged) {
  CommandBars ab;
  AddDesign(ab);
  RecordingView view;
  ab.setBarsView(&view);
  ab.Bands("mnuDTSize").Tools().Item("1153").setChecked(true);
  // Repeating a value that is already set must stay silent. So must the 1154 calls that set what
  // both placements have, and showing a bar that is shown.
  ab.Bands("mnuDTSize").Tools().Item("1153").setChecked(true);
  ab.Tools().Item("1154").setEnabled(true);  // enabled already everywhere
  ab.Bands("barDTSize").Tools().Item("1154").setEnabled(false);
  ab.Tools().Item("1154").setEnabled(false);
  ab.Bands("sb").setVisible(true);
  ab.Bands("sb").setVisible(false);
  ab.PopupMenu("mnuFile", 3000, 4500);
  ab.RecalcLayout();
  ab.Refresh();
  // A check or state set on one placement is its command's: each placement hears it once.
  EXPECT_EQ(view.log, (std::vector<std::string>{"tool mnuDTSize 1153", "tool barDTSize 1153", "tool mnuDTSize 1154",
                                                "tool barDTSize 1154", "changed sb", "popup mnuFile 3000 4500",
                                                "relayout", "repaint"}));
  view.log.clear();
  {
    // The inner block destroys these bars while the view is still attached, which makes them
    // report BarsGone.
    CommandBars gone;
    gone.setBarsView(&view);
  }
  EXPECT_EQ(view.log, std::vector<std::string>{"gone"});
  ab.setBarsView(nullptr);
}

TEST(CommandBars, SavedLayoutRestoresVisibilityDockingAndToolsInAnotherWindow) {
  const std::string dir = TempDir(), path = dir + "/Layout.tb2";
  {
    CommandBars ab;
    AddDesign(ab);
    ab.Bands("barDTSize").setVisible(false);
    // The numbers after the area are the dock line, left, top, width and height.
    ab.UserDockBand(ab.Bands("barProject"), cbFloating, 0, 1500, 3000, 4500, 6000);
    ab.UserDockBand(ab.Bands("mnuDTSize"), cbDockRight, 2, 0, 0, 0, 0);
    ab.Bands("mnuFile").Tools().Item("109").setVisible(false);
    ab.SaveLayout(path);
    ab.SaveLayout(path);  // over the old one
  }
  // One entry after two saves: the second replaced the file, and no temporary file stayed behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "nothing is left beside the file";

  CommandBars ab;
  // The file holds the state of bands, not the bands themselves, so the design is built first and
  // the layout is applied over it.
  AddDesign(ab);
  ab.LoadLayout(path);
  EXPECT_FALSE(ab.Bands("barDTSize").Visible());
  const Band& pane = ab.Bands("barProject");
  EXPECT_EQ(pane.DockingArea(), cbFloating);
  EXPECT_EQ(pane.Left(), 1500);
  EXPECT_EQ(pane.Top(), 3000);
  EXPECT_EQ(pane.Width(), 4500);
  EXPECT_EQ(pane.Height(), 6000);
  EXPECT_EQ(ab.Bands("mnuDTSize").DockingArea(), cbDockRight);
  EXPECT_EQ(ab.Bands("mnuDTSize").DockLine(), 2);
  EXPECT_FALSE(ab.Bands("mnuFile").Tools().Item("109").Visible());
  EXPECT_TRUE(ab.Bands("mnuFile").Tools().Item("101").Visible());
  std::filesystem::remove_all(dir);
}

TEST(CommandBars, UnknownBandsAndToolsInALayoutAreSkipped) {
  const std::string dir = TempDir(), path = dir + "/Layout.tb2";
  // A band line has the name, visibility, docking area, dock line, left, top, width and height; a
  // tool line has the key and visibility and belongs to the band line above it. Hiding 101 belongs
  // to barGone and must go with it, not fall to mnuFile, which has a 101 too.
  std::ofstream(path, std::ios::binary) << "CommandBarLayout\t1\r\n"
                                           "band\tbarGone\t0\t1\t0\t0\t0\t0\t0\r\n"
                                           "tool\t101\t0\r\n"
                                           "band\tmnuFile\t1\t0\t0\t0\t0\t0\t0\r\n"
                                           "tool\t4242\t0\r\n"
                                           "tool\t102\t0\r\n"
                                           "end\r\n";
  CommandBars ab;
  AddDesign(ab);
  ab.LoadLayout(path);
  EXPECT_FALSE(ab.Bands("mnuFile").Tools().Item("102").Visible());
  EXPECT_TRUE(ab.Bands("mnuFile").Tools().Item("101").Visible()) << "the tool line of the unknown band";
  std::filesystem::remove_all(dir);
}

TEST(CommandBars, ABadLayoutFileRaisesNamingItAndChangesNoBand) {
  const std::string dir = TempDir(), path = dir + "/Layout.tb2";
  std::string good;
  {
    CommandBars ab;
    AddDesign(ab);
    // The good layout hides every band, while the untouched design has bands showing. If a load
    // applied even a part before failing, the comparison with the earlier layout would differ.
    for (const auto& b : ab.AllBands()) b->setVisible(false);
    good = FormatCommandBarLayout(ab.Layout());
  }
  // The other-version file is the good one with just its first line changed. The binary one gives
  // its length, 10, because its zero bytes would otherwise end the string early.
  std::vector<std::pair<std::string, std::string>> files = {
      {"other version", "CommandBarLayout\t2" + good.substr(good.find('\r'))},
      {"foreign", "[Layout]\r\nmnuMain=1\r\n"},
      {"binary", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10)},
      {"empty", ""},
      {"dock area out of range", "CommandBarLayout\t1\r\nband\tsb\t0\t9\t0\t0\t0\t0\t0\r\nend\r\n"},
      {"negative width", "CommandBarLayout\t1\r\nband\tsb\t0\t1\t0\t0\t0\t-5\t0\r\nend\r\n"},
      {"tool before a band", "CommandBarLayout\t1\r\ntool\t101\t0\r\nend\r\n"},
      {"text after the end", good + "band\tsb\t0\t1\t0\t0\t0\t0\t0\r\n"},
  };
  // Every cut of the file short of its end is a truncated file.
  for (size_t n = 0; n + 1 < good.size(); n += 7) files.push_back({"cut at " + std::to_string(n), good.substr(0, n)});
  CommandBars ab;
  AddDesign(ab);
  const auto before = ab.Layout();
  for (const auto& [what, text] : files) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    try {
      ab.LoadLayout(path);
      ADD_FAILURE() << what << ": no error";
    } catch (const automation::Error& e) {
      EXPECT_EQ(e.Number(), 321) << what;
      EXPECT_NE(e.Description().find(path), std::string::npos) << what << ": " << e.Description();
    }
    EXPECT_EQ(ab.Layout(), before) << what;
  }
  // A missing file has its own number, 53, apart from 321 for one that can't be read as a layout.
  EXPECT_EQ(ErrorOf([&] { ab.LoadLayout(dir + "/None.tb2"); }), 53);
  std::filesystem::remove_all(dir);
}

TEST(CommandBars, AFloatingBandKeepsTheAreaItDocksBackToThroughItsLayout) {
  const std::string dir = TempDir(), path = dir + "/Layout.tb2";
  {
    CommandBars ab;
    AddDesign(ab);
    ab.UserDockBand(ab.Bands("barProject"), cbDockBottom, 0, 0, 0, 0, 0);
    // It was docked at the bottom before it floats, so the remembered area must be the last one,
    // not the left side the design gave it.
    ab.UserDockBand(ab.Bands("barProject"), cbFloating, 0, 1500, 3000, 4500, 6000);
    EXPECT_EQ(ab.Bands("barProject").DockedArea(), cbDockBottom);
    ab.SaveLayout(path);
  }
  CommandBars ab;
  AddDesign(ab);
  ab.LoadLayout(path);
  EXPECT_EQ(ab.Bands("barProject").DockingArea(), cbFloating);
  EXPECT_EQ(ab.Bands("barProject").DockedArea(), cbDockBottom);
  EXPECT_EQ(ErrorOf([&] { ab.Bands("barProject").setDockedArea(cbFloating); }), 380);
  std::filesystem::remove_all(dir);
}

TEST(CommandBarLayout, OnlyAFloatingBandStoresTheAreaItDocksBackTo) {
  const std::string head = "CommandBarLayout\t1\r\nband\tsb\t1\t";
  struct Case {
    std::string line;  // the band line's fields from its docking area on
    bool read;
    int16_t docked;
  } cases[] = {
      {"4\t0\t0\t0\t0\t0\t3", true, cbDockRight},
      {"4\t0\t0\t0\t0\t0", true, -1},  // written before floating bands kept it
      {"1\t0\t0\t0\t0\t0\t3", false, 0},  // a docked band stores none
      {"4\t0\t0\t0\t0\t0\t4", false, 0},  // floating is no area to dock at
      {"4\t0\t0\t0\t0\t0\t", false, 0},
      {"4\t0\t0\t0\t0\t0\t3\t3", false, 0},
  };
  for (const Case& c : cases) {
    auto bands = ParseCommandBarLayout(head + c.line + "\r\nend\r\n");
    ASSERT_EQ(bands.has_value(), c.read) << c.line;
    if (!bands) continue;
    EXPECT_EQ((*bands)[0].dockedArea, c.docked) << c.line;
    // Formatting what was read and parsing it again must give the same bands, also for the line
    // that has no last field.
    EXPECT_EQ(ParseCommandBarLayout(FormatCommandBarLayout(*bands)), bands) << c.line;
  }
}

TEST(CommandBarLayout, NamesWithTabsBreaksAndPercentSignsComeBackAsWritten) {
  // Tab, line break and percent sign are what the format itself uses, so written unescaped they
  // would split a name over fields or lines.
  std::vector<BandLayout> bands = {
      {"bar\tOne%", true, cbDockLeft, 3, -150, 30, 4500, 600, {{"miA\r\nB", false}, {"101", true}}},
      {"sb", false, cbFloating, 0, 0, 0, 0, 0, {}},
  };
  const std::string text = FormatCommandBarLayout(bands);
  auto back = ParseCommandBarLayout(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, bands);
  // A percent sign with one digit is an incomplete escape, and an empty band name is refused too.
  EXPECT_FALSE(ParseCommandBarLayout("CommandBarLayout\t1\r\nband\tx%4\t1\t0\t0\t0\t0\t0\t0\r\nend\r\n"));
  EXPECT_FALSE(ParseCommandBarLayout("CommandBarLayout\t1\r\nband\t\t1\t0\t0\t0\t0\t0\t0\r\nend\r\n"));
}
