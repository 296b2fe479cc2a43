// The page view of a running wizard: everything that changes how the page
// window looks (showing it, status line, caption, picture, where heading and
// page host stand, end and information pages, heading text and lists, the
// Help button), the answers of the page's controls, and the Next, Back,
// Finish and Cancel steps with the early-finish switch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/Collection.h"
#include "automation/Variant.h"
#include "forms/Picture.h"
#include "runtime/DecisionsM.h"
#include "runtime/IPageView.h"
#include "runtime/frmView.h"
#include "strings/CString.h"

namespace runvale {

class Application;

class View : public IPageView {
 public:
  // The caption a wizard without a title gets.
  static constexpr const char* kDefaultCaption = "Velmora's Runvale";
  // A Finish run stops with this error when it never reaches the end page.
  static constexpr int32_t kFinishCycle = int32_t(0x80040207);

  explicit View(std::weak_ptr<Application> application = {});
  ~View() override;

  void Init() override;
  void Show() override;
  void Hide();
  // Changes the status label only while StatusEnabled is set.
  void Status(const std::string& strNewStatus) override;
  // Drops one pair of enclosing quotes and writes the result back; a window
  // without a caption gives an empty text "Velmora's Runvale" back. An
  // empty text never changes the window's caption.
  void SetCaption(std::string& strNewCaption);
  void SetCaption(const std::string& caption) override;
  void LoadPicture(std::shared_ptr<forms::Picture> Picture, const std::string& strPicName);
  bool StatusEnabled() const { return mblnStatusEnabled; }
  void setStatusEnabled(bool v) { mblnStatusEnabled = v; }
  bool CommandPushed() const override { return mblnCommandPushed; }
  void setCommandPushed(bool v) { mblnCommandPushed = v; }
  // The page window's handle as a caller in another process can use it:
  // the id the display knows the window by, or the forms handle while the
  // window has none (no display).
  int32_t hwnd();
  float Top();
  void setTop(float v);
  float Left();
  void setLeft(float v);
  float Width();
  void setWidth(float v);
  float Height();
  void setHeight(float v);
  bool HelpEnabled();
  void setHelpEnabled(bool v) override;
  automation::Variant HelpContextID() const override { return mvntHelpContextID; }
  void setHelpContextID(const automation::Variant& v) override { mvntHelpContextID = v; }
  void setHelpContextID(automation::Variant&& v) { mvntHelpContextID = std::move(v); }
  // The answers of the page: command buttons first, then the other
  // controls, keyed by name or "i" and the decision number.
  std::shared_ptr<DecisionsM> CurrentDecisions();
  // Shows the values of the given decisions, found by each control's Tag.
  void setCurrentDecisions(const std::shared_ptr<DecisionsM>& decisions);

  // The early-finish switch and the navigation steps.
  void EarlyFinish(bool blnOn) override;
  bool EarlyFinishOn() const override { return mblnEarlyFinish; }
  void OnFinish();
  void OnCancel();
  void ShowControlPort() override;
  void OnNext();
  void OnBack() override;
  void DoneState() override;
  void ClearHeading() override;
  void AddHeadingText(const std::string& text) override;
  void AddHeadingList(std::shared_ptr<automation::Collection> items) override;
  void DisplayPicture(const std::string& strPicName) override;
  void InfoState() override;
  // The page window, loaded when first touched.
  frmView& Form();
  void setForm(std::shared_ptr<frmView> form);
  bool DoneShown() const override { return mblnDone; }
  bool InfoShown() const override { return mblnInfo; }
  bool Finishing() const override { return mblnFinishing; }

  // What the application and the page flow use.
  void NewCanvas() override;
  std::vector<automation::ObjectPtr> VisibleControls() override;
  std::vector<automation::ObjectPtr> CommandControls() override;
  std::vector<int16_t> GroupList() override;
  automation::ObjectPtr PageHost() override;
  automation::ObjectPtr HeadingControl() override;
  void setNavBarEnabled(bool enabled) override;
  void setBackEnabled(bool enabled) override;
  // The default-button setting of a navigation button; 340 for an index
  // outside 0 to 4.
  void setNavDefault(int16_t index, bool isDefault) override;

  const automation::MemberTable& Members() const override;

 private:
  std::shared_ptr<Application> App() const;
  // The wizard ended (the application let go of this view or its controller).
  bool WizardEnded() const;
  // Moves the heading into the heading area.
  void HeadingToArea();
  // Stretches the heading over the whole page area.
  void HeadingOverPage();
  void AddAnswer(DecisionsM& decisions, const std::string& tag, const automation::Variant& value);
  void ShowBuiltIn(const std::string& key, const std::string& tag);
  void RaiseNewPage(const std::string& data);
  // Raises Abort; true when a listener keeps the wizard running.
  bool RaiseAbort(const std::string& data);

  std::weak_ptr<Application> application_;
  std::shared_ptr<frmView> mfrmView;
  bool mblnDone = false;
  bool mblnEarlyFinish = false;
  bool mblnFinishing = false;
  bool mblnInfo = false;
  automation::Variant mvntHelpContextID;
  bool mblnStatusEnabled = false;
  lexicor::CStringPtr mobjCaption;
  bool mblnCommandPushed = false;
  std::string strMissing;
};

// The objects of a collection of the page host, in order.
std::vector<automation::ObjectPtr> ObjectsOf(const automation::Variant& collection);

}  // namespace runvale
