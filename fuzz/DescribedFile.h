// A compound file made from a description, so that a fuzzer reaches what
// lies behind the format: the description is parts, each a line that begins
// with "@@" and names the part, then its bytes up to the next line that
// begins with "@@". A name that begins with "\" is a stream at that path, its
// storages made as needed ("\Databases\Trips"); "title", "appname" and
// "appversion" are the document's properties (their text up to the first
// line end). The storages every document has are made, unless a part
// "bare" says not to. Bytes before the first part are passed over. An input that
// begins as a compound file does is written as it stands.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/Error.h"
#include "storage/Root.h"
#include "storage/Storage.h"
#include "storage/StorageError.h"
#include "storage/Stream.h"

namespace fuzzing {

struct Part {
  std::string name;
  std::string bytes;
};

inline std::vector<Part> PartsOf(std::string_view in) {
  std::vector<Part> parts;
  size_t at = 0;
  if (!in.starts_with("@@")) {
    at = in.find("\n@@");
    if (at != std::string_view::npos) ++at;
  }
  while (at != std::string_view::npos && at < in.size()) {
    const size_t eol = in.find('\n', at);
    std::string name(in.substr(at + 2, eol == std::string_view::npos ? std::string_view::npos : eol - at - 2));
    while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
    const size_t from = eol == std::string_view::npos ? in.size() : eol + 1;
    // From the header's own line end, so that an empty part ends at once.
    const size_t next = in.find("\n@@", from - 1);
    const size_t end = next == std::string_view::npos ? in.size() : next + 1;
    parts.push_back({std::move(name), std::string(in.substr(from, end - from))});
    at = next == std::string_view::npos ? next : next + 1;
  }
  return parts;
}

inline std::string FirstLine(const std::string& bytes) {
  const size_t end = bytes.find_first_of("\r\n");
  return end == std::string::npos ? bytes : bytes.substr(0, end);
}

inline constexpr uint32_t kWrite = structured::STGM_READWRITE | structured::STGM_SHARE_EXCLUSIVE;

// Writes the described file to path; false when the description names
// nothing the format can hold (the file is then whatever was written).
inline bool WriteDescribed(std::string_view in, const std::string& path) {
  static const std::string_view kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  if (in.starts_with(kSignature)) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(in.data(), std::streamsize(in.size()));
    return bool(out);
  }
  try {
    structured::Root root;
    auto doc = root.CreateCompoundFile(path, kWrite | structured::STGM_CREATE);
    doc->ReadUserProperties();
    const std::vector<Part> parts = PartsOf(in);
    bool bare = false;
    for (const Part& part : parts) bare = bare || part.name == "bare";
    if (!bare)
      for (const char* name : {"Databases", "DecisionTreeData", "Help", "Images", "Settings"})
        doc->CreateStorage(name, kWrite)->Commit();
    for (const Part& part : parts) {
      if (part.name == "title") doc->SummaryInfo().setTitle(FirstLine(part.bytes));
      else if (part.name == "appname") doc->SummaryInfo().setAppName(FirstLine(part.bytes));
      else if (part.name == "appversion")
        doc->UserProperties().Add("AppVersion", automation::Variant(FirstLine(part.bytes)));
      if (!part.name.starts_with("\\")) continue;
      // The storages on the way, then the stream; a name the format refuses
      // (too long, an element of the other kind there) leaves this part out.
      try {
        std::vector<std::shared_ptr<structured::Storage>> way{doc};
        std::string rest = part.name.substr(1);
        for (size_t slash; (slash = rest.find('\\')) != std::string::npos; rest.erase(0, slash + 1)) {
          const std::string name = rest.substr(0, slash);
          if (name.empty()) continue;
          std::shared_ptr<structured::Storage> next;
          try {
            next = way.back()->OpenStorage(name, kWrite);
          } catch (const automation::Error&) {
            next = way.back()->CreateStorage(name, kWrite);
          }
          way.push_back(next);
        }
        if (rest.empty()) continue;
        auto stream = way.back()->CreateStream(rest, kWrite | structured::STGM_CREATE);
        stream->Write(part.bytes.data(), part.bytes.size());
        stream->Commit();
        stream.reset();
        for (size_t k = way.size(); k-- > 1;) way[k]->Commit();
      } catch (const automation::Error&) {}
    }
    doc->CommitUserProperties();
    doc->WriteSummaryInfo();
    doc->Commit();
    return true;
  } catch (const automation::Error&) {
    return false;
  }
}

}  // namespace fuzzing
