// What the application, the controller and the listeners use of the page
// view: its start, its window, the status line and caption, and the page on
// screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "automation/Collection.h"
#include "automation/Dispatch.h"
#include "automation/Variant.h"

namespace runvale {

class IPageView : public automation::Dispatch {
 public:
  virtual void Init() = 0;
  // Shows the page window.
  virtual void Show() = 0;
  virtual void Status(const std::string& strNewStatus) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // Clears the page.
  virtual void NewCanvas() = 0;
  // The page's listed input controls in page order, and its command buttons;
  // both are called by member name (Tag, GetSelectedOption, SetSelectedOption).
  virtual std::vector<automation::ObjectPtr> VisibleControls() = 0;
  virtual std::vector<automation::ObjectPtr> CommandControls() = 0;
  // The numbers of the decisions shown with the current page's own.
  virtual std::vector<int16_t> GroupList() = 0;

  // The page being built: the page window's host of input controls, the
  // page's help, the end and information pages, the heading and Finish.
  virtual automation::ObjectPtr PageHost() = 0;
  virtual void setHelpContextID(const automation::Variant& help) = 0;
  virtual void DoneState() = 0;
  virtual void InfoState() = 0;
  virtual void AddHeadingText(const std::string& text) = 0;
  virtual void AddHeadingList(std::shared_ptr<automation::Collection> items) = 0;
  // Records the previous state in the top history entry, then switches Finish.
  virtual void EarlyFinish(bool blnOn) = 0;
  virtual bool EarlyFinishOn() const = 0;
  // The default-button setting of a navigation button (cmdNav: 0 Help,
  // 1 Cancel, 2 Back, 3 Next, 4 Finish).
  virtual void setNavDefault(int16_t index, bool isDefault) = 0;

  // What the page flow does to the window.
  // The page window's heading, called by member name and id.
  virtual automation::ObjectPtr HeadingControl() = 0;
  // True while a page command button's action runs the Next step.
  virtual bool CommandPushed() const = 0;
  virtual bool DoneShown() const = 0;
  virtual bool InfoShown() const = 0;
  virtual bool Finishing() const = 0;
  virtual void ClearHeading() = 0;
  // Places the page host and the heading for a page of input controls.
  virtual void ShowControlPort() = 0;
  virtual void DisplayPicture(const std::string& strPicName) = 0;
  virtual automation::Variant HelpContextID() const = 0;
  virtual void setHelpEnabled(bool enabled) = 0;
  virtual void setNavBarEnabled(bool enabled) = 0;
  virtual void setBackEnabled(bool enabled) = 0;
  // The Back step.
  virtual void OnBack() = 0;

  std::string ClassName() const override { return "View"; }
};

}  // namespace runvale
