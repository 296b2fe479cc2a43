// The view root CView as the application object holds it.
#pragma once

#include <memory>

#include "shell/AppServices.h"
#include "shell/CView.h"
#include "shell/ModelView.h"

namespace designer {

class ViewRoot : public IViewRoot {
 public:
  // asView is the view root as the decision model reaches it; without one
  // the model reaches the view root itself (ModelView).
  explicit ViewRoot(std::shared_ptr<CView> view, IView* asView = nullptr)
      : view_(std::move(view)),
        own_(asView ? nullptr : std::make_unique<ModelView>(*view_)),
        asView_(asView ? asView : own_.get()) {}

  CView& View() const { return *view_; }

  automation::ObjectPtr Object() override { return view_; }
  IView* AsView() override { return asView_; }
  IMainWindow* MainWindow() override;
  void Init() override { view_->Init(); }
  void HideProgressBar() override { view_->HideProgressBar(); }
  void Show() override { view_->Show(); }
  void SetStatus(const std::string& text) override { view_->SetStatus(text); }
  void SetProgress(int16_t percent) override { view_->SetProgress(percent); }
  void RecalcBars() override;
  // The canvas as the design data reaches it; none unless set.
  IDesignCanvas* Canvas() override { return canvas_.get(); }
  void setCanvas(std::unique_ptr<IDesignCanvas> canvas) { canvas_ = std::move(canvas); }
  // The child views the view root holds, as the bag stores them; nullptr
  // for one it has not or that is no stored object.
  automation::ObjectPtr CanvasView() override;
  automation::ObjectPtr CriteriaListManager() override;
  automation::ObjectPtr Project() override;
  automation::ObjectPtr Properties() override;
  // The view root makes no selector views of its own yet.
  automation::ObjectPtr NewCriteriaList() override { return nullptr; }

 private:
  std::shared_ptr<CView> view_;
  std::unique_ptr<ModelView> own_;
  IView* asView_;
  std::unique_ptr<IDesignCanvas> canvas_;
};

}  // namespace designer
