// What the File commands reach beyond the restore and rebuild steps: the
// open document's own flows and the canvas's changed flag. The application
// object implements this; tests install a recording fake.
#pragma once

namespace designer {

class IFileCommandHost {
 public:
  virtual ~IFileCommandHost() = default;
  // CmDocument: the changed flag and the save flows.
  virtual void setDocumentDirty(bool value) = 0;
  // Saves (an untitled design asks for a file); False when cancelled or failed.
  virtual bool SaveFile() = 0;
  // Asks for a file and saves the design there; False when cancelled or failed.
  virtual bool SaveFileAs() = 0;

  // The canvas's own changed flag (CvDecisionTree.CanvasDirty).
  virtual void setCanvasDirty(bool value) = 0;
};

}  // namespace designer
