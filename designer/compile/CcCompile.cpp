#include "compile/CcCompile.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "automation/Conversions.h"
#include "compile/CompileServices.h"
#include "compile/CompileSteps.h"
#include "compile/frmViewer.h"
#include "document/CmDocument.h"
#include "forms/App.h"
#include "forms/Forms.h"
#include "ledgro/CLedgro.h"
#include "ledgro/Ledgro.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "model/NamesAndPaths.h"
#include "model/Services.h"
#include "model/TextSearch.h"
#include "resources/ActionKeywords.h"
#include "resources/StringTable.h"
#include "scripting/FileSystem.h"
#include "storage/Root.h"
#include "strings/CString.h"
#include "strings/CToken.h"
#include "strings/Strings.h"

namespace designer {

namespace {

using namespace compile_steps;
using automation::Variant;
using resources::LoadResString;

constexpr const char* kSource = "CcCompile.CompileIntoThisFile";
constexpr const char* kRVQSource = "CcCompile.CompileToRVQ";
// Why No to the save question compiled nothing.
constexpr int32_t kNotCompiledUnsaved = 12543;
constexpr const char* kPlaceholder = "\\Databases\\Add Solution Set Selector";

int16_t Percent(size_t done, size_t total) {
  return total == 0 ? 0 : int16_t(std::lround(double(done) * 100.0 / double(total)));
}

// Why the runtime file was not made over target.
std::string NotReplaced(const std::string& target, const std::string& why) {
  return "The Pathwise file " + target + " cannot be replaced because " + why +
         ". Nothing was compiled or saved: choose another file, or make this one writable and compile again.";
}

// The same file, by real path.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec1, ec2;
  const auto ra = std::filesystem::weakly_canonical(a, ec1), rb = std::filesystem::weakly_canonical(b, ec2);
  return ec1 || ec2 ? a == b : ra == rb;
}

bool Holds(const structured::Storage& storage, const std::string& name, structured::ElementType type) {
  for (const structured::ElementStat& e : storage.Elements())
    if (e.type == type && e.name == name) return true;
  return false;
}

// Writes over file the compound file design holds without the designer's
// streams (DevFile and Plotboard): their bytes are never read.
void CopyWithoutDesignerStreams(const std::string& design, const std::string& file) {
  structured::Root root;
  const std::shared_ptr<structured::Storage> from = root.OpenCompoundFile(design, ledgro::kModeOpenReadOnly);
  const std::shared_ptr<structured::Storage> to = root.CreateCompoundFile(file, ledgro::kModeSaveNew);
  from->CopyTo(*to);
  for (const char* stream : {kDevFileStream, kCompiledLayoutStream}) {
    // "\Storage\...\Stream", each storage opened on the way when it is there.
    std::vector<std::string> names;
    for (std::string_view rest(stream + 1);;) {
      const size_t slash = rest.find('\\');
      names.emplace_back(rest.substr(0, slash));
      if (slash == std::string_view::npos) break;
      rest.remove_prefix(slash + 1);
    }
    std::vector<std::shared_ptr<structured::Storage>> path{to};
    for (size_t k = 0; k + 1 < names.size() && Holds(*path.back(), names[k], structured::ElementStorage); ++k)
      path.push_back(path.back()->OpenStorage(names[k], ledgro::kModeReadWrite));
    if (path.size() == names.size() && Holds(*path.back(), names.back(), structured::ElementStream))
      path.back()->DestroyElement(names.back());
  }
  to->Commit();
}

}  // namespace

CcCompile::CcCompile(ICompileHost* host) : host_(host), validation_(host), newIntID_(11, 0) { SetCompileState(this); }

CcCompile::~CcCompile() {
  if (CompileState() == this) SetCompileState(nullptr);
}

void CcCompile::setHost(ICompileHost* host) {
  host_ = host;
  validation_.setHost(host);
}

int16_t CcCompile::NewIntID(int16_t oldNumber) const {
  if (oldNumber < 0 || size_t(oldNumber) >= newIntID_.size()) automation::Raise(9);
  return newIntID_[size_t(oldNumber)];
}

bool CcCompile::CompileIntoThisFile() {
  stepFailed_ = false;
  AtExit end{[this] {
    Trap(kSource, [] { Progress(-1); });
    Trap(kSource, [] { Status(""); });
    Trap(kSource, [this] {
      if (host_) host_->setCompiling(false);
    });
  }};
  bool result = false;
  if (!Trap(kSource, [&] { result = Compile(stepFailed_); })) stepFailed_ = true;
  return result && !stepFailed_;
}

bool CcCompile::Compile(bool& stepFailed) {
  CmDocument* doc = host_ ? host_->Document() : nullptr;
  if (!doc) return false;
  auto step = [&](auto&& f) {
    if (!Trap(kSource, f)) stepFailed = true;
  };
  if (doc->Dirty()) {
    const int16_t answer = doc->AskSaveDlg();
    // Cancel is the author's own stop; No would otherwise end it without a word.
    if (answer == forms::vbNo)
      forms::MsgBox(LoadResString(kNotCompiledUnsaved), forms::vbExclamation | forms::vbOKOnly, forms::TheApp().Title());
    if (answer != forms::vbYes) return false;
    // Only a save that succeeded clears the changed flag.
    if (!doc->SaveFile()) return false;
    doc->setDirty(false);
  }
  host_->setCompiling(true);
  warning_ = false;
  error_ = false;
  if (!validation_.Validate()) {
    validation_.SaveLog(compiledFile_);
    ShowFailed(validation_.LogPath(compiledFile_), compiledFile_);
    host_->setCompiling(false);
    ViewLog(compiledFile_);
    validation_.Clear();
    return false;
  }
  warning_ = validation_.SaveLog(compiledFile_);
  // The log beside a compiled file is the log of the compile that made it:
  // a clean compile leaves none of an earlier one.
  if (!warning_ && !compiledFile_.empty()) {
    Trap(kSource, [&] {
      const std::string stale = std::filesystem::path(compiledFile_).replace_extension(".log").string();
      if (scripting::FileExists(stale)) scripting::DeleteFile(stale);
    });
  }
  Status(LoadResString(14027));
  const auto storage = doc->StorageFile();
  if (!storage) return false;
  const auto files = storage->CFilesIO();
  step([&] { files->CloseLoadedFile(); });
  step([&] {
    if (files->Load(kCompiledRulesStream)) {
      files->CloseLoadedFile();
      files->Delete(kCompiledRulesStream);
      files->Load(kCompiledRulesStream);
    }
  });
  step([&] { files->PutLine("BEGIN"); });
  CmDecisionManager* decisions = ApplicationDecisions();
  if (!decisions) automation::Raise(91);
  const auto items = decisions->Items();
  Renumber(items);
  if (!compilingPWQ_) {
    PassProgress progress;
    for (size_t i = 0; i < items.size(); ++i) {
      progress(Percent(i + 1, items.size()));
      step([&] { files->PutLine(CompiledLine(*items[i], int16_t(i + 1))); });
    }
    step([&] { files->PutLine("\r\n"); });
  }
  const int32_t lists = host_->SelectorCount();
  for (int32_t k = 1; k <= lists; ++k) {
    Progress(Percent(size_t(k), size_t(lists)));
    step([&] { host_->SaveSelector(k); });
  }
  step([&] {
    files->Load(kPlaceholder);
    files->CloseLoadedFile();
    files->Delete(kPlaceholder);
  });
  host_->setCompiling(false);
  step([&] { files->CloseLoadedFile(); });
  return true;
}

void CcCompile::Renumber(const std::vector<std::shared_ptr<CmDecisionItem>>& items) {
  renumbered_ = false;
  newIntID_.assign(11, 0);
  int16_t next = 0;
  PassProgress progress;
  for (size_t i = 0; i < items.size(); ++i) {
    progress(Percent(i + 1, items.size()));
    const int16_t old = items[i]->intID();
    ++next;
    // A decision numbered below 1 keeps its place; only a negative number
    // has no entry to rewrite references by.
    if (old >= 0) {
      if (size_t(old) >= newIntID_.size()) newIntID_.resize(size_t(old) + 11, 0);
      newIntID_[size_t(old)] = next;
    }
    if (old != next) renumbered_ = true;
  }
}

namespace {

// A stored record that the token keeps as it is, split at tabs and commas
// as lexicor::CToken splits it, read as views of the record and changed
// field by field. The token splits the code page's bytes, in which every
// character past ASCII is bytes past ASCII too, so the fields are the same.
class AsciiRecord {
 public:
  // False for a record that is empty, that the code page does not bring
  // back as it is, or that is not wholly covered by its fields and
  // delimiters in order.
  bool Reset(std::string_view record) {
    if (record.empty() || !lexicor::KeptAsIs(record)) return false;
    line_ = record;
    fields_.clear();
    lexicor::SplitOptions options;
    options.fs = "\t,";
    options.stripTrailingDelimiters = false;
    size_t next = 0;
    bool inOrder = true, ended = false;  // ended: a field without a delimiter came
    lexicor::ForEachField(record, options, [&](const lexicor::FieldSpan& f) {
      fields_.push_back(line_.substr(f.start, f.length));
      inOrder = inOrder && !ended && f.start == next;
      ended = !f.hasDelimiter;
      next = f.start + f.length;
      if (f.hasDelimiter) {
        inOrder = inOrder && f.delimiterStart == next;
        next = f.delimiterStart + f.delimiterLength;
      }
    });
    replaced_.resize(fields_.size());
    changed_.assign(fields_.size(), false);
    return inOrder && next == record.size();
  }
  int32_t NF() const { return int32_t(fields_.size()); }
  std::string_view Field(int32_t k) const {
    if (k < 1 || k > NF()) automation::Raise(automation::errSubscript, lexicor::kLibraryName);
    return changed_[size_t(k) - 1] ? std::string_view(replaced_[size_t(k) - 1]) : fields_[size_t(k) - 1];
  }
  void Replace(int32_t k, std::string text) {
    if (k < 1 || k > NF()) automation::Raise(automation::errSubscript, lexicor::kLibraryName);
    // A text that is not plain ASCII reads back as the token would keep it.
    if (!lexicor::IsAscii(text)) text = lexicor::FromAnsi(lexicor::ToAnsi(text));
    replaced_[size_t(k) - 1] = std::move(text);
    changed_[size_t(k) - 1] = true;
  }
  void Set(int32_t k, std::string_view before, std::string after) {
    if (after != before) Replace(k, std::move(after));
  }
  std::string Value() const {
    std::string out;
    out.reserve(line_.size() + 16);
    // The pieces between changed fields lie in order in the record: each
    // run of them is copied at once.
    const char* run = line_.data();
    for (size_t k = 0; k < fields_.size(); ++k) {
      if (changed_[k]) {
        out.append(run, size_t(fields_[k].data() - run));
        out += replaced_[k];
        run = fields_[k].data() + fields_[k].size();
      }
    }
    out.append(run, size_t(line_.data() + line_.size() - run));
    return out;
  }

 private:
  std::string_view line_;
  std::vector<std::string_view> fields_;
  std::vector<std::string> replaced_;
  std::vector<bool> changed_;
};

// A field that the record holds quoted, read back: without its quotes and
// the backslash before each quote within.
std::string UnquotedField(std::string_view field) {
  const std::string_view body = field.substr(1, field.size() - 2);
  std::string line;
  line.reserve(body.size());
  for (size_t k = 0; k < body.size(); ++k)
    if (body[k] != '\\' || k + 1 == body.size() || body[k + 1] != '"') line += body[k];
  return line;
}

// Any record, through the token: the general way.
class TokenRecord {
 public:
  explicit TokenRecord(std::string_view record) {
    token_.setFS(Variant("\t,"));
    token_.setStripTrailingDelimiters(false);
    token_.setValue(record);
  }
  int32_t NF() const { return token_.NF(); }
  std::string Field(int32_t k) { return token_.FieldValue(k); }
  void Replace(int32_t k, std::string text) { token_.setF(k, Variant(std::move(text))); }
  // A text of plain ASCII that reads so already keeps the record's bytes.
  void Set(int32_t k, const std::string& before, std::string after) {
    if (after == before && lexicor::IsAscii(after)) return;
    Replace(k, std::move(after));
  }
  std::string Value() { return token_.Value(); }

 private:
  lexicor::CToken token_;
};

}  // namespace

std::string CcCompile::CompiledLine(CmDecisionItem& item, int16_t number) { return CompiledLine(item.Store(), number); }

std::string CcCompile::CompiledLine(std::string_view stored, int16_t number, bool byToken) {
  if (!byToken) {
    thread_local AsciiRecord record;
    // A record of one field fails at its group as the token does.
    if (record.Reset(stored) && record.NF() >= 2) return Rewritten(record, number);
  }
  TokenRecord record(stored);
  return Rewritten(record, number);
}

template <class Record>
std::string CcCompile::Rewritten(Record& record, int16_t number) {
  record.Replace(1, std::to_string(number));
  if (!renumbered_) return record.Value();
  Trap(kSource, [&] {
    // The group: numbers between the quotes are renumbered, names stay.
    const auto group = record.Field(2);
    if (group.size() < 2 || group.front() != '"') return;
    const std::string_view body = std::string_view(group).substr(1, group.size() - 2);
    std::string out = "\"";
    size_t start = 0;
    while (true) {
      const size_t comma = body.find(',', start);
      std::string entry(body.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (const int16_t plain = PlainDigits(entry); plain >= 0) {
        if (NewIntID(plain) != plain) entry = std::to_string(NewIntID(plain));
      } else if (ReadsAsNumber(entry)) {
        const int16_t k = automation::CInt(Variant(entry));
        if (NewIntID(k) != k) entry = std::to_string(NewIntID(k));
      }
      out += entry;
      if (comma == std::string::npos) break;
      out += ',';
      start = comma + 1;
    }
    out += '"';
    record.Set(2, group, std::move(out));
  });
  Trap(kSource, [&] {
    if (record.NF() < 6) return;
    const std::string heading(record.Field(6));
    record.Set(6, heading, UpdateIntIDRefs(heading));
  });
  for (int32_t k = 8; k <= record.NF(); ++k) {
    Trap(kSource, [&] {
      const auto stored = record.Field(k);
      // A line with a quote, a comma or a TAB is stored quoted: it is read
      // as the line, and stored again as the record stores it when it changes.
      const bool quoted = stored.size() >= 2 && stored.front() == '"' && stored.back() == '"';
      if (!quoted && (stored.empty() || stored[0] != '!')) return;
      const std::string field = quoted ? UnquotedField(stored) : std::string(stored);
      if (field.empty() || field[0] != '!') return;
      auto put = [&](std::string after) {
        if (!quoted) record.Set(k, field, std::move(after));
        else if (after != field) record.Replace(k, RecordField(after));
      };
      const size_t blank = field.find(' ');
      const std::string keyword = automation::UCase(
          std::string_view(field).substr(1, blank == std::string::npos ? std::string::npos : blank - 1));
      const auto* row = resources::keywords::FindKeyword(keyword);
      if (!row || !row->renumbered) return;
      if (row->takes == resources::keywords::Takes::kDecision) {
        const size_t head = 1 + row->name.size();
        const std::string target = field.size() > head ? field.substr(head) : "";
        const size_t digits = target.find_first_not_of(' ');
        int16_t old = digits == std::string::npos ? -1 : PlainDigits(std::string_view(target).substr(digits));
        if (old < 0) {
          if (!ReadsAsNumber(target)) return;
          old = int16_t(automation::RoundHalfEven(automation::CDbl(Variant(target))));
        }
        if (NewIntID(old) == old) return;
        std::string line = field.substr(0, head) + " " + std::to_string(NewIntID(old));
        record.Replace(k, quoted ? RecordField(line) : std::move(line));
      } else {
        put(UpdateIntIDRefs(ConvertBooleanControlRef(field)));
      }
    });
  }
  return record.Value();
}

void CcCompile::ViewLog(const std::string& file) {
  Trap("CcCompile.ViewLog", [&] {
    auto viewer = std::make_shared<frmViewer>();
    viewer->Load();
    viewer->setCaption(GetFileName(validation_.LogPath(file)));
    viewer->Text1->setText(validation_.Log());
    viewer->Show(forms::vbModal, host_ ? host_->MainWindow() : nullptr);
    viewer->Unload();
  });
}

void CcCompile::CompileToRVQ() {
  CmDocument* doc = host_ ? host_->Document() : nullptr;
  if (!doc) return;
  const int32_t type = doc->FileType();
  if (type != kFileTypeBoth && type != kFileTypeStandAlone && type != kFileTypeCalled) return;
  std::string designPath;
  bool reopen = false;
  AtExit end{[&] {
    Trap(kRVQSource, [] { Status(""); });
    Trap(kRVQSource, [] { Progress(-1); });
    host_->setCompiling(false);
    validation_.setCompileRVQ(false);
    compiledFile_.clear();
    compilingRVQ_ = false;
    // The design is open again however the command ends.
    if (reopen)
      Trap(kRVQSource, [&] {
        doc->setDirty(false);
        host_->FileOpen(designPath);
      });
  }};
  try {
    host_->setCompiling(true);
    std::string target = GetFileName(doc->Name());
    if (target.find('.') != std::string::npos && target.size() > 4) target.resize(target.size() - 4);
    if (!doc->SaveRVQDlg(target)) return;
    // A target that may not be replaced is refused before anything is
    // compiled or saved.
    if (const std::string why = scripting::WhyReadOnly(target); !why.empty()) {
      forms::MsgBox(NotReplaced(target, why), forms::vbExclamation | forms::vbOKOnly, LoadResString(12500));
      return;
    }
    Status(LoadResString(14009));
    AddLog(LoadResString(14009));
    forms::DoEvents();
    compiledFile_ = target;
    validation_.setCompilePWQ(false);
    validation_.setCompileRVQ(true);
    compilingRVQ_ = true;
    compilingPWQ_ = false;
    if (!CompileIntoThisFile()) {
      if (stepFailed_) ReportFailed(validation_.LogPath(compiledFile_), compiledFile_);
      return;
    }
    Status(LoadResString(14009));
    if (!error_) {
      if (!doc->SaveFile()) {
        error_ = true;
      } else {
        host_->setCompiling(true);
        designPath = doc->Path();
        if (!designPath.empty() && !SameFile(target, designPath)) {
          doc->setDirty(false);
          reopen = true;
          if (!MakeTarget(*doc, designPath, target)) error_ = true;
        }
      }
    }
    Status("");
    Progress(-1);
    ReportOutcome(error_, warning_, validation_.LogPath(compiledFile_), compiledFile_);
  } catch (const automation::Error& e) {
    ReportError(e, kRVQSource);
    forms::MsgBox(LoadResString(12500), forms::vbOKOnly, forms::TheApp().Title());
  } catch (const std::exception& e) {
    ReportError(automation::Error(51, "", e.what()), kRVQSource);
    forms::MsgBox(LoadResString(12500), forms::vbOKOnly, forms::TheApp().Title());
  }
}

bool CcCompile::MakeTarget(CmDocument& doc, const std::string& design, const std::string& target) {
  // Made beside the target as a new file of its own (never through a link,
  // with the target's mode) and renamed over it, so a failure never leaves
  // a half-made target and an older one stays.
  auto refuse = [&](const std::string& path, const std::string& reason) {
    forms::MsgBox(LoadResString(12500) + " " + path + ": " + reason, forms::vbOKOnly, forms::TheApp().Title());
    return false;
  };
  if (const std::string why = scripting::WhyReadOnly(target); !why.empty()) return refuse(target, why);
  std::optional<scripting::FileBeside> part;
  try {
    scripting::RemoveLeftovers(target);
    part.emplace(target, "part");
    part->Close();
  } catch (const std::system_error& e) {
    return refuse(target, e.code().message());
  }
  // The saved design's elements but the designer's streams, written over the
  // part: what is left out is never read or written.
  try {
    CopyWithoutDesignerStreams(design, part->Path());
  } catch (const std::system_error& e) {
    return refuse(target, e.code().message());
  } catch (const automation::Error& e) {
    return refuse(design, e.Description());
  }
  if (!doc.StorageFile()) doc.setStorageFile(std::make_shared<ledgro::CLedgro>());
  // The copy is opened and saved once through a storage object of its own,
  // which stamps its summary as a save does; the document's keeps the
  // design's working copy open, so the design stays open as it was saved.
  ledgro::CLedgro copy;
  bool saved = false;
  Trap(kRVQSource, [&] {
    // A storage object opens for writing once it has closed (as the
    // document's does before each open).
    copy.CloseFile();
    if (!copy.OpenFile(part->Path())) return;
    copy.SaveFile();
    copy.CloseFile();
    saved = true;
  });
  if (!saved) {
    PassOver("the copy is refused whatever its close does", [&] {
      copy.setDirty(false);
      copy.CloseFile();
    });
    return refuse(target, "the copy could not be opened as a design");
  }
  try {
    part->Commit();
  } catch (const std::system_error& e) {
    return refuse(target, e.code().message());
  }
  return true;
}

}  // namespace designer
