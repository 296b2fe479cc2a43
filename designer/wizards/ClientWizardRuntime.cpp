/*
 * Serves the wizard interface by passing calls to a ClientRuntime, either directly or through its
 * App() to the Controller, View or Model. It adds two things of its own: the page window is placed
 * over the owner before the wizard first starts, and Later defers a function to the event loop
 * through a pipe.
 */
#include "wizards/ClientWizardRuntime.h"

#include <unistd.h>

#include <algorithm>

#include "forms/Screen.h"
#include "runtime/client/Client.h"

namespace designer {

ClientWizardRuntime::ClientWizardRuntime(const RuntimeWatch& watch, const std::string& program)
    : watch_(watch), runtime_(watch, program) {}

// Closing the write end puts the read end at end of file, so the watch has something to report at
// once. Without a watch, or when no pipe can be made, f runs before Later returns, so callers must
// allow for both.
void ClientWizardRuntime::Later(std::function<void()> f) {
  int fds[2];
  if (!watch_ || ::pipe(fds) != 0) {
    f();
    return;
  }
  ::close(fds[1]);
  const int fd = fds[0];
  // The watch's holder lives until f has run.
  auto held = std::make_shared<std::shared_ptr<void>>();
  *held = watch_(
      fd, [] { return false; },
      [held, fd, f = std::move(f)]() mutable {
        // Moving the holder into a local empties held, so the watch is let go of as the callback
        // returns, and a holder that owns this callback is not kept alive by it.
        auto keep = std::move(*held);
        f();
        ::close(fd);
      });
}

void ClientWizardRuntime::setRulesFile(const std::string& path) { runtime_.setRulesFile(path); }
void ClientWizardRuntime::RegisterEvent(const automation::ObjectPtr& listener, int32_t mask) {
  runtime_.RegisterEvent(listener, mask);
}
void ClientWizardRuntime::StartWizard() {
  placeOverOwner();
  runtime_.StartWizard();
}

// The runtime shows its page window as the wizard starts, where the window
// was placed when it loaded.
void ClientWizardRuntime::placeOverOwner() {
  if (placed_ || !owner_) return;
  // Set before the place is asked for: an owner with no place to give uses up the one attempt,
  // while a start without an owner leaves it open.
  placed_ = true;
  const std::optional<ScreenPlace> over = owner_();
  if (!over) return;
  const auto view = runtime_.App()->View();
  const float width = view->Width(), height = view->Height();
  const forms::Screen& screen = forms::TheScreen();
  // With a room of 15000 and a size of 6000, 13000 becomes 9000 and -500 becomes 0. A window
  // larger than the screen gives a negative limit and lands at 0.
  const auto within = [](float at, float size, float room) { return std::max(0.0f, std::min(at, room - size)); };
  view->setLeft(within(over->left + (over->width - width) / 2, width, screen.Width()));
  view->setTop(within(over->top + (over->height - height) / 2, height, screen.Height()));
}
void ClientWizardRuntime::AbortWizard() { runtime_.AbortWizard(); }
int32_t ClientWizardRuntime::ThreadID() { return runtime_.App()->ThreadID(); }
bool ClientWizardRuntime::NextPage(bool blnButtonClicked) {
  return runtime_.App()->Controller()->NextPage(blnButtonClicked);
}
void ClientWizardRuntime::ReloadPage() { runtime_.App()->Controller()->ReloadPage(); }
void ClientWizardRuntime::ShowView() { runtime_.ShowView(); }
void ClientWizardRuntime::HideView() { runtime_.HideView(); }
int32_t ClientWizardRuntime::hWnd() { return runtime_.App()->View()->hwnd(); }
void ClientWizardRuntime::LoadPicture(const std::string& bytes, const std::string& name) {
  runtime_.App()->View()->LoadPicture(bytes, name);
}
int16_t ClientWizardRuntime::CurrentDecision() { return runtime_.App()->Model()->CurrentDecision(); }

std::string ClientWizardRuntime::DecisionName(int32_t position) {
  return runtime_.App()->Model()->Decisions()->Item(automation::Variant(position))->strIdentifier();
}

automation::Variant ClientWizardRuntime::Value(const automation::Variant& key) {
  return runtime_.App()->Model()->Decisions()->Item(key)->Data();
}

void ClientWizardRuntime::setValue(const automation::Variant& key, const automation::Variant& value) {
  runtime_.App()->Model()->Decisions()->Item(key)->setData(value);
}

void ClientWizardRuntime::SetDecision(const std::string& name, const automation::Variant& value, bool blnPreset) {
  runtime_.App()->Model()->SetDecision(automation::Variant(name), value, blnPreset);
}

std::vector<IWizardRuntime::PageAnswer> ClientWizardRuntime::CurrentDecisions() {
  std::vector<PageAnswer> out;
  for (const auto& d : runtime_.CurrentDecisions()) out.push_back({d.strIdentifier, d.Data});
  return out;
}

// The factory keeps its own copy of the watch.
WizardRuntimeFactory ClientWizardRuntimes(RuntimeWatch watch) {
  return [watch = std::move(watch)]() -> WizardRuntimePtr { return std::make_shared<ClientWizardRuntime>(watch); };
}

}  // namespace designer
