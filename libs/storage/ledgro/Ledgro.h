// Shared pieces of the document storage library: its names and version, the
// error numbers, the state every object of a thread shares, and the error
// helpers of the helper objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "storage/Root.h"
#include "storage/Storage.h"
#include "storage/Stream.h"

namespace ledgro {

class GUtility;
class GBytes;
class GCommonDialog;
class CFilesIO;

// The library's file name (without extension), its product name and version.
inline constexpr const char* kLibraryName = "Ledgro2";
inline constexpr const char* kProductName = "Ledgro2";
inline constexpr int16_t kVersionMajor = 2;
inline constexpr int16_t kVersionMinor = 0;
// The project name: the source of the library's own raises.
inline constexpr const char* kProject = "Ledgro";

enum ioErrors : int32_t {
  ioCancel = int32_t(0x80040200),
  ioBadFile = int32_t(0x80040201),
  ioElementNotFound = int32_t(0x80040202),
  ionotloaded = int32_t(0x80040203),
};

enum ioDocUserProperties : int16_t { Email = 1, WebPage = 2, PhoneNum = 3 };

// Access modes of the library.
enum : uint32_t {
  kModeCreate = 0x1012,           // create, share exclusive, read/write
  kModeOpen = 0x10022,            // transacted, share deny write, read/write
  kModeOpenReadOnly = 0x10020,    // transacted, share deny write, read
  kModeSaveNew = 0x11022,         // transacted, create, share deny write, read/write
  kModeTransacted = 0x10012,      // transacted, share exclusive, read/write
  kModeTransactedRead = 0x10010,  // transacted, share exclusive, read
  kModeReadWrite = 0x12,          // share exclusive, read/write
  kModeRead = 0x10,               // share exclusive, read
  kModeCreateStream = 0x1012,
};

// One open document: what a CLedgro and the accessors it hands out share.
// Each CLedgro has its own, so that opening, closing or destroying one never
// touches the document of another.
struct DocumentState {
  std::shared_ptr<structured::Storage> document;  // root storage of the open document
  std::shared_ptr<structured::Storage> scratch;   // the candidate OpenFile looks at
  bool readOnly = false;                          // the document was opened for reading
  uint64_t reverts = 0;                           // bumped by every Revert of the document

  // The root storage; raises 91 when none is open.
  const std::shared_ptr<structured::Storage>& Document() const;
  // A mode for an element of the document: read access only while it is
  // open for reading.
  uint32_t ElementMode(uint32_t mode) const;
};

// What every object of the library in one thread shares.
struct ThreadState {
  std::shared_ptr<structured::Root> root;  // the component's root object
  // The documents of the thread's CLedgro objects, the one opened last at the
  // end: an accessor made on its own works on the last of them that is open.
  std::vector<std::weak_ptr<DocumentState>> documents;
  // Every CFilesIO of the thread (each holds the list, so it outlives the state).
  std::shared_ptr<std::vector<CFilesIO*>> files = std::make_shared<std::vector<CFilesIO*>>();
  int32_t instances = 0;  // the instance counter
  int32_t owners = 0;     // the CLedgro objects alive; the last one releases the helpers
  std::shared_ptr<GUtility> utility;
  std::shared_ptr<GBytes> bytes;
  std::shared_ptr<GCommonDialog> dialog;
};
ThreadState& State();

// The next instance number of the thread (1, 2, ...).
int32_t NextInstance();
// The root object of the thread, made when there is none.
structured::Root& RootObject();
// The thread's current document: the one its CLedgro objects opened last that
// is still open, or a state with no document when none is.
const DocumentState& CurrentDocument();
// Makes a document the thread's current one.
void MakeCurrent(const std::shared_ptr<DocumentState>& document);
// The document an accessor works on: the one it is bound to, or the thread's
// current one when it is bound to none.
inline const DocumentState& DocumentOf(const std::shared_ptr<DocumentState>& bound) {
  return bound ? *bound : CurrentDocument();
}
// The root storage of the current document; raises 91 when none is open.
const std::shared_ptr<structured::Storage>& Document();
// ElementMode of the current document.
uint32_t ElementMode(uint32_t mode);
// Drops the shared helpers and the root object (never a document: each
// belongs to its CLedgro).
void ReleaseThreadState();

// Registers the creatable classes as "Ledgro2.<class>". Safe to call again.
void RegisterClasses();

// Error helpers of the helper objects.
[[noreturn]] void RaiseLibraryError(int32_t e);
void RaiseIfSystemError(int32_t code);
[[noreturn]] void RaiseSystemError(int32_t code);
// The number that RaiseSystemError gives a system error code.
int32_t SystemErrorNumber(int32_t code);
// System error codes the helpers pass, and the code of an errno value.
enum SystemCode : int32_t {
  ERROR_FILE_NOT_FOUND = 2,
  ERROR_PATH_NOT_FOUND = 3,
  ERROR_ACCESS_DENIED = 5,
  ERROR_INVALID_PARAMETER = 87,
  ERROR_BAD_PATHNAME = 161,
};
int32_t SystemCodeOf(int err);
// A text of the library's string table ("" for an unknown number).
std::string LibraryString(int32_t id);

// Passing an error on with a suffix appended to its source as it stands.
[[noreturn]] void PassOnWith(const std::string& suffix);

}  // namespace ledgro
