// A prepared expression over the running model reads its decisions where
// they keep their values; what happens to the decisions between two
// evaluations shows in the second.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "runtime/DecisionsM.h"
#include "runtime/Model.h"
#include "strings/CToken.h"

namespace runvale {
namespace {

using automation::Variant;

std::shared_ptr<DecisionItemM> AddNumber(DecisionsM& decisions, const std::string& name, double value) {
  auto d = decisions.Item(Variant(decisions.Add(name)));
  d->setDataType(DecisionItemM::kNumber);
  d->setData(Variant(value));
  return d;
}

std::string Outcome(lexicor::CToken& t, const std::shared_ptr<lexicor::CStack>& stack) {
  try {
    const Variant v = t.Evaluate(true, stack);
    return v.TypeName() + " " + automation::CStr(v);
  } catch (const automation::Error& e) {
    return "error " + std::to_string(e.Number());
  }
}

std::shared_ptr<lexicor::CStack> Prepared(const std::string& expr) {
  lexicor::CToken parser;
  parser.setValue(expr);
  return parser.TokenizeExpr();
}

// Each change between two evaluations of one prepared stack: a new value, a
// new kind, a decision added that a reference names, the table replaced.
TEST(BoundEval, EachEvaluationSeesTheDecisionsAsTheyAreThen) {
  auto model = std::make_shared<Model>();
  auto a = AddNumber(*model->Decisions(), "A", 1.5);
  AddNumber(*model->Decisions(), "B", 2);
  lexicor::CToken t;
  t.setModel(model);
  auto sum = Prepared("[[A]] + [[B]] * 2");
  auto missing = Prepared("[[A]] + [[C]]");
  EXPECT_EQ(Outcome(t, sum), "Double 5.5");
  EXPECT_EQ(Outcome(t, sum), "Double 5.5");

  a->setData(Variant(4.0));
  EXPECT_EQ(Outcome(t, sum), "Double 8");

  a->setDataType(DecisionItemM::kTruth);  // the Integer 4
  EXPECT_EQ(Outcome(t, sum), "Double 8");
  a->setData(Variant(true));  // held as 1
  EXPECT_EQ(Outcome(t, sum), "Double 5");

  a->setDataType(DecisionItemM::kText);
  a->setData(Variant("x"));
  EXPECT_EQ(Outcome(t, sum), "error 13");
  EXPECT_EQ(automation::CStr(t.Eval(true, sum)), "0");
  a->setData(Variant("7"));
  EXPECT_EQ(Outcome(t, sum), "Double 11");

  a->setDataType(DecisionItemM::kNumber);
  a->setData(Variant(0.5));
  EXPECT_EQ(Outcome(t, missing), "error " + std::to_string(DecisionsM::kNotFound));
  AddNumber(*model->Decisions(), "C", 10);
  EXPECT_EQ(Outcome(t, missing), "Double 10.5");
  EXPECT_EQ(Outcome(t, sum), "Double 4.5");

  // A table of its own: the references now name its decisions.
  auto other = std::make_shared<DecisionsM>(std::weak_ptr<IRuntimeServices>());
  AddNumber(*other, "A", 100);
  AddNumber(*other, "B", 1);
  model->setDecisions(other);
  EXPECT_EQ(Outcome(t, sum), "Double 102");
  EXPECT_EQ(Outcome(t, missing), "error " + std::to_string(DecisionsM::kNotFound));
}

}  // namespace
}  // namespace runvale
