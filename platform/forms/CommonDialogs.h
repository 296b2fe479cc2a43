// The common dialogs (open, save, colour, font, print, page setup, folder) as a
// service of the forms runtime. A test or the Qt layer installs the service;
// without one every dialog is cancelled.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "forms/Font.h"

namespace forms {

// The platform's flag values that a dialog acts on or gives back.
enum : int32_t {
  OFN_READONLY = 0x1,
  OFN_OVERWRITEPROMPT = 0x2,
  OFN_HIDEREADONLY = 0x4,
  OFN_ALLOWMULTISELECT = 0x200,
  OFN_FILEMUSTEXIST = 0x1000,
};
enum : int32_t { CC_RGBINIT = 0x1 };
enum : int32_t { CF_FIXEDPITCHONLY = 0x4000, CF_LIMITSIZE = 0x2000, CF_SCALABLEONLY = 0x20000 };
enum : int32_t { BOLD_FONTTYPE = 0x100, ITALIC_FONTTYPE = 0x200, REGULAR_FONTTYPE = 0x400, SCREEN_FONTTYPE = 0x2000 };
enum : int32_t {
  PD_SELECTION = 0x1,
  PD_PAGENUMS = 0x2,
  PD_NOSELECTION = 0x4,
  PD_NOPAGENUMS = 0x8,
  PD_COLLATE = 0x10,
  PD_PRINTTOFILE = 0x20,
  PD_DISABLEPRINTTOFILE = 0x80000,
  PD_HIDEPRINTTOFILE = 0x100000,
};
enum : int32_t {
  PSD_INTHOUSANDTHSOFINCHES = 0x4,
  PSD_INHUNDREDTHSOFMILLIMETERS = 0x8,
  PSD_DISABLEMARGINS = 0x10,
  PSD_DISABLEORIENTATION = 0x100,
  PSD_DISABLEPAPER = 0x200,
};

struct FileDialogRequest {
  bool save = false;
  std::string fileName;  // initial name
  // Choices as description, character 0, pattern, character 0, ..., then one
  // more character 0.
  std::string filter;
  int32_t filterIndex = 1;  // from 1
  std::string initialDir, title, defaultExt;
  int32_t flags = 0;  // the open-file flags (read-only, overwrite prompt, must exist, ...)
  int32_t owner = -1;
};
struct FileDialogAnswer {
  bool ok = false;
  // The full path; with several names chosen, the folder, a character 0 and
  // each name followed by a character 0.
  std::string fileName;
  std::string fileTitle;  // the name as shown
  int32_t filterIndex = 1;
  int32_t flags = 0;
};

struct ColorDialogRequest {
  uint32_t color = 0;
  std::array<uint32_t, 16> customColors{};
  int32_t flags = 0;
  int32_t owner = -1;
};
struct ColorDialogAnswer {
  bool ok = false;
  uint32_t color = 0;
  std::array<uint32_t, 16> customColors{};
};

struct FontDialogRequest {
  FontSpec font;
  int32_t height = 0;  // logical height in pixels (negative: character height)
  int32_t weight = 400;
  int32_t pointSize = 0;  // tenths of a point
  uint32_t color = 0;
  int32_t flags = 0;
  int32_t minSize = 0, maxSize = 0;
  int32_t printerDC = 0;
  int32_t owner = -1;
};
struct FontDialogAnswer {
  bool ok = false;
  FontSpec font;  // face, italic, underline, strike-out
  int32_t weight = 400;
  int32_t pointSize = 0;  // tenths of a point
  uint32_t color = 0;
  int32_t flags = 0;
  int32_t fontType = 0;  // BOLD_FONTTYPE &H100, ...
};

// What the printer is set to after the print and page-setup dialogs.
struct DeviceMode {
  int16_t copies = 1;
  int16_t collate = 0;
  int16_t orientation = 1;
  int16_t paperSize = 1;
  int16_t printQuality = -1;
};

// The printer a print run goes to: a printer by name ("" the default one),
// or, with an output file, the PDF printer writing that file.
struct PrinterDevice {
  std::string name;
  std::string outputFileName;
  friend bool operator==(const PrinterDevice&, const PrinterDevice&) = default;
};

struct PrintDialogRequest {
  int32_t flags = 0;
  uint16_t fromPage = 1, toPage = 65535, minPage = 1, maxPage = 65535;
  int32_t owner = 0;
  // The copies and orientation the dialog starts from (those of the
  // printer object, as Page Setup left them); none: the device's own.
  std::optional<DeviceMode> deviceMode;
};
struct PrintDialogAnswer {
  bool ok = false;
  int32_t flags = 0;
  uint16_t fromPage = 1, toPage = 65535;
  int32_t hDC = 0;
  DeviceMode deviceMode;
  PrinterDevice device;  // the printer chosen
};

struct MarginRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};
struct PageSetupRequest {
  int32_t flags = 0;
  MarginRect margins, minMargins;  // in the unit the flags name
  // The paper size, orientation and print quality the dialog starts from.
  DeviceMode deviceMode;
  int32_t owner = 0;
};
struct PageSetupAnswer {
  bool ok = false;
  MarginRect margins, minMargins;
  DeviceMode deviceMode;
};

struct FolderDialogRequest {
  int32_t owner = -1;  // the window handle of the owning form
  std::string title;   // shown above the folders
  std::string start;   // the folder selected when the dialog opens
};

class DialogService {
 public:
  virtual ~DialogService() = default;
  virtual FileDialogAnswer FileDialog(const FileDialogRequest& request) = 0;
  virtual ColorDialogAnswer ColorDialog(const ColorDialogRequest& request) = 0;
  virtual FontDialogAnswer FontDialog(const FontDialogRequest& request) = 0;
  virtual PrintDialogAnswer PrintDialog(const PrintDialogRequest& request) = 0;
  virtual PageSetupAnswer PageSetupDialog(const PageSetupRequest& request) = 0;
  // A modal chooser of folders only: the full path chosen, or "" when the
  // person cancels (a service without one cancels).
  virtual std::string FolderDialog(const FolderDialogRequest& request) {
    (void)request;
    return {};
  }
};

// The service of the calling thread (none: every dialog is cancelled).
void SetDialogService(std::shared_ptr<DialogService> service);
std::shared_ptr<DialogService> CurrentDialogService();

FileDialogAnswer ShowFileDialog(const FileDialogRequest& request);
ColorDialogAnswer ShowColorDialog(const ColorDialogRequest& request);
FontDialogAnswer ShowFontDialog(const FontDialogRequest& request);
PrintDialogAnswer ShowPrintDialog(const PrintDialogRequest& request);
PageSetupAnswer ShowPageSetupDialog(const PageSetupRequest& request);
std::string ShowFolderDialog(const FolderDialogRequest& request);

}  // namespace forms
