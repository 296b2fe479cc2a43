// The page host: one wizard page built from input controls of the twelve
// kinds. It keeps a pool of controls per kind and hands them out page by
// page, lists the page's controls, lays them out in one centred column with
// command buttons in rows below and a scroll bar when the page is taller
// than the host, joins their actions, relays command pushes and owns the
// help balloon of the sliders.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/Collection.h"
#include "automation/Event.h"
#include "forms/Frame.h"
#include "forms/ScrollBar.h"
#include "forms/UserControl.h"
#include "inputcontrols/Help.h"
#include "inputcontrols/Guards.h"
#include "inputcontrols/InputControl.h"
#include "inputcontrols/ScrollRange.h"

namespace pagewell {

inline constexpr int kKinds = 12;

// The class name of a kind ("NumBox" for 6); "" outside the kinds.
const char* KindClassName(int16_t kind);
// A new control of a kind, made from its registered class
// ("Pagewell2.<Class>"); 429 when the kind has no class yet.
std::shared_ptr<forms::UserControl> NewInputControl(int16_t kind);
using ControlFactory = std::function<std::shared_ptr<forms::UserControl>(int16_t kind)>;

class ControlPort : public forms::UserControl {
 public:
  static constexpr float kScrollBarWidth = 255;

  explicit ControlPort(ControlFactory factory = NewInputControl);
  ~ControlPort() override;

  // The page's collections; a caller may replace them, and a missing one is
  // made empty when it is next used.
  std::shared_ptr<automation::Collection> mcolCtl;
  std::shared_ptr<automation::Collection> mcolCtlVisible;
  std::shared_ptr<automation::Collection> mcolCtlCommand;

  bool Border() const { return BorderStyle() == 1; }
  void setBorder(bool v);
  int32_t Bottom() const;
  std::shared_ptr<automation::Collection> CommandControls() { return Commands(); }
  void setBackColor(forms::OleColor v);
  void setForeColor(forms::OleColor v);

  void ResetScrollBar();
  // A cleared, hidden control of the kind: the n-th of a page is always
  // element n of the kind's pool.
  std::shared_ptr<forms::UserControl> GetNewControl(int16_t intControlID);
  void AddControl(const automation::Variant& control, bool blnSet = true);
  void AddControlIdx(int16_t idx, bool blnSet = true);
  automation::Variant GetControl(int16_t idx);
  bool Position();
  void SetAction(const std::string& newAction);
  void ShowControls();
  void HideControls();
  void NewCanvas();
  std::string GetSelectedActions();
  void HideAllPopUps();
  int32_t PositionLast();
  void PositionStack();
  void PositionLeft();
  void PositionTop();

  // The help of a slider of the page: shown at (X, Y) twips from the
  // control's top-left corner, and hidden.
  void ShowPopUp(forms::Control& control, const std::string& strHelp, int32_t X, int32_t Y);
  void HidePopUp(forms::Control& control);

  automation::Event<std::string&> CommandButtonPushed;

  // The parts, and the pool of a kind (element 0 is the template).
  forms::Frame& Viewport() const { return *Viewport_; }
  forms::Frame& ScrollArea() const { return *ScrollArea_; }
  forms::VScrollBar& ScrollBar() const { return *ScrollBar_; }
  const std::vector<std::shared_ptr<forms::UserControl>>& Pool(int16_t kind) const;
  Help& Balloon() const { return *mobjHelp; }
  int16_t Issued(int16_t kind) const { return mintIssued.at(size_t(kind)); }
  int16_t Shown(int16_t kind) const { return mintShown.at(size_t(kind)); }
  int32_t ContentBottom() const { return mlngBottom; }
  int32_t StackBottom() const { return mlngStackBottom; }
  int32_t CommandHeight() const { return mlngCommandHeight; }
  int32_t ColumnWidth() const { return mlngColumnWidth; }
  // Twips per step of the scroll bar.
  int32_t ScrollScale() const { return scroll_.Scale(); }
  // How many times its designed height the window shows the page (1 as
  // designed). Position fits the page's lists to it before it stacks them,
  // and a resize lays out again a page whose lists stand at another scale.
  float RowScale() const { return rowScale_; }
  void setRowScale(float scale) { rowScale_ = scale > 0 ? scale : 1; }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "ControlPort"; }

 protected:
  void UserControl_Initialize() override;
  void UserControl_Resize() override;
  void UserControl_Show() override;
  void UserControl_Hide() override;
  void UserControl_Click() override { Click(); }
  void UserControl_MouseDown(int16_t b, int16_t s, float x, float y) override { MouseDown(b, s, x, y); }
  void UserControl_MouseMove(int16_t b, int16_t s, float x, float y) override { MouseMove(b, s, x, y); }
  void UserControl_MouseUp(int16_t b, int16_t s, float x, float y) override { MouseUp(b, s, x, y); }
  void UserControl_ReadProperties(forms::PropertyBag& bag) override;
  void UserControl_WriteProperties(forms::PropertyBag& bag) override;

 private:
  std::shared_ptr<automation::Collection> Controls_();
  std::shared_ptr<automation::Collection> Visibles();
  std::shared_ptr<automation::Collection> Commands();
  void Paint();
  void FitListHeights();
  // The page's lists given the row scale: all of them when it is not 1,
  // otherwise those that stand at another.
  void FitListsToScale();
  bool ListsOffScale();
  void PositionCommand();
  void ScrollBar_Change();
  void List(const automation::Variant& control);
  void HookAncestors();
  void ConnectEvents(forms::UserControl& control);
  // The origin of the host's surface on the screen, in twips.
  std::pair<float, float> ScreenOrigin() const;
  float Allowance(bool scrolls) const { return scrolls ? kScrollBarWidth + 50 : 0; }

  ControlFactory factory_;
  std::shared_ptr<forms::Frame> Viewport_;
  std::shared_ptr<forms::Frame> ScrollArea_;
  std::shared_ptr<forms::VScrollBar> ScrollBar_;
  std::array<std::vector<std::shared_ptr<forms::UserControl>>, kKinds> pool_;
  std::array<int16_t, kKinds> mintIssued{};
  std::array<int16_t, kKinds> mintShown{};
  std::string mstrPageAction;
  bool mblnBusy = false;
  bool mblnHooked = false;
  bool mblnHookOn = false;
  std::unique_ptr<Help> mobjHelp;
  std::string mstrHelpShown;
  int32_t mlngBottom = 50;
  int32_t mlngStackBottom = 0;
  int32_t mlngCommandHeight = 0;
  int32_t mlngColumnWidth = 0;
  int32_t mlngLastHeight = 0;
  int32_t mlngLastWidth = 0;
  bool mblnCommandsPlaced = false;
  float rowScale_ = 1;
  ScrollRange scroll_;
  // Handlers given to other objects reach the host only while it lives.
  std::shared_ptr<ControlPort*> alive_;
};

}  // namespace pagewell
