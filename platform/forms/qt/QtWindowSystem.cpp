#include "forms/qt/QtWindowSystem.h"

#include <QApplication>
#include <QBuffer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QImage>
#include <QIcon>
#include <QImageReader>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <QWindow>

#include "forms/App.h"
#include "forms/Clipboard.h"
#include "forms/CommonDialogs.h"
#include "forms/Form.h"
#include "forms/ListView.h"
#include "forms/MDIForm.h"
#include "forms/MessageHook.h"
#include "forms/PaintTarget.h"
#include "forms/Picture.h"
#include "forms/PrintTarget.h"
#include "forms/TextMetrics.h"
#include "forms/Timer.h"
#include "forms/qt/CommandBarsMirror.h"
#include "forms/qt/Input.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/QtClipboardStore.h"
#include "forms/qt/QtDialogService.h"
#include "forms/qt/QtPaintTarget.h"
#include "forms/qt/QtPicture.h"
#include "forms/qt/QtPrintTarget.h"
#include "forms/qt/ToolTipPopup.h"
#include "gdi/qt/QtTextMetrics.h"

namespace forms_qt {

namespace {
QtWindowSystem*& Installed() {
  static QtWindowSystem* system = nullptr;
  return system;
}

// The application's activation as message hooks hear it: on each change
// between active and not active.
QMetaObject::Connection& AppStateConnection() {
  static QMetaObject::Connection connection;
  return connection;
}

// The window a form's window belongs to while it is shown: its owner's, else
// for a modal form the window in front; nullptr for none.
QWidget* OwnerWindow(forms::Form& form) {
  QWidget* owner = nullptr;
  if (forms::Form* o = form.Owner())
    if (QWidget* w = WidgetOf(*o)) owner = w->window();
  if (!owner && form.IsModal()) owner = FrontWindow();
  return owner && owner->isVisible() ? owner : nullptr;
}

void QuitModal(std::map<forms::Form*, QEventLoop*>& modal, forms::Form& form) {
  auto it = modal.find(&form);
  if (it != modal.end()) it->second->quit();
}
}  // namespace

void Install() {
  if (!Installed()) Installed() = new QtWindowSystem();
  forms::SetWindowSystem(Installed());
  forms::SetTextMetrics(std::make_shared<gdi::QtTextMetrics>());
  forms::SetBarMetrics(QtBarMetrics());
  {
    // A report list's header row is as high as the model says (the list's
    // mirror fixes it so); its frame is the style's, above and below.
    QTreeWidget probe;
    forms::ListView::SetReportChrome(Twips(Px(forms::ListView::kHeaderHeight) + 2 * probe.frameWidth()));
  }
  // A minimised child window is as wide as the style makes it and one
  // title bar with its frame high.
  const QStyle* style = QApplication::style();
  forms::MDIForm::SetIconSize(style->pixelMetric(QStyle::PM_MdiSubWindowMinimizedWidth),
                              style->pixelMetric(QStyle::PM_TitleBarHeight) + 8);
  forms::SetPaintTargetFactory([](forms::Control&) { return std::make_unique<QtPaintTarget>(); });
  SetUserControlPainter(PaintUserControl);
  forms::SetPrintTargetFactory(
      [](const forms::PrinterDevice& device) { return std::make_unique<QtPrintTarget>(device); });
  forms::SetDialogService(std::make_shared<QtDialogService>());
  if (!CurrentToolTipTracker()) new ToolTipTracker();
  if (!AppStateConnection())
    AppStateConnection() = QObject::connect(
        qApp, &QGuiApplication::applicationStateChanged,
        [active = qApp->applicationState() == Qt::ApplicationActive](Qt::ApplicationState state) mutable {
          if ((state == Qt::ApplicationActive) == active) return;
          active = state == Qt::ApplicationActive;
          forms::SendAppActivation();
        });
  forms::SetPictureDecoder(DecodePictureFile, ReadPictureSize);
  forms::SetClipboardStore(std::make_shared<QtClipboardStore>());
  // Without a desktop icon theme (a bare X session, no platform theme) the
  // commands' pictures come from Adwaita where it is installed.
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor") {
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& dir :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons", QStandardPaths::LocateDirectory))
      if (!paths.contains(dir)) paths << dir;
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName("Adwaita");
  }
}

void Uninstall() {
  QObject::disconnect(AppStateConnection());
  AppStateConnection() = {};
  delete CurrentToolTipTracker();
  forms::SetWindowSystem(nullptr);
  forms::SetTextMetrics(nullptr);
  forms::SetBarMetrics({});
  forms::ListView::SetReportChrome(forms::ListView::kReportChrome);
  forms::MDIForm::SetIconSize(forms::MDIForm::kIconWidthPixels, forms::MDIForm::kIconHeightPixels);
  forms::SetPaintTargetFactory(nullptr);
  SetUserControlPainter(nullptr);
  forms::SetPrintTargetFactory(nullptr);
  forms::SetDialogService(nullptr);
  forms::SetPictureDecoder(nullptr);
  forms::SetClipboardStore(nullptr);
}

void QtWindowSystem::FormShown(forms::Form& form) {
  SyncScope scope;
  auto* m = dynamic_cast<Mirror*>(form.View());
  if (!m) m = new Mirror(form, nullptr);
  QWidget* w = m->Frame();
  if (w->isWindow() && !w->isVisible()) {
    // A form shown for another stays above it; a modal one keeps every other
    // window from input until it goes. Both are told before the window maps.
    if (form.IsModal()) BelongToFront(*w, OwnerWindow(form));
    else BelongTo(*w, OwnerWindow(form));
    w->setWindowModality(form.IsModal() ? Qt::ApplicationModal : Qt::NonModal);
  }
  w->show();
  w->raise();
  if (!form.TopMost() && !m->SubWindow()) w->activateWindow();
}

int64_t QtWindowSystem::WindowId(const forms::Form& form) const {
  auto* m = dynamic_cast<Mirror*>(form.View());
  QWidget* w = m && m->Frame() ? m->Frame()->window() : nullptr;
  return w ? int64_t(w->internalWinId()) : 0;
}

void QtWindowSystem::FormHidden(forms::Form& form) {
  SyncScope scope;
  if (auto* m = dynamic_cast<Mirror*>(form.View()); m && m->Frame()) m->Frame()->hide();
  QuitModal(modal_, form);
}

void QtWindowSystem::FormUnloaded(forms::Form& form) {
  QuitModal(modal_, form);
  if (auto* m = dynamic_cast<Mirror*>(form.View())) {
    form.setView(nullptr);
    m->Detach();
  }
}

void QtWindowSystem::RunModal(forms::Form& form) {
  if (!form.Visible() || !form.Loaded()) return;
  QEventLoop loop;
  modal_[&form] = &loop;
  loop.exec();
  modal_.erase(&form);
}

void QtWindowSystem::ProcessEvents() {
  // Inside a show or hide of Qt's, events could delete what Qt walks; they
  // run when it returns to the loop.
  if (SyncScope::Active()) return;
  QApplication::processEvents();
}

void QtWindowSystem::Beep() { QApplication::beep(); }

namespace {

// The window manager shortens a title its bar has no room for: a box that
// sizes itself to its contents gets a row as wide as its title beside the
// bar's icon and buttons.
void RoomForTitle(QDialog& box) {
  QFont font = QApplication::font();
  font.setBold(true);
  const int room = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + 160;
  auto* row = new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(row, grid->rowCount(), 0, 1, grid->columnCount());
  else if (QLayout* layout = box.layout()) layout->addItem(row);
  else delete row;
}

}  // namespace

int16_t QtWindowSystem::ShowMessageBox(const forms::MessageBoxRequest& r) {
  using B = QMessageBox::StandardButton;
  struct Choice {
    B button;
    int16_t answer;
  };
  static const std::vector<std::vector<Choice>> sets = {
      {{B::Ok, forms::vbOK}},
      {{B::Ok, forms::vbOK}, {B::Cancel, forms::vbCancel}},
      {{B::Abort, forms::vbAbort}, {B::Retry, forms::vbRetry}, {B::Ignore, forms::vbIgnore}},
      {{B::Yes, forms::vbYes}, {B::No, forms::vbNo}, {B::Cancel, forms::vbCancel}},
      {{B::Yes, forms::vbYes}, {B::No, forms::vbNo}},
      {{B::Retry, forms::vbRetry}, {B::Cancel, forms::vbCancel}},
  };
  size_t kind = size_t(r.buttons & 7);
  if (kind >= sets.size()) kind = 0;
  const auto& set = sets[kind];
  QMessageBox box;
  BelongToFront(box, FrontWindow());
  box.setText(QString::fromStdString(r.prompt));
  if (!r.detail.empty()) box.setInformativeText(QString::fromStdString(r.detail));
  box.setWindowTitle(QString::fromStdString(r.title.empty() ? forms::TheApp().Title() : r.title));
  switch (r.buttons & 0x70) {
    case forms::vbCritical: box.setIcon(QMessageBox::Critical); break;
    case forms::vbQuestion: box.setIcon(QMessageBox::Question); break;
    case forms::vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case forms::vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  QMessageBox::StandardButtons buttons;
  for (auto& c : set) buttons |= c.button;
  box.setStandardButtons(buttons);
  size_t def = std::min(size_t((r.buttons >> 8) & 3), set.size() - 1);
  box.setDefaultButton(set[def].button);
  RoomForTitle(box);
  int chosen = box.exec();
  for (auto& c : set)
    if (c.button == chosen) return c.answer;
  // Closing the box counts as Cancel where there is one, else the default.
  for (auto& c : set)
    if (c.answer == forms::vbCancel) return c.answer;
  return set[def].answer;
}

forms::InputBoxAnswer QtWindowSystem::ShowInputBox(const forms::InputBoxRequest& r) {
  QInputDialog dialog;
  BelongToFront(dialog, FrontWindow());
  dialog.setWindowTitle(QString::fromStdString(r.title));
  dialog.setLabelText(QString::fromStdString(r.prompt));
  dialog.setTextValue(QString::fromStdString(r.defaultText));
  dialog.minimumSizeHint();  // lays the dialog out
  RoomForTitle(dialog);
  const bool ok = dialog.exec() == QDialog::Accepted;
  return {ok, ok ? dialog.textValue().toStdString() : std::string()};
}

void QtWindowSystem::TimerChanged(forms::Timer& timer) {
  QTimer*& t = timers_[&timer];
  if (!t) {
    t = new QTimer();
    QObject::connect(t, &QTimer::timeout, [&timer] { timer.Fire(); });
  }
  if (timer.Running()) t->start(timer.Interval());
  else t->stop();
}

void QtWindowSystem::TimerGone(forms::Timer& timer) {
  auto it = timers_.find(&timer);
  if (it == timers_.end()) return;
  delete it->second;
  timers_.erase(it);
}

int32_t QtWindowSystem::ScreenWidthPixels() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 1024;
}
int32_t QtWindowSystem::ScreenHeightPixels() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 768;
}

}  // namespace forms_qt
