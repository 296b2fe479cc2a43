/*
 * Builds errors from a number and a text, throws them, and extends their source as procedures pass
 * them on. The constructor takes a missing text from the table in StandardDescription, so
 * Raise(11) alone gives "Division by zero". Raise starts an error; PassOn, called in a catch block
 * further up, sends it on, and the source grows into a trail from the innermost procedure
 * outwards.
 */
#include "automation/Error.h"

#include <new>
#include <unordered_map>

namespace automation {

// The table is static: built on the first call, then shared. A number without an entry gets the
// general text; errJpegWriter (26001) is one, so its raiser has to pass a description to say more.
std::string StandardDescription(int32_t number) {
  static const std::unordered_map<int32_t, const char*> texts = {
      {3, "Return without GoSub"},
      {5, "Invalid procedure call or argument"},
      {6, "Overflow"},
      {7, "Out of memory"},
      {9, "Subscript out of range"},
      {10, "This array is fixed or temporarily locked"},
      {11, "Division by zero"},
      {13, "Type mismatch"},
      {14, "Out of string space"},
      {17, "Can't perform requested operation"},
      {28, "Out of stack space"},
      {35, "Sub or Function not defined"},
      {51, "Internal error"},
      {52, "Bad file name or number"},
      {53, "File not found"},
      {54, "Bad file mode"},
      {55, "File already open"},
      {57, "Device I/O error"},
      {58, "File already exists"},
      {61, "Disk full"},
      {62, "Input past end of file"},
      {67, "Too many files"},
      {68, "Device unavailable"},
      {70, "Permission denied"},
      {71, "Disk not ready"},
      {75, "Path/File access error"},
      {76, "Path not found"},
      {91, "Object variable or With block variable not set"},
      {92, "For loop not initialized"},
      {93, "Invalid pattern string"},
      {94, "Invalid use of Null"},
      {321, "Invalid file format"},
      {322, "Can't create necessary temporary file"},
      {340, "Control array element doesn't exist"},
      {360, "Object already loaded"},
      {364, "Object was unloaded"},
      {380, "Invalid property value"},
      {381, "Invalid property array index"},
      {383, "Property is read-only"},
      {387, "Property can't be set on this control"},
      {394, "Property is write-only"},
      {400, "Form already displayed; can't show modally"},
      {422, "Property not found"},
      {423, "Property or method not found"},
      {424, "Object required"},
      {429, "ActiveX component can't create object"},
      {430, "Class does not support Automation or does not support expected interface"},
      {438, "Object doesn't support this property or method"},
      {440, "Automation error"},
      {445, "Object doesn't support this action"},
      {448, "Named argument not found"},
      {449, "Argument not optional"},
      {450, "Wrong number of arguments or invalid property assignment"},
      {457, "This key is already associated with an element of this collection"},
      {458, "Variable uses an Automation type not supported in Visual Basic"},
      {460, "Invalid clipboard format"},
      {461, "Method or data member not found"},
      {462, "The remote server machine does not exist or is unavailable"},
      {481, "Invalid picture"},
      {482, "Printer error"},
      {520, "Can't empty Clipboard"},
      {521, "Can't open Clipboard"},
      {735, "Can't save file to TEMP"},
      {744, "Search text not found"},
      {32811, "Element not found"},
      {35600, "Index out of bounds"},
      {35601, "Element not found"},
      {35602, "Key is not unique in collection"},
      {35603, "Invalid key"},
  };
  auto it = texts.find(number);
  return it == texts.end() ? "Application-defined or object-defined error" : it->second;
}

// The text is chosen once, here. A later setNumber leaves the old number's description in place.
Error::Error(int32_t number, std::string source, std::string description, std::string helpFile, int32_t helpContext)
    : number_(number),
      source_(std::move(source)),
      description_(description.empty() ? StandardDescription(number) : std::move(description)),
      helpFile_(std::move(helpFile)),
      helpContext_(helpContext) {}

// "Loader" passed on by "Form" becomes "Loader|Form"; an empty source becomes "|Form".
Error& Error::AppendSource(const std::string& ownSource) {
  source_ += "|";
  source_ += ownSource;
  return *this;
}

void Raise(int32_t number, const std::string& source, const std::string& description) {
  throw Error(number, source, description);
}

// Call it only while an exception is being handled: with none, the bare throw ends in
// std::terminate. The Error handler stands before the std::exception one because Error derives
// from it and would otherwise lose its number and source to 51.
void PassOn(const std::string& ownSource) {
  try {
    throw;
  } catch (Error& e) {
    // Caught by non-const reference, so this changes the exception object itself, and the bare
    // throw sends on that same object.
    e.AppendSource(ownSource);
    throw;
  } catch (const std::bad_alloc&) {
    throw Error(errOutOfMemory, "|" + ownSource);
  } catch (const std::exception& e) {
    // If what() is empty, the constructor supplies the text of 51, "Internal error".
    throw Error(51, "|" + ownSource, e.what());
  }
}

}  // namespace automation
