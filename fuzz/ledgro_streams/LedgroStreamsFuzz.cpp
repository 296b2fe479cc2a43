// Documents from outside: open arbitrary bytes as a document and read every
// stream by lines, line by line and as values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "automation/Error.h"
#include "ledgro/CLedgro.h"

namespace {

// The document's file: a name of this process's own in TMPDIR (or /tmp),
// removed at exit.
const std::string& ScratchFile() {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkstemp overwrites the six X's in place, so name then holds
    // the path of the file it created.
    std::string name = std::string(dir && *dir ? dir : "/tmp") + "/ledgro-fuzz-XXXXXX";
    int fd = mkstemp(name.data());
    if (fd < 0) std::abort();
    close(fd);
    return name;
  }();
  static const bool removedAtExit = [] {
    // Registered after path is constructed, so at exit the handler runs before path is destroyed.
    std::atexit([] { ::unlink(path.c_str()); });
    return true;
  }();
  (void)removedAtExit;
  return path;
}

// Reads one stream twice, first loaded whole and then sequentially. Each pass has its own try, so
// a failed load does not stop the second pass.
void ReadStream(ledgro::CFilesIO& files, const std::string& path) {
  try {
    files.Load(path);
    for (int32_t k = 1, n = files.GetNumLines(); k <= n; ++k) (void)files.GetLineByNum(k);
    (void)files.GetLineByByte(0);
  } catch (const automation::Error&) {}
  try {
    files.SeekInFile(0);
    // The guard ends the loop after 100000 lines even if the end of the stream is never reported.
    for (int guard = 0; !files.EOFStream() && guard < 100000; ++guard) (void)files.GetLine();
    automation::Variant text(std::string(4096, '\0'));
    files.GetFromFile(text, 0);
    automation::Variant number(int32_t(0));
    files.GetFromFile(number, 0);
  } catch (const automation::Error&) {}
  // Stands outside both tries, so the stream is closed after an error too.
  files.CloseLoadedFile();
}

void Walk(ledgro::CFilesIO& files, const std::string& storage, int depth) {
  // The root is depth 0, so storages down to eight levels below it are read and deeper ones are
  // skipped, which bounds the recursion.
  if (depth > 8) return;
  std::string s = storage;
  automation::Variant streams, storages;
  try {
    streams = files.EnumStreams(s);
    // Set again so that the second call starts from the same name, whatever the first did to s.
    s = storage;
    storages = files.EnumStorages(s);
  } catch (const automation::Error&) {
    return;
  }
  if (streams.IsArray())
    for (const automation::Variant& name : streams.Array().Data()) ReadStream(files, storage + "\\" + name.String());
  if (storages.IsArray())
    for (const automation::Variant& name : storages.Array().Data())
      Walk(files, storage + "\\" + name.String(), depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    // The inner block closes the stream, and so flushes it, before the document is opened; trunc
    // drops what the previous input left.
    std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  auto doc = std::make_shared<ledgro::CLedgro>();
  try {
    if (doc->OpenFileReadOnly(ScratchFile())) {
      (void)doc->GetTitle();
      (void)doc->DocEmail();
      Walk(*doc->CFilesIO(), "", 0);
      (void)doc->CImagesIO()->EnumStreams();
    }
  } catch (const automation::Error&) {}
  return 0;
}
