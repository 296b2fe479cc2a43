// Pieces of the application's tests: a page view that records what it is
// asked, a listener that answers by a rule, answered error dialogs and
// message boxes, and compiled wizard files made through the storage library.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"
#include "ledgro/CLedgro.h"
#include "runtime/Application.h"
#include "runtime/Controller.h"
#include "runtime/IPageView.h"
#include "runtime/View.h"
#include "runtime/frmError.h"

namespace runvale::apptesting {

// A late-bound input control of the page: its Tag and the value shown.
class FakeControl : public automation::Dispatch {
 public:
  explicit FakeControl(std::string tag) : tag(std::move(tag)) {}
  std::string tag;
  automation::Variant shown;
  const automation::MemberTable& Members() const override {
    using automation::Args;
    using automation::Variant;
    static const automation::MemberTable t = automation::MemberBuilder<FakeControl>()
                                                 .get("Tag", 1, [](FakeControl& c, Args&) { return Variant(c.tag); })
                                                 .method("SetSelectedOption", 2,
                                                         [](FakeControl& c, Args& a) {
                                                           c.shown = automation::Arg(a, 0);
                                                           return Variant();
                                                         })
                                                 .build();
    return t;
  }
};

class FakeView : public IPageView {
 public:
  void Init() override { calls.push_back("Init"); }
  void Show() override { calls.push_back("Show"); }
  void Status(const std::string& s) override { statuses.push_back(s); }
  void SetCaption(const std::string& c) override { calls.push_back("SetCaption " + c); }
  void NewCanvas() override { calls.push_back("NewCanvas"); }
  std::vector<automation::ObjectPtr> VisibleControls() override { return visible; }
  std::vector<automation::ObjectPtr> CommandControls() override { return commands; }
  std::vector<int16_t> GroupList() override { return {}; }
  automation::ObjectPtr PageHost() override { return nullptr; }
  void setHelpContextID(const automation::Variant&) override {}
  void DoneState() override { calls.push_back("DoneState"); }
  void InfoState() override { calls.push_back("InfoState"); }
  void AddHeadingText(const std::string& text) override { calls.push_back("AddHeadingText " + text); }
  void AddHeadingList(std::shared_ptr<automation::Collection>) override { calls.push_back("AddHeadingList"); }
  void EarlyFinish(bool blnOn) override { earlyFinish = blnOn; }
  bool EarlyFinishOn() const override { return earlyFinish; }
  void setNavDefault(int16_t index, bool isDefault) override {
    calls.push_back("NavDefault " + std::to_string(index) + (isDefault ? " True" : " False"));
  }
  automation::ObjectPtr HeadingControl() override { return nullptr; }
  bool CommandPushed() const override { return false; }
  bool DoneShown() const override { return false; }
  bool InfoShown() const override { return false; }
  bool Finishing() const override { return false; }
  void ClearHeading() override { calls.push_back("ClearHeading"); }
  void ShowControlPort() override { calls.push_back("ShowControlPort"); }
  void DisplayPicture(const std::string& name) override { calls.push_back("DisplayPicture " + name); }
  automation::Variant HelpContextID() const override { return {}; }
  void setHelpEnabled(bool) override {}
  void setNavBarEnabled(bool) override {}
  void setBackEnabled(bool) override {}
  void OnBack() override { calls.push_back("OnBack"); }

  std::vector<std::string> calls;
  std::vector<std::string> statuses;
  std::vector<automation::ObjectPtr> visible, commands;
  bool earlyFinish = false;
};

struct Heard {
  int32_t event;
  std::vector<std::string> tags;
  std::string data;
  std::string text;
};

// A caller's listener: HandleEvent records the call and answers through
// answer (false when unset), which may change the reply text.
class Listener : public automation::Dispatch {
 public:
  using Answer = std::function<bool(const Heard&, std::string& reply)>;
  Answer answer;
  std::vector<Heard> heard;

  const automation::MemberTable& Members() const override {
    using automation::Args;
    using automation::Variant;
    static const automation::MemberTable t =
        automation::MemberBuilder<Listener>()
            .method("HandleEvent", 1,
                    [](Listener& l, Args& a) {
                      Heard h{automation::CLng(a.at(0)), {}, automation::CStr(a.at(2)), automation::CStr(a.at(3))};
                      const automation::SafeArray& tags = a.at(1).Array();
                      for (size_t i = 0; i < tags.Size(); ++i) h.tags.push_back(automation::CStr(tags.Data()[i]));
                      l.heard.push_back(h);
                      std::string reply = h.text;
                      const bool r = l.answer ? l.answer(h, reply) : false;
                      a[3] = Variant(reply);
                      return Variant(r);
                    })
            .build();
    return t;
  }
  std::vector<int32_t> Events() const {
    std::vector<int32_t> e;
    for (const auto& h : heard) e.push_back(h.event);
    return e;
  }
};

// An error dialog as the user saw it.
struct ShownError {
  std::string title, description, comment;
  std::vector<std::string> stack;
  bool retryEnabled;
};

// Answers every error dialog with the button named by answer (3 Abort,
// 4 Retry, 5 Ignore; 0 closes it without a choice) and records it.
class ErrorDialogs {
 public:
  explicit ErrorDialogs(int32_t answer = 5) : answer(answer) {
    forms::SetModalHook([this](forms::Form& f) {
      auto* e = dynamic_cast<frmError*>(&f);
      ASSERT_NE(e, nullptr) << "a modal form that is no error dialog";
      ShownError s{
          e->lblError->Caption(), e->lblDescription->Caption(), e->lblComments->Caption(), {}, e->cmdRetry->Enabled()};
      for (int32_t i = 0; i < e->lstStack->ListCount(); ++i) s.stack.push_back(e->lstStack->List(i));
      shown.push_back(s);
      if (this->answer == 3) e->cmdAbort->UserClick();
      if (this->answer == 4) e->cmdRetry->UserClick();
      if (this->answer == 5) e->cmdIgnore->UserClick();
      if (this->answer == 0) e->Hide();
    });
  }
  ~ErrorDialogs() { forms::SetModalHook({}); }
  int32_t answer;
  std::vector<ShownError> shown;
};

// Message boxes answered with a fixed button and recorded.
class MessageBoxes {
 public:
  explicit MessageBoxes(int16_t answer = forms::vbOK) : answer(answer) {
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      shown.push_back(r);
      return this->answer;
    });
  }
  ~MessageBoxes() { forms::SetMessageBoxHook({}); }
  int16_t answer;
  std::vector<forms::MessageBoxRequest> shown;
};

// A scratch folder removed afterwards.
class Scratch {
 public:
  Scratch() {
    std::string t = (std::filesystem::temp_directory_path() / "runvaleXXXXXX").string();
    if (!::mkdtemp(t.data())) throw std::runtime_error("no scratch folder");
    path = t;
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
  std::filesystem::path path;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A compiled wizard file with the given rules lines, and a help file when
// help is not empty.
// The lines of a text file, without their line ends.
inline std::vector<std::string> LinesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

inline void MakeWizard(const std::string& path, const std::vector<std::string>& rules, const std::string& help = {},
                       const std::string& title = "Test wizard") {
  Scratch scratch;
  ledgro::CLedgro doc;
  doc.NewFile();
  doc.setDocTitle(title);
  auto files = doc.CFilesIO();
  files->Load("\\DecisionTreeData\\Basic\\RulesFile");
  for (const std::string& line : rules) files->PutLine(line);
  files->CloseLoadedFile();
  if (!help.empty()) {
    std::string source = scratch / "WizHelp.hlp";
    WriteBytes(source, help);
    doc.CHelpIO()->Import(source);
  }
  doc.SaveToPath(path);
  doc.setDirty(false);
  doc.CloseFile();
}

// The error a call raises; number 0 when it raises none.
// The bytes of a 24-bit bottom-up BMP file of one colour (0xRRGGBB).
inline std::string SolidBmp(int32_t width, int32_t height, uint32_t rgb) {
  const int32_t row = (width * 3 + 3) / 4 * 4;
  std::string b;
  auto u16 = [&b](uint32_t v) { b.append({char(v & 0xff), char((v >> 8) & 0xff)}); };
  auto u32 = [&](uint32_t v) { u16(v & 0xffff), u16(v >> 16); };
  b += "BM";
  u32(uint32_t(54 + row * height)), u32(0), u32(54);
  u32(40), u32(uint32_t(width)), u32(uint32_t(height)), u16(1), u16(24), u32(0), u32(uint32_t(row * height));
  u32(2835), u32(2835), u32(0), u32(0);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) b.append({char(rgb & 0xff), char((rgb >> 8) & 0xff), char(rgb >> 16)});
    b.append(size_t(row - width * 3), '\0');
  }
  return b;
}

inline automation::Error ErrorFrom(const std::function<void()>& f) {
  try {
    f();
  } catch (const automation::Error& e) {
    return e;
  }
  return automation::Error(0, "", "none");
}

// A wizard served to a caller: its page window with the real page host and
// heading, and a listener of the page events.
class ServedWizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = Application::Create();
    listener = std::make_shared<Listener>();
    app->RegisterEvent(listener, rvEventID::ButtonNext | rvEventID::NewPage | rvEventID::Abort | rvEventID::CallApp |
                                     rvEventID::Error);
  }
  void TearDown() override {
    if (app->Controller()) app->AbortWizard();
  }
  // Starts the wizard file and shows its first page; the listener has
  // heard nothing yet.
  void StartFile(const std::string& file) {
    app->setRulesFile(file);
    app->StartWizard();
    ASSERT_TRUE(app->Started());
    app->Controller()->NextPage();
    listener->heard.clear();
  }
  View& view() { return *std::dynamic_pointer_cast<View>(app->View()); }
  frmView& form() { return view().Form(); }
  forms::CommandButton& nav(int16_t i) { return *form().cmdNav[size_t(i)]; }
  void Press(int16_t i) { nav(i).UserClick(); }

  std::shared_ptr<Application> app;
  std::shared_ptr<Listener> listener;
};

}  // namespace runvale::apptesting
