// The input-interface preview: the selected decision's page control and the
// controls of the decisions displayed with it, on the window's page host,
// or a status text when there is nothing to show.
#pragma once

#include <memory>

#include "model/Services.h"
#include "preview/PreviewServices.h"
#include "preview/frmCtlPreview.h"

namespace designer {

class CmDecisionItem;

class CvCtlPreview : public IPreview {
 public:
  // Loads the window, which docks itself in the band "barCtlPreview".
  explicit CvCtlPreview(IPreviewShell& shell);
  ~CvCtlPreview() override;

  // Rebuilds the page from the selected decision: "Nothing selected." (13240)
  // without one, 13243 for an Info or Done, else its control and those of
  // its displayed decisions; when nothing is placed 13241 if it displays
  // more than one decision, else 13242. Failed steps are reported
  // ("CvCtlPreview.Update") and the next step follows.
  void Update() override;
  // Push one property of the decision into its control: the given one, or
  // the first on the page whose Tag is the decision's number (nothing when
  // none is). UpdateCaption passes failures on; the other two report them.
  void UpdateCaption(CmDecisionItem* decision, forms::UserControl* control = nullptr);
  void UpdateOptsAndActs(CmDecisionItem* decision, forms::UserControl* control = nullptr);
  void UpdateDefault(CmDecisionItem* decision, forms::UserControl* control = nullptr);
  // Show or hide the band "barCtlPreview".
  void Show();
  void Hide();
  // Whether the window is visible.
  bool Visible() const override;

  frmCtlPreview& Pane() const { return *frmCtlPreview_; }
  std::shared_ptr<forms::Control> Window() const override { return frmCtlPreview_; }

 private:
  void ShowStatus(const std::string& text);
  template <class F>
  void WithControl(CmDecisionItem* decision, forms::UserControl* control, F&& f);

  IPreviewShell& shell_;
  std::shared_ptr<frmCtlPreview> frmCtlPreview_;
  std::shared_ptr<pagewell::ControlPort> ControlPort1_;
  std::shared_ptr<forms::Label> lblStatus_;
};

}  // namespace designer
