/*
 * Keeps one apartment's number, application object and loaded forms. The application sits behind
 * either an owning or a weak pointer, and setApplicationObject clears the one it does not set. The
 * form list may change while forms unload, so UnloadForms works on a copy and then builds the list
 * again.
 */
#include "runtime/Apartment.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "runtime/Application.h"
#include "runtime/IPageView.h"

namespace runvale {

namespace {
uint32_t NextApartment() {
  // The counter has no lock, which relies on the apartments all living on the main thread. The
  // first number given is 1.
  static uint32_t last = 0;
  return ++last;
}
}  // namespace

Apartment::Apartment(bool launch) : id_(NextApartment()), launch_(launch) {}

std::shared_ptr<Apartment> Apartment::NewLaunch() { return std::shared_ptr<Apartment>(new Apartment(true)); }
std::shared_ptr<Apartment> Apartment::NewForObject() { return std::shared_ptr<Apartment>(new Apartment(false)); }

std::shared_ptr<Application> Apartment::ApplicationObject() const { return own_ ? own_ : served_.lock(); }

// An Application holds its apartment strongly, so a served one is kept weakly here; an owned one
// makes a cycle that lasts until ReleaseApplicationObject or another call of this setter.
void Apartment::setApplicationObject(const std::shared_ptr<Application>& app, bool own) {
  if (own) {
    own_ = app;
    served_.reset();
  } else {
    own_.reset();
    served_ = app;
  }
}

void Apartment::LoadForm(std::shared_ptr<forms::Form> form) {
  if (!form) return;
  form->Load();
  if (std::find(forms_.begin(), forms_.end(), form) == forms_.end()) forms_.push_back(std::move(form));
}

void Apartment::UnloadForms(bool hiddenOnly) {
  std::vector<std::shared_ptr<forms::Form>> keep;
  for (const auto& f : std::vector<std::shared_ptr<forms::Form>>(forms_)) {
    if (!f->Loaded()) continue;
    // The hidden forms that mark the apartment and its process stay: without
    // them the apartment could no longer tell whether listeners are in play.
    if (hiddenOnly && (f->Visible() || f == frmProcess || f->Name() == "frmDummy")) {
      keep.push_back(f);
      continue;
    }
    // A form that refuses to unload stays in the list.
    if (!f->Unload()) keep.push_back(f);
  }
  // Forms loaded while these unloaded stay too.
  for (const auto& f : forms_)
    if (f->Loaded() && std::find(keep.begin(), keep.end(), f) == keep.end()) keep.push_back(f);
  forms_ = std::move(keep);
}

std::vector<std::shared_ptr<forms::Form>> Apartment::LoadedForms() const {
  std::vector<std::shared_ptr<forms::Form>> loaded;
  for (const auto& f : forms_)
    if (f->Loaded()) loaded.push_back(f);
  return loaded;
}

std::vector<std::string> Apartment::PageTags() const {
  std::vector<std::string> tags;
  auto app = ApplicationObject();
  auto view = app ? app->View() : nullptr;
  if (view) {
    for (const auto& c : view->VisibleControls()) tags.push_back(automation::CStr(c->Get("Tag")));
    for (const auto& c : view->CommandControls()) tags.push_back(automation::CStr(c->Get("Tag")));
  }
  if (tags.empty()) tags.emplace_back();
  return tags;
}

}  // namespace runvale
