// The interpreter of the rules text of a running wizard: builds the page of
// a decision group, puts the page header onto the heading, chooses the
// branches of IF blocks, replaces references by their values, and runs the
// actions of an answered page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "inputcontrols/ControlID.h"
#include "runtime/ErrorHandling.h"
#include "runtime/IRuntimeServices.h"
#include "strings/CString.h"
#include "strings/CToken.h"

namespace runvale {

class DecisionItemM;
class Model;

class RulesInterpreterC {
 public:
  // Kinds of input control that the page host makes.
  using ControlID = pagewell::ControlID;
  // Members of the page host, called by dispatch id.
  static constexpr automation::DispId kGetNewControl = 0x60030006;
  static constexpr automation::DispId kAddControl = 0x60030007;
  static constexpr automation::DispId kSetAction = 0x6003000B;
  // A rules line without a decision number.
  static constexpr int32_t kRulesFileProblem = 321;
  // IF blocks may nest this deep inside chosen branches.
  static constexpr int kMaxIfNesting = 64;
  // A stored value that a control cannot show.
  static constexpr int32_t kCannotSetDecision = int32_t(0x80040205);
  // A statement of a page builder is tried again at most this often when
  // the error handler answers Retry; then the builder goes on as after Ignore.
  static constexpr int kMaxRetries = runvale::kMaxRetries;
  // The open limits of the number kinds: a range text left empty.
  static constexpr int32_t kOpenLowerLong = -2147483499;
  static constexpr int32_t kOpenUpperLong = 2147483499;
  static constexpr float kOpenLowerSingle = -3.402823E+38f;
  static constexpr float kOpenUpperSingle = 3.402823E+38f;
  static constexpr int16_t kOpenSlide = 32767;

  explicit RulesInterpreterC(std::weak_ptr<IRuntimeServices> services = {});

  // Builds the page of decision group intGroup: its own decision's control,
  // then those of the decisions it includes; sets the next group.
  void InterpretGroup(int16_t intGroup);
  // Puts a page header onto the page heading, references replaced.
  void HeadingParser(const std::string& text);
  // Runs the actions; the group to show next, or -1 for the end.
  int16_t ActionParser(const std::string& actions);
  // The decisions included on the last page that had any (0 for a part
  // that named none).
  std::vector<int16_t> intGroupList() const { return intGroupList_; }

  // The actions of the chosen branch of the IF block that starts actions,
  // then those after the block, then filling commas.
  void InterpretIfBlock(const std::string& actions, std::string& result);
  // The text with "[[decision]]" and "<<selector>>" references replaced by
  // their values; on the heading also written as lines and lists.
  void SubstituteReferences(const std::string& text, bool blnToHeading, lexicor::CStringPtr& result);

 private:
  std::shared_ptr<IRuntimeServices> Services() const;
  std::shared_ptr<Model> RunningModel() const;
  std::string IfBlock(const std::string& actions, int nesting);
  bool Condition(const std::string& expression);
  // A list or inline value of a decision reference on the heading.
  bool MultiListReference(IRuntimeServices& services, Model& model, int32_t number, bool& streamLoaded);

  void ParseControl(const std::string& line);
  void ParseCommand();
  void ParseInfo();
  void ParseCheck();
  void ParseSlide();
  void ParseMultiList();
  void ParseRadio();
  void ParseCombo(bool& blnDynamic);
  void ParseList(bool& blnDynamic);
  void ParseNumSlide();
  void ParseRealNumBox();
  void ParseNumBox();
  void ParseStringBox();
  void ParseTextArea();

  class Statements;
  // Fields 8 to the last, each one statement: f(first character, the field
  // without it, the field as an action text).
  template <class F>
  void WalkFields(Statements& run, F f);
  // The choice kinds put a stored answer back through set and read it with
  // get; unless check is false, a read-back that differs raises the
  // mismatch error.
  template <class Set, class Get>
  void RestoreChoice(Statements& run, const automation::ObjectPtr& control, const char* builder, Set set, Get get,
                     bool check = true);
  // The NUMBOX and REALNUMBOX builders, whose limits differ in type.
  template <class Limit>
  void ParseNumberBox(ControlID kind, const char* builder, Limit openLower, Limit openUpper);
  // The items of a selector reference (DCOMBO, DLIST); false when the
  // reference gives nothing.
  bool SelectorItems(const std::string& reference, const std::function<void(const std::string&)>& add);
  // The items a FillList listener gives.
  void ListenerItems(const automation::ObjectPtr& control, const std::function<void(const std::string&)>& add);
  // The decision of a built control, found by its Tag.
  std::shared_ptr<DecisionItemM> DecisionOf(const automation::ObjectPtr& control);
  automation::Error CannotSet(const char* builder, const std::string& what);
  automation::ObjectPtr GetControl(ControlID id);
  automation::ObjectPtr NewControl(ControlID id);
  void TagControl(automation::Dispatch& control);
  void AddControlToPage(const automation::ObjectPtr& control);

  void Go(const std::string& argument, int16_t& target, lexicor::CToken& splitter);
  void SetValue(const std::string& argument, bool preset, lexicor::CToken& splitter);
  void KillOrSort(const std::string& argument, bool kill, lexicor::CToken& splitter);

  std::weak_ptr<IRuntimeServices> services_;
  lexicor::CToken rulesTok_;
  std::vector<int16_t> intGroupList_;
  automation::ObjectPtr pageHost_;
};

}  // namespace runvale
