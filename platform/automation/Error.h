// The automation error object: number, source, description, help file and
// help context. Thrown wherever a procedure raises.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace automation {

// Standard error numbers of the platform that the code raises by name.
enum ErrorNumber : int32_t {
  errInvalidCall = 5,
  errOverflow = 6,
  errOutOfMemory = 7,
  errOutOfStack = 28,
  errSubscript = 9,
  errDivisionByZero = 11,
  errTypeMismatch = 13,
  errCantPerform = 17,
  errBadFileName = 52,
  errFileNotFound = 53,
  errFileExists = 58,
  errDeviceUnavailable = 68,
  errPermissionDenied = 70,
  errPathFileAccess = 75,
  errPathNotFound = 76,
  errObjectNotSet = 91,
  errInvalidNull = 94,
  errInvalidFormat = 321,
  errControlArray = 340,
  errInvalidProperty = 380,
  errObjectRequired = 424,
  errCantCreate = 429,
  errNoMember = 438,
  errArgNotOptional = 449,
  errWrongArgs = 450,
  errDuplicateKey = 457,
  errClipboardFormat = 460,
  errInvalidPicture = 481,
  errPrinter = 482,
  errElementNotFound = 32811,
  // The designer's JPEG writer refused a picture.
  errJpegWriter = 26001,
  // The common controls' collections.
  errIndexOutOfBounds = 35600,
  errCtlElementNotFound = 35601,
  errKeyNotUnique = 35602,
  // A key that reads as a number, which would hide the positions.
  errInvalidKey = 35603,
};

// The platform's text for a standard error number; "Application-defined or
// object-defined error" for numbers it does not know.
std::string StandardDescription(int32_t number);

class Error : public std::exception {
 public:
  // An empty description takes the standard text of the number.
  explicit Error(int32_t number, std::string source = {}, std::string description = {}, std::string helpFile = {},
                 int32_t helpContext = 0);

  int32_t Number() const { return number_; }
  const std::string& Source() const { return source_; }
  const std::string& Description() const { return description_; }
  const std::string& HelpFile() const { return helpFile_; }
  int32_t HelpContext() const { return helpContext_; }

  void setNumber(int32_t n) { number_ = n; }
  void setSource(std::string s) { source_ = std::move(s); }
  void setDescription(std::string d) { description_ = std::move(d); }
  void setHelpFile(std::string f) { helpFile_ = std::move(f); }
  void setHelpContext(int32_t c) { helpContext_ = c; }

  // Passing an error on: the source gets "|" and the handler's own source.
  Error& AppendSource(const std::string& ownSource);

  const char* what() const noexcept override { return description_.c_str(); }

 private:
  int32_t number_;
  std::string source_;
  std::string description_;
  std::string helpFile_;
  int32_t helpContext_;
};

[[noreturn]] void Raise(int32_t number, const std::string& source = {}, const std::string& description = {});

// Rethrows the error in flight with "|" and ownSource appended to its source.
// Any other exception becomes error 51 "Internal error" with that source.
[[noreturn]] void PassOn(const std::string& ownSource);

}  // namespace automation
