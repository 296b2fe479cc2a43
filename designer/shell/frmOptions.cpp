/*
 * Edits the canvas settings on a working copy kept in the dialog's own controls. LoadData fills
 * the controls from the canvas, the user's changes touch only the controls, and cmdApply_Click
 * writes them back and asks for a refresh. One index from 0 to 5 ties together the colour boxes,
 * their labels, the caption strings and kColours, so a change of order must be made in all of
 * them. The canvas is held by reference and must outlive the dialog.
 */
#include "shell/frmOptions.h"

#include <charconv>

#include "document/RegistryServices.h"
#include "forms/FormLayout.h"
#include "model/ErrorReporter.h"
#include "model/Services.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

// The tool name is the key by which ab_ToolClick finds the colour; the other name is only the menu
// caption.
struct Swatch {
  const char* tool;
  const char* name;
  int32_t red, green, blue;
};
// The order sets the menu order and the tool ids, 7001 to 7016. Clicks are matched by tool name,
// so entries can be moved freely, but tool names must stay unique.
constexpr Swatch kSwatches[] = {
    {"miClrBlack", "Black", 0, 0, 0},
    {"miClrGray50", "Gray 50%", 128, 128, 128},
    {"miClrDarkRed", "Dark Red", 128, 0, 0},
    {"miClrDarkYellow", "Dark Yellow", 128, 128, 0},
    {"miClrGreen", "Green", 0, 128, 0},
    {"miClrTeal", "Teal", 0, 128, 128},
    {"miClrDarkBlue", "Dark Blue", 0, 0, 128},
    {"miClrViolet", "Violet", 128, 0, 128},
    {"miClrWhite", "White", 255, 255, 255},
    {"miClrGray25", "Gray 25%", 192, 192, 192},
    {"miClrRed", "Red", 255, 0, 0},
    {"miClrYellow", "Yellow", 255, 255, 0},
    {"miClrBrightGreen", "Bright Green", 0, 255, 0},
    {"miClrTurquoise", "Turquoise", 0, 248, 255},
    {"miClrBlue", "Blue", 0, 0, 255},
    {"miClrPink", "Pink", 255, 0, 255},
};

// Red sits in the lowest byte. Turquoise (0, 248, 255) gives 256 * 248 + 65536 * 255 = 16775168;
// with parts up to 255 the sum fits 32 bits.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }

// The box's text as a 32-bit number; nullopt-like false for an empty text,
// one that is not all digits, or one too long to fit.
bool ToLong(const std::string& text, int32_t& value) {
  if (text.empty()) return false;
  // The parse must reach the end of the text: "12a" stops at the letter and fails although value
  // already holds 12, so callers may use value only on true. "3000000000" fails as out of range.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// The canvas property of each colour box, by index.
struct Colour {
  // Pointers to members let LoadData read the six properties in one loop.
  int32_t (ICanvasSettings::*get)() const;
  void (ICanvasSettings::*set)(int32_t);
};
constexpr Colour kColours[] = {
    {&ICanvasSettings::BackColor, &ICanvasSettings::setBackColor},
    {&ICanvasSettings::EntityColor, &ICanvasSettings::setEntityColor},
    {&ICanvasSettings::LinkColor, &ICanvasSettings::setLinkColor},
    {&ICanvasSettings::GroupColor, &ICanvasSettings::setGroupColor},
    {&ICanvasSettings::GridColor, &ICanvasSettings::setGridColor},
    {&ICanvasSettings::TextColor, &ICanvasSettings::setTextColor},
};

}  // namespace

frmOptions::frmOptions(ICanvasSettings& canvas, std::function<void()> refresh)
    : canvas_(canvas), refresh_(std::move(refresh)) {
  DesignDialog(*this, "frmOptions", 3, 5580, 4665);
  tabOptions = Place<forms::TabStrip>(*this, "tabOptions", 120, 120, 5250, 3525);
  tabOptions->setTabs(1);
  tabOptions->Click.connect([this] { tabOptions_Click(); });
  frameTab = std::make_unique<forms::ControlArray<forms::Frame>>(*this, "frameTab");
  forms::Frame& page = (*frameTab)(0);
  page.setBorderStyle(0);
  page.Move(285, 645, 5010, 2865);
  PlaceAll(page, {
                     {lblGridSpacing, "lblGridSpacing", 120, 300, 1335, 255},
                     {txtGridSpacing, "txtGridSpacing", 1500, 270, 855, 315},
                     {lblSnapDistance, "lblSnapDistance", 120, 780, 1335, 255},
                     {txtSnapDistance, "txtSnapDistance", 1500, 750, 855, 315},
                     {chkToolTip, "chkToolTip", 120, 1380, 2400, 315},
                     {frameColors, "frameColors", 2640, 60, 2370, 2700},
                 });
  std::shared_ptr<forms::Label>* labels[] = {&lblBackGround, &lblEntityColor, &lblLinkColor,
                                             &lblGroupColor, &lblGrid,        &lblText};
  const char* labelNames[] = {"lblBackGround", "lblEntityColor", "lblLinkColor", "lblGroupColor", "lblGrid", "lblText"};
  pcbColor = std::make_unique<forms::ControlArray<forms::PictureBox>>(*frameColors, "pcbColor");
  for (int16_t i = 0; i < 6; ++i) {
    // Rows are 390 apart: the last box starts at 300 + 390 * 5 = 2250 and ends at 2565, inside the
    // frame's 2700. The label's extra 30 centres its 255 on the box's 315.
    const float top = 300.f + 390.f * float(i);
    // As wide as "Displayed Controls", the boxes beside.
    *labels[i] = Place<forms::Label>(*frameColors, labelNames[i], 120, top + 30, 1560, 255);
    // Box 0 is taken from the array as it is; the others must be loaded before use.
    forms::PictureBox& box = i == 0 ? (*pcbColor)(0) : pcbColor->Load(i);
    box.Move(1700, top, 585, 315);
    box.setVisible(true);
    // The index is captured by value, since the loop variable is gone when a click comes.
    box.Click.connect([this, i] { pcbColor_Click(i); });
  }
  // Lets digits and Backspace (8) through; a key set to 0 is dropped. Text that arrives without
  // key presses is still tested by ToLong on Apply.
  const auto digits = [](int16_t& key) {
    if ((key < '0' || key > '9') && key != 8) key = 0;
  };
  txtGridSpacing->KeyPress.connect(digits);
  txtSnapDistance->KeyPress.connect(digits);
  PlaceAll(*this, {
                      {cmdOK, "cmdOK", 1680, 3840, 1170, 390},
                      {cmdCancel, "cmdCancel", 2940, 3840, 1170, 390},
                      {cmdApply, "cmdApply", 4200, 3840, 1170, 390},
                  });
  cmdOK->Click.connect([this] { cmdOK_Click(); });
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
  cmdApply->Click.connect([this] { cmdApply_Click(); });
  cmdOK->setDefault(true);
  cmdCancel->setCancel(true);

  // The popup's tools share one ToolClick handler, which tells them apart by name.
  ab = Add<forms::CommandBars>("ab");
  forms::Band& colours = ab->AddBand("barColor", forms::cbPopup);
  int32_t id = 7001;
  for (const Swatch& s : kSwatches) {
    forms::Tool& tool = colours.AddTool(id++, s.tool);
    tool.setCaption(s.name);
    tool.setCategory("Color");
  }
  ab->ToolClick.connect([this](forms::Tool& tool) { ab_ToolClick(tool); });
}

void frmOptions::Form_Load() {
  using resources::LoadResString;
  setCaption(LoadResString(11500));
  LoadData();
  cmdOK->setCaption(LoadResString(13000));
  cmdCancel->setCaption(LoadResString(13001));
  cmdApply->setCaption(LoadResString(13009));
  tabOptions->setTabCaption(0, LoadResString(11501));
  for (const auto& [index, page] : *frameTab) page->Move(285, 645, 5010, 2865);
  frameColors->setCaption(LoadResString(11507));
  lblGridSpacing->setCaption(LoadResString(11505));
  lblSnapDistance->setCaption(LoadResString(11506));
  forms::Label* labels[] = {lblBackGround.get(), lblEntityColor.get(), lblLinkColor.get(),
                            lblGroupColor.get(), lblGrid.get(),        lblText.get()};
  // Captions 11508 to 11513 follow the label order above, which must match the colour index.
  for (int i = 0; i < 6; ++i) labels[i]->setCaption(LoadResString(11508 + i));
  chkToolTip->setCaption(LoadResString(11514));
  setClientSize(5580, 4665);
  ab->Move(0, 0, Width(), Height());
  tabOptions->setTab(0);
  // Called directly, so page 0 shows whether or not setTab raises Click.
  tabOptions_Click();
  Form::Form_Load();
}

void frmOptions::LoadData() {
  txtGridSpacing->setText(std::to_string(canvas_.GridSpacing()));
  txtSnapDistance->setText(std::to_string(canvas_.SnapDistance()));
  // Calls the getter through its member pointer, so box i shows the property at kColours[i].
  for (int16_t i = 0; i < 6; ++i) (*pcbColor)(i).setBackColor(forms::OleColor((canvas_.*kColours[i].get)()));
  chkToolTip->setValue(canvas_.mblnToolTipPopup ? 1 : 0);
}

void frmOptions::tabOptions_Click() {
  PassOver("a tab without a page shows none", [&] {
    // All pages are hidden before the chosen one is looked up, so two are never left showing
    // together.
    for (const auto& [index, page] : *frameTab) page->setVisible(false);
    (*frameTab)(tabOptions->Tab()).setVisible(true);
  });
}

void frmOptions::PopupPoint(const forms::Control& frame, const forms::Control& box, const forms::Form& dialog,
                            int32_t& x, int32_t& y) {
  // Adds up offsets towards the box's lower right corner. For the first box and a dialog at 1000,
  // 1000: x = 2640 + 1700 + 585 + 1000 + 350 = 6275 and y = 60 + 300 + 315 + 1000 + 700 = 2375.
  x = int32_t(frame.Left() + box.Left() + box.Width() + dialog.Left() + 350);
  y = int32_t(frame.Top() + box.Top() + box.Height() + dialog.Top() + 700);
}

void frmOptions::pcbColor_Click(int16_t index) {
  // Must be set before the popup opens, because ab_ToolClick reads it to know which box to paint.
  mintColorIndex = index;
  int32_t x = 0, y = 0;
  PopupPoint(*frameColors, (*pcbColor)(index), *this, x, y);
  ab->PopupMenu("barColor", float(x), float(y));
}

void frmOptions::ab_ToolClick(forms::Tool& tool) {
  // Changes only the box's colour; the canvas keeps its own until Apply. A tool name outside the
  // table changes nothing.
  for (const Swatch& s : kSwatches)
    if (tool.Name() == s.tool) (*pcbColor)(mintColorIndex).setBackColor(forms::OleColor(Rgb(s.red, s.green, s.blue)));
}

void frmOptions::cmdApply_Click() {
  // A box that does not hold a whole 32-bit number leaves its setting as it is.
  int32_t v = 0;
  if (ToLong(txtGridSpacing->Text(), v)) canvas_.setGridSpacing(v);
  if (ToLong(txtSnapDistance->Text(), v)) canvas_.setSnapDistance(v);
  // The numbers passed below are box indexes and must agree with kColours, though the setters run
  // in another order: 4 is the grid, 3 the group, 2 the links.
  const auto colour = [&](int16_t i) { return int32_t((*pcbColor)(i).BackColor()); };
  canvas_.setBackColor(colour(0));
  canvas_.setEntityColor(colour(1));
  canvas_.setGridColor(colour(4));
  canvas_.setGroupColor(colour(3));
  canvas_.setLinkColor(colour(2));
  canvas_.setTextColor(colour(5));
  canvas_.mblnToolTipPopup = chkToolTip->Value() != 0;
  // Comes last so that the refresh sees all the new settings. The test is needed because calling
  // an empty std::function throws.
  if (refresh_) refresh_();
}

void frmOptions::cmdOK_Click() {
  // Must run before the unload, as the values are read from the dialog's controls.
  cmdApply_Click();
  Unload();
}

// Drops only what has not been applied; settings written by an earlier Apply stay.
void frmOptions::cmdCancel_Click() { Unload(); }

}  // namespace designer
