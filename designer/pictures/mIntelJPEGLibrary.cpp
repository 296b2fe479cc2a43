/*
 * Hands a section's pixels to the JPEG encoder as they lie in memory and turns a non-zero result
 * code into an automation error.
 */
#include "pictures/mIntelJPEGLibrary.h"

#include "automation/Error.h"
#include "jpeg/Jpeg.h"

namespace designer::mIntelJPEGLibrary {

namespace {
const char kSource[] = "pwqDesigner.mIntelJPEGLibrary";
}

void SaveDibAsJpeg(const cDIBSection& dib, const std::string& path, int32_t quality) {
  // An empty section passes a null pointer here; the encoder's refusal comes back as a code and is
  // raised below.
  jpeg::BottomUpBgr image{dib.DIBSectionBitsPtr(), dib.Width(), dib.Height(), dib.BytesPerScanLine()};
  jpeg::Result result = jpeg::SaveBottomUpBgr(image, path, quality);
  if (result.code == 0) return;
  throw automation::Error(automation::errJpegWriter, kSource,
                          (result.init ? "Failed to initialise the IJL library: " : "Failed to save to JPG ") +
                              std::to_string(result.code));
}

}  // namespace designer::mIntelJPEGLibrary
