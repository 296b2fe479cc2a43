// A calling program for the scripts that drive a wizard's real window: it
// starts a served runvale3 on the wizard named on its command line, shows the
// first page and then, line by line on its standard output,
//   EVENT <number> <data>       every NewPage, ButtonNext and Abort it hears
//   VALUES <current decision>   on the line "values" from its standard input,
//   MODEL <name>=<value>        followed by the value of every decision in
//   PAGE <name>=<value>         the model and every answer of the page on
//   END                         the screen, then END.
// It ends when its standard input ends or the wizard ends.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "automation/Conversions.h"
#include "automation/Dispatch.h"
#include "automation/Error.h"
#include "runtime/IRuntimeServices.h"
#include "runtime/client/Client.h"

namespace {

using automation::Variant;

class Listener : public automation::Dispatch {
 public:
  const automation::MemberTable& Members() const override {
    static const automation::MemberTable t =
        automation::MemberBuilder<Listener>()
            .method("HandleEvent", 1,
                    [](Listener&, automation::Args& a) {
                      std::printf("EVENT %d %s\n", int(automation::CLng(a.at(0))), automation::CStr(a.at(2)).c_str());
                      std::fflush(stdout);
                      return Variant(false);
                    })
            .build();
    return t;
  }
};

void PrintDecisions(const char* kind, const runvale::client::DecisionsM& decisions) {
  const int32_t n = decisions.Count();
  for (int32_t i = 1; i <= n; ++i) {
    auto item = decisions.Item(Variant(i));
    std::printf("%s %s=%s\n", kind, item->strIdentifier().c_str(), automation::CStr(item->Data()).c_str());
  }
}

void PrintValues(runvale::client::Application& app) {
  std::printf("VALUES %d\n", int(app.Model()->CurrentDecision()));
  PrintDecisions("MODEL", *app.Model()->Decisions());
  if (auto page = app.View()->CurrentDecisions()) PrintDecisions("PAGE", *page);
  std::printf("END\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s WIZARD.rvq\n", argv[0]);
    return 2;
  }
  try {
    auto app = runvale::client::Application::Create();
    auto listener = std::make_shared<Listener>();
    app->RegisterEvent(listener,
                       runvale::rvEventID::NewPage | runvale::rvEventID::ButtonNext | runvale::rvEventID::Abort);
    app->setRulesFile(argv[1]);
    app->StartWizard();
    app->Controller()->NextPage();
    std::printf("STARTED\n");
    std::fflush(stdout);
    std::string input;
    for (;;) {
      pollfd fds[2] = {{app->Fd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
      if (::poll(fds, 2, 200) < 0) break;
      if (fds[0].revents && !app->ServeAvailable()) break;  // the wizard ended
      if (!fds[1].revents) continue;
      char buf[256];
      const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
      if (n <= 0) break;
      input.append(buf, size_t(n));
      for (size_t end; (end = input.find('\n')) != std::string::npos; input.erase(0, end + 1))
        if (input.compare(0, end, "values") == 0) PrintValues(*app);
    }
  } catch (const automation::Error& e) {
    std::fprintf(stderr, "Error %d %s: %s\n", int(e.Number()), e.Source().c_str(), e.Description().c_str());
    return 1;
  }
  return 0;
}
