// Rule expressions evaluated the way the rules engine evaluates them, over a
// running model with decisions of every kind and a few selectors, written as
// one line of text per result. The recorder writes these lines into
// tests/data/expressions.txt; the test runs the same inputs again and compares.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "runtime/DecisionsM.h"
#include "runtime/KillList.h"
#include "runtime/Model.h"
#include "runtime/tests/Fakes.h"
#include "strings/CToken.h"

namespace runvale::testing {

// The inputs of one recording: expressions, single operands (decision and
// list references) and the criteria of KILL and SORT.
struct ExpressionInputs {
  std::vector<std::string> expressions;
  std::vector<std::string> operands;
  std::vector<std::string> kills;
  std::vector<std::string> sorts;
};

// Backslash, tab and line ends written as escapes, so a record is one line.
inline std::string Escaped(const std::string& s) {
  std::string r;
  for (char c : s) {
    switch (c) {
      // Doubling the backslash keeps a typed backslash and t apart from a real tab: the first
      // becomes \\t and the second \t.
      case '\\': r += "\\\\"; break;
      case '\t': r += "\\t"; break;
      case '\n': r += "\\n"; break;
      case '\r': r += "\\r"; break;
      default: r += c;
    }
  }
  return r;
}

// Undoes Escaped. Escapes are taken in pairs from the left, so \\t gives a backslash and a t, not
// a tab. An unknown escape gives its second character, and a single backslash at the very end is
// kept.
inline std::string Unescaped(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      r += s[i];
      continue;
    }
    const char c = s[++i];
    r += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return r;
}

// A value with its kind, exactly: doubles with all their digits, objects by
// class with the items of a collection.
inline std::string Describe(const automation::Variant& v) {
  char buf[64];
  if (v.IsEmpty()) return "Empty";
  if (v.IsNull()) return "Null";
  // Each branch matches the exact type held, so 5 as Integer and 5 as Long give different records
  // although they are equal as numbers.
  if (const int16_t* x = v.If<int16_t>()) return "Integer " + std::to_string(*x);
  if (const int32_t* x = v.If<int32_t>()) return "Long " + std::to_string(*x);
  if (const float* x = v.If<float>()) {
    // Nine significant digits tell any two floats apart, and the seventeen below do the same for
    // doubles, so a change in the last bit shows.
    std::snprintf(buf, sizeof buf, "%.9g", double(*x));
    return std::string("Single ") + buf;
  }
  if (const double* x = v.If<double>()) {
    std::snprintf(buf, sizeof buf, "%.17g", *x);
    return std::string("Double ") + buf;
  }
  if (const bool* x = v.If<bool>()) return std::string("Boolean ") + (*x ? "True" : "False");
  if (v.IsString()) return "String [" + v.String() + "]";
  if (v.IsObject()) {
    // Must come before ClassName, which needs an object.
    if (!v.Object()) return "Nothing";
    std::string r = "Object " + v.Object()->ClassName();
    if (auto c = std::dynamic_pointer_cast<automation::Collection>(v.Object())) {
      r += " {";
      bool first = true;
      for (const auto& e : *c) {
        // Items are described by this same function, so nested collections keep their kinds too.
        r += (first ? "" : "; ") + Describe(e.item);
        first = false;
      }
      r += "}";
    } else if (auto s = std::dynamic_pointer_cast<lexicor::CString>(v.Object())) {
      r += " [" + s->Value() + "]";
    }
    return r;
  }
  return "Type " + std::to_string(v.VarType()) + " [" + automation::CStr(v) + "]";
}

inline std::string Describe(const automation::Error& e) {
  return "Error " + std::to_string(e.Number()) + " [" + e.Source() + "] [" + e.Description() + "]";
}

// What f gives, or the error it raises.
inline std::string Outcome(const std::function<automation::Variant()>& f) {
  try {
    return Describe(f());
  } catch (const automation::Error& e) {
    // Caught ahead of std::exception so that the number and the source are kept, not just a
    // message.
    return Describe(e);
  } catch (const std::exception& e) {
    return std::string("Exception [") + e.what() + "]";
  }
}

// Builds a model, tokenizes every expression once and evaluates it in three rounds: with the
// starting values, after values and types change, and after the whole decision collection is
// replaced. The evaluators and stacks live through all rounds, so anything held over from an
// earlier round shows in the lines.
class ExpressionRecorder {
 public:
  // The rows cover the awkward cases: an empty price, a quoted color, a color with a bar, Red and
  // red, and 9000 twice, which shows the order a sort gives to equal keys.
  static constexpr const char* kCars =
      "Name,Price,Color,Seats\r\nFord,25000,Red,5\r\nAudi,40000,Blue,4\r\nSaab,,Green,2\r\n"
      "Fiat,9000,\"Sky Blue\",4\r\nVolvo,31000,Red|Blue,7\r\nMini,9000,red,4\r\nKia,12.5,Ab,5\r\n";

  // One record per line: what was done, the input, the result.
  std::vector<std::string> Run(const ExpressionInputs& in) {
    // Clearing the lines and building a new model lets Run be called again without traces of the
    // last recording.
    out_.clear();
    Start();
    // Each expression keeps its own evaluator and postfix stack for every
    // round, as a page keeps its conditions.
    std::vector<std::shared_ptr<lexicor::CToken>> tokens;
    std::vector<std::shared_ptr<lexicor::CStack>> stacks;
    for (const std::string& e : in.expressions) {
      auto t = std::make_shared<lexicor::CToken>();
      t->setModel(run_.services->model);
      t->setValue(e);
      std::shared_ptr<lexicor::CStack> stack;
      std::string postfix;
      try {
        // If this raises, stack stays null and the error becomes the postfix record. The null is
        // still pushed below, so that tokens and stacks keep the same index as the expressions.
        stack = t->TokenizeExpr();
        // Written from the highest index down to 0.
        for (int32_t k = stack->Size() - 1; k >= 0; --k) postfix += "{" + automation::CStr(stack->At(k)) + "}";
      } catch (const automation::Error& err) {
        postfix = Describe(err);
      }
      Add("postfix", e, postfix);
      tokens.push_back(t);
      stacks.push_back(stack);
    }
    for (int round = 1; round <= 3; ++round) {
      const std::string r = std::to_string(round);
      if (round == 2) ChangeValues();
      if (round == 3) ReplaceDecisions();
      for (size_t k = 0; k < in.expressions.size(); ++k) {
        lexicor::CToken& t = *tokens[k];
        const auto& stack = stacks[k];
        const std::string& e = in.expressions[k];
        if (stack) {
          // The three calls share one stack, so a change that one evaluation makes to it would
          // show in the next; "again" repeats "lookup" for that reason.
          Add("eval" + r, e, Outcome([&] { return t.Eval(false, stack); }));
          Add("lookup" + r, e, Outcome([&] { return t.Eval(true, stack); }));
          Add("again" + r, e, Outcome([&] { return t.Eval(true, stack); }));
        }
        // Evaluates without a stack of its own, so it also runs for expressions whose tokenizing
        // failed above.
        Add("condition" + r, e, Outcome([&] { return t.Eval(true); }));
      }
      lexicor::CToken direct;
      direct.setModel(run_.services->model);
      for (const std::string& o : in.operands) {
        Add("var" + r, o, Outcome([&] { return direct.GetVarValue(automation::Variant(o)); }));
        Add("list" + r, o, Outcome([&] {
              lexicor::CString ref(o);
              automation::Variant v = direct.GetListValue(ref);
              // The reference is written out after the call, so the record also shows what
              // GetListValue did to it. The outer Describe sees a string and puts String [...]
              // around the whole.
              return automation::Variant(Describe(v) + " ref [" + ref.Value() + "]");
            }));
        Add("key" + r, o, Outcome([&] {
              // A new evaluator without a model, unlike direct, which serves all operands of the
              // round.
              lexicor::CToken k;
              k.setValue(o);
              return k.GetKey();
            }));
      }
      // Each of these works on its own copy of the selector, so they are run once, while the
      // starting decision values are in place.
      if (round == 1) {
        for (const std::string& k : in.kills) Add("kill", k, Selector(k, false));
        for (const std::string& s : in.sorts) Add("sort", s, Selector(s, true));
      }
    }
    return out_;
  }

 private:
  void Add(const std::string& what, const std::string& input, const std::string& result) {
    // Input and result are escaped, so a line holds exactly two tabs and can be split at them.
    out_.push_back(what + "\t" + Escaped(input) + "\t" + Escaped(result));
  }

  void Start() {
    run_ = Running();
    // The text after & is the starting value. Some entries are odd on purpose: Off and Unset have
    // no value, 17 has no name, Lower has only a range, and Half has a quote that is never closed.
    const char* lines[] = {"1,,Age,,,,NUMBOX,&42",         "2,,Color,,,,LIST,&Red",
                           "3,,Colors,,,,LIST,&Red|Green", "4,,Name,,,,STRINGBOX,&Ann Lee",
                           "5,,Flag,,,,CHECK,&True",       "6,,Off,,,,CHECK",
                           "7,,Zero,,,,NUMBOX,&0",         "8,,Neg,,,,REALNUMBOX,&-2.5",
                           "9,,Small,,,,REALNUMBOX,&0.5",  "10,,Unset,,,,LIST",
                           "11,,NumText,,,,LIST,&17",      "12,,Quoted,,,,LIST,&\"\"\"hi\"\"\"",
                           "13,,Spaced,,,,LIST,& 5 ",      "14,,Big,,,,REALNUMBOX,&1E30",
                           "15,,Word,,,,LIST,&red|blue",   "16,,Budget,,,,NUMBOX,&30000",
                           "17,,,,,,CHECK,&True",          "18,,Lower,,,,NUMSLIDE,^1-9",
                           "19,,Ref,,,,LIST,&[[Age]]",     "20,,Half,,,,LIST,&\"x"};
    std::string text = "Wizard\r\nBEGIN\r\n";
    for (const char* l : lines) text += std::string(l) + "\r\n";
    run_.document().AddStream(Model::kRulesStream, text + "\r\n");
    run_.document().AddStream("\\Databases\\Cars", kCars);
    run_.document().AddStream("\\Databases\\Boats", "Name,Length\r\nDinghy,3\r\nYacht,12.5\r\n");
    run_.document().AddStream("\\Databases\\Empty", "Name,X\r\n");
    // Has to match the two header lines put in front of the decisions above, and is set before
    // Init reads the rules.
    run_.services->beginLine = 2;
    run_.model().Init();
  }

  void ChangeValues() {
    // Most values change kind as well as content: Age goes from 42 to the number 7, and Word from
    // a list to the numeric text 3.5. Zero gets a new type but no new value. Height exists only in
    // round 2.
    auto d = run_.model().Decisions();
    d->Item(automation::Variant("Age"))->setData(automation::Variant(7));
    d->Item(automation::Variant("Color"))->setData(automation::Variant("Blue"));
    d->Item(automation::Variant("Flag"))->setData(automation::Variant(false));
    d->Item(automation::Variant("Word"))->setData(automation::Variant("3.5"));
    d->Item(automation::Variant("Zero"))->setDataType(DecisionItemM::kText);
    const int16_t n = d->Add("Height");
    d->Item(automation::Variant(n))->setDataType(DecisionItemM::kNumber);
    d->Item(automation::Variant(n))->setData(automation::Variant(180));
  }

  void ReplaceDecisions() {
    // Color now comes before Age, the reverse of the first collection, so a position remembered
    // from an earlier round would find the wrong decision. The other names are gone. The
    // collection is filled before the model gets it.
    auto d = std::make_shared<DecisionsM>(run_.services);
    d->Add("Color");
    d->Add("Age");
    d->Item(automation::Variant("Age"))->setDataType(DecisionItemM::kNumber);
    d->Item(automation::Variant("Age"))->setData(automation::Variant(99));
    d->Item(automation::Variant("Color"))->setData(automation::Variant("Green"));
    run_.model().setDecisions(d);
  }

  // KILL or SORT on a fresh copy of the Cars selector: the result and the
  // items left, in order.
  std::string Selector(const std::string& expression, bool sort) {
    KillList list(run_.services);
    list.setName(automation::Variant("Cars"));
    const auto lines = MemoryDocument::SplitLines(kCars);
    // The first line holds the column names; the rows start at index 1.
    list.SetCriteria(lexicor::CString(lines.front()));
    for (size_t i = 1; i < lines.size(); ++i) list.AddItem(automation::Variant(lines[i]));
    // An error becomes text here, and the items are still listed after it, so the record shows
    // what a failed KILL or SORT left behind.
    std::string r = Outcome([&] { return automation::Variant(sort ? list.Sort(expression) : list.Kill(expression)); });
    r += " items";
    for (const auto& item : list.Items()) r += " " + item->ItemName()->Value();
    return r;
  }

  Running run_;
  std::vector<std::string> out_;
};

}  // namespace runvale::testing
