/*
 * Turns an error number into its fixed text and throws it as an automation::Error. The storage
 * code raises through the second function, which takes its base text from the first, so one number
 * reads the same wherever it comes from.
 */
#include "storage/StorageError.h"

#include "automation/Error.h"

namespace structured {

std::string StorageErrorText(int32_t number) {
  switch (number) {
    case STG_E_INVALIDFUNCTION: return "The operation is not valid here";
    case STG_E_FILENOTFOUND: return "The file or element was not found";
    case STG_E_PATHNOTFOUND: return "The path was not found";
    case STG_E_ACCESSDENIED: return "Access denied";
    case STG_E_INVALIDHANDLE: return "The handle is not valid";
    case STG_E_INSUFFICIENTMEMORY: return "Not enough memory";
    case STG_E_DISKISWRITEPROTECTED: return "The disk is write protected";
    case STG_E_WRITEFAULT: return "A disk error occurred while writing";
    case STG_E_READFAULT: return "A disk error occurred while reading";
    case STG_E_SHAREVIOLATION: return "The file is in use by another opener";
    case STG_E_FILEALREADYEXISTS: return "The file or element already exists";
    case STG_E_INVALIDPARAMETER: return "Invalid parameter";
    case STG_E_MEDIUMFULL: return "There is not enough disk space";
    case STG_E_INVALIDHEADER: return "The file is not a valid compound file";
    case STG_E_INVALIDNAME: return "The name is not valid";
    case STG_E_INVALIDFLAG: return "Invalid flag";
    case STG_E_REVERTED: return "The object no longer exists: its storage was reverted or the element destroyed";
    case STG_E_DOCFILECORRUPT: return "The compound file is corrupt";
    case ComponentOutOfMemory:
      return "Out of memory in component, usually as a result of lack of memory in the system.";
    case errInvalidPicture: return "Invalid picture";
    // An unlisted number still gets a text, so raising one never leaves the message empty.
    default: return "Storage error";
  }
}

// The number itself goes into the error unchanged. For example, STG_E_INVALIDPARAMETER raised for
// "Stream::ReadValue" with the detail "position -5" gives the source
// "Structured.Stream::ReadValue" and the text "Invalid parameter: position -5".
void RaiseStorage(int32_t number, const std::string& source, const std::string& detail) {
  std::string text = StorageErrorText(number);
  if (!detail.empty()) text += ": " + detail;
  throw automation::Error(number, "Structured." + source, text);
}

}  // namespace structured
