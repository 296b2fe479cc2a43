// The globals of one apartment: the application object it serves (or, on
// the first apartment of a stand-alone start, the one it drives), its trace
// object, its listener registry, its loaded forms and the process-marker
// values. Every apartment lives on the main thread; an apartment number
// stands for the thread id.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/Form.h"

namespace runvale {

class Application;
class EventManagerC;
class rvDebug;

class Apartment : public std::enable_shared_from_this<Apartment> {
 public:
  // The apartment of the program's own start; only it can be the first one.
  static std::shared_ptr<Apartment> NewLaunch();
  // An apartment made for an Application object.
  static std::shared_ptr<Apartment> NewForObject();

  uint32_t ThreadID() const { return id_; }
  bool IsLaunch() const { return launch_; }

  // The application object; nullptr when there is none.
  std::shared_ptr<Application> ApplicationObject() const;
  // own: the apartment holds the object (the one Main made), else it only
  // refers to the object it serves.
  void setApplicationObject(const std::shared_ptr<Application>& app, bool own);
  void ReleaseApplicationObject() { own_.reset(); }

  const std::shared_ptr<rvDebug>& Debug() const { return debug_; }
  void setDebug(std::shared_ptr<rvDebug> d) { debug_ = std::move(d); }
  const std::shared_ptr<EventManagerC>& EventManager() const { return events_; }
  void setEventManager(std::shared_ptr<EventManagerC> m) { events_ = std::move(m); }

  // Forms of the apartment, in the order they were loaded.
  void LoadForm(std::shared_ptr<forms::Form> form);
  // Unloads every form of the apartment, or only those not visible (but for
  // the hidden marker forms frmDummy and frmProcess).
  void UnloadForms(bool hiddenOnly = false);
  std::vector<std::shared_ptr<forms::Form>> LoadedForms() const;

  // The tags of the page on screen for the listeners: input controls, then
  // command buttons; one empty tag for an empty page or no page.
  std::vector<std::string> PageTags() const;

  // Process-marker values.
  int32_t FirstWindow = 0;
  uint32_t ProcessID = 0;
  uint32_t MarkerThreadID = 0;
  std::shared_ptr<forms::Form> frmProcess;

 private:
  explicit Apartment(bool launch);

  uint32_t id_;
  bool launch_;
  std::shared_ptr<Application> own_;
  std::weak_ptr<Application> served_;
  std::shared_ptr<rvDebug> debug_;
  std::shared_ptr<EventManagerC> events_;
  std::vector<std::shared_ptr<forms::Form>> forms_;
};

}  // namespace runvale
