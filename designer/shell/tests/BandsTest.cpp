/*
 * Checks the shell's command bars without a window system: the catalogue text they are built from,
 * the texts and icons loaded into them, and the view's handlers for clicks, closings and combo
 * choices. The parser tests call ParseBandCatalogue or read DesignBands directly. The fixture
 * tests act on a CView through the bars' User methods or the view's own, then read the tools, the
 * calls noted by the fake services and the error log. Handler errors are mostly logged and not
 * thrown, so an empty log is itself a result that several tests check. Icons are compared through
 * a decoder that turns each bitmap into a checksum, so no test here depends on real image
 * decoding.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "automation/Error.h"
#include "forms/CommandBars.h"
#include "forms/Picture.h"
#include "resources/Bitmaps.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"
#include "forms/ImageList.h"
#include "shell/BandCatalogue.h"
#include "shell/ToolImages.h"
#include "shell/tests/BandFakes.h"

namespace designer::bandtest {
namespace {

// A band's tools as the catalogue writes them: numbers, "/" for miSep, "//"
// for miSEP, names for the tools of 6000 and above.
std::string Listing(const forms::Band& band) {
  std::string out;
  for (const auto& t : band.Tools()) {
    if (!out.empty()) out += ' ';
    // Separators are told apart by name before the number is looked at, because they too are
    // numbered from 6000 on. A tool with both a name and a small number is written as its number:
    // miVProject, number 305, comes out as 305.
    if (t->Name() == "miSep") out += '/';
    else if (t->Name() == "miSEP") out += "//";
    else out += t->ToolID() >= kFirstNamedTool ? t->Name() : std::to_string(t->ToolID());
  }
  return out;
}

// Goes through whatever decoder is installed, so a test must install one first: the result is used
// at once, with no check for null. With the checksum decoder the result is 256 equal values.
std::vector<uint32_t> BitmapPixels(int32_t n) { return forms::DecodePicture(resources::LoadResPicture(n))->Pixels(); }

TEST(BandCatalogue, ReadsBandsToolsRangesSeparatorsAndDesignValues) {
  // The text mixes a comment, a blank line, CRLF endings, quoted values with spaces and two bands,
  // so a carriage return left on a line would show up in the last value of that line.
  const auto bands = ParseBandCatalogue(
      "# comment\r\n"
      "band barOne toolbar hidden dock=left line=2 width=300 caption=\"Tool Bar\"\r\n"
      "  101 caption=\"A b\" category=Cat description=\"One sentence\" checked disabled key=findnext\r\n"
      "  /\r\n"
      "  1030-1032 opens=barTwo\r\n"
      "  //\r\n"
      "  miStatus label width=600 hidden picture=recent\r\n"
      "\r\n"
      "band barTwo pane\r\n"
      "  305 name=miVProject\r\n");
  ASSERT_EQ(bands.size(), 2u);
  const BandSpec& one = bands[0];
  EXPECT_EQ(one.name, "barOne");
  EXPECT_EQ(one.kind, forms::cbToolbar);
  EXPECT_FALSE(one.visible);
  EXPECT_EQ(one.dock, forms::cbDockLeft);
  EXPECT_EQ(one.line, 2);
  EXPECT_EQ(one.width, 300.0f);
  // A size the line does not give stays unset, so it can be told from a size of zero.
  EXPECT_FALSE(one.height);
  EXPECT_EQ(one.caption, "Tool Bar");
  // Five tool lines precede the blank one, yet there are seven tools: 101, a separator, the three
  // of the range 1030-1032, a separator and miStatus.
  ASSERT_EQ(one.tools.size(), 7u);
  EXPECT_EQ(one.tools[0].id, 101);
  EXPECT_EQ(one.tools[0].caption, "A b");
  EXPECT_EQ(one.tools[0].category, "Cat");
  EXPECT_EQ(one.tools[0].description, "One sentence");
  EXPECT_TRUE(one.tools[0].checked);
  EXPECT_FALSE(one.tools[0].enabled);
  EXPECT_EQ(one.tools[0].key, forms::skFindNext);
  // A tool whose line gives no key gets skNone, not the key of the tool before it.
  EXPECT_EQ(one.tools[2].key, forms::skNone);
  EXPECT_EQ(one.tools[1].name, "miSep");
  EXPECT_EQ(one.tools[1].type, forms::cbSeparator);
  // A range becomes one tool for each number, and the values after it go to every one of them:
  // 1030, 1031 and 1032 all open barTwo.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(one.tools[2 + k].id, 1030 + k);
    EXPECT_EQ(one.tools[2 + k].opens, "barTwo");
  }
  EXPECT_EQ(one.tools[5].name, "miSEP");
  const ToolSpec& status = one.tools[6];
  EXPECT_EQ(status.type, forms::cbLabel);
  EXPECT_EQ(status.width, 600.0f);
  EXPECT_FALSE(status.visible);
  EXPECT_EQ(status.picture, "recent");
  // Separators and named tools get numbers of their own from 6000 on.
  EXPECT_EQ(one.tools[1].id, 6000);
  EXPECT_EQ(one.tools[5].id, 6001);
  EXPECT_EQ(status.id, 6002);
  // A name given beside a number does not replace it: the tool keeps 305 and can be found by
  // either.
  EXPECT_EQ(bands[1].tools[0].id, 305);
  EXPECT_EQ(bands[1].tools[0].name, "miVProject");
}

TEST(BandCatalogue, MalformedLinesRaise5NamingTheLine) {
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"101\n", "line 1: a tool before the first band"},
      {"band mnuA\n", "line 1: a band needs a name and a kind"},
      {"band mnuA drawer\n", "line 1: \"drawer\" is not a kind of band"},
      {"band mnuA menu\nband mnuA menu\n", "line 2: the band \"mnuA\" is given twice"},
      {"band mnuA menu\n\n 1045-1030\n", "line 3: the range 1045-1030 runs backwards"},
      {"band mnuA menu\n 101 bold\n", "line 2: \"bold\" is not a value of a tool"},
      {"band mnuA menu\n 101 key=ctrl+s\n", "line 2: \"key=ctrl+s\" is not a value of a tool"},
      {"band mnuA menu\n 101 caption=\"open\n", "line 2: a quote is not closed"},
      {"band mnuA menu dock=middle\n", "line 1: \"dock=middle\" is not a value of a band"},
      {"band mnuA pane width=wide\n", "line 1: \"wide\" is not a size in twips"},
      {"band barA toolbar line=-1\n", "line 1: \"-1\" is not a row"},
      {"band mnuA menu\n caption=x\n", "line 2: a tool begins with a number, a range, a name or a separator"},
  };
  for (const Case& c : cases) {
    try {
      ParseBandCatalogue(c.text);
      // Reached only when nothing was thrown. It records the failure and lets the loop go on, so
      // one run shows every case that is wrongly accepted.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const automation::Error& e) {
      EXPECT_EQ(e.Number(), 5) << c.text;
      // A search and not a comparison, so the description may carry more text around the expected
      // part.
      EXPECT_NE(e.Description().find(c.says), std::string::npos) << c.text << " gave " << e.Description();
    }
  }
}

// The named tool numbers are the tools the catalogue places, each the
// command its string-table caption names; the numbers that no band places
// are placed nowhere.
TEST(BandCatalogue, TheNamedToolNumbersAreTheToolsTheBandsPlace) {
  namespace t = resources::tools;
  // A set, because the same number stands in several bands; 101, for example, is in both mnuFile
  // and barStandard. Here it only matters that a number is placed at least once.
  std::set<int32_t> placed;
  for (const BandSpec& band : DesignBands())
    for (const ToolSpec& tool : band.tools) placed.insert(tool.id);
  struct Case {
    int32_t id;
    const char* caption;
  };
  // Each constant is paired with its caption as a literal, so a constant moved to another valid
  // tool number still fails: the number would be placed, but its caption would be the wrong one.
  // Of the control toolbar's range only the two ends are checked. When a tool constant is added,
  // add its row here.
  const Case cases[] = {{t::kFileNew, "&New..."},
                        {t::kFileOpen, "&Open..."},
                        {t::kFileClose, "&Close"},
                        {t::kFileSave, "&Save"},
                        {t::kFileSaveAs, "S&ave as..."},
                        {t::kFilePrint, "&Print..."},
                        {t::kFilePrintPreview, "Print Pre&view"},
                        {t::kFilePageSetup, "Page Setup..."},
                        {t::kFileExit, "E&xit"},
                        {t::kFileProperties, "File Properties"},
                        {t::kImportPicture, "Import Picture..."},
                        {t::kImportTree, "Import Decision Tree..."},
                        {t::kExportTree, "Export Decision Tree..."},
                        {t::kRecentFiles, "Recent Files"},
                        {t::kUpdateCheckControls, "Update Check Controls"},
                        {t::kUpdateCommandControls, "Update Command Controls"},
                        {t::kDeleteFinishLink, "Delete FinishLink from Model"},
                        {t::kUpdateSortOrder, "Update !Sort Order"},
                        {t::kUndo, "&Undo"},
                        {t::kRedo, "&Redo"},
                        {t::kCut, "Cu&t"},
                        {t::kCopy, "&Copy"},
                        {t::kPaste, "&Paste"},
                        {t::kClear, "C&lear"},
                        {t::kSelectAll, "Select &All"},
                        {t::kDeSelectAll, "&DeSelect All"},
                        {t::kFind, "Find..."},
                        {t::kFindNext, "Find Next"},
                        {t::kReplace, "Replace..."},
                        {t::kPreferences, "Preferences..."},
                        {t::kSpellCheck, "&Spell Check..."},
                        {t::kSpellCheckSelected, "Spell Check Selected Control..."},
                        {t::kStandardBar, "&Standard Toolbar"},
                        {t::kDecisionTreeBar, "&Decision Tree Toolbar"},
                        {t::kSelectorBar, "Solution Set Sele&ctor Toolbar"},
                        {t::kStatusBar, "Stat&us Bar"},
                        {t::kProjectExplorer, "P&roject Explorer"},
                        {t::kPropertiesWindow, "&Properties Window"},
                        {t::kThumbNailWindow, "&ThumbNail Window"},
                        {t::kLogWindow, "&Log Window"},
                        {t::kPreviewWindow, "Pr&eview Window"},
                        {t::kPanScreen, "P&an Screen"},
                        {t::kZoomIn, "Zoom &In"},
                        {t::kZoomOut, "Zoom &Out"},
                        {t::kRestoreView, "Restore &View"},
                        {t::kControlPreview, "Input Interface Preview"},
                        {t::kZoom25, "Zoom &25%"},
                        {t::kZoom50, "Zoom &50%"},
                        {t::kZoom75, "Zoom &75%"},
                        {t::kZoom100, "Zoom &100%"},
                        {t::kRefresh, "&Refresh"},
                        {t::kOptions, "&Options"},
                        {t::kControlValuesWindow, "Control Values Window"},
                        {t::kSelectorValuesWindow, "Solution Set Selector Values Window"},
                        {t::kBold, "&Bold"},
                        {t::kItalic, "&Italic"},
                        {t::kUnderline, "&Underline"},
                        {t::kTileHorizontally, "Tile &Horizontally"},
                        {t::kTileVertically, "Tile &Vertically"},
                        {t::kCascade, "&Cascade"},
                        {t::kArrangeIcons, "&Arrange Icons"},
                        {t::kHelpContents, "&Contents..."},
                        {t::kHelpIndex, "&Index..."},
                        {t::kNewSelector, "&New Solution Set Selector"},
                        {t::kEditSelector, "&Edit Solution Set Selector"},
                        {t::kDeleteSelector, "&Delete Solution Set Selector"},
                        {t::kRenameProperty, "Re&name Property Name"},
                        {t::kInsertProperty, "Insert &Property"},
                        {t::kDeleteProperty, "De&lete Property"},
                        {t::kInsertItem, "&Insert Item"},
                        {t::kDeleteItem, "De&lete Item"},
                        {t::kRenameSelector, "&Rename Solution Set Selector"},
                        {t::kImportSelectorFile, "I&mport Solution Set Selector..."},
                        {t::kExportSelectorFile, "E&xport Solution Set Selector..."},
                        {t::kSelectControl, "Select Control"},
                        {t::kAddControl, "Add Control"},
                        {t::kTreePan, "Pan Screen"},
                        {t::kMoveControl, "Move Control"},
                        {t::kMoveAllControls, "Move All Controls"},
                        {t::kDeleteControl, "Delete Control"},
                        {t::kTreeZoomIn, "Zoom In"},
                        {t::kTreeZoomOut, "Zoom Out"},
                        {t::kAddLink, "Add Link"},
                        {t::kMultiSelect, "MultiSelect"},
                        {t::kTreeRestoreView, "Restore Previous View"},
                        {t::kZoomExtents, "Zoom Extents"},
                        {t::kDeleteDecision, "Delete"},
                        {t::kRunFromHere, "Run From This Control..."},
                        {t::kAddNewControl, "Add New Control"},
                        {t::kShowGridLines, "Show/Hide Grid Lines"},
                        {t::kSnapToGrid, "Snap To Grid"},
                        {t::kOpenDecisionTree, "Open &Decision Tree"},
                        {t::kStopTest, "&Stop"},
                        {t::kRunTest, "&Run..."},
                        {t::kProjectImportPicture, "Import &Picture..."},
                        {t::kViewPicture, "&View Picture..."},
                        {t::kRemovePicture, "&Remove Picture..."},
                        {t::kProjectExportPicture, "&Export Picture..."},
                        {t::kRenamePicture, "Re&name Picture..."},
                        {t::kTestOptions, "Test &Options..."},
                        {t::kCompileToRVQ, "Make Pathwise File for the Desktop..."},
                        {t::kCompileToPWQ, "Make Pathwise File for the Web..."},
                        {t::kWebSettings, "Web Server Component Settings..."},
                        {t::kFileType, "Pathwise File Type..."},
                        {t::kDesktopSettings, "Desktop Component Settings..."},
                        {t::kActionWizard, "Action Wizard..."},
                        {t::kControlWizard, "Control Wizard..."},
                        {t::kGettingStarted, "Getting Started Wizard..."},
                        {t::kFileMenu, "&File"},
                        {t::kImportMenu, "Import"},
                        {t::kExportMenu, "Export"},
                        {t::kCompileMenu, "Make Pathwise File..."},
                        {t::kEditMenu, "&Edit"},
                        {t::kViewMenu, "&View"},
                        {t::kInsertMenu, "&Insert"},
                        {t::kFormatMenu, "F&ormat"},
                        {t::kWindowMenu, "&Window"},
                        {t::kHelpMenu, "&Help"},
                        {t::kHelpWizardsMenu, "Help &Wizards"},
                        {t::kSelectorMenu, "&Solution Set Selector"},
                        {t::kDecisionTreeMenu, "&Decision Tree"},
                        {t::kProjectMenu, "&Project"},
                        {t::kControlKindsMenu, "Input Interface"},
                        {t::kLineStyleMenu, "Line Style"},
                        {t::kSizeMenu, "Size"},
                        {t::kInsertDate, "&Date"},
                        {t::kInsertTime, "&Time"},
                        {t::kInsertPicture, "&Picture"},
                        {t::kFont, "&Font"},
                        {t::kFontName, "Font &Name"},
                        {t::kFontSize, "Font &Size"},
                        {t::kColor, "C&olor"},
                        {t::kParagraph, "&Paragraph"},
                        {t::kAlignLeft, "&Left"},
                        {t::kAlignCenter, "&Center"},
                        {t::kAlignRight, "&Right"},
                        {t::kBullets, "Bu&llets"},
                        {t::kTabs, "&Tabs"},
                        {t::kWindowList, "WindowList"},
                        {t::kHelpSearch, "&Search..."},
                        {t::kWhatsThis, "What's This?"},
                        {t::kControlSelector, "Control Selector"},
                        {t::kCheckKind, "Check"},
                        {t::kComboKind, "Combo"},
                        {t::kDComboKind, "dCombo"},
                        {t::kCommandKind, "Command"},
                        {t::kDoneKind, "Done"},
                        {t::kInfoKind, "Info"},
                        {t::kListKind, "List"},
                        {t::kDListKind, "dList"},
                        {t::kMultiListKind, "MultiList"},
                        {t::kNumBoxKind, "NumBox"},
                        {t::kNumSlideKind, "NumSlide"},
                        {t::kRadioKind, "Radio"},
                        {t::kRealNumBoxKind, "RealNumBox"},
                        {t::kSlideKind, "Slide"},
                        {t::kStringBoxKind, "StringBox"},
                        {t::kTextAreaKind, "TextArea"},
                        {t::kStraightLines, "Straight Lines"},
                        {t::kHorizontalLines, "Orthogonal Horizontal Lines"},
                        {t::kVerticalLines, "Orthogonal Vertical Lines"},
                        {t::kSmall, "Small"},
                        {t::kMedium, "Medium"},
                        {t::kLarge, "Large"},
                        {t::kControlBarTools.first, "Check Box"},
                        {t::kControlBarTools.last, "TextArea"}};
  // Two separate checks for each row: the first shows that some band carries the number, the
  // second that the string table has the expected caption under the same number. Both are EXPECT,
  // so every broken constant is listed in one run.
  for (const Case& c : cases) {
    EXPECT_TRUE(placed.count(c.id)) << c.id << " " << c.caption;
    EXPECT_EQ(resources::LoadResString(c.id), c.caption) << c.id;
  }
  // The recent files' entries take their captions from the list.
  for (int32_t id : {t::kRecentFile1, t::kRecentFile2, t::kRecentFile3, t::kRecentFile4})
    EXPECT_TRUE(placed.count(id)) << id;
  // These constants have no tool in any band. Once a band places one of them, it has to move to
  // the table above, with its caption.
  for (int32_t id : {t::kImportSelector, t::kExportPicture, t::kExportSelector, t::kPastePlacement, t::kAbout})
    EXPECT_FALSE(placed.count(id)) << id;
}

TEST_F(BandsTest, TheDesignBandsStandInTheControlsOrderWithTheirTools) {
  // The order is compared as well as the names, so a band that is added, removed or moved in the
  // catalogue needs the same change here.
  std::vector<std::string> names;
  for (const auto& b : Bars().AllBands()) names.push_back(b->Name());
  const std::vector<std::string> expected = {"mnuChildDoc",
                                             "mnuFile",
                                             "mnuEdit",
                                             "mnuView",
                                             "mnuInsert",
                                             "mnuFormat",
                                             "mnuHelp",
                                             "barStandard",
                                             "barFormat",
                                             "sb",
                                             "mnuContext",
                                             "mnuWindow",
                                             "barTaskbar",
                                             "mnuMain",
                                             "mnuPreview",
                                             "barCriteriaList",
                                             "barDecisionTree",
                                             "mnuCriteria",
                                             "mnuCriteriaListMain",
                                             "barDTLine",
                                             "barDTSize",
                                             "barControls",
                                             "mnuDecisionTree",
                                             "mnuDecisionTreeMain",
                                             "mnuControls",
                                             "mnuDTLine",
                                             "mnuDTSize",
                                             "barProject",
                                             "mnuZoom",
                                             "mnuZoomScreen",
                                             "barProperties",
                                             "barThumbNail",
                                             "mnuProject",
                                             "mnuProjPicPopup",
                                             "mnuProjCLPopup",
                                             "mnuCompile",
                                             "barDecisionValues",
                                             "barFind",
                                             "mnuDTEntityPopup",
                                             "mnuDTPopup",
                                             "mnuUpdate",
                                             "mnuImport",
                                             "mnuExport",
                                             "mnuRecent",
                                             "barCLValues",
                                             "barLog",
                                             "barPreview",
                                             "barCtlPreview",
                                             "mnuWizards"};
  EXPECT_EQ(names, expected);

  // Each expected string is in the form Listing writes, so one comparison covers the tools, their
  // order and the places and kinds of the separators. A band without tools gives an empty string,
  // as mnuContext does.
  struct Case {
    const char* band;
    const char* tools;
  } cases[] = {
      {"mnuFile",
       "101 102 103 / 104 105 / 106 107 108 114 / 1323 140 / 120 130 miFMRUSep 150 / 109 miUpdateSep miFileUpdate"},
      {"mnuEdit", "201 202 / 203 204 205 / 206 207 208 / 209 210 211 / 213 / 212"},
      {"mnuView", "301 302 303 304 / 305 306 307 308 309 314 / 350 351 / 310 miVZoom / 330 / 340"},
      {"barStandard",
       "101 102 104 / 106 107 108 / 330 / 1303 1302 / 201 202 / 203 204 205 / 209 210 211 / 121 901 "
       "401 402 403 / 701 704"},
      {"sb", "miStatus ccrpProgress1 tInsertStatus tCAPSStatus tNUMStatus tDate"},
      {"barCriteriaList", "901 912 902 903 // 904 905 906 // 907 908 // 913 914"},
      {"barDecisionTree",
       "1001 1010 1002 1009 1003 1004 1005 1006 1007 1008 // 1020 1021 // 1030 1031 1032 1033 "
       "1034 1035 1036 1037 1038 1039 1040 1041 1042 1043 1044 1045 1050 1051 1052 1053 1054 "
       "1055 1101 1102 / 1060"},
      {"mnuDecisionTree",
       "1001 1010 1002 1009 1003 1004 1005 1006 1007 1008 // 1020 1021 // 1900 1901 1902 1101 "
       "1102 / 1060"},
      {"mnuMain", "100 200 300 1300 600 700"},
      {"mnuCriteriaListMain", "100 200 300 1300 900 600 700"},
      {"mnuDecisionTreeMain", "100 200 300 1300 1000 600 700"},
      {"mnuDTSize", "miSizeToolbar / 1153 1154 1155"},
      {"mnuProject", "1301 1323 140 1303 1302 1309 // 1304 1305 1308 1307 1306 // 901 913 902 914 903"},
      {"mnuDTEntityPopup", "203 204 / 1022 / 1023 / 1900 1902 / 214 / 1400 1401"},
      {"mnuZoom", "311 312 313 miVZoomScreen"},
      {"barLog", "frmLog"},
      {"mnuContext", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Listing(Band(c.band)), c.tools) << c.band;

  // Menu headers and drop-down tools open their bands.
  EXPECT_EQ(Tool("mnuMain", "1300").SubBand(), "mnuProject");
  EXPECT_EQ(Tool("mnuFile", "miFileUpdate").SubBand(), "mnuUpdate");
  EXPECT_EQ(Tool("barDecisionTree", "1045").SubBand(), "barControls");
  EXPECT_EQ(Tool("mnuDTSize", "miSizeToolbar").SubBand(), "barDTSize");
  EXPECT_EQ(Tool("barDecisionTree", "1060").ControlType(), forms::cbComboBox);
  // The name finds the same tool as the number would, although Listing shows it as 305.
  EXPECT_EQ(Tool("mnuView", "miVProject").ToolID(), 305);
  EXPECT_EQ(Tool("sb", "miStatus").Caption(), "Ready");
  EXPECT_EQ(Tool("sb", "tCAPSStatus").Caption(), "CAPS");
  // The canvas and selector toolbars each start a row of their own.
  EXPECT_TRUE(Bars().StartsToolbarRow(Band("barCriteriaList")));
  EXPECT_TRUE(Bars().StartsToolbarRow(Band("barDecisionTree")));
}

TEST_F(BandsTest, LoadResourcesGivesEveryToolItsTextsAndIcon) {
  view->LoadResources();
  EXPECT_EQ(main->Caption(), "Pathwise Designer");
  forms::Tool& news = Tool("mnuFile", "101");
  EXPECT_EQ(news.Caption(), "&New...");
  EXPECT_EQ(news.Category(), "New Document");
  EXPECT_EQ(news.Description(), "Creates a new document");
  // The texts go by the tool's number, so the toolbar's 101 reads the same as the menu's, though
  // each band holds its own tool.
  EXPECT_EQ(Tool("barStandard", "101").Caption(), "&New...");
  EXPECT_EQ(Tool("mnuFile", "107").Description(), "Display full pages of the document");
  EXPECT_EQ(Tool("mnuView", "310").Description(), "Pans the screen in the direction of the mouse when you left click");
  EXPECT_EQ(Tool("mnuMain", "100").Category(), "File Commands");
  EXPECT_EQ(Tool("barDecisionTree", "1060").Description(),
            "Selects a control and pans the screen so the decision is centered");
  EXPECT_EQ(Tool("mnuControls", "1130").Category(), "Check Box");

  // Icons by bitmap number, some shared with the canvas toolbar's.
  struct Icon {
    // The tool's number is not always the bitmap's. The control kinds and the line and size tools
    // lie 100 above theirs (1130 shows 1030, 1155 shows 1055), while the View and Zoom menus
    // borrow the canvas toolbar's icons one by one (310 shows 1003, 313 shows 1020). 1030 in the
    // canvas toolbar uses its own number.
    const char* band;
    const char* tool;
    int32_t bitmap;
  } icons[] = {{"mnuFile", "101", 101},          {"mnuControls", "1130", 1030}, {"barControls", "1145", 1045},
               {"mnuView", "310", 1003},         {"mnuZoom", "311", 1007},      {"mnuZoom", "312", 1008},
               {"mnuZoom", "313", 1020},         {"barDTLine", "1150", 1050},   {"mnuDTSize", "1155", 1055},
               {"barDecisionTree", "1030", 1030}};
  for (const Icon& i : icons) {
    forms::Tool& t = Tool(i.band, i.tool);
    // ASSERT, because the next line reads through the picture and a missing one would crash the
    // test.
    ASSERT_TRUE(t.Picture()) << i.tool;
    EXPECT_EQ(t.Picture()->Pixels(), BitmapPixels(i.bitmap)) << i.tool;
    // Light grey is the mask colour of all the icons listed here.
    EXPECT_EQ(t.MaskColor(), 0xC0C0C0u) << i.tool;
  }
  // Shows that the checksum tells neighbouring bitmaps apart; if all gave the same pixels, the
  // comparisons above would prove nothing.
  EXPECT_NE(BitmapPixels(1030), BitmapPixels(1031));
  // Tools without a bitmap of their own have no icon.
  EXPECT_FALSE(Tool("mnuFile", "103").Picture());

  EXPECT_EQ(Tool("barDecisionTree", "1060").ComboStyle(), 2);
  // Undo and redo start switched off, while a neighbour in the same menu, 203, stays enabled. The
  // difference shows that the menu as a whole is not disabled.
  EXPECT_FALSE(Tool("mnuEdit", "201").Enabled());
  EXPECT_FALSE(Tool("mnuEdit", "202").Enabled());
  EXPECT_TRUE(Tool("mnuEdit", "203").Enabled());
  // Handlers write their errors to this log instead of throwing, so a failed step inside
  // LoadResources would be seen only here.
  EXPECT_EQ(Reports(), "");
}

TEST_F(BandsTest, LoadResourcesLeavesWhatTheResourcesLackAsDesigned) {
  // A layout load gave the recent files their captions and hid separators.
  for (int n = 110; n <= 113; ++n) Tool("mnuRecent", std::to_string(n)).setCaption("&" + std::to_string(n - 109));
  Tool("barCriteriaList", "miSEP").setVisible(false);
  Tool("mnuEdit", "miSep").setVisible(false);
  forms::Band& extra = Bars().AddBand("barExtra", forms::cbToolbar);
  // A number with no string and no bitmap in the resources, so whatever LoadResources does to a
  // tool it finds nothing for shows up on this one.
  forms::Tool& unlisted = extra.AddTool(1899);
  unlisted.setCaption("Design caption");
  unlisted.setDescription("Design description");
  // Kept to compare with the picture after loading: this tool's icon comes with the design and
  // must not be lost when no bitmap is found for its number.
  const auto recent = Tool("mnuFile", "150").Picture();
  ASSERT_TRUE(recent);
  // The arrangement goes through a layout file and back, as at start-up.
  const std::string layout = (state / "Layout.tb2").string();
  Bars().SaveLayout(layout);
  // Made visible after saving, so that only the layout file can hide it again. Without this step
  // the check below would pass even if LoadLayout did nothing.
  Tool("barCriteriaList", "miSEP").setVisible(true);
  Bars().LoadLayout(layout);
  // ASSERT, because the rest of the test means something only if the separator really came back
  // hidden from the file.
  ASSERT_FALSE(Tool("barCriteriaList", "miSEP").Visible());

  view->LoadResources();
  // Captions such as these come from the list of recent files; a loader that blanked a caption for
  // want of a string would wipe them out at each start.
  for (int n = 110; n <= 113; ++n)
    EXPECT_EQ(Tool("mnuRecent", std::to_string(n)).Caption(), "&" + std::to_string(n - 109));
  EXPECT_FALSE(Tool("barCriteriaList", "miSEP").Visible());
  // Hidden before the same save as the selector toolbar's separator, but shown again once the
  // resources are loaded. The two kinds of separator end differently, so do not treat them alike
  // in the loader.
  EXPECT_TRUE(Tool("mnuEdit", "miSep").Visible());
  EXPECT_EQ(Tool("mnuFile", "150").Caption(), "Recent Files");
  EXPECT_EQ(Tool("mnuFile", "150").Picture(), recent);
  EXPECT_EQ(Tool("mnuDecisionTree", "1900").Caption(), "Input Interface");
  EXPECT_EQ(Tool("mnuDecisionTree", "1900").Category(), "Decision Tree");
  // A tool may have a category and no description; the missing part reads as an empty string, not
  // as an error.
  EXPECT_EQ(Tool("mnuMain", "100").Description(), "");
  EXPECT_EQ(unlisted.Caption(), "Design caption");
  EXPECT_EQ(unlisted.Description(), "Design description");
  EXPECT_FALSE(unlisted.Picture());
  // Missing strings and bitmaps are no errors.
  EXPECT_EQ(Reports(), "");
}

// DisableTools has to note which tools are off before it switches off the rest, and the next
// EnableTools leaves those off. The pair is meant to bracket a stretch of work, and the note lasts
// for one EnableTools only.
TEST_F(BandsTest, EnableToolsKeepsDisabledWhatDisableToolsFoundDisabled) {
  Tool("mnuEdit", "201").setEnabled(false);
  Tool("mnuEdit", "202").setEnabled(false);
  view->DisableTools();
  for (const auto& t : Bars().Tools()) EXPECT_FALSE(t->Enabled()) << t->ToolID();
  view->EnableTools();
  // The expected state depends on the number alone: off for 201 and 202 in whichever band they
  // stand, on for all others.
  for (const auto& t : Bars().Tools()) EXPECT_EQ(t->Enabled(), t->ToolID() != 201 && t->ToolID() != 202) << t->ToolID();
  EXPECT_FALSE(Tool("barStandard", "201").Enabled());

  // Alone it enables everything; the remembered set is gone.
  view->EnableTools();
  // With no DisableTools before it there is nothing to leave out, so even 201 and 202, still off
  // from the step above, are switched on.
  for (const auto& t : Bars().Tools()) EXPECT_TRUE(t->Enabled()) << t->ToolID();
}

TEST_F(BandsTest, CallToolIdHandsTheToolToTheClickHandlersAsAClickDoes) {
  std::vector<int32_t> clicked;
  // The handler only records numbers, so a click made by the user and one made by CallToolID leave
  // the same trace and can be compared directly.
  Bars().ToolClick.connect([&](forms::Tool& t) { clicked.push_back(t.ToolID()); });
  Bars().UserClickTool(Tool("barDecisionTree", "1001"));
  view->CallToolID(1001);
  EXPECT_EQ(clicked, (std::vector<int32_t>{1001, 1001}));
  try {
    // No band has a tool 4321. Unlike the handlers that log their errors, CallToolID lets this one
    // out to its caller, as error 5.
    view->CallToolID(4321);
    ADD_FAILURE() << "no error for a tool that does not exist";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), 5);
  }
  // Still the two clicks from before: the failed call reached no handler.
  EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(BandsTest, ShowAndHideToolBarSwitchTheBandAndItsViewMenuCheck) {
  // barPreview is left out because showing it also depends on the canvas window; the next test
  // covers it.
  struct Case {
    const char* band;
    const char* viewTool;  // nullptr: the band has none
  } cases[] = {{"barDecisionTree", "302"}, {"barCriteriaList", "303"}, {"sb", "304"},     {"barProject", "305"},
               {"barProperties", "306"},   {"barThumbNail", "307"},    {"barLog", "308"}, {"barCtlPreview", "314"},
               {"barStandard", nullptr},   {"barFormat", nullptr}};
  for (const Case& c : cases) {
    // Hiding comes first, so that the checks after ShowToolBar see a real change whatever state
    // the design gives the band.
    view->HideToolBar(c.band);
    EXPECT_FALSE(Band(c.band).Visible()) << c.band;
    if (c.viewTool) {
      EXPECT_FALSE(Tool("mnuView", c.viewTool).Checked()) << c.band;
    }
    view->ShowToolBar(c.band);
    EXPECT_TRUE(Band(c.band).Visible()) << c.band;
    if (c.viewTool) {
      EXPECT_TRUE(Tool("mnuView", c.viewTool).Checked()) << c.band;
    }
  }
  EXPECT_EQ(Reports(), "");
}

TEST_F(BandsTest, ThePreviewPaneShowsOnlyWhileTheCanvasWindowIsLoaded) {
  view->ShowToolBar("barPreview");
  // The menu's check follows the request, even though the pane itself stays hidden while the
  // canvas window is not loaded.
  EXPECT_TRUE(Tool("mnuView", "309").Checked());
  EXPECT_FALSE(Band("barPreview").Visible());
  EXPECT_FALSE(Tool("barPreview", "frmPreview").Custom());

  fake.loaded = true;
  view->ShowToolBar("barPreview");
  EXPECT_TRUE(Band("barPreview").Visible());
  // The very window object the panes service hands out is placed in the tool, not a new one.
  EXPECT_EQ(Tool("barPreview", "frmPreview").Custom(), fake.preview);

  view->HideToolBar("barPreview");
  EXPECT_FALSE(Band("barPreview").Visible());
  EXPECT_FALSE(Tool("mnuView", "309").Checked());
  // Hiding also lets go of the window, so the tool is as empty as it was before the first show.
  EXPECT_FALSE(Tool("barPreview", "frmPreview").Custom());
}

TEST_F(BandsTest, ABandNoneCarriesIsReportedAndTheOtherStepsRun) {
  // The error does not leave the method; it is written to the log under the method's name, which
  // is why the test searches the log and catches nothing.
  view->HideToolBar("barMissing");
  EXPECT_NE(Reports().find("CView.HideToolBar"), std::string::npos) << Reports();
  // Cleared between the calls, so that each search can find only the report of the call just made.
  app.log.Clear();
  view->ShowToolBar("barMissing");
  EXPECT_NE(Reports().find("CView.ShowToolBar"), std::string::npos) << Reports();
  app.log.Clear();
  view->RegisterMenu(77, "mnuMissing");
  EXPECT_NE(Reports().find("CView.RegisterMenu"), std::string::npos) << Reports();
}

TEST_F(BandsTest, ClosingAPaneUnchecksTheViewToolOfTheSwitchedPanesOnly) {
  // The starting state is forced for every row, so checkedAfter shows what the closing did. Panes
  // such as barProject and barLog lose their check; toolbars, the status bar and barCtlPreview
  // keep theirs. A pane added to the closing handler needs its row here.
  struct Case {
    const char* band;
    const char* viewTool;
    bool checkedAfter;
  } cases[] = {{"barProject", "305", false},     {"barProperties", "306", false},
               {"barThumbNail", "307", false},   {"barLog", "308", false},
               {"barPreview", "309", false},     {"barCriteriaList", "303", true},
               {"barDecisionTree", "302", true}, {"sb", "304", true},
               {"barCtlPreview", "314", true}};
  for (const Case& c : cases) {
    Band(c.band).setVisible(true);
    Tool("mnuView", c.viewTool).setChecked(true);
    // Closes the band as the user would, through the bars' event, and not through HideToolBar,
    // which unchecks the View tool for more bands than this.
    Bars().UserCloseBand(Band(c.band));
    EXPECT_EQ(Tool("mnuView", c.viewTool).Checked(), c.checkedAfter) << c.band;
  }
  // Nine bands were closed and the services were asked for one thing only: the preview was hidden
  // once.
  EXPECT_EQ(fake.rec.calls, std::vector<std::string>{"HidePreview"});
}

TEST_F(BandsTest, AFailedSelectionIsReportedExceptAnInvalidArgumentOrAnIndexOutOfRange) {
  forms::Tool& selector = Tool("barDecisionTree", "1060");
  selector.AddItem("Start");
  fake.loaded = true;
  // Three outcomes: error 5 is passed over in silence and the editor still gets the focus; error 9
  // is silent too but ends the handler before the focus; 13, which is neither, is reported and the
  // focus follows.
  struct Case {
    int32_t error;
    bool reported, focused;
  } cases[] = {{5, false, true}, {9, false, false}, {13, true, true}};
  for (const Case& c : cases) {
    app.log.Clear();
    fake.rec.calls.clear();
    // The fake raises before it notes its call, so a failed selection leaves no SelectDecision
    // entry and the list holds FocusEditor or nothing.
    fake.selectError = c.error;
    Bars().UserSelectCombo(selector, 0);
    EXPECT_EQ(Reports().find("CView.mAB_ComboSelChange") != std::string::npos, c.reported) << c.error << Reports();
    EXPECT_EQ(fake.rec.calls == std::vector<std::string>{"FocusEditor"}, c.focused) << c.error;
    // The flag must come down on the error paths too. Left set, it would make later code believe a
    // tool change is still under way.
    EXPECT_FALSE(view->mblnToolChanging) << c.error;
  }
}

TEST_F(BandsTest, ClosingTheEntityPopupGivesTheSubmenusTheirMenuStateBack) {
  // The selection the menus should go back to: size 1153 and control 1131. The lines below put the
  // menus in a different state, with other items checked and the toolbar entries hidden, so that
  // each check proves something was restored.
  fake.selected = true;
  fake.entitySize = 1153;
  fake.control = 1131;
  Tool("mnuDTSize", "1155").setChecked(true);
  Tool("mnuDTSize", "miSizeToolbar").setVisible(false);
  Tool("mnuDTSize", "miSep").setVisible(false);
  Tool("mnuControls", "1140").setChecked(true);
  Tool("mnuControls", "miCTLToolbar").setVisible(false);
  // Marked visible first, so that the closing acts on a band that counts as open.
  Band("mnuDTEntityPopup").setVisible(true);
  Bars().UserCloseBand(Band("mnuDTEntityPopup"));
  // Exactly one item of each submenu may end up checked: 1153 and not the 1155 set above, then
  // 1131 and not 1140.
  for (int n = 1153; n <= 1155; ++n) EXPECT_EQ(Tool("mnuDTSize", std::to_string(n)).Checked(), n == 1153) << n;
  for (int n = 1130; n <= 1145; ++n) EXPECT_EQ(Tool("mnuControls", std::to_string(n)).Checked(), n == 1131) << n;
  EXPECT_TRUE(Tool("mnuDTSize", "miSizeToolbar").Visible());
  EXPECT_TRUE(Tool("mnuDTSize", "miSep").Visible());
  EXPECT_TRUE(Tool("mnuControls", "miCTLToolbar").Visible());
}

TEST_F(BandsTest, ChoosingInTheControlSelectorSelectsTheDecisionWithTheFlagSet) {
  forms::Tool& selector = Tool("barDecisionTree", "1060");
  selector.AddItem("Start");
  selector.AddItem("Finish");
  fake.loaded = true;
  // Index 1 is the second item, Finish; combo items count from 0. The fake adds "changing" when
  // the view's flag is up during the call and "seen" when the model view's flag is, so the
  // expected text proves both were set at that moment.
  Bars().UserSelectCombo(selector, 1);
  // The decision manager sees the flag too, so it leaves the selector alone.
  EXPECT_EQ(fake.rec.calls, (std::vector<std::string>{"SelectDecision Finish changing seen", "FocusEditor"}));
  // Both flags are down again once the choice has been handled.
  EXPECT_FALSE(view->mblnToolChanging);
  EXPECT_FALSE(app.view.mblnToolChanging);

  // Three reasons not to select: while the selector is being filled by code nothing happens at
  // all; while a change is under way only the focus moves to the editor; with the canvas disabled
  // nothing happens either.
  struct Case {
    bool setting, changing, disabled;
    std::vector<std::string> calls;
  } cases[] = {{true, false, false, {}}, {false, true, false, {"FocusEditor"}}, {false, false, true, {}}};
  for (const Case& c : cases) {
    fake.rec.calls.clear();
    // All three are written in every round, so no row inherits a state from the one before it.
    fake.settingSelector = c.setting;
    fake.changing = c.changing;
    fake.disabled = c.disabled;
    Bars().UserSelectCombo(selector, 0);
    EXPECT_EQ(fake.rec.calls, c.calls) << c.setting << c.changing << c.disabled;
    EXPECT_FALSE(view->mblnToolChanging);
  }
}

// A plain test without the fixture, so it installs the checksum decoder itself and has to remove
// it again, since the decoder is shared by the whole process.
TEST(OptActImages, TheTreesNodePicturesAreBitmaps21To24ByKey) {
  InstallChecksumDecoder();
  forms::ImageList list;
  LoadOptActImages(list);
  ASSERT_EQ(list.Count(), 4);
  const char* keys[] = {"root", "option", "action", "help"};
  for (int k = 0; k < 4; ++k) {
    // The list counts from 1 while k counts from 0: item 1 is root with bitmap 21, item 4 is help
    // with bitmap 24.
    auto image = list.Item(automation::Variant(int32_t(k + 1)));
    EXPECT_EQ(image->Key(), keys[k]);
    EXPECT_EQ(image->Picture()->Pixels(), BitmapPixels(21 + k)) << keys[k];
  }
  // Doubles as the clean-up and as the set-up for the check below. BitmapPixels must not be called
  // after this point, as it needs a decoder.
  forms::SetPictureDecoder(nullptr);
  // Without a decoder nothing can be read and nothing is added.
  forms::ImageList empty;
  LoadOptActImages(empty);
  EXPECT_EQ(empty.Count(), 0);
}

}  // namespace
}  // namespace designer::bandtest
