// The JPEG writer of the picture export.
#pragma once

#include <cstdint>
#include <string>

#include "pictures/cDIBSection.h"

namespace designer::mIntelJPEGLibrary {

// Writes the section as an upright colour JPEG at path with that quality
// (the export passes 90). A file already at path is replaced only once the
// new one is written, keeping its permission bits and access and
// modification times. Raises 26001, source "pwqDesigner.mIntelJPEGLibrary",
// "Failed to initialise the IJL library: " or "Failed to save to JPG "
// followed by the encoder's code; an older file at path is then kept.
void SaveDibAsJpeg(const cDIBSection& dib, const std::string& path, int32_t quality);

}  // namespace designer::mIntelJPEGLibrary
