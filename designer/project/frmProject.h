// The project explorer window: a tree that fills it and the tree's image
// list. It docks as the control of the band "barProject"'s child band
// "frmProject" while it is loaded.
#pragma once

#include <memory>

#include "forms/Form.h"
#include "forms/ImageList.h"
#include "forms/TreeView.h"

namespace forms {
class CommandBars;
}

namespace designer {

class frmProject : public forms::Form {
 public:
  // Without command bars the window docks nowhere.
  explicit frmProject(forms::CommandBars* bars);
  std::shared_ptr<forms::ImageList> ImageList1;
  std::shared_ptr<forms::TreeView> TreeView1;
  // Docks the loaded window into the bars (when not given at creation).
  void Dock(forms::CommandBars* bars);
  // The image list's key of a bitmap number ("b" and the number).
  static std::string ImageKey(int32_t bitmap);

 protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Unload(int16_t& cancel) override;

 private:
  forms::CommandBars* bars_;
};

}  // namespace designer
