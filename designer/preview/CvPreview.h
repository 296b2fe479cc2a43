// The page preview: the selected decision shown as the runtime shows its
// page, with its picture, page header, input controls and page buttons, in
// the pane of the band "barPreview". It is for looking only: every button
// and the picture close the pane.
#pragma once

#include <memory>

#include "model/Services.h"
#include "pictures/PictureStore.h"
#include "preview/PreviewServices.h"
#include "preview/frmPreview.h"

namespace designer {

class CmDecisionItem;

class CvPreview : public IPagePreview {
 public:
  // Loads the pane window, which docks itself in the band "barPreview".
  CvPreview(IPreviewShell& shell, IPictureStore& pictures);
  ~CvPreview() override;

  // Hosts the pane in its tool again, sets the visible flag, hides the
  // picture, heading and page host, and runs Update when a decision is
  // selected.
  void Show();
  // Clears the visible flag and releases the pane from its tool; hiding the
  // band is the caller's part.
  void Hide() override;
  // Rebuilds the page from the selected decision; nothing while Loading or
  // hidden. Failed steps are reported ("CvPreview.Update") and the next
  // step follows: a displayed name of no decision is one report.
  void Update() override;
  // Partial refreshes; nothing unless the pane is shown and a decision
  // given. Without a control, the first of the page whose Tag is the
  // decision's number; none there, nothing changes.
  void UpdateHeading(CmDecisionItem* decision);
  void UpdatePicture(CmDecisionItem* decision);
  void UpdateButtons(CmDecisionItem* decision);
  void UpdateCaption(CmDecisionItem* decision, forms::UserControl* control = nullptr);
  void UpdateDefault(CmDecisionItem* decision, forms::UserControl* control = nullptr);
  void UpdateOptsAndActs(CmDecisionItem* decision, forms::UserControl* control = nullptr);
  // The picture, buttons and lines shown (heading and host keep what the
  // refresh gave them), or everything hidden.
  void ShowAll();
  void HideAll();
  bool Visible() const override { return visible_; }
  bool Loading() const { return loading_; }
  void setLoading(bool value) override { loading_ = value; }

  frmPreview& Pane() const { return *frmPreview_; }
  std::shared_ptr<forms::Control> Window() const override { return frmPreview_; }

 private:
  void Close();
  template <class F>
  void WithControl(CmDecisionItem* decision, forms::UserControl* control, F&& f);

  IPreviewShell& shell_;
  IPictureStore& pictures_;
  std::shared_ptr<frmPreview> frmPreview_;
  bool visible_ = false;
  bool loading_ = false;
};

}  // namespace designer
