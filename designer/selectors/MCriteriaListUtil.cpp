#include "selectors/MCriteriaListUtil.h"

#include "automation/Conversions.h"
#include "ledgro/CFilesIO.h"
#include "ledgro/CLedgro.h"
#include "model/ErrorReporter.h"
#include "model/NamesAndPaths.h"
#include "model/SelectorServices.h"
#include "model/Services.h"
#include "strings/CToken.h"

namespace designer {

namespace {

using automation::Variant;

ISelectorServices& Services() {
  ISelectorServices* s = ApplicationSelectors();
  if (!s) automation::Raise(automation::errObjectNotSet);
  return *s;
}

// The document's stream accessor with nothing loaded and quote-aware line ends.
ledgro::CFilesIO& Files() {
  ledgro::CLedgro* storage = Services().StorageFile();
  std::shared_ptr<ledgro::CFilesIO> files = storage ? storage->CFilesIO() : nullptr;
  if (!files) automation::Raise(automation::errObjectNotSet);
  files->CloseLoadedFile();
  files->setFilterQuotes(true, true);
  return *files;
}

std::string StreamPath(const std::string& list) { return "\\Databases\\" + list; }

// Fields split at TAB and comma, quotes grouping and removed.
void SetUp(lexicor::CToken& token) {
  token.setFS(Variant("\t,"));
  token.setMatchQuotes(true);
  token.setFilterQuotes(true);
}

// Letters a to z in capitals; every other byte as it is.
std::string AsciiUpper(std::string s) {
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
  return s;
}

std::string TrimBlanks(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string Unquoted(std::string s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

// Closes the stream however the query ends.
struct Loaded {
  explicit Loaded(ledgro::CFilesIO& f) : files(f) {}
  ~Loaded() {
    try {
      files.CloseLoadedFile();
    } catch (...) {}
  }
  ledgro::CFilesIO& files;
};

}  // namespace

bool CLExists(const std::string& list) {
  bool there = false;
  Trap("MCriteriaListUtil.CLExists", [&] { there = Files().Exists(StreamPath(list)); });
  return there;
}

bool CLFieldExists(const std::string& list, const std::string& field) {
  ledgro::CFilesIO& files = Files();
  if (!files.Exists(StreamPath(list))) return false;
  Loaded loaded(files);
  files.Load(StreamPath(list));
  lexicor::CToken token;
  SetUp(token);
  token.setValue(files.GetLineView());
  const std::string wanted = TrimBlanks(automation::UCase(field));
  for (int32_t f = 1; f <= token.NF(); ++f)
    if (TrimBlanks(AsciiUpper(token.FieldValue(f))) == wanted) return true;
  return false;
}

int16_t GetCLFieldType(const std::string& list, const std::string& field) {
  lexicor::CToken token;
  SetUp(token);
  token.setStripTrailingDelimiters(false);
  ledgro::CFilesIO& files = Files();
  if (!files.Exists(StreamPath(list))) return 0;
  Loaded loaded(files);
  files.Load(StreamPath(list));
  // The header's fields with their blanks: only a pair of surrounding
  // quotes goes (the quote filter would trim the blanks too).
  lexicor::CToken header;
  header.setFS(Variant("\t,"));
  header.setMatchQuotes(true);
  header.setStripTrailingDelimiters(false);
  // Line 1 by the reader of the items below (see CvCriteriaList::Load); an
  // empty stream has no header, so no such property.
  const std::string_view first = files.GetLineView(0);
  if (first.empty() && files.EOFStream()) return 0;
  header.setValue(first);
  const std::string wanted = automation::UCase(field);
  int32_t column = 0;
  for (int32_t f = 1; f <= header.NF() && column == 0; ++f)
    if (AsciiUpper(Unquoted(header.FieldValue(f))) == wanted) column = f;
  if (column == 0) return 0;
  files.SeekInFile(0);
  files.GetLineView();
  // The first line after the header is read before the end is tested.
  for (;;) {
    token.setValue(files.GetLineView());
    if (column <= token.NF()) {
      const std::string cell = token.FieldValue(column);
      if (!cell.empty() && !automation::IsNumeric(Variant(cell))) return 0;
    }
    if (files.EOFStream()) return 2;
  }
}

std::string GetUniqueCLName(const std::string& name) {
  std::string candidate = name;
  while (CLExists(candidate)) candidate = GetNextID(candidate);
  return candidate;
}

std::vector<std::string> GetCLNames() {
  std::vector<std::string> names;
  ISelectorProject* project = Services().Project();
  if (!project) automation::Raise(automation::errObjectNotSet);
  if (project->CriteriaListCount() > 0)
    for (std::string& n : project->CriteriaListNames()) names.push_back(std::move(n));
  if (project->ExternalCLCount() > 0)
    for (std::string& n : project->ExternalCLNames()) names.push_back(std::move(n));
  return names;
}

}  // namespace designer
