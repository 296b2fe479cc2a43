/*
 * Keeps the state that one thread's library objects share and turns error codes into automation
 * errors. State() holds it; the free Document() and ElementMode() go through CurrentDocument(),
 * which picks from a list that MakeCurrent keeps in order of opening. That list holds weak
 * pointers, so it never keeps a document alive. The Raise functions build an error's number,
 * source and text, while PassOnWith reworks an error already in flight.
 */
#include "ledgro/Ledgro.h"

#include <cstring>
#include <new>
#include <unordered_map>

#include "automation/Dispatch.h"
#include "automation/Error.h"
#include "ledgro/CLedgro.h"
#include "ledgro/GBytes.h"
#include "ledgro/GCommonDialog.h"
#include "ledgro/GUtility.h"

namespace ledgro {

ThreadState& State() {
  thread_local ThreadState state;
  return state;
}

int32_t NextInstance() { return ++State().instances; }

structured::Root& RootObject() {
  ThreadState& s = State();
  if (!s.root) s.root = std::make_shared<structured::Root>();
  return *s.root;
}

const std::shared_ptr<structured::Storage>& DocumentState::Document() const {
  if (!document) automation::Raise91();
  return document;
}

// Clears the two low access bits and leaves the rest: kModeTransacted (0x10012) becomes
// kModeTransactedRead (0x10010).
uint32_t DocumentState::ElementMode(uint32_t mode) const { return readOnly ? (mode & ~uint32_t(3)) : mode; }

const DocumentState& CurrentDocument() {
  ThreadState& s = State();
  std::erase_if(s.documents, [](const std::weak_ptr<DocumentState>& d) { return d.expired(); });
  // Walks back from the newest entry and skips states whose owner still lives but has no document
  // open. The returned reference does not keep the state alive.
  for (auto it = s.documents.rbegin(); it != s.documents.rend(); ++it)
    if (std::shared_ptr<DocumentState> d = it->lock(); d && d->document) return *d;
  // An empty state instead of null: callers can use it at once, and its Document() raises 91.
  thread_local const DocumentState none;
  return none;
}

void MakeCurrent(const std::shared_ptr<DocumentState>& document) {
  ThreadState& s = State();
  // Taking the document out before appending it leaves one entry for it, so opening again moves it
  // to the end.
  std::erase_if(s.documents, [&](const std::weak_ptr<DocumentState>& d) {
    std::shared_ptr<DocumentState> held = d.lock();
    return !held || held == document;
  });
  s.documents.push_back(document);
}

const std::shared_ptr<structured::Storage>& Document() { return CurrentDocument().Document(); }

uint32_t ElementMode(uint32_t mode) { return CurrentDocument().ElementMode(mode); }

void ReleaseThreadState() {
  ThreadState& s = State();
  s.utility.reset();
  s.bytes.reset();
  s.dialog.reset();
  s.root.reset();
}

void RegisterClasses() {
  automation::RegisterClass("Ledgro2.CLedgro", [] { return std::make_shared<CLedgro>(); });
  automation::RegisterClass("Ledgro2.GUtility", [] { return GUtility::Instance(); });
  automation::RegisterClass("Ledgro2.GBytes", [] { return GBytes::Instance(); });
  automation::RegisterClass("Ledgro2.GCommonDialog", [] { return GCommonDialog::Instance(); });
}

std::string LibraryString(int32_t id) {
  static const std::unordered_map<int32_t, const char*> table = {
      {13000, "GUtility"},
      {13001, "The object has no MousePointer property"},
      {13002, "No option button is selected"},
      {13003, "Not an array of option buttons"},
      {13004, "A required argument is missing"},
      {13430, "GBytes"},
      {13450, "GCommonDialog"},
  };
  auto it = table.find(id);
  return it == table.end() ? std::string() : it->second;
}

void RaiseLibraryError(int32_t e) {
  if (e <= 1000) throw automation::Error(e, std::string(kLibraryName) + ".VBError");
  // Rounding down to tens finds the class name: 13003 gives the source "Ledgro2.GUtility" with the
  // text of 13003 itself.
  throw automation::Error(e, std::string(kLibraryName) + "." + LibraryString(e / 10 * 10), LibraryString(e));
}

void RaiseIfSystemError(int32_t code) {
  if (code != 0) RaiseSystemError(code);
}

// Code 2 becomes 0x80070002; the mask keeps the low 16 bits.
int32_t SystemErrorNumber(int32_t code) { return int32_t(0x80070000u | (uint32_t(code) & 0xFFFF)); }

int32_t SystemCodeOf(int err) {
  switch (err) {
    case 0: return 0;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENAMETOOLONG: return ERROR_BAD_PATHNAME;
    // RaiseSystemError recognises codes above this offset and subtracts it again to get the
    // strerror text.
    default: return 0x2000 + err;  // errno values the table above does not name
  }
}

void RaiseSystemError(int32_t code) {
  std::string text;
  switch (code) {
    case ERROR_FILE_NOT_FOUND: text = "The system cannot find the file specified."; break;
    case ERROR_PATH_NOT_FOUND: text = "The system cannot find the path specified."; break;
    case ERROR_ACCESS_DENIED: text = "Access is denied."; break;
    case ERROR_INVALID_PARAMETER: text = "The parameter is incorrect."; break;
    case ERROR_BAD_PATHNAME: text = "The specified path is invalid."; break;
    default: text = code > 0x2000 ? std::strerror(code - 0x2000) : "System error " + std::to_string(code) + ".";
  }
  throw automation::Error(SystemErrorNumber(code), std::string(kLibraryName) + ".System", text);
}

// Call it only from a catch block: the bare throw raises the current exception again, and with
// none it terminates the program.
void PassOnWith(const std::string& suffix) {
  try {
    throw;
  } catch (automation::Error& e) {
    // The reference is to the exception in flight, so the throw below carries the changed source.
    e.setSource(e.Source() + suffix);
    throw;
  } catch (const std::bad_alloc&) {
    throw automation::Error(automation::errOutOfMemory, suffix);
  } catch (const std::exception& e) {
    throw automation::Error(51, suffix, e.what());
  }
}

}  // namespace ledgro
