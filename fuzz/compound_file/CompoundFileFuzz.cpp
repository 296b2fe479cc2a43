// Compound files from outside: open arbitrary bytes, walk every storage, read
// every stream and property set, then write the tree again and read it back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "automation/Error.h"
#include "storage/CompoundFile.h"
#include "storage/Root.h"

namespace {

class StringSink : public structured::detail::ByteSink {
 public:
  void Write(const void* data, size_t n) override { bytes.append(static_cast<const char*>(data), n); }
  std::string bytes;
};

// Counts the storages and streams below the root, the root itself left out: one storage holding
// two streams gives 3. Pending storages sit in a vector rather than in recursive calls, so deep
// nesting in the input cannot exhaust the call stack.
size_t Walk(const std::shared_ptr<structured::Storage>& root) {
  using namespace structured;
  size_t elements = 0;
  std::vector<std::shared_ptr<Storage>> todo{root};
  while (!todo.empty()) {
    std::shared_ptr<Storage> s = todo.back();
    todo.pop_back();
    // A property set that cannot be read ends just this block, and the storage's elements are
    // still walked. Errors from listing, opening or reading elements are not caught here and leave
    // Walk altogether.
    try {
      s->ReadSummaryInfo();
      (void)s->SummaryInfo().Title();
      (void)s->SummaryInfo().EditTime();
      for (int64_t t : {s->SummaryInfo().LastPrinted(), s->SummaryInfo().CreateTime(), s->SummaryInfo().LastSaveTime()})
        (void)Root::FileTimeToDate(t);
      s->ReadDocSummaryInfo();
      (void)s->DocSummaryInfo().Company();
      for (int32_t i = 0, n = s->ReadUserProperties(); i < n; ++i) {
        (void)s->UserProperties().Name(i);
        (void)s->UserProperties().Value(i);
      }
    } catch (const automation::Error&) {}
    for (const ElementStat& e : s->Elements()) {
      ++elements;
      (void)Root::FileTimeToDate(e.created);
      (void)Root::FileTimeToDate(e.modified);
      if (e.type == ElementStorage) {
        todo.push_back(s->OpenStorage(e.name, STGM_READ | STGM_SHARE_EXCLUSIVE));
        continue;
      }
      auto stream = s->OpenStream(e.name, STGM_READ | STGM_SHARE_EXCLUSIVE);
      char buf[4096];
      while (stream->Read(buf, sizeof buf) > 0) {}
      try {
        // The read loop left the position at the end, so go back before trying the bytes as a
        // picture; a refusal is ordinary for other streams.
        stream->Seek(0, 0);
        (void)stream->LoadPicture();
      } catch (const automation::Error&) {}
    }
  }
  return elements;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace structured;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    // This first walk is the filter: input that throws here goes to the catch below and is never
    // written out.
    size_t elements = Walk(detail::OpenImage(bytes));
    // Every stream read cleanly, so the tree writes out and reads back the same.
    auto tree = detail::ReadCompoundFile(std::make_shared<detail::MemorySource>(bytes));
    StringSink sink;
    detail::CompoundWriter(*tree).WriteTo(sink);
    // Compares the number of elements, not their names or bytes. The trap is no exception, so the
    // catch below cannot swallow it.
    if (Walk(detail::OpenImage(sink.bytes)) != elements) __builtin_trap();
  } catch (const automation::Error&) {}
  return 0;
}
