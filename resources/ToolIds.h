// The numbers of the designer's tools, as resources/bands.txt places them in
// the command bars: the areas register their tools' handlers by them, and find,
// check and switch their tools by them. A number here that bands.txt does not
// place is said so beside it.
#pragma once

#include <cstdint>
#include <string>

namespace resources::tools {

// A block of numbers that one menu's commands share.
struct Range {
  int32_t first, last;
  constexpr bool Holds(int32_t n) const { return n >= first && n <= last; }
};

// The first number given to the tools that bands.txt names and to its
// separators, in the order they stand there.
constexpr int32_t kFirstNamedTool = 6000;

// A tool's key among its band's tools: its number as text.
inline std::string Key(int32_t id) { return std::to_string(id); }

// The commands, whose caption, category and description the string table
// holds, and the submenus of the canvas's toolbars, which have a caption only.
constexpr Range kCommandTools{100, 1899};
constexpr Range kSubmenuTools{1900, 1999};

// ---- the menus and submenus, which open the bands of their commands ----
constexpr int32_t kFileMenu = 100, kImportMenu = 120, kExportMenu = 130, kCompileMenu = 140, kEditMenu = 200;
constexpr int32_t kViewMenu = 300, kInsertMenu = 400, kFormatMenu = 500, kWindowMenu = 600, kHelpMenu = 700;
constexpr int32_t kHelpWizardsMenu = 710, kSelectorMenu = 900, kDecisionTreeMenu = 1000, kProjectMenu = 1300;
constexpr int32_t kControlKindsMenu = 1900, kLineStyleMenu = 1901, kSizeMenu = 1902;

// ---- the File menu ----
constexpr Range kFileTools{100, 199};
constexpr int32_t kFileNew = 101, kFileOpen = 102, kFileClose = 103, kFileSave = 104, kFileSaveAs = 105;
constexpr int32_t kFilePrint = 106, kFilePrintPreview = 107, kFilePageSetup = 108, kFileExit = 109;
// The recent files' four entries, made while the program runs.
constexpr int32_t kRecentFile1 = 110, kRecentFile2 = 111, kRecentFile3 = 112, kRecentFile4 = 113;
constexpr int32_t kFileProperties = 114;
constexpr int32_t kImportPicture = 121;
// Not placed: the selector import and export reach the Project tools.
constexpr int32_t kImportSelector = 122;
constexpr int32_t kImportTree = 123;
// Not placed, as kImportSelector.
constexpr int32_t kExportPicture = 131, kExportSelector = 132;
constexpr int32_t kExportTree = 133;
constexpr int32_t kRecentFiles = 150;
constexpr int32_t kUpdateCheckControls = 180, kUpdateCommandControls = 181, kDeleteFinishLink = 182;
constexpr int32_t kUpdateSortOrder = 183;

// ---- the Edit menu ----
constexpr Range kEditTools{200, 299};
constexpr int32_t kUndo = 201, kRedo = 202, kCut = 203, kCopy = 204, kPaste = 205, kClear = 206;
constexpr int32_t kSelectAll = 207, kDeSelectAll = 208, kFind = 209, kFindNext = 210, kReplace = 211;
constexpr int32_t kPreferences = 212, kSpellCheck = 213, kSpellCheckSelected = 214;

// ---- the View menu ----
constexpr Range kViewTools{300, 399};
// The View tools that check and uncheck themselves.
constexpr Range kViewToggles{300, 319};
constexpr int32_t kStandardBar = 301, kDecisionTreeBar = 302, kSelectorBar = 303, kStatusBar = 304;
constexpr int32_t kProjectExplorer = 305, kPropertiesWindow = 306, kThumbNailWindow = 307, kLogWindow = 308;
constexpr int32_t kPreviewWindow = 309, kPanScreen = 310, kZoomIn = 311, kZoomOut = 312, kRestoreView = 313;
constexpr int32_t kControlPreview = 314;
constexpr int32_t kZoom25 = 320, kZoom50 = 321, kZoom75 = 322, kZoom100 = 323;
constexpr int32_t kRefresh = 330, kOptions = 340;
constexpr int32_t kControlValuesWindow = 350, kSelectorValuesWindow = 351;

// ---- the Insert menu ----
constexpr int32_t kInsertDate = 401, kInsertTime = 402, kInsertPicture = 403;

// ---- the Format menu ----
constexpr Range kFormatTools{500, 599};
constexpr int32_t kFont = 501, kFontName = 502, kFontSize = 503, kBold = 504, kItalic = 505, kUnderline = 506;
constexpr int32_t kColor = 507, kParagraph = 508, kAlignLeft = 509, kAlignCenter = 510, kAlignRight = 511;
constexpr int32_t kBullets = 512, kTabs = 513;

// ---- the Window menu ----
constexpr Range kWindowTools{600, 699};
constexpr int32_t kTileHorizontally = 601, kTileVertically = 602, kCascade = 603, kArrangeIcons = 604;
constexpr int32_t kWindowList = 605;

// ---- the Help menu ----
constexpr Range kHelpTools{700, 799};
constexpr int32_t kHelpContents = 701, kHelpIndex = 702, kHelpSearch = 703, kWhatsThis = 704;
// Not placed: the About box has an icon but no tool.
constexpr int32_t kAbout = 705;

// ---- the Solution Set Selector tools ----
constexpr Range kSelectorTools{900, 999};
constexpr int32_t kNewSelector = 901, kEditSelector = 902, kDeleteSelector = 903, kRenameProperty = 904;
constexpr int32_t kInsertProperty = 905, kDeleteProperty = 906, kInsertItem = 907, kDeleteItem = 908;
constexpr int32_t kRenameSelector = 912, kImportSelectorFile = 913, kExportSelectorFile = 914;

// ---- the decision tree tools ----
constexpr Range kTreeTools{1000, 1199};
// The tools that set what a left click on the canvas does.
constexpr Range kLeftClickTools{1000, 1019};
constexpr int32_t kSelectControl = 1001, kAddControl = 1002, kTreePan = 1003, kMoveControl = 1004;
constexpr int32_t kMoveAllControls = 1005, kDeleteControl = 1006, kTreeZoomIn = 1007, kTreeZoomOut = 1008;
constexpr int32_t kAddLink = 1009, kMultiSelect = 1010;
// Not placed: the left click that places a pasted decision.
constexpr int32_t kPastePlacement = 1011;
// The commands of the tree's own menus.
constexpr Range kTreeCommandTools{1020, 1099};
constexpr int32_t kTreeRestoreView = 1020, kZoomExtents = 1021, kDeleteDecision = 1022, kRunFromHere = 1023;
constexpr int32_t kAddNewControl = 1024;
// The canvas's display options and the defaults of new decisions; each of
// them, listed or not, ends with the command bars laid out again.
constexpr Range kTreeOptionTools{1100, 1199};
constexpr int32_t kShowGridLines = 1101, kSnapToGrid = 1102;
// The Control Selector, the box of the decisions' names.
constexpr int32_t kControlSelector = 1060;
// The control kinds, the line styles and the square sizes of the menus;
// their tools on the toolbars are numbered kToolbarOffset below them.
constexpr Range kControlTools{1130, 1145};
constexpr Range kLineStyleTools{1150, 1152};
constexpr Range kEntitySizeTools{1153, 1155};
constexpr int32_t kCheckKind = 1130, kComboKind = 1131, kDComboKind = 1132, kCommandKind = 1133, kDoneKind = 1134;
constexpr int32_t kInfoKind = 1135, kListKind = 1136, kDListKind = 1137, kMultiListKind = 1138, kNumBoxKind = 1139;
constexpr int32_t kNumSlideKind = 1140, kRadioKind = 1141, kRealNumBoxKind = 1142, kSlideKind = 1143;
constexpr int32_t kStringBoxKind = 1144, kTextAreaKind = 1145;
constexpr int32_t kStraightLines = 1150, kHorizontalLines = 1151, kVerticalLines = 1152;
constexpr int32_t kSmall = 1153, kMedium = 1154, kLarge = 1155;
constexpr int32_t kToolbarOffset = 100;
constexpr Range kControlBarTools{1030, 1045};

// ---- the Project menu ----
constexpr Range kProjectTools{1300, 1399};
constexpr int32_t kOpenDecisionTree = 1301, kStopTest = 1302, kRunTest = 1303;
constexpr int32_t kProjectImportPicture = 1304, kViewPicture = 1305, kRemovePicture = 1306;
constexpr int32_t kProjectExportPicture = 1307, kRenamePicture = 1308, kTestOptions = 1309;
constexpr int32_t kCompileToRVQ = 1320, kCompileToPWQ = 1321, kWebSettings = 1322, kFileType = 1323;
constexpr int32_t kDesktopSettings = 1324;

// ---- the Wizards menu ----
constexpr Range kWizardTools{1400, 1402};
constexpr int32_t kActionWizard = 1400, kControlWizard = 1401, kGettingStarted = 1402;

}  // namespace resources::tools
