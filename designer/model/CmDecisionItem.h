// One decision control of a design: its name and number, input type,
// caption, page header, picture, help, default, range, the decisions shown
// with it, and the option, action and help lines of each family of types.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "automation/Collection.h"
#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "persist/CKeepsack.h"
#include "persist/IClassPersistable.h"

namespace designer {

class CmDecisionItem : public automation::Dispatch, public keepsack::IClassPersistable {
 public:
  using Lines = std::shared_ptr<automation::Collection>;

  CmDecisionItem();

  bool mblnDirty = false;

  // Fills the decision from one rules-text record, and gives that record.
  void Load(std::string_view record);
  std::string Store();

  const std::string& Picture() const { return picture_; }
  void setPicture(std::string v) { picture_ = std::move(v); }
  // The held collection itself: adding to it changes the decision.
  const Lines& Group() const { return group_; }
  // Holds the given collection after dropping empty entries and those that
  // name this decision.
  void setGroup(const Lines& group);
  std::string strGroup();
  void setStrGroup(const std::string& text);
  int16_t intControl() const { return intControl_; }
  // Converts the lines for the new type, then stores it.
  void setIntControl(int16_t code);
  std::string strControl() const;
  void setStrControl(const std::string& name);
  const std::string& Caption() const { return caption_; }
  void setCaption(std::string v) { caption_ = std::move(v); }
  const std::string& Heading() const { return heading_; }
  void setHeading(std::string v) { heading_ = std::move(v); }
  int16_t rvqHelpID() const { return rvqHelpID_; }
  void setRvqHelpID(int16_t v) { rvqHelpID_ = v; }
  const std::string& pwqHelpID() const { return pwqHelpID_; }
  void setPwqHelpID(std::string v) { pwqHelpID_ = std::move(v); }
  int16_t intID() const { return intID_; }
  void setIntID(int16_t v) { intID_ = v; }
  const std::string& strID() const { return strID_; }
  void setStrID(std::string v) { strID_ = std::move(v); }
  // The lines of the current type (the held collection itself).
  const Lines& OptsAndActs() const;
  // Records an undo step, holds the collection for the current type and
  // refreshes the previews.
  void setOptsAndActs(const Lines& lines);
  // As setOptsAndActs with new empty lines.
  void EmptyOptsAndActs();
  // An unset default of a type that is not numeric reads, and stays, "".
  automation::Variant DefaultValue();
  void setDefaultValue(const automation::Variant& v) { default_ = v; }
  const std::string& Min() const { return min_; }
  void setMin(std::string v) { min_ = std::move(v); }
  const std::string& Max() const { return max_; }
  void setMax(std::string v) { max_ = std::move(v); }

  // Every family of lines back to the lines of a new decision.
  void ResetLines();

  int32_t UCID() const override { return 5; }
  void ReadProperties(keepsack::CKeepsack& bag) override;
  void WriteProperties(keepsack::CKeepsack& bag) override;
  std::string ClassName() const override { return "CmDecisionItem"; }

 private:
  Lines& CurrentLines();
  // Makes the family of lines of the type when it was not made yet.
  void MakeLinesOf(int16_t code);
  // Records the undo step from the current lines to next, changes them and
  // refreshes the previews.
  template <class F>
  void ChangeLines(const std::string& next, F&& change);
  int16_t rvqHelpID_ = 0;
  std::string pwqHelpID_;
  int16_t intID_ = 0;
  std::string strID_;
  int16_t intControl_ = 0;
  std::string caption_;
  std::string heading_;
  std::string picture_;
  Lines group_;
  automation::Variant default_;
  std::string min_, max_;
  // The numeric and Boolean families are made when first needed.
  Lines general_, numeric_, boolean_;
};

// While one lives on this thread, the refreshes of the previews that changing
// a decision's lines asks for wait; when the last one ends, the previews then
// visible are refreshed once if any was asked for. Reading many decisions so
// shows each preview once, as it stands after the last. An error of that
// refresh is reported with source.
class PreviewRefreshHold {
 public:
  explicit PreviewRefreshHold(const char* source);
  ~PreviewRefreshHold();
  PreviewRefreshHold(const PreviewRefreshHold&) = delete;
  PreviewRefreshHold& operator=(const PreviewRefreshHold&) = delete;

 private:
  const char* source_;
};

// The text of a line or group entry (a text, a number or a string buffer).
std::string EntryText(const automation::Variant& entry);

}  // namespace designer
