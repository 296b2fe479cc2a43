// The clipboard: texts (plain, rich text, link) and a picture, through the
// window system's clipboard once it installs one, until then through one
// of the process. Setting a format keeps the others; Clear empties all.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "forms/Picture.h"

namespace forms {

enum ClipboardFormat : int16_t {
  vbCFText = 1,
  vbCFBitmap = 2,
  vbCFMetafile = 3,
  vbCFDIB = 8,
  vbCFPalette = 9,
  vbCFEMetafile = 14,
  vbCFFiles = 15,
  vbCFRTF = -16639,
  vbCFLink = -16640,
};

// Where the clipboard's data lives; formats are the three texts and
// vbCFBitmap for the picture.
class ClipboardStore {
 public:
  virtual ~ClipboardStore() = default;
  virtual void Clear() = 0;
  virtual void SetText(int16_t format, const std::string& text) = 0;
  virtual std::optional<std::string> Text(int16_t format) const = 0;
  virtual void SetPicture(const Picture& picture) = 0;
  virtual std::shared_ptr<Picture> GetPicture() const = 0;
};

// The store of the calling thread's clipboard; nullptr restores the
// process's own.
void SetClipboardStore(std::shared_ptr<ClipboardStore> store);

class Clipboard {
 public:
  static void Clear();
  // vbCFText, vbCFRTF or vbCFLink; another format raises 460 "Invalid
  // clipboard format".
  static void SetText(const std::string& text, int16_t format = vbCFText);
  // "" when the clipboard holds no text of the format.
  static std::string GetText(int16_t format = vbCFText);
  // vbCFBitmap or vbCFDIB (460 otherwise); no picture raises 481.
  static void SetData(const std::shared_ptr<Picture>& picture, int16_t format = vbCFBitmap);
  // nullptr when the clipboard holds no picture (or for a text format).
  static std::shared_ptr<Picture> GetData(int16_t format = vbCFBitmap);
  // Whether the clipboard holds data of the format.
  static bool GetFormat(int16_t format);
};

}  // namespace forms
