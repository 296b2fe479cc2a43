// Prints a compound file as the description the whole-file fuzzers take
// (fuzz/DescribedFile.h), to make their seeds from real files:
//   describe_file <file> > seed
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "storage/Root.h"
#include "storage/Storage.h"
#include "storage/StorageError.h"
#include "storage/Stream.h"

namespace {

constexpr uint32_t kRead = structured::STGM_READ | structured::STGM_SHARE_EXCLUSIVE;

// Storages print no part of their own and show up just in the paths of their streams. The root's
// path is empty, so a stream Trips in Databases prints as "@@\Databases\Trips".
void Walk(structured::Storage& storage, const std::string& path) {
  for (const structured::ElementStat& e : storage.Elements()) {
    // The property sets are described by their values.
    if (!e.name.empty() && uint8_t(e.name[0]) < 0x20) continue;
    if (e.type == structured::ElementStorage) {
      Walk(*storage.OpenStorage(e.name, kRead), path + "\\" + e.name);
      continue;
    }
    auto stream = storage.OpenStream(e.name, kRead);
    std::string bytes;
    char buf[65536];
    for (size_t n; (n = stream->Read(buf, sizeof buf)) > 0;) bytes.append(buf, n);
    std::cout << "@@" << path << "\\" << e.name << "\n" << bytes;
    // The next "@@" has to begin a line. The added line end becomes part of the bytes when PartsOf
    // reads the description, so "abc" returns as "abc\n"; an empty stream needs none, as its
    // header already ends the line.
    if (!bytes.empty() && bytes.back() != '\n') std::cout << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s file\n", argv[0]);
    return 2;
  }
  try {
    structured::Root root;
    auto doc = root.OpenCompoundFile(argv[1], kRead);
    // Loads the summary values that the title and appname lines below take.
    doc->ReadSummaryInfo();
    std::cout << "@@title\n" << doc->SummaryInfo().Title() << "\n";
    std::cout << "@@appname\n" << doc->SummaryInfo().AppName() << "\n";
    for (int32_t i = 0, n = doc->ReadUserProperties(); i < n; ++i)
      if (doc->UserProperties().Name(i) == "AppVersion")
        std::cout << "@@appversion\n" << automation::CStr(doc->UserProperties().Value(i)) << "\n";
    Walk(*doc, "");
  } catch (const automation::Error& e) {
    // Goes to stderr because stdout is the seed, which may already hold the parts printed before
    // the error. Exit code 1 means the file failed, 2 a wrong call.
    std::fprintf(stderr, "%s: %s\n", argv[1], e.Description().c_str());
    return 1;
  }
  return 0;
}
