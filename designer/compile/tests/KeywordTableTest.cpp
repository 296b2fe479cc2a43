// Every action keyword of the table, used as an author writes it: completion
// offers it, validation accepts it, both compiles write it, and the desktop
// runtime's interpreter runs the compiled line where the table says it runs.
#include <gtest/gtest.h>

#include <functional>

#include "CompileFakes.h"
#include "WebFakes.h"
#include "compile/MCompileUtilPwq.h"
#include "decisiondialogs/EditCompletion.h"
#include "resources/ActionKeywords.h"
#include "resources/StringTable.h"
#include "runtime/tests/TestSupport.h"

namespace designer::test {
namespace {

namespace kw = resources::keywords;

// What one run of the interpreter left.
struct Ran {
  int16_t target = 0;
  std::string x;                  // decision X's value, "0" as it starts
  std::vector<std::string> cars;  // the selector's items
  bool earlyFinish = false;
  std::vector<int32_t> events;  // raised besides ActionsExecuted
};

// A well-formed use of a keyword in decision Start, whose lines refer to X
// (number 5, compiled as 2); what the desktop compile writes for them; and
// whether a run of the compiled lines shows the keyword's own work.
struct Use {
  kw::Word word;
  std::vector<std::string> lines, compiled;
  std::function<bool(const Ran&)> worked;
};

const std::vector<std::string> kCars = {"Ford", "Audi", "Saab", "Fiat"};
bool Untouched(const Ran& r) {
  return r.target == -1 && r.x == "0" && r.cars == kCars && !r.earlyFinish && r.events.empty();
}

const Use kUses[] = {
    {kw::Word::kCall,
     {"!CALL Open Map"},
     {"!CALL Open Map"},
     [](const Ran& r) { return r.events == std::vector<int32_t>{runvale::rvEventID::CallApp}; }},
    {kw::Word::kDefault, {"!DEFAULT [[5]]=3"}, {"!DEFAULT [[2]]=3"}, [](const Ran& r) { return r.x == "3"; }},
    {kw::Word::kEarlyFinish, {"!EARLYFINISH On"}, {"!EARLYFINISH On"}, [](const Ran& r) { return r.earlyFinish; }},
    {kw::Word::kElse,
     {"!IF [[5]]>1", "!SET [[5]]=1", "!ELSE", "!SET [[5]]=2", "!ENDIF"},
     {"!IF [[2]]>1", "!SET [[2]]=1", "!ELSE", "!SET [[2]]=2", "!ENDIF"},
     [](const Ran& r) { return r.x == "2"; }},
    {kw::Word::kElseIf,
     {"!IF [[5]]>1", "!SET [[5]]=1", "!ELSEIF [[5]]<1", "!SET [[5]]=3", "!ENDIF"},
     {"!IF [[2]]>1", "!SET [[2]]=1", "!ELSEIF [[2]]<1", "!SET [[2]]=3", "!ENDIF"},
     [](const Ran& r) { return r.x == "3"; }},
    {kw::Word::kEndIf,
     {"!IF [[5]]>1", "!SET [[5]]=1", "!ENDIF", "!SET [[5]]=4"},
     {"!IF [[2]]>1", "!SET [[2]]=1", "!ENDIF", "!SET [[2]]=4"},
     [](const Ran& r) { return r.x == "4"; }},
    {kw::Word::kGo, {"!GO 5"}, {"!GO 2"}, [](const Ran& r) { return r.target == 2; }},
    {kw::Word::kIf,
     {"!IF [[5]]>1", "!SET [[5]]=1", "!ENDIF"},
     {"!IF [[2]]>1", "!SET [[2]]=1", "!ENDIF"},
     [](const Ran& r) { return r.target == -1 && r.x == "0"; }},
    {kw::Word::kKill,
     {"!KILL Cars:Price > 28000"},
     {"!KILL Cars:Price > 28000"},
     [](const Ran& r) {
       return r.cars == std::vector<std::string>{"Ford", "Fiat"};
     }},
    // Nothing to do, and nothing done.
    {kw::Word::kNoop, {"!NOOP"}, {"!NOOP"}, Untouched},
    {kw::Word::kSet, {"!SET [[5]]=7"}, {"!SET [[2]]=7"}, [](const Ran& r) { return r.x == "7"; }},
    {kw::Word::kSort,
     {"!SORT Cars:Price"},
     {"!SORT Cars:Price"},
     [](const Ran& r) {
       return r.cars == std::vector<std::string>{"Fiat", "Ford", "Saab", "Audi"};
     }},
    // A link the desktop runtime followed would have to tell its caller.
    {kw::Word::kJump, {"!JUMP http://host/a"}, {"!JUMP http://host/a"}, [](const Ran& r) { return !Untouched(r); }},
    {kw::Word::kJumpN, {"!JUMPN page.htm"}, {"!JUMPN page.htm"}, [](const Ran& r) { return !Untouched(r); }},
    {kw::Word::kSubmit,
     {"!SUBMIT http://host/b"},
     {"!SUBMIT http://host/b"},
     [](const Ran& r) { return !Untouched(r); }},
};

// Decisions 1 Start, 5 X and 9 End, compiled as 1, 2 and 3, and a selector Cars.
class KeywordTable : public WebTest {
 protected:
  void Design(const std::vector<std::string>& lines) {
    app.decisions.Clear();
    std::vector<std::string> start = lines;
    start.push_back("!GO 9");
    Add(MakeDecision(1, "Start", ctlInfo, start));
    Add(MakeDecision(5, "X", ctlNumBox, {"!GO 9"}));
    Add(MakeDecision(9, "End", ctlDone));
    host.lists.insert("Cars");
    Selector("Cars", {"Name,Price", "Ford,25000", "Audi,40000", "Saab,30000", "Fiat,10000"});
  }
  // The validation's log for the web or the desktop runtime; empty when it
  // passes with no entry. X only holds the values the uses set, so nothing
  // leads to it: the warning that it is not reached is left out.
  std::string Validated(bool web) {
    CcValidation& v = compile.Validation();
    v.Clear();
    v.setCompilePWQ(web);
    v.setCompileRVQ(!web);
    const bool passed = v.Validate();
    std::string log = v.Log();
    const std::string unreached = resources::LoadResString(12541);
    for (size_t at; (at = log.find("Warning. " + unreached)) != std::string::npos;) {
      const size_t end = log.find(resources::LoadResString(12542), at);
      if (end == std::string::npos) break;
      log.erase(at, log.find('\n', end) + 1 - at);
    }
    return passed ? log : "failed: " + log;
  }
  // The action lines of decision Start in the compiled rules, its GO to End left off.
  std::vector<std::string> Compiled() {
    compile.Validation().setCompilePWQ(false);
    EXPECT_TRUE(compile.CompileIntoThisFile()) << app.log.Value();
    const std::string rules = Rules();
    const size_t from = rules.find("\r\n1\t") + 2;
    const std::string record = rules.substr(from, rules.find("\r\n", from) - from);
    std::vector<std::string> fields;
    for (size_t at = 0; at != std::string::npos;) {
      const size_t tab = record.find('\t', at);
      fields.push_back(record.substr(at, tab == std::string::npos ? tab : tab - at));
      at = tab == std::string::npos ? tab : tab + 1;
    }
    std::vector<std::string> lines;
    for (size_t k = 7; k < fields.size(); ++k)
      if (!fields[k].empty()) lines.push_back(fields[k]);
    EXPECT_FALSE(lines.empty()) << record;
    if (!lines.empty()) lines.pop_back();
    return lines;
  }
  // The lines run by the desktop runtime over the compiled wizard.
  Ran Run(const std::vector<std::string>& lines) {
    runvale::testing::Running run;
    run.document().AddStream(
        runvale::Model::kRulesStream,
        "Wizard\r\nBEGIN\r\n1,,Start,,,,CHECK\r\n2,,X,,,,NUMBOX,$x,^0-99\r\n3,,End,,,,CHECK\r\n\r\n");
    run.document().AddStream("\\Databases\\Cars",
                             "Name,Price\r\nFord,25000\r\nAudi,40000\r\nSaab,30000\r\nFiat,10000\r\n");
    run.services->beginLine = 2;
    run.model().Init();
    runvale::RulesInterpreterC rules{run.services};
    std::string actions;
    for (const auto& l : lines) actions += (actions.empty() ? "" : ",") + l;
    Ran ran;
    ran.target = rules.ActionParser(actions);
    ran.x = automation::CStr(run.model().Decisions()->Item(automation::Variant("X"))->Data());
    ran.cars = runvale::testing::Texts(*run.model().KillList()->GetList("Cars"));
    ran.earlyFinish = run.services->earlyFinish;
    for (const auto& e : run.services->events)
      if (e.event != runvale::rvEventID::ActionsExecuted) ran.events.push_back(e.event);
    return ran;
  }
};

TEST_F(KeywordTable, EveryKeywordIsOfferedValidatedCompiledAndRunWhereTheTableSays) {
  ASSERT_EQ(std::size(kUses), kw::ActionKeywords().size()) << "a use for every keyword";
  Number({{1, 1}, {5, 2}, {9, 3}});
  const auto offeredWeb = ActionKeywords(kFileTypeWeb), offeredDesktop = ActionKeywords(kFileTypeStandAlone);
  const std::string notOnWeb = resources::LoadResString(12529), notOnDesktop = resources::LoadResString(12530);
  for (const Use& use : kUses) {
    const kw::ActionKeyword& row = kw::Keyword(use.word);
    const std::string name(row.name);
    SCOPED_TRACE(name);
    EXPECT_EQ(resources::LoadResString(row.stringId), name);
    if (row.hintId != 0) {
      EXPECT_EQ(resources::LoadResString(row.hintId).rfind("!" + name + " ", 0), 0u);
    }

    EXPECT_EQ(std::count(offeredWeb.begin(), offeredWeb.end(), name), 1);
    EXPECT_EQ(std::count(offeredDesktop.begin(), offeredDesktop.end(), name), row.webFileOnly ? 0 : 1);

    Design(use.lines);
    // A keyword the target runtime does not perform is warned of, and nothing else.
    const std::string web = Validated(true), desktop = Validated(false);
    EXPECT_EQ(web.find("failed"), std::string::npos) << web;
    EXPECT_EQ(desktop.find("failed"), std::string::npos) << desktop;
    EXPECT_EQ(web.empty(), bool(row.runtimes & kw::kWeb)) << web;
    EXPECT_EQ(web.find(notOnWeb) != std::string::npos, !(row.runtimes & kw::kWeb)) << web;
    EXPECT_EQ(desktop.empty(), bool(row.runtimes & kw::kDesktop)) << desktop;
    EXPECT_EQ(desktop.find(notOnDesktop) != std::string::npos, !(row.runtimes & kw::kDesktop)) << desktop;

    const std::string webText = GetPWQOptsAndActs(use.lines, false, ctlInfo);
    if (use.word == kw::Word::kNoop) {
      EXPECT_EQ(webText, "") << "the web file leaves out what does nothing";
    } else {
      EXPECT_NE(webText.find(kw::Bang(use.word)), std::string::npos) << webText;
    }

    const auto compiled = Compiled();
    EXPECT_EQ(compiled, use.compiled);
    const Ran ran = Run(compiled);
    EXPECT_EQ(use.worked(ran), bool(row.runtimes & kw::kDesktop))
        << "target " << ran.target << " X " << ran.x << " events " << ran.events.size() << " early " << ran.earlyFinish;
  }
}

}  // namespace
}  // namespace designer::test
