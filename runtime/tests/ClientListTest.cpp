// A calling program's listener fills dynamic lists of a served wizard: what
// it is handed on every way a page with such a list is built.
#include <gtest/gtest.h>

#include "automation/Conversions.h"
#include "ledgro/CLedgro.h"
#include "runtime/client/Client.h"
#include "strings/CString.h"
#include "runtime/tests/AppSupport.h"

namespace runvale {
namespace {

using runvale::apptesting::Heard;
using runvale::apptesting::Listener;

// A wizard file of these rules lines and selectors (a name and its lines).
void SelectorWizard(const std::string& file, const std::vector<std::string>& rules,
                    const std::vector<std::pair<std::string, std::vector<std::string>>>& selectors) {
  // Each stream is loaded by its path, filled line by line and closed before the next one is
  // loaded, since the lines go to the stream that is open.
  ledgro::CLedgro doc;
  doc.NewFile();
  doc.setDocTitle("Selectors");
  auto files = doc.CFilesIO();
  files->Load("\\DecisionTreeData\\Basic\\RulesFile");
  for (const std::string& line : rules) files->PutLine(line);
  files->CloseLoadedFile();
  for (const auto& [name, lines] : selectors) {
    // A selector is a stream named after it. Its first line names the columns, which references
    // such as Cars:Price use, and the other lines are its items.
    files->Load("\\Databases\\" + name);
    for (const std::string& line : lines) files->PutLine(line);
    files->CloseLoadedFile();
  }
  doc.SaveToPath(file);
  // Cleared after the save, so that the document is not closed with changes still marked as
  // unsaved.
  doc.setDirty(false);
  doc.CloseFile();
}

// The tags handed over are those of controls already on the page when the list is filled. Decision
// 4 brings decision 3 onto its page after its own check, so the list there hears Four; where the
// list comes first, one empty tag stands for the empty page.
TEST(ClientListTest, FillListHandsTheTagsOfThePageBuiltSoFarAndOneEmptyTagOnAnEmptyPage) {
  apptesting::Scratch scratch;
  const std::string file = scratch / "lists.rvq";
  apptesting::MakeWizard(file, {"BEGIN", "1,,Cars,,,,DLIST,!GO 3", "2,,Two,,,,CHECK,$Two",
                                "3,,Colours,,,,DCOMBO,!GO G0", "4,\"3\",Four,,,,CHECK,$Four", ""});
  auto app = client::Application::Create();
  auto listener = std::make_shared<Listener>();
  // The caller gives every list an item, so that each page shows its list.
  listener->answer = [](const Heard& h, std::string& reply) {
    reply = h.data + " from the caller";
    return false;
  };
  // Registered before the wizard starts, so that the very first page already asks the listener.
  app->RegisterEvent(listener, rvEventID::FillList);
  app->setRulesFile(file);
  app->StartWizard();
  auto controller = app->Controller();
  // The cases are one walk and depend on their order, each starting where the last one ended:
  // decisions 1, 3, 3 again, 4, 1, 3. The Back from 4 lands on Cars, not on Colours.
  const struct {
    const char* way;
    std::function<void()> step;
    std::string list;
    std::vector<std::string> tags;
  } cases[] = {
      {"the first page", [&] { controller->NextPage(); }, "Cars", {""}},
      {"a caller's Next", [&] { controller->NextPage(true); }, "Colours", {""}},
      {"a reload", [&] { controller->ReloadPage(); }, "Colours", {""}},
      {"a page that shows a control first", [&] { controller->GotoDecision(4); }, "Colours", {"Four"}},
      {"a Back over the caller's Next", [&] { controller->BackPage(); }, "Cars", {""}},
      {"a Goto", [&] { controller->GotoDecision(3); }, "Colours", {""}},
  };
  for (const auto& c : cases) {
    // Emptied before each step, so that the count of one below belongs to that step alone.
    listener->heard.clear();
    c.step();
    ASSERT_EQ(listener->heard.size(), 1u) << c.way;
    EXPECT_EQ(listener->heard[0].event, rvEventID::FillList) << c.way;
    EXPECT_EQ(listener->heard[0].data, c.list) << c.way;
    EXPECT_EQ(listener->heard[0].tags, c.tags) << c.way;
  }
}

TEST(ClientListTest, TheModelGivesASelectorsItemsAndTheDecisionsSayWhichTheyHold) {
  apptesting::Scratch scratch;
  const std::string file = scratch / "selectors.rvq";
  SelectorWizard(file, {"BEGIN", "1,,Cars,,,,CHECK,$Cars", ""},
                 {{"Cars", {"Name,Price", "\"Ford\",25000", "Audi,40000"}}});
  auto app = client::Application::Create();
  app->setRulesFile(file);
  app->StartWizard();
  app->Controller()->NextPage();
  auto model = app->Model();
  // Without a column the list gives the first one, Name. The header line is not among the items.
  const std::vector<std::string> items = model->KillList()->GetList("Cars");
  ASSERT_EQ(items.size(), 2u);
  // A quoted item keeps its quotes in the list, so they are stripped before the comparison.
  EXPECT_EQ(lexicor::CString::QuotesStripped(items[0]), "Ford");
  EXPECT_EQ(items[1], "Audi");
  EXPECT_EQ(model->KillList()->GetList("Cars:Price"), (std::vector<std::string>{"25000", "40000"}));
  // An unknown selector is an error, number 5, and not an empty list.
  EXPECT_EQ(apptesting::ErrorFrom([&] { model->KillList()->GetList("Boats"); }).Number(), 5);
  EXPECT_TRUE(model->Decisions()->ExistItem(automation::Variant(std::string("Cars"))));
  EXPECT_FALSE(model->Decisions()->ExistItem(automation::Variant(std::string("Boats"))));
}

// Back over a page whose answer KILLed items of a selector gives the caller
// the selector's items as they were, in their order.
TEST(ClientListTest, BackOverAKillGivesTheSelectorBackInItsOrder) {
  apptesting::Scratch scratch;
  const std::string file = scratch / "kill.rvq";
  SelectorWizard(file,
                 {"BEGIN",
                  "1,,Choice,,,,LIST,$Which cars,!GO 2,^All,^Cheap,!KILL Cars:PRICE > 28000,^Fiat only,"
                  "!KILL Cars:Ford,!KILL Cars:PRICE > 12000",
                  "2,,Count,,,,NUMBOX,$N,^3-9", ""},
                 {{"Cars", {"Name,Price", "Ford,25000", "Audi,40000", "Saab,30000", "Fiat,10000"}}});
  auto app = client::Application::Create();
  app->setRulesFile(file);
  app->StartWizard();
  auto controller = app->Controller();
  auto model = app->Model();
  controller->NextPage();
  // The order of the file, which is neither alphabetical nor by price, so a list restored in some
  // other order would fail.
  const std::vector<std::string> all = {"Ford", "Audi", "Saab", "Fiat"};
  ASSERT_EQ(model->KillList()->GetList("Cars"), all);
  // Cheap kills what costs more than 28000, Audi at 40000 and Saab at 30000. Fiat only kills Ford
  // by name and then what costs more than 12000, which leaves Fiat at 10000; its two kills must
  // both be undone by a single Back.
  const struct {
    const char* answer;
    std::vector<std::string> left;
  } cases[] = {
      {"Cheap", {"Ford", "Fiat"}},
      {"Fiat only", {"Fiat"}},
  };
  for (const auto& c : cases) {
    // The answer is set on the model as a caller would do it; the kill itself runs when NextPage
    // leaves the page.
    model->SetDecision(automation::Variant(std::string("Choice")), automation::Variant(std::string(c.answer)));
    ASSERT_TRUE(controller->NextPage(true)) << c.answer;
    ASSERT_EQ(model->CurrentDecision(), 2) << c.answer;
    EXPECT_EQ(model->KillList()->GetList("Cars"), c.left) << c.answer;
    controller->BackPage();
    ASSERT_EQ(model->CurrentDecision(), 1) << c.answer;
    // The second case also relies on this, since it starts from the restored list.
    EXPECT_EQ(model->KillList()->GetList("Cars"), all) << c.answer;
  }
}

// A selector whose items a rule killed lists none to the caller; the page's
// placeholder for it is no item. An item of that very name still lists.
TEST(ClientListTest, AnEmptiedSelectorListsNoItems) {
  apptesting::Scratch scratch;
  const std::string file = scratch / "killed.rvq";
  SelectorWizard(file, {"BEGIN", "1,,First,,,,CHECK,$First,!KILL Cars:PRICE > 0,!GO 2", "2,,Two,,,,CHECK,$Two", ""},
                 {{"Cars", {"Name,Price", "Ford,25000", "Audi,40000"}}, {"Odd", {"Name,Price", "(no items),0"}}});
  auto app = client::Application::Create();
  app->setRulesFile(file);
  app->StartWizard();
  ASSERT_TRUE(app->Controller()->NextPage());
  // Fetched before the kill and used after it, so the checks below also show that this object
  // follows the change.
  auto lists = app->Model()->KillList();
  // Nothing is killed while the page is merely shown; the rule runs on the next step.
  EXPECT_EQ(lists->GetList("Cars").size(), 2u);
  ASSERT_TRUE(app->Controller()->NextPage());
  ASSERT_EQ(app->Model()->CurrentDecision(), 2);
  EXPECT_EQ(lists->GetList("Cars"), std::vector<std::string>{});
  // The selector is found without regard to case, and its emptiness is the same under either
  // spelling.
  EXPECT_EQ(lists->GetList("cars"), std::vector<std::string>{});
  EXPECT_EQ(lists->GetList("Cars:Price"), std::vector<std::string>{});
  EXPECT_EQ(lists->GetList("Odd"), std::vector<std::string>{"(no items)"});
}

// A selector of more rows than a 16-bit number counts: a rule and the
// caller both get its whole count.
TEST(ClientListTest, ASelectorOf40000RowsIsCountedWhole) {
  apptesting::Scratch scratch;
  const std::string file = scratch / "many.rvq";
  std::vector<std::string> rows{"Name,Price"};
  // 40000 is above 32767, the largest signed 16-bit number. Cut to 16 bits it would read -25536,
  // and the rule would go to decision 3.
  for (int i = 1; i <= 40000; ++i) rows.push_back("Car" + std::to_string(i) + "," + std::to_string(i));
  SelectorWizard(file,
                 {"BEGIN", "1,,First,,,,CHECK,$First,!IF CLCOUNT(Cars) = 40000,!GO 2,!ELSE,!GO 3,!ENDIF",
                  "2,,Whole,,,,CHECK,$Whole", "3,,Cut,,,,CHECK,$Cut", ""},
                 {{"Cars", rows}});
  auto app = client::Application::Create();
  app->setRulesFile(file);
  app->StartWizard();
  ASSERT_TRUE(app->Controller()->NextPage());
  auto cars = app->Model()->KillList()->KillList("Cars");
  ASSERT_NE(cars, nullptr);
  EXPECT_EQ(cars->Count(), 40000);
  EXPECT_EQ(app->Model()->KillList()->GetList("Cars").size(), 40000u);
  // Asking for the selector object itself gives null for an unknown name, where GetList raises an
  // error.
  EXPECT_EQ(app->Model()->KillList()->KillList("Boats"), nullptr);
  ASSERT_TRUE(app->Controller()->NextPage());
  EXPECT_EQ(app->Model()->CurrentDecision(), 2) << "the rule saw the whole count";
}

}  // namespace
}  // namespace runvale
