// What the Control Wizard reaches of the designer besides the decision data
// (which it takes from the application object): its runtime, the document's
// compile target, the start setting, the canvas and the pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "wizards/WizardServices.h"

namespace designer {

class CmDecisionItem;

class IDecisionBuilderHost {
 public:
  virtual ~IDecisionBuilderHost() = default;
  // A new runtime Application of its own; raises 429 when none can be started.
  virtual WizardRuntimePtr CreateRuntime() = 0;
  // The folder the wizard files ship in.
  virtual std::string ProgramFolder() = 0;
  // CmDocument.FileType (the compile target; setting it marks it chosen)
  // and CmDocument.FileTypeSet.
  virtual int16_t FileType() = 0;
  virtual void setFileType(int16_t value) = 0;
  virtual bool FileTypeSet() = 0;
  // CcFile.StartDecisionBuilderOnNew, the Control Wizard start setting.
  virtual bool StartDecisionBuilderOnNew() = 0;
  virtual void setStartDecisionBuilderOnNew(bool value) = 0;
  // CvDecisionTree.Disabled and CvDecisionTree.Refresh.
  virtual void setCanvasDisabled(bool disabled) = 0;
  virtual void RefreshCanvas(bool relink) = 0;
  // CvDecisionTree.EntitySize (a size tool) and Control, the tool of the
  // input type new controls get (kControlTools).
  virtual int32_t EntitySize() = 0;
  virtual int32_t CanvasControl() = 0;
  // CvDecisionTree.AddEntity in corner mode: a square of the entity size
  // with its upper-left corner at (left, top), identified by the decision's
  // number, its tag the decision and its label the decision's name.
  virtual void AddSquare(int32_t left, int32_t top, const std::shared_ptr<CmDecisionItem>& decision) = 0;
  // The label of the square keyed by the number; raises when there is none.
  virtual void setSquareLabel(int16_t number, const std::string& label) = 0;
  // The top (the largest y) of the square keyed by the number; raises when
  // there is none.
  virtual int32_t SquareTop(int16_t number) = 0;
  // The names of the project tree's pictures in tree order, the Add entry
  // left out.
  virtual std::vector<std::string> PictureNames() = 0;
  // CController.Pictures.add without a path: the author picks picture files.
  virtual void ImportPicture() = 0;
  // The stored bytes of the picture; raises when the design has none of the name.
  virtual std::string PictureBytes(const std::string& name) = 0;
};

}  // namespace designer
