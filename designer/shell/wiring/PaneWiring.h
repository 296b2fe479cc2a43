// The previews' way to the main window, and the panes the View menu switches.
#pragma once

#include <memory>
#include <string>

#include "preview/CvCtlPreview.h"
#include "preview/CvPreview.h"
#include "preview/PreviewServices.h"
#include "properties/CvProperties.h"
#include "selectors/CvCriteriaListManager.h"
#include "shell/DispatchServices.h"
#include "model/ToolHandlers.h"
#include "shell/frmQTD.h"
#include "shell/wiring/ProjectWiring.h"

namespace designer::wiring {

// The previews' way to the main window's command bars, taken while the view
// root is made, and to its band switching once it is there.
class PreviewShell : public IPreviewShell {
 public:
  std::weak_ptr<frmQTD> mainWindow;
  forms::CommandBars& Bars() override {
    auto main = mainWindow.lock();
    if (!main || !main->abQTD) automation::Raise(automation::errObjectNotSet);
    return *main->abQTD;
  }
  void ShowToolBar(const std::string& band) override { View().ShowToolBar(band); }
  void HideToolBar(const std::string& band) override { View().HideToolBar(band); }
};

// The panes the View menu switches: the two previews, the project explorer
// and the properties window; and the open selector editors' refresh.
class ProgramPanes : public IDispatchPanes {
 public:
  std::weak_ptr<CvPreview> preview;
  std::weak_ptr<CvCtlPreview> ctlPreview;
  std::weak_ptr<CvProperties> properties;
  CvCriteriaListManager* selectors = nullptr;

  void ShowPreview() override {
    CvPreview& p = Need(preview.lock().get());
    p.Show();
    p.Update();
  }
  void HidePreview() override { Need(preview.lock().get()).Hide(); }
  // The band shows the window again; what was selected meanwhile is shown,
  // as the model does not refresh a hidden preview.
  void ShowCtlPreview() override {
    CvCtlPreview& p = Need(ctlPreview.lock().get());
    p.Show();
    p.Update();
  }
  void HideCtlPreview() override { Need(ctlPreview.lock().get()).Hide(); }
  void ShowProject() override { Need(ProjectOrNone()).Show(); }
  void HideProject() override { Need(ProjectOrNone()).Hide(); }
  void ShowProperties() override { Properties().Show(); }
  void HideProperties() override { Properties().Hide(); }
  void RefreshSelectors() override { Need(selectors).RefreshAll(); }
  bool HeadingShown() override { return Properties().RTFObject().Visible(); }
  void setHeadingBold(bool value) override { Properties().setHeadingBold(value); }
  void setHeadingItalic(bool value) override { Properties().setHeadingItalic(value); }
  void setHeadingUnderline(bool value) override { Properties().setHeadingUnderline(value); }
  void ChooseHeadingFont() override { Properties().ChooseHeadingFont(); }
  void ChooseHeadingColor() override { Properties().ChooseHeadingColor(); }
  void setHeadingAlignment(int16_t value) override { Properties().setHeadingAlignment(value); }
  void setHeadingBullet(bool value) override { Properties().setHeadingBullet(value); }
  void FocusHeading() override { Properties().RTFObject().SetFocus(); }

 private:
  CvProperties& Properties() { return Need(properties.lock().get()); }
};

}  // namespace designer::wiring
