// What every storage and stream of one root shares.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "storage/FileHandle.h"

namespace structured::detail {

struct RootState {
  std::string path;  // empty for a document in memory
  uint32_t mode = 0;
  std::shared_ptr<FileHandle> file;
  uint64_t changes = 0;       // bumped by every change
  uint64_t savedChanges = 0;  // changes at the last write of the file
  bool scratch = false;       // written private and not flushed (Storage::setScratchFile)
};

// Splits a mode into its parts; raises STG_E_INVALIDFLAG for unknown bits or
// an invalid combination. Root flags (create, convert) only where allowed.
struct Mode {
  uint32_t bits;
  bool reads, writes, transacted, create, convert;
};
Mode ParseMode(uint32_t mode, bool root, const char* member);

struct Node;
// Whether an element open in mode held refuses a second open in mode wanted:
// each open's share flags deny the other's access (exclusive denies both).
bool SharingConflicts(uint32_t held, uint32_t wanted);
// Forgets that owner has node open.
void Unregister(Node& node, const void* owner);

}  // namespace structured::detail
