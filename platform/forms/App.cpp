#include "forms/App.h"

#include <filesystem>

#include "automation/Error.h"
#include "forms/Members.h"

namespace forms {

using automation::Variant;

App::App() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    path_ = exe.parent_path().string();
    exeName_ = exe.stem().string();
  }
  title_ = exeName_;
}

void App::setVersion(int16_t major, int16_t minor, int16_t revision) {
  major_ = major;
  minor_ = minor;
  revision_ = revision;
}

void App::setStartMode(int16_t v) {
  if (v != vbSModeStandalone && v != vbSModeAutomation) automation::Raise(automation::errInvalidProperty);
  startMode_ = v;
}

App& TheApp() {
  thread_local auto app = std::make_shared<App>();
  return *app;
}

const automation::MemberTable& App::Members() const {
  using automation::CStr;
  static const automation::MemberTable table =
      forms::Members<App>()
          .readonly("Path", 1, [](App& a) { return a.Path(); })
          .readonly("EXEName", 2, [](App& a) { return a.EXEName(); })
          .prop(
              "Title", 3, [](App& a) { return a.Title(); }, [](App& a, const Variant& v) { a.setTitle(CStr(v)); })
          .readonly("Major", 4, [](App& a) { return a.Major(); })
          .readonly("Minor", 5, [](App& a) { return a.Minor(); })
          .readonly("Revision", 6, [](App& a) { return a.Revision(); })
          .readonly("StartMode", 7, [](App& a) { return a.StartMode(); })
          .prop(
              "HelpFile", 8, [](App& a) { return a.HelpFile(); },
              [](App& a, const Variant& v) { a.setHelpFile(CStr(v)); })
          .build();
  return table;
}

}  // namespace forms
