/*
 * Supplies pictures in two independent ways: bitmaps from the designer's own resources are decoded
 * into an image list, and tool numbers are translated to icon theme names. Neither part keeps
 * changing state. Both tolerate gaps, the first by skipping a bitmap, the second by answering with
 * empty text.
 */
#include "shell/ToolImages.h"

#include "forms/ImageList.h"
#include "forms/Picture.h"
#include "resources/Bitmaps.h"
#include "resources/ToolIds.h"

namespace designer {

namespace tools = resources::tools;

void LoadOptActImages(forms::ImageList& list) {
  static const std::pair<int32_t, const char*> images[] = {{21, "root"}, {22, "option"}, {23, "action"}, {24, "help"}};
  for (auto& [bitmap, key] : images) {
    if (!resources::HasResPicture(bitmap)) continue;
    // Pictures are found safely by key, not by position: without bitmap 22 an empty list receives
    // "root", "action", "help", so "action" comes second instead of third. An empty decode result
    // is skipped the same way.
    if (auto picture = forms::DecodePicture(resources::LoadResPicture(bitmap))) list.Add(0, key, picture);
  }
}

// The names are string literals, so the pointer stays valid for the whole run and must not be
// freed.
const char* ThemeIconName(int32_t tool) {
  switch (tool) {
    case tools::kFileNew: return "document-new";
    case tools::kFileOpen: return "document-open";
    case tools::kFileClose: return "window-close";
    case tools::kFileSave: return "document-save";
    case tools::kFileSaveAs: return "document-save-as";
    case tools::kFilePrint: return "document-print";
    case tools::kFilePrintPreview: return "document-print-preview";
    case tools::kFilePageSetup: return "document-page-setup";
    case tools::kFileExit: return "application-exit";
    case tools::kUndo: return "edit-undo";
    case tools::kRedo: return "edit-redo";
    case tools::kCut: return "edit-cut";
    case tools::kCopy: return "edit-copy";
    case tools::kPaste: return "edit-paste";
    case tools::kClear: return "edit-clear";
    case tools::kSelectAll: return "edit-select-all";
    case tools::kFind: return "edit-find";
    case tools::kReplace: return "edit-find-replace";
    case tools::kPreferences: return "preferences-system";
    case tools::kSpellCheck: return "tools-check-spelling";
    case tools::kRefresh: return "view-refresh";
    case tools::kOptions: return "document-properties";
    case tools::kInsertDate: return "x-office-calendar";
    case tools::kInsertPicture: return "insert-image";
    case tools::kAlignLeft: return "format-justify-left";
    case tools::kAlignCenter: return "format-justify-center";
    case tools::kAlignRight: return "format-justify-right";
    case tools::kHelpContents: return "help-contents";
    // Shares the picture of the help contents, so a name does not identify one tool.
    case tools::kHelpIndex: return "help-contents";
    case tools::kHelpSearch: return "system-search";
    case tools::kAbout: return "help-about";
    case tools::kDeleteControl: return "edit-delete";
    case tools::kRunTest: return "media-playback-start";
    case tools::kStopTest: return "media-playback-stop";
    // Never nullptr: callers test for an empty string. A new tool number lands here until it gets
    // a case.
    default: return "";
  }
}

}  // namespace designer
