// The Qt side of the thread's tooltip window: an event filter on the whole
// application follows the mouse over the widgets of the registered tools,
// waits the window's delays and asks the model to show and hide the tip,
// which a top-most popup then draws.
#pragma once

#include <optional>

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include "forms/ToolTipWindow.h"

#include <QPropertyAnimation>
class QWidget;

namespace forms_qt {

class ToolTipTracker : public QObject, public forms::ToolTipView {
 public:
  ToolTipTracker();
  ~ToolTipTracker() override;

  void Sync() override;
  void Detach() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The popup while it exists, and its opening animation while it runs.
  QWidget* Popup() const { return popup_; }
  QPropertyAnimation* Opening() const { return opening_; }

 private:
  forms::ToolTipWindow* attach();
  void hover(forms::ToolTipWindow& window, std::optional<forms::ToolKey> key, QWidget* widget);
  QRect placement(const forms::ShownTip& tip) const;
  forms::ToolTipWindow* window_ = nullptr;
  std::optional<forms::ToolKey> hover_;
  QPointer<QWidget> hoverWidget_;
  QPoint mouse_;  // global, where the mouse last was over the tool
  QTimer showTimer_, popTimer_;
  bool recentlyShown_ = false;
  QPointer<QWidget> popup_;
  QPointer<QPropertyAnimation> opening_;
};

// The tracker that Install() made, or nullptr.
ToolTipTracker* CurrentToolTipTracker();

}  // namespace forms_qt
