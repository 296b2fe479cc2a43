// The interpreter of the rules text of a running wizard: builds the page of
// a decision group, puts the page header onto the heading, chooses the
// branches of IF blocks, replaces references by their values, and runs the
// actions of an answered page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "runtime/IRuntimeServices.h"
#include "strings/CString.h"
#include "strings/CToken.h"

namespace runvale {

class Model;

class RulesInterpreterC {
 public:
  // Kinds of input control that the page host makes.
  enum ControlID : int16_t {
    Check = 0,
    Combo = 1,
    CommandButton = 2,
    ContinuousSlide = 3,
    List = 4,
    MultiList = 5,
    NumBox = 6,
    Radio = 7,
    RealNumBox = 8,
    Slide = 9,
    StringBox = 10,
    TextArea = 11,
  };
  // Members of the page host, called by dispatch id.
  static constexpr automation::DispId kGetNewControl = 0x60030006;
  static constexpr automation::DispId kAddControl = 0x60030007;
  static constexpr automation::DispId kSetAction = 0x6003000B;
  // A rules line without a decision number.
  static constexpr int32_t kRulesFileProblem = 321;
  // IF blocks may nest this deep inside chosen branches.
  static constexpr int kMaxIfNesting = 64;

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
  automation::ObjectPtr NewControl(int16_t id);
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
