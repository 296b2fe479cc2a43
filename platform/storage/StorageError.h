// Access modes and the storage error numbers (HRESULTs) the component raises.
#pragma once

#include <cstdint>
#include <string>

namespace structured {

// Access modes, combined as the platform's STGM_ flags.
enum : uint32_t {
  STGM_READ = 0x0,
  STGM_WRITE = 0x1,
  STGM_READWRITE = 0x2,
  STGM_SHARE_DENY_NONE = 0x40,
  STGM_SHARE_DENY_READ = 0x30,
  STGM_SHARE_DENY_WRITE = 0x20,
  STGM_SHARE_EXCLUSIVE = 0x10,
  STGM_CREATE = 0x1000,
  STGM_TRANSACTED = 0x10000,
  STGM_CONVERT = 0x20000,
};

// Storage errors, as signed 32-bit numbers.
enum StorageError : int32_t {
  STG_E_INVALIDFUNCTION = int32_t(0x80030001),
  STG_E_FILENOTFOUND = int32_t(0x80030002),
  STG_E_PATHNOTFOUND = int32_t(0x80030003),
  STG_E_ACCESSDENIED = int32_t(0x80030005),
  STG_E_INVALIDHANDLE = int32_t(0x80030006),
  STG_E_INSUFFICIENTMEMORY = int32_t(0x80030008),
  STG_E_DISKISWRITEPROTECTED = int32_t(0x80030013),
  STG_E_WRITEFAULT = int32_t(0x8003001D),
  STG_E_READFAULT = int32_t(0x8003001E),
  STG_E_SHAREVIOLATION = int32_t(0x80030020),
  STG_E_FILEALREADYEXISTS = int32_t(0x80030050),
  STG_E_INVALIDPARAMETER = int32_t(0x80030057),
  STG_E_MEDIUMFULL = int32_t(0x80030070),
  STG_E_INVALIDHEADER = int32_t(0x800300FB),
  STG_E_INVALIDNAME = int32_t(0x800300FC),
  STG_E_INVALIDFLAG = int32_t(0x800300FF),
  STG_E_REVERTED = int32_t(0x80030102),
  STG_E_DOCFILECORRUPT = int32_t(0x80030109),
  // The component's own out-of-memory.
  ComponentOutOfMemory = 30008,
};

// Error 481 of the platform: a stream that holds no picture.
constexpr int32_t errInvalidPicture = 481;

// Raises an automation::Error with the number, "Structured." + source as its
// source, and the number's text followed by ": " and detail when detail is given.
[[noreturn]] void RaiseStorage(int32_t number, const std::string& source, const std::string& detail = {});

// The component's text for one of its error numbers.
std::string StorageErrorText(int32_t number);

}  // namespace structured
