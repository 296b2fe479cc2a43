// Command bars: the menus, toolbars, popup menus, docked panes and status bar
// of a main window, all of them bands that hold tools. A tool placed in two
// bands is two instances; the control's own tool collection has one entry per
// tool number, and what is set there applies to every placement of that tool.
// Enabled and Checked are the command's: set on any placement they apply to
// every placement of its number, so that a menu and a toolbar never show one
// command in two states. The other properties are each placement's own.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/Event.h"
#include "forms/CommandBarLayout.h"
#include "forms/Control.h"

namespace forms {

class Band;
class CommandBars;
class Form;
class Picture;
class Tool;

enum BandTypes : int16_t { cbMenuBar = 0, cbMenu = 1, cbPopup = 2, cbToolbar = 3, cbPane = 4, cbStatusBar = 5 };
enum DockingAreas : int16_t { cbDockTop = 0, cbDockBottom = 1, cbDockLeft = 2, cbDockRight = 3, cbFloating = 4 };
// 5 stands in a menu for the list of the window's child windows
// (CommandBars::WindowList); 6 is the custom tool that hosts a control or a
// form.
enum ToolTypes : int16_t { cbButton = 0, cbSeparator = 1, cbLabel = 2, cbComboBox = 4, cbWindowList = 5, cbCustom = 6 };
// The desktop's standard keys of common commands, which a tool can answer to.
enum StandardKeys : int16_t {
  skNone = 0,
  skNew,
  skOpen,
  skSave,
  skPrint,
  skClose,
  skUndo,
  skRedo,
  skCut,
  skCopy,
  skPaste,
  skSelectAll,
  skFind,
  skFindNext,
  skReplace,
  skLast = skReplace
};
// The colour of an icon's pixels that are not drawn.
constexpr OleColor kToolMaskColor = 0xC0C0C0;

// The sizes bars have on the window system (twips): a menu bar's height, a
// row of toolbars (a column at the sides), a status bar's height and the
// separator between a docked pane and the area beside it.
struct BarMetrics {
  float menuBar = 300;
  float toolBarRow = 420;
  float statusBar = 330;
  float paneSeparator = 90;
};
// The window system installs its own; without one these fixed sizes hold.
void SetBarMetrics(const BarMetrics& metrics);
const BarMetrics& CurrentBarMetrics();

// What the docked bands take at each edge of the window (twips).
struct BarEdges {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const BarEdges&) const = default;
};

// What shows the command bars (the window system's side); each call says
// what changed, so that the view updates only that.
class CommandBarsView {
 public:
  virtual ~CommandBarsView() = default;
  virtual void ToolChanged(Tool& tool) = 0;
  // A tool was added to the band.
  virtual void ToolAdded(Tool& tool) = 0;
  virtual void BandAdded(Band& band) = 0;
  // Visible, caption, width, docking or position of the band changed.
  virtual void BandChanged(Band& band) = 0;
  // Another band is now the menu bar (or none).
  virtual void MenuBarChanged() = 0;
  // Shows the band as a popup menu at a screen point (twips).
  virtual void ShowPopup(Band& band, float x, float y) = 0;
  // Shows the band as a popup menu where the mouse pointer is.
  virtual void ShowPopupAtPointer(Band& band) = 0;
  virtual void Relayout() = 0;
  virtual void Repaint() = 0;
  // The command bars are going away.
  virtual void BarsGone() = 0;
};

// A tool: one placement in a band, or the control-wide entry of a tool
// number (Parent() nullptr), whose setters apply to every placement.
class Tool {
 public:
  Tool(CommandBars& bars, Band* band, int32_t id, std::string name, int16_t type);
  Tool(const Tool&) = delete;
  Tool& operator=(const Tool&) = delete;

  int32_t ToolID() const { return id_; }
  const std::string& Name() const { return name_; }
  // The band of the placement; nullptr for the control-wide entry.
  Band* Parent() const { return band_; }
  // The control-wide entry of the tool's number.
  Tool& Master() const { return *master_; }
  // Placements of a control-wide entry (empty for a placement).
  const std::vector<Tool*>& Placements() const { return placements_; }

  const std::string& Caption() const { return a_.caption; }
  void setCaption(std::string v);
  const std::string& Category() const { return a_.category; }
  void setCategory(std::string v);
  const std::string& Description() const { return a_.description; }
  void setDescription(std::string v);
  // On the control-wide entry these read True only when every placement is;
  // Enabled and Checked set on a placement set every placement of the number.
  bool Enabled() const;
  void setEnabled(bool v);
  bool Checked() const;
  void setChecked(bool v);
  bool Visible() const;
  void setVisible(bool v);
  // Twips; a negative width raises 380.
  float Width() const { return a_.width; }
  void setWidth(float v);
  // A 16 x 16 icon whose pixels of the mask colour are not drawn; another
  // size raises 380 and changes nothing. nullptr takes the icon away.
  const std::shared_ptr<forms::Picture>& Picture() const { return a_.picture; }
  OleColor MaskColor() const { return a_.maskColor; }
  void setPicture(std::shared_ptr<forms::Picture> p, OleColor maskColor = kToolMaskColor);
  // The same icon drawn at 32 x 32 (same mask colour) for large or dense
  // screens; another size raises 380 and changes nothing.
  const std::shared_ptr<forms::Picture>& LargePicture() const { return a_.largePicture; }
  void setLargePicture(std::shared_ptr<forms::Picture> p);
  // The desktop icon theme's name for the tool's command ("document-save"),
  // shown instead of the picture where the theme has it; "" for none.
  const std::string& IconName() const { return a_.iconName; }
  void setIconName(std::string v);
  // The control or form a custom tool shows (a form is loaded for it); the
  // tool does not keep it alive.
  std::shared_ptr<Control> Custom() const { return a_.custom.lock(); }
  void setCustom(const std::shared_ptr<Control>& c);
  int16_t ControlType() const { return a_.controlType; }
  void setControlType(int16_t v);
  // Combo tools: 0 lets a person type, 2 is a list to pick from.
  int16_t ComboStyle() const { return a_.comboStyle; }
  void setComboStyle(int16_t v);
  // The combo tool's text: the entry picked or the text typed.
  const std::string& Text() const { return a_.text; }
  void setText(std::string v);
  void AddItem(std::string entry);
  // Removes the entry at index; 381 outside 0 to ListCount - 1. The shown
  // entry stays shown; when it is the one removed none is.
  void RemoveItem(int32_t index);
  void Clear();
  int32_t ListCount() const { return int32_t(a_.entries.size()); }
  // An entry by index; 381 outside 0 to ListCount - 1.
  const std::string& List(int32_t index) const;
  const std::vector<std::string>& Entries() const { return a_.entries; }
  // Counts the changes of the entries, so that a view can tell what it shows
  // from what the tool holds: while EntriesOnlyAddedSince(r) holds, the
  // entries of revision r are still the first ones, as they were.
  uint64_t EntriesRevision() const { return entriesRevision_; }
  bool EntriesOnlyAddedSince(uint64_t revision) const { return revision >= entriesReshaped_; }
  // -1 when no entry is picked.
  int32_t ListIndex() const { return a_.listIndex; }
  // Shows the entry at index, its text as the tool's, or with -1 none and an
  // empty text; 381 for any other index outside the list. A change raises
  // ComboSelChange, as a pick does.
  void setListIndex(int32_t index);
  // The least width of the open list (twips); a negative width raises 380.
  float DropDownWidth() const { return a_.dropDownWidth; }
  void setDropDownWidth(float v);
  // The standard key (StandardKeys) that clicks this placement while its
  // window is active and the placement is enabled; a menu shows it beside the
  // caption. Give it to one placement of a command. Another value raises 380.
  int16_t Shortcut() const { return a_.shortcut; }
  void setShortcut(int16_t v);
  // The band a menu header or drop-down tool opens, "" for none.
  const std::string& SubBand() const { return a_.subBand; }
  void setSubBand(std::string v);

 private:
  friend class Band;
  friend class CommandBars;
  struct Attrs {
    std::string caption, category, description;
    bool enabled = true, checked = false, visible = true;
    float width = 0;
    std::shared_ptr<forms::Picture> picture, largePicture;
    std::string iconName;
    OleColor maskColor = kToolMaskColor;
    std::weak_ptr<Control> custom;
    int16_t controlType = cbButton;
    int16_t comboStyle = 0;
    std::string text;
    std::vector<std::string> entries;
    int32_t listIndex = -1;
    float dropDownWidth = 0;
    std::string subBand;
    int16_t shortcut = skNone;
  };
  // Sets a field here and, on the control-wide entry, on every placement.
  template <class V>
  void set(V Attrs::*field, const V& v);
  bool all(bool Attrs::*field) const;
  void changed();
  void select(int32_t index);
  // Sets the entries of this placement (every placement for the
  // control-wide entry); an append keeps the revision views rely on.
  void setEntries(std::vector<std::string> entries);
  void appendEntry(const std::string& entry);
  CommandBars* bars_;
  Band* band_;
  Tool* master_;
  int32_t id_;
  std::string name_;
  std::vector<Tool*> placements_;
  Attrs a_;
  uint64_t entriesRevision_ = 0;
  // The revision of the last change that was not an append.
  uint64_t entriesReshaped_ = 0;
};

// A collection of tools, found by key: the decimal text of a number ("303")
// finds the tool of that number, any other key the first tool of that name
// ("miStatus"). Item raises 5 for a key that finds none.
class Tools {
 public:
  Tool& Item(const std::string& key) const;
  Tool* Find(const std::string& key) const;
  int32_t Count() const { return int32_t(items_.size()); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  friend class Band;
  friend class CommandBars;
  std::vector<std::unique_ptr<Tool>> items_;
};

class Band {
 public:
  Band(CommandBars& bars, std::string name, int16_t type);
  Band(const Band&) = delete;
  Band& operator=(const Band&) = delete;

  CommandBars& Parent() const { return *bars_; }
  const std::string& Name() const { return name_; }
  int16_t Type() const { return type_; }
  // Menus and popups have no place of their own on the window.
  bool IsMenu() const { return type_ == cbMenu || type_ == cbPopup; }
  const forms::Tools& Tools() const { return tools_; }
  // A placement of tool number id at the end of the band; the control-wide
  // entry of the number is made with the first placement.
  Tool& AddTool(int32_t id, std::string name = {}, int16_t type = cbButton);

  bool Visible() const { return b_.visible; }
  void setVisible(bool v);
  const std::string& Caption() const { return b_.caption; }
  void setCaption(std::string v);
  // Twips; a negative size raises 380.
  float Width() const { return b_.width; }
  void setWidth(float v);
  float Height() const { return b_.height; }
  void setHeight(float v);
  int16_t DockingArea() const { return b_.dockingArea; }
  // 380 for a value outside DockingAreas. A docked area is also the one the
  // band docks back to after it floated.
  void setDockingArea(int16_t v);
  // Where the band docks when it stops floating: the area it was last docked
  // at; 380 for cbFloating or a value outside DockingAreas.
  int16_t DockedArea() const { return b_.dockedArea; }
  void setDockedArea(int16_t v);
  // The row of a docked band in its area, counted from the window's edge.
  int16_t DockLine() const { return b_.dockLine; }
  void setDockLine(int16_t v);
  // Where a floating band stands on the screen (twips).
  float Left() const { return b_.left; }
  void setLeft(float v);
  float Top() const { return b_.top; }
  void setTop(float v);
  // Shows the band as a popup menu at a screen point (twips); PopupMenu of
  // the command bars.
  void PopupMenu(float x, float y);
  // Shows the band as a popup menu at the mouse pointer, as a menu opened
  // by a click of the right button opens.
  void PopupMenuAtPointer();

 private:
  friend class CommandBars;
  struct State {
    bool visible = true;
    std::string caption;
    float width = 0, height = 0;
    int16_t dockingArea = cbDockTop;
    int16_t dockedArea = cbDockTop;
    int16_t dockLine = 0;
    float left = 0, top = 0;
  };
  template <class V>
  void set(V State::*field, const V& v);
  CommandBars* bars_;
  std::string name_;
  int16_t type_;
  forms::Tools tools_;
  State b_;
};

class CommandBars : public Control {
 public:
  CommandBars();
  ~CommandBars() override;

  // A new band at the end; 457 when a band has the name already.
  Band& AddBand(std::string name, int16_t type);
  // A band by its exact name; 5 when there is none.
  Band& Bands(const std::string& name) const;
  Band* FindBand(const std::string& name) const;
  // The bands in order.
  const std::vector<std::unique_ptr<Band>>& AllBands() const { return bands_; }
  // The control-wide entries, one per tool number.
  const forms::Tools& Tools() const { return tools_; }

  // Lays the bands out again as they are now set (the window shows them);
  // on an MDI form the child windows get the area the bars leave.
  void RecalcLayout();
  // What the shown bars take at each edge: the menu bar, the rows of visible
  // toolbars, the status bar and the widest visible pane docked at a side
  // with its separator (BarMetrics).
  BarEdges Edges() const;
  // Whether a toolbar starts a row of its area: a visible one before it
  // there lies on a lower line (DockLine).
  bool StartsToolbarRow(const Band& toolbar) const;
  // Draws the bars again.
  void Refresh() override;
  // Makes the band the menu bar shown while the child window hWnd is the
  // active one; 5 when there is no such band. On an MDI form the bars follow
  // its active child from then on.
  void RegisterMenu(int32_t hWnd, const std::string& band);
  // The frame's active child window changed (0: none is active).
  void ActiveChildChanged(int32_t hWnd);
  int32_t ActiveChild() const { return activeChild_; }
  // The menu bar shown: the band registered for the active child, else the
  // first visible menu bar registered for no child; nullptr when none.
  Band* ActiveMenuBar() const;
  // Shows the band as a popup menu at a screen point (twips); 5 for a band
  // that does not exist.
  void PopupMenu(const std::string& band, float x, float y);
  // What a window-list tool lists: the shown child windows of the MDI form
  // the bars lie on, in the order they were added; none on another form.
  std::vector<Form*> WindowList() const;

  // Writes the arrangement of every band to a file: a new file beside it
  // renamed into place. File errors are the platform's (70, 76).
  void SaveLayout(const std::string& path) const;
  // Reads an arrangement SaveLayout wrote and applies it to the bands it
  // names; bands and tools it names that do not exist are skipped. A file
  // that is truncated, of another kind or of another version raises 321
  // naming the file, and no band changes; 53 when there is no such file.
  void LoadLayout(const std::string& path);
  // The arrangement of the bands now, and applying one.
  std::vector<BandLayout> Layout() const;
  void ApplyLayout(const std::vector<BandLayout>& layout);

  automation::Event<Tool&> ToolClick;
  automation::Event<Tool&> ComboSelChange;
  // A menu, popup or docked band is about to show.
  automation::Event<Band&> BandOpening;
  // A person closed the band with its own close button.
  automation::Event<Band&> BandClosed;

  // What a person does; the window system calls these (and tests do).
  // A click on a hidden or disabled tool does nothing.
  void UserClickTool(Tool& tool);
  // Picks entry index of a combo tool: its text becomes the entry, also in
  // the placements of its number elsewhere that list the same entry there.
  void UserSelectCombo(Tool& tool, int32_t index);
  // A band opens (a popup band is visible from then on until it closes).
  void UserOpenBand(Band& band);
  // A person closed a pane, or a popup menu closed: the band is hidden.
  void UserCloseBand(Band& band);
  // A person docked the band in an area (line), or let it float at a place.
  void UserDockBand(Band& band, int16_t area, int16_t line, float left, float top, float width, float height);
  // A person chose a window of a window-list tool: a minimised one is
  // restored and it becomes the active child. A form WindowList does not
  // hold is left alone.
  void UserPickWindow(Form& form);

  CommandBarsView* BarsView() const { return barsView_; }
  void setBarsView(CommandBarsView* v) { barsView_ = v; }

  const automation::MemberTable& Members() const override;

 private:
  friend class Band;
  friend class Tool;
  Tool& master(int32_t id, const std::string& name, int16_t type);
  std::vector<std::unique_ptr<Band>> bands_;
  std::map<std::string, Band*> byName_;
  forms::Tools tools_;
  std::map<int32_t, Tool*> masters_;
  std::map<int32_t, std::string> childMenus_;
  int32_t activeChild_ = 0;
  CommandBarsView* barsView_ = nullptr;
  // The MDI form's event outlives the bars (its children end after it), so
  // its handler holds only this token of theirs.
  std::shared_ptr<CommandBars*> self_ = std::make_shared<CommandBars*>(this);
  bool followsFrame_ = false;
  BarEdges edges_;
};

}  // namespace forms
