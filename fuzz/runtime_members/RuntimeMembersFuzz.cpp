// The runtime's served members called by name, as a calling program reaches
// them over its connection: a script of calls on the example wizard
// (StartWizard, RegisterEvent, the page flow, GotoDecision, the decisions'
// Add and Item, the selectors' Kill, Sort and SetCriteria with expression
// text, HelpMe) with values of any type. A listener hears the events and
// may call in again from inside one. Nothing may crash or hang, and help
// opens nothing but web addresses and documents inside the wizard's folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "automation/Conversions.h"
#include "automation/Dispatch.h"
#include "automation/Error.h"
#include "forms/Form.h"
#include "forms/Forms.h"
#include "runtime/Application.h"
#include "runtime/IRuntimeServices.h"
#include "runtime/frmError.h"
#include "shell/Shell.h"
#include "ScriptReader.h"

namespace {

using namespace runvale;
using automation::Args;
using automation::MemberKind;
using automation::ObjectPtr;
using automation::Variant;
namespace fs = std::filesystem;

const fs::path kHome = fs::temp_directory_path() / ("pw_fuzz_runtime_members-" + std::to_string(::getpid()));
fs::path gWizard, gFolder;
int gErrors = 0;

// The script: an operation byte, then its values, each a type byte and a
// text up to the next 0 byte.
struct Reader : fuzzing::ScriptReader {
  Variant value() {
    const uint8_t type = byte();
    const std::string t = text();
    switch (type % 6) {
      case 0: return Variant(t);
      case 1: return Variant(int16_t(std::atoi(t.c_str())));
      case 2: return Variant(int32_t(std::atol(t.c_str())));
      case 3: return Variant(std::atof(t.c_str()));
      case 4: return Variant(!t.empty());
      default: return Variant();
    }
  }
};

void Run(Reader& in, const std::shared_ptr<Application>& app, int depth);

// Hears every event; answers by its last setting, and on a new page may run
// the next call of the script from inside the event.
class Listener : public automation::Dispatch {
 public:
  bool answer = false;
  bool callIn = false;
  Reader* script = nullptr;
  std::weak_ptr<Application> app;
  int depth = 0;
  const automation::MemberTable& Members() const override {
    static const automation::MemberTable t =
        automation::MemberBuilder<Listener>()
            .method("HandleEvent", 1,
                    [](Listener& l, Args& a) {
                      const int32_t event = automation::CLng(a.at(0));
                      if (event == rvEventID::NewPage && l.callIn && l.script && l.depth < 2) {
                        if (auto running = l.app.lock()) {
                          ++l.depth;
                          Run(*l.script, running, l.depth);
                          --l.depth;
                        }
                      }
                      // An error is never answered Retry: the caller gets it back.
                      return Variant(event != rvEventID::Error && l.answer);
                    })
            .build();
    return t;
  }
};

void Start() {
  fs::create_directories(kHome / "wizard" / "sub");
  gFolder = fs::canonical(kHome / "wizard");
  gWizard = gFolder / "Holiday.rvq";
  fs::copy_file(PW_EXAMPLE_WIZARD, gWizard, fs::copy_options::overwrite_existing);
  // Documents inside and outside the wizard's folder, a way out through a
  // link and a program.
  for (const fs::path& p : {gFolder / "manual.htm", gFolder / "sub" / "page.htm", kHome / "secret.txt"})
    std::ofstream(p) << "<p>help</p>";
  fs::create_symlink(kHome / "secret.txt", gFolder / "link.htm");
  fs::create_directory_symlink(kHome, gFolder / "up");
  std::ofstream(gFolder / "run.sh") << "#!/bin/sh\n";
  fs::permissions(gFolder / "run.sh", fs::perms::owner_all);
  ::setenv("TMPDIR", kHome.c_str(), 1);
  ::setenv("XDG_STATE_HOME", kHome.c_str(), 1);
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(kHome, ignored);
  });
  shell::SetQuery([](const std::vector<std::string>& argv) -> std::string {
    return argv.size() > 2 && argv[2] == "filetype" ? "text/html" : "browser.desktop";
  });
  shell::SetLauncher([](const std::vector<std::string>& argv) {
    if (argv.size() != 2) std::abort();
    if (shell::IsWebAddress(argv[1])) return true;
    // A document: a regular file, no program, inside the wizard's folder.
    std::error_code ec;
    const fs::path real = fs::canonical(argv[1], ec);
    const std::string inside = gFolder.string() + "/";
    if (ec || !real.string().starts_with(inside) || !shell::IsDocument(real)) std::abort();
    return true;
  });
  forms::SetMessageBoxHook([](const forms::MessageBoxRequest&) { return int16_t(forms::vbOK); });
  forms::SetModalHook([](forms::Form& f) {
    if (auto* e = dynamic_cast<frmError*>(&f)) {
      if (++gErrors <= 8 && e->cmdIgnore->Enabled()) e->cmdIgnore->UserClick();
      else e->cmdAbort->UserClick();
    }
    if (f.Visible()) f.Hide();
  });
}

ObjectPtr Object(const Variant& v) { return v.IsObject() ? v.Object() : nullptr; }

ObjectPtr Get(const ObjectPtr& of, const char* member) { return of ? Object(of->Get(member)) : nullptr; }

std::shared_ptr<Listener> gListener;

void Run(Reader& in, const std::shared_ptr<Application>& app, int depth) {
  const uint8_t op = in.byte();
  const ObjectPtr model = Get(app, "Model"), controller = Get(app, "Controller");
  const ObjectPtr decisions = Get(model, "Decisions"), lists = Get(model, "KillList");
  auto call = [](const ObjectPtr& on, const char* member, MemberKind kind, Args args) {
    if (on) on->Invoke(member, kind, args);
  };
  // The low five bits choose the call, the upper three its variants.
  switch ((op & 0x1F) % 20) {
    case 0: call(app, "StartWizard", MemberKind::Method, {}); break;
    case 1: {
      const int32_t events = automation::CLng(Variant(int32_t(in.byte()) << 8 | in.byte()));
      gListener->answer = (op & 0x20) != 0;
      gListener->callIn = (op & 0x40) != 0;
      call(app, (op & 0x80) ? "UnRegisterEvent" : "RegisterEvent", MemberKind::Method,
           {Variant(ObjectPtr(gListener)), Variant(events)});
      break;
    }
    case 2: call(controller, "NextPage", MemberKind::Method, {in.value()}); break;
    case 3: call(controller, "BackPage", MemberKind::Method, {}); break;
    case 4: call(controller, "ReloadPage", MemberKind::Method, {}); break;
    case 5: call(controller, "GotoDecision", MemberKind::Method, {in.value()}); break;
    case 6: call(controller, "GotoDecisionByStrID", MemberKind::Method, {in.value()}); break;
    case 7: call(decisions, "Add", MemberKind::Method, {in.value()}); break;
    case 8: {
      const ObjectPtr item = decisions ? Object(decisions->Get("Item", in.value())) : nullptr;
      if (item && (op & 0x20)) call(item, "Data", MemberKind::PropertyLet, {in.value()});
      else if (item) (void)item->Get("Data");
      break;
    }
    case 9: call(decisions, "ExistItem", MemberKind::Method, {in.value()}); break;
    case 10: {
      Variant list = in.value(), expression = in.value();
      call(lists, (op & 0x20) ? "Sort" : "Kill", MemberKind::Method, {list, expression});
      break;
    }
    case 11: {
      const ObjectPtr list = lists ? Object(lists->Get("KillList", in.value())) : nullptr;
      const Variant expression = in.value();
      call(list, "SetCriteria", MemberKind::Method, {expression});
      call(list, (op & 0x20) ? "Sort" : "Kill", MemberKind::Method, {expression});
      break;
    }
    case 12: {
      const ObjectPtr list = lists ? Object(lists->Get("KillList", in.value())) : nullptr;
      if (list) (void)list->Call("FillList");
      if (lists) (void)lists->Get("GetList", in.value());
      break;
    }
    case 13: call(Get(controller, "Help"), "HelpMe", MemberKind::Method, {in.value()}); break;
    case 14:
      call(app, "RulesFile", MemberKind::PropertyLet, {Variant((op & 0x20) ? gWizard.string() : in.text())});
      break;
    case 15: call(model, "CurrentDecision", MemberKind::PropertyLet, {in.value()}); break;
    case 16: call(model, "SetDecision", MemberKind::Method, {in.value(), in.value()}); break;
    case 17: call(app, "HelpFile", MemberKind::PropertyLet, {in.value()}); break;
    case 18: call(app, "TestMode", MemberKind::PropertyLet, {in.value()}); break;
    default:
      // The end, at most once a script and only at the top: every call after it raises.
      if (depth == 0 && (op & 0x20)) call(app, "AbortWizard", MemberKind::Method, {});
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = (Start(), true);
  (void)started;
  gErrors = 0;
  auto app = Application::Create();
  gListener = std::make_shared<Listener>();
  gListener->app = app;
  Reader in{{data, data + size}};
  gListener->script = &in;
  app->setRulesFile(gWizard.string());
  for (int steps = 0; in.more() && steps < 64; ++steps) {
    try {
      Run(in, app, 0);
    } catch (const automation::Error&) {}
  }
  try {
    app->AbortWizard();
  } catch (const automation::Error&) {}
  gListener.reset();
  app.reset();
  return 0;
}
