// Any bytes as the settings stream of an external selector, loaded into the
// settings dialog and applied unedited: nothing may crash; a stream the
// dialog can hold comes back byte for byte, and whatever Apply stores holds
// no password in the clear.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "designer/selectors/tests/ExternalFakes.h"
#include "scripting/TextCodec.h"
#include "selectors/ExternalSettings.h"
#include "selectors/frmExternalDB.h"

namespace {

using namespace designer;

const std::string kPath = "\\Databases\\External\\Sales.Orders";

// The lines of a text whose every line ends CR LF; nothing otherwise.
bool CrLfLines(const std::string& text, std::vector<std::string>& lines) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\r', at);
    if (end == std::string::npos || end + 1 >= text.size() || text[end + 1] != '\n') return false;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return true;
}

bool Protected(const std::string& line) {
  if (line.empty()) return true;
  auto bytes = protect::FromBase64(line);
  return bytes && protect::IsProtectedForm(*bytes);
}

// The dialog holds the stream as it stands: its unedited Apply must give the same bytes.
bool Holdable(const std::string& text) {
  std::vector<std::string> lines;
  if (scripting::DecodeText(text) != text || !CrLfLines(text, lines) || lines.size() < 8) return false;
  if (lines[0] != "Orders" || lines[1] != "Sales" || !Protected(lines[7])) return false;
  for (size_t i = 0; i < lines.size(); ++i)
    if (i != 7 && lines[i].find_first_of("\n\"") != std::string::npos) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    const auto state = std::filesystem::temp_directory_path() / "pw_fuzz_external_settings";
    std::filesystem::create_directories(state);
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    protect::SetKeyStore(std::make_shared<designer::test::MemoryKeys>());
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  designer::test::FakeExternalHost host;
  if (!host.document.NewFile()) std::abort();
  host.Put(kPath, text);
  frmExternalDB dialog(host);
  dialog.Load();
  dialog.LoadData(kPath);
  const bool holdable = Holdable(text);
  const bool stored = dialog.Apply();
  if (holdable && (!stored || host.Text(kPath) != text)) std::abort();
  if (stored) {
    std::vector<std::string> lines;
    const std::string path = ExternalStreamPath(dialog.txtDBName->Text(), dialog.txtTableName->Text());
    if (!CrLfLines(host.Text(path), lines) || lines.size() < 8 || !Protected(lines[7])) std::abort();
  }
  dialog.Unload();
  return 0;
}
