/*
 * Passes find and replace on to the view's bands and to the streams in a document's storage. The
 * document adapters ask for the open document's object at each call, so they go on working when
 * another document is opened. Selector reads and writes share the files object's one loaded stream
 * and quote filter, so a guard closes the stream and restores the filter afterwards.
 */
#include "shell/FindAdapters.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "automation/Variant.h"
#include "forms/CommandBars.h"
#include "ledgro/CFilesIO.h"
#include "shell/CView.h"

namespace designer {

void ViewFindBands::ShowToolBar(const std::string& band) { view_.ShowToolBar(band); }
void ViewFindBands::HideToolBar(const std::string& band) { view_.HideToolBar(band); }
void ViewFindBands::RecalcLayout() { view_.ActiveBar().RecalcLayout(); }

namespace {

const std::string kStorage = "\\Databases";

// Loads with the quotes kept, and puts the loaded stream and the filter back.
struct Unfiltered {
  explicit Unfiltered(ledgro::CFilesIO& f) : files(f), filter(f.FilterQuotes()) {
    files.CloseLoadedFile();
    files.setFilterQuotes(false);
  }
  ~Unfiltered() {
    // An exception leaving a destructor would end the program; swallowing it also lets the filter
    // be restored below.
    try {
      files.CloseLoadedFile();
    } catch (...) {}
    files.setFilterQuotes(filter);
  }
  ledgro::CFilesIO& files;
  bool filter;
};

}  // namespace

std::vector<std::string> StoredSelectors::Names() {
  files_.CloseLoadedFile();
  std::string path = kStorage;
  automation::Variant names = files_.EnumStreams(path);
  std::vector<std::string> out;
  if (!names.IsArray()) return out;
  const automation::SafeArray& array = names.Array();
  // Indexes start at the array's own lower bound: with bound 1 and size 3 this reads 1, 2 and 3.
  for (size_t k = 0; k < array.Size(); ++k) out.push_back(automation::CStr(array.At({array.LBound() + int32_t(k)})));
  return out;
}

std::optional<std::string> StoredSelectors::Read(const std::string& name) {
  // Loading a missing stream would create it.
  const std::vector<std::string> names = Names();
  if (std::find(names.begin(), names.end(), name) == names.end()) return std::nullopt;
  Unfiltered guard(files_);
  files_.Load(kStorage + "\\" + name);
  files_.SeekInFile(0);
  // Sized to the loaded stream before the read fills it; the result is built before the guard
  // closes the stream.
  automation::Variant text(std::string(size_t(files_.LoadedSize()), '\0'));
  files_.GetFromFile(text, 0);
  return text.String();
}

void StoredSelectors::Write(const std::string& name, const std::string& bytes) {
  Unfiltered guard(files_);
  const std::string path = kStorage + "\\" + name;
  // Deleting first makes Load create the stream afresh, so a shorter text keeps no tail of the old
  // one.
  files_.Delete(path);
  files_.Load(path);
  files_.PutInFile(automation::Variant(bytes), 0);
}

StoredSelectors DocumentSelectors::Stored() {
  // An empty function and a null result both end in the raise below.
  ledgro::CFilesIO* files = files_ ? files_() : nullptr;
  if (!files) automation::Raise(automation::errObjectNotSet);
  return StoredSelectors(*files);
}

std::vector<std::string> DocumentSelectors::Names() { return Stored().Names(); }
std::optional<std::string> DocumentSelectors::Read(const std::string& name) { return Stored().Read(name); }
void DocumentSelectors::Write(const std::string& name, const std::string& bytes) { Stored().Write(name, bytes); }

IDesignStreams& DocumentStreams::Streams() {
  IDesignStreams* streams = streams_ ? streams_() : nullptr;
  if (!streams) automation::Raise(automation::errObjectNotSet);
  return *streams;
}

}  // namespace designer
