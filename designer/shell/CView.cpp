#include "shell/CView.h"

#include <cmath>

#include "automation/Conversions.h"
#include "forms/CommandBars.h"
#include "forms/Form.h"
#include "forms/Forms.h"
#include "forms/ProgressBar.h"
#include "model/MCommonUtil.h"
#include "resources/StringTable.h"
#include "shell/BandCatalogue.h"
#include "shell/frmLog.h"

namespace designer {

namespace {

constexpr int32_t kReady = 14000;

float Whole(double v) { return float(automation::RoundHalfEven(v)); }

forms::Tool& StatusTool(forms::CommandBars& ab, const char* key) { return ab.Bands("sb").Tools().Item(key); }

}  // namespace

CView::CView(forms::Form& mainWindow) : frmQTD_(mainWindow) {
  abQTD_ = frmQTD_.Add<forms::CommandBars>("abQTD");
  BuildCommandBars(*abQTD_, DesignBands());
  ConnectBands();
  ccrpProgressBar1_ = frmQTD_.Add<forms::ProgressBar>("ccrpProgressBar1");
  ccrpProgressBar1_->setWidth(1500);
  StatusTool(*abQTD_, "ccrpProgress1").setCustom(ccrpProgressBar1_);
  frmLog_ = std::make_shared<designer::frmLog>(*abQTD_);
  frmLog_->Load();
  SetProgress(-1);
  SetStatus("");
  ResizeStatusBar();
}

CView::~CView() {
  if (frmLog_) frmLog_->Unload();
}

void CView::SetStatus(const std::string& text) {
  std::string shown = text;
  Trap("CView.SetStatus", [&] {
    if (shown.empty()) shown = resources::LoadResString(kReady);
  });
  Trap("CView.SetStatus", [&] { StatusTool(*abQTD_, "miStatus").setCaption(shown); });
  Trap("CView.SetStatus", [&] {
    abQTD_->RecalcLayout();
    abQTD_->Refresh();
  });
  forms::DoEvents();
}

void CView::SetProgress(int16_t percent) {
  forms::Tool* tool = nullptr;
  Trap("CView.SetProgress", [&] { tool = &StatusTool(*abQTD_, "ccrpProgress1"); });
  forms::ProgressBar& bar = *ccrpProgressBar1_;
  if (percent >= 0) {
    const int16_t value = percent > 100 ? int16_t(100) : percent;
    Trap("CView.SetProgress", [&] { bar.setVisible(true); });
    Trap("CView.SetProgress", [&] {
      bar.setText(std::to_string(value) + "%");
      bar.setValue(value);
      bar.setVisible(true);
    });
    if (tool && !tool->Visible()) {
      Trap("CView.SetProgress", [&] { tool->setVisible(true); });
      ResizeStatusBar();
    }
  } else {
    Trap("CView.SetProgress", [&] {
      bar.setText("");
      bar.setValue(0);
      bar.setVisible(false);
    });
  }
  forms::DoEvents();
}

void CView::HideProgressBar() {
  ccrpProgressBar1_->setVisible(false);
  StatusTool(*abQTD_, "ccrpProgress1").setVisible(false);
  ResizeStatusBar();
}

void CView::ResizeStatusBar() {
  const double w = frmQTD_.Width();
  float status = 0;
  Trap("CView.ResizeStatusBar", [&] { abQTD_->Bands("sb").setWidth(Whole(w)); });
  Trap("CView.ResizeStatusBar", [&] {
    status = w - 3000 <= 550 ? 550.0f : Whole(w - 3000);
    StatusTool(*abQTD_, "miStatus").setWidth(status);
  });
  Trap("CView.ResizeStatusBar", [&] {
    if (StatusTool(*abQTD_, "ccrpProgress1").Visible())
      StatusTool(*abQTD_, "miStatus").setWidth(Whole(std::fabs(double(status) - ccrpProgressBar1_->Width() - 100)));
  });
  Trap("CView.ResizeStatusBar", [&] { abQTD_->RecalcLayout(); });
}

void CView::ClearLog() {
  try {
    log_.Clear();
  } catch (...) {
  }
  try {
    frmLog_->txtLog->setText("");
  } catch (...) {
  }
}

void CView::AddLog(const std::string& text) {
  Trap("CView.AddLog", [&] {
    log_.AppendText(text);
    log_.AppendText("\r\n");
  });
  Trap("CView.AddLog", [&] {
    if (!abQTD_->Bands("barLog").Visible()) return;
    // At the end, whatever the caret: an entry never lands inside another.
    forms::TextBox& box = *frmLog_->txtLog;
    box.setSelStart(int32_t(box.Text().size()));
    box.setSelLength(0);
    box.setSelText("\r\n");
    box.setSelLength(0);
    box.setSelText(text);
  });
}

void CView::ShowLog() {
  ShowToolBar("barLog");
  frmLog_->txtLog->setText(log_.Value());
}

void CView::HideLog() { HideToolBar("barLog"); }

}  // namespace designer
