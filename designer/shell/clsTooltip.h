// The designer's tooltip manager: registers controls ("tools") with the
// thread's one tooltip window, each with a look of its own (balloon or
// rectangle, colours, a title with an icon, margins, wrap width, alignment,
// opening animation). The window lives from the first manager made to the
// end of the last one. The window's requests for a tool (its text, that its
// tip shows or hides) go to the manager that registered the tool, through a
// table that each manager leaves when it ends; the tools of a manager that
// ended stay in the window and show what they hold.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/Event.h"
#include "automation/Variant.h"
#include "shell/clsTTipItem.h"
#include "forms/ToolTipWindow.h"

namespace designer {

class clsTooltip {
 public:
  clsTooltip();
  ~clsTooltip();
  clsTooltip(const clsTooltip&) = delete;
  clsTooltip& operator=(const clsTooltip&) = delete;

  // The settings of AddTool after the control, in the Part's order; a
  // missing text makes the window ask NeedText each time the tip shows, and
  // missing colours are the system's tooltip colours.
  struct ToolSettings {
    std::optional<automation::Variant> TOOLTIPTEXT;
    std::optional<automation::Variant> ForeColor;
    std::optional<automation::Variant> BackColor;
    bool Baloon = false;
    std::string Title;
    int32_t Icon = 0;
    int32_t ShowMode = 0;
    int32_t Margin = 0;
    bool CenteredTooltip = false;
    bool Transparent = false;
    int32_t Alignment = 0;
    int32_t Width = 0;
  };
  // Registers a control (read by name: hWnd, Container.hWnd; without a
  // window Left, Top, Width, Height in its Parent's scale). True when the
  // window took the tool. Errors are skipped step by step, as the window
  // messages of the original were.
  bool AddTool(const std::shared_ptr<automation::Dispatch>& ToolObj, const ToolSettings& settings);
  bool AddTool(const std::shared_ptr<automation::Dispatch>& ToolObj) { return AddTool(ToolObj, ToolSettings()); }
  // The number of tools registered through this manager.
  int32_t Count() const { return int32_t(items_.size()); }
  // Milliseconds before a tip shows, how long it stays and between tips;
  // without any, the automatic delays. A value that is no number raises the
  // conversion error (after the ones before it were set).
  void SetDelayTimes(const std::optional<automation::Variant>& Show = std::nullopt,
                     const std::optional<automation::Variant>& AutoHide = std::nullopt,
                     const std::optional<automation::Variant>& ReShow = std::nullopt);
  // The given settings of a registered control (no Transparent here); ""
  // as the text makes the window ask for it. An unknown control: nothing.
  struct ToolUpdate {
    std::optional<automation::Variant> TOOLTIPTEXT, ForeColor, BackColor, Baloon, Title, Icon, ShowMode, Margin,
        CenteredTooltip, Alignment, Width;
  };
  void UpdateTool(const std::shared_ptr<automation::Dispatch>& ToolObj, const ToolUpdate& update);
  void RemoveTool(const std::shared_ptr<automation::Dispatch>& ToolObj);

  // The tools' records, in the order they were added.
  const std::vector<clsTTipItem>& Items() const { return items_; }

  // The window asks for a tool's text: the handler writes it.
  automation::Event<std::shared_ptr<automation::Dispatch>, std::string&> NeedText;
  automation::Event<> Hiding;
  automation::Event<> Showing;

  // The thread's tooltip window while a manager lives, else nullptr.
  static forms::ToolTipWindow* Window();

  // The window asks for the text of a tool this manager registered:
  // raises NeedText with its control.
  void ProcessNeedText(const forms::ToolKey& key, std::string& text);

 private:
  clsTTipItem* itemOf(const automation::Dispatch* obj);
  std::vector<clsTTipItem> items_;
};

// The RGB value of a colour (a system colour through the system's palette);
// a colour that cannot be translated gives 0.
uint32_t TranslateColor(uint32_t color);

}  // namespace designer
