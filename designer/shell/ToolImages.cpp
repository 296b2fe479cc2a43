#include "shell/ToolImages.h"

#include "forms/ImageList.h"
#include "forms/Picture.h"
#include "resources/Bitmaps.h"

namespace designer {

void LoadOptActImages(forms::ImageList& list) {
  static const std::pair<int32_t, const char*> images[] = {{21, "root"}, {22, "option"}, {23, "action"}, {24, "help"}};
  for (auto& [bitmap, key] : images) {
    if (!resources::HasResPicture(bitmap)) continue;
    if (auto picture = forms::DecodePicture(resources::LoadResPicture(bitmap))) list.Add(0, key, picture);
  }
}

const char* ThemeIconName(int32_t tool) {
  switch (tool) {
    case 101: return "document-new";
    case 102: return "document-open";
    case 103: return "window-close";
    case 104: return "document-save";
    case 105: return "document-save-as";
    case 106: return "document-print";
    case 107: return "document-print-preview";
    case 108: return "document-page-setup";
    case 109: return "application-exit";
    case 201: return "edit-undo";
    case 202: return "edit-redo";
    case 203: return "edit-cut";
    case 204: return "edit-copy";
    case 205: return "edit-paste";
    case 206: return "edit-clear";
    case 207: return "edit-select-all";
    case 209: return "edit-find";
    case 211: return "edit-find-replace";
    case 212: return "preferences-system";
    case 213: return "tools-check-spelling";
    case 311: case 1007: return "zoom-in";
    case 312: case 1008: return "zoom-out";
    case 313: case 1020: return "go-previous";
    case 1021: return "zoom-fit-best";
    case 330: return "view-refresh";
    case 340: return "document-properties";
    case 401: return "x-office-calendar";
    case 403: return "insert-image";
    case 504: return "format-text-bold";
    case 505: return "format-text-italic";
    case 506: return "format-text-underline";
    case 509: return "format-justify-left";
    case 510: return "format-justify-center";
    case 511: return "format-justify-right";
    case 701: return "help-contents";
    case 702: return "help-contents";
    case 703: return "system-search";
    case 705: return "help-about";
    case 1006: return "edit-delete";
    case 1303: return "media-playback-start";
    case 1302: return "media-playback-stop";
    default: return "";
  }
}

}  // namespace designer
