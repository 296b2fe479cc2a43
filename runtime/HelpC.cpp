/*
 * Manages the help of the open wizard, from extracting its help file to opening what a page asks
 * for. InitializeHelpFile copies the file from the document into a temporary folder and should run
 * before HelpMe is given a numeric context, unless a caller has set a file. HelpMe chooses between
 * that file, a web address and a document in the wizard's folder, and reports failures to the user
 * in a message box.
 */
#include "runtime/HelpC.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"
#include "ledgro/CLedgro.h"
#include "runtime/Application.h"
#include "runtime/Controller.h"
#include "shell/Shell.h"

namespace runvale {

namespace fs = std::filesystem;
using automation::Args;
using automation::Variant;

namespace {

const char kHelpTitle[] = "Runvale Help";

void Tell(const std::string& text) { forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, kHelpTitle); }

std::string TempFolder() {
  const char* t = std::getenv("TMPDIR");
  // An unset and an empty TMPDIR both give /tmp. Trailing slashes are cut, but a lone "/" stays.
  std::string folder = t && *t ? t : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

HelpC::HelpC(std::weak_ptr<Application> application) : application_(std::move(application)) {}

HelpC::~HelpC() {
  helpIO_.reset();
  RemoveExtracted();
}

void HelpC::RemoveExtracted() {
  std::error_code ec;
  // The file goes first because a folder can only be removed this way when it is empty. The
  // error_code overloads report failures without throwing filesystem errors, which matters as the
  // destructor runs this too.
  if (!extracted_.empty()) fs::remove(extracted_, ec);
  if (!extractedFolder_.empty()) fs::remove(extractedFolder_, ec);
  extracted_.clear();
  extractedFolder_.clear();
}

std::string HelpC::HelpFile() const { return !helpFile_.empty() ? helpFile_ : extracted_; }

std::string HelpC::WizardFolder() const {
  auto app = application_.lock();
  if (!app) return {};
  const std::string file = app->RulesFile();
  if (file.empty()) return {};
  // A bare file name has an empty parent path; making it absolute first gives the current
  // directory instead.
  return fs::absolute(fs::path(file)).parent_path().string();
}

void HelpC::InitializeHelpFile() {
  auto app = application_.lock();
  if (!app || !app->Controller()) automation::Raise91();
  helpIO_ = app->Controller()->Document()->CHelpIO();
  // A caller's file ends the work here, but helpIO_ has already been switched to the current
  // document.
  if (!helpFile_.empty()) return;
  if (helpIO_ && helpIO_->ExistFile()) {
    RemoveExtracted();
    // A folder only this user can enter holds the file, so its name cannot
    // be taken over between the reservation and the export.
    std::string folder = TempFolder() + "/rvqXXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer.
    if (!::mkdtemp(folder.data())) automation::Raise(automation::errPathNotFound, "Runvale.HelpC");
    // Stored before the next step that can raise, so that RemoveExtracted still finds the folder
    // if reserving the file name fails.
    extractedFolder_ = folder;
    std::string file = folder + "/~rvqXXXXXX.hlp";
    // The 4 is the length of ".hlp", the suffix that mkstemps must leave alone behind the X
    // characters.
    const int fd = ::mkstemps(file.data(), 4);
    if (fd < 0) automation::Raise(automation::errPermissionDenied, "Runvale.HelpC");
    ::close(fd);
    ::unlink(file.c_str());
    helpIO_->Export(file);
    // Set only after Export has returned; if it throws, HelpFile does not report an extracted
    // file.
    extracted_ = file;
    baseFolder_.clear();
    return;
  }
  if (!app->TestMode()) {
    extracted_.clear();
    const std::string folder = WizardFolder();
    baseFolder_ = folder.empty() ? std::string() : folder + "/";
  }
}

void HelpC::HelpMe(Variant& ContextID) {
  if (automation::IsNumeric(ContextID)) {
    const std::string file = HelpFile();
    if (file.empty()) {
      Tell("This wizard has no help file.");
      return;
    }
    // A handler is looked for first, and the file is opened only if there is one. Both failures
    // end in the same message.
    if (!shell::HasHandlerFor(file) || !shell::OpenDocument(file)) {
      Tell("The help of this wizard is in a help format that cannot be shown on this system.");
      return;
    }
    return;
  }
  const std::string text = automation::CStr(ContextID);
  if (text.starts_with("http://") || text.starts_with("https://")) {
    if (!shell::OpenWebAddress(text)) Tell("The help page \"" + text + "\" could not be opened.");
    return;
  }
  // Any other text names a document in the wizard's folder.
  const std::string folder = WizardFolder();
  const shell::Location found = shell::LocateInside(folder, text);
  if (found.kind == shell::Location::Missing) {
    Tell("The help \"" + text + "\" was not found in the wizard's folder " + folder + ".");
    return;
  }
  const std::string& path = found.path;
  // Being found is not enough: the location must be inside the wizard's folder and the file must
  // count as a document before it is opened.
  if (found.kind != shell::Location::Inside || !shell::IsDocument(path)) {
    Tell("The help \"" + text + "\" cannot be shown: only documents in the wizard's folder are opened.");
    return;
  }
  if (!shell::OpenDocument(path)) Tell("The help \"" + text + "\" could not be opened.");
}

const automation::MemberTable& HelpC::Members() const {
  // Built on the first call and shared by all HelpC objects. The get and the let of HelpFile use
  // the same id because they are two sides of one property.
  static const automation::MemberTable t =
      automation::MemberBuilder<HelpC>()
          .method("InitializeHelpFile", 0x60030000,
                  [](HelpC& h, Args&) {
                    h.InitializeHelpFile();
                    return Variant();
                  })
          .method("HelpMe", 0x60030001,
                  [](HelpC& h, Args& a) {
                    automation::Arg(a, 0);
                    h.HelpMe(a[0]);
                    return Variant();
                  })
          .get("HelpAvailable", 0x68030002, [](HelpC& h, Args&) { return Variant(h.HelpAvailable()); })
          .get("HelpFile", 0x68030003, [](HelpC& h, Args&) { return Variant(h.HelpFile()); })
          .let("HelpFile", 0x68030003,
               [](HelpC& h, Args& a) {
                 h.setHelpFile(automation::CStr(automation::Arg(a, 0)));
                 return Variant();
               })
          .build();
  return t;
}

}  // namespace runvale
