// A storage of a compound file: a folder of storages and streams, transacted
// or direct, with its property sets.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "storage/DocumentSummaryInformation.h"
#include "storage/SummaryInformation.h"
#include "storage/UserDefinedProperties.h"

namespace structured {

class Storage;
class Stream;

namespace detail {
struct Node;
struct RootState;
struct Mode;
enum class NodeKind : uint8_t;
std::shared_ptr<Storage> OpenImage(std::string bytes);
}  // namespace detail

enum ElementType : int32_t { ElementEnd = 0, ElementStorage = 1, ElementStream = 2 };

struct ElementStat {
  std::string name;
  ElementType type = ElementEnd;
  uint64_t size = 0;    // streams
  int64_t created = 0;  // file times, 0 when the file keeps none
  int64_t modified = 0;
  int64_t accessed = 0;
  std::array<uint8_t, 16> clsid{};
};

class Storage : public std::enable_shared_from_this<Storage> {
 public:
  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  // An element that is open stays open until its object is released; while
  // it is, an open whose share flags clash with the open one's (a second
  // share-exclusive open, for one) is STG_E_ACCESSDENIED, as is creating over it.
  //
  // Nested storages below this one, separated by "\", with or without a
  // leading "\"; the storages on the way are opened direct, share exclusive,
  // and stay open as long as the storage at the end does.
  std::shared_ptr<Storage> OpenStorage(const std::string& path, uint32_t mode);
  // With STGM_CREATE an element of that name is replaced; without it, it is
  // STG_E_FILEALREADYEXISTS.
  std::shared_ptr<Storage> CreateStorage(const std::string& name, uint32_t mode);
  std::shared_ptr<Stream> OpenStream(const std::string& name, uint32_t mode);
  std::shared_ptr<Stream> CreateStream(const std::string& name, uint32_t mode);

  // flag 0 starts over, any other value goes on; gives the element's type
  // (ElementEnd after the last one) and its name.
  ElementType Enumerate(int32_t flag, std::string& name);
  // The elements directly inside, in the format's name order, with their statistics.
  std::vector<ElementStat> Elements() const;
  ElementStat Stat() const;

  // Transacted: changes become part of the parent (of the file, for a root).
  // Direct: a root writes its file; others have nothing to do.
  void Commit(uint32_t flags = 0);
  // Marks the root file this storage belongs to as scratch: a copy that only
  // this program reads and makes again from elsewhere at every open, so never
  // reads after a crash (a working copy). Its commits still land whole by
  // rename, but private (0600) and not flushed to disk.
  void setScratchFile(bool value);
  // Transacted: drops every change since the last commit. Elements opened
  // through this storage cease to exist (STG_E_REVERTED).
  void Revert();
  void DestroyElement(const std::string& name);
  void RenameElement(const std::string& oldName, const std::string& newName);
  // Copies every element into destination: streams replace their namesakes,
  // storages merge with theirs.
  void CopyTo(Storage& destination);

  // The element's name; a root file's is its path.
  std::string ElementName() const;
  // File times; the file keeps no access time, so it is 0 but for a root file.
  int64_t Created() const;
  int64_t Modified() const;
  int64_t Accessed() const;

  // Property sets of this storage, read into and written from the objects.
  SummaryInformation& SummaryInfo() { return summary_; }
  void ReadSummaryInfo();
  void WriteSummaryInfo();
  DocumentSummaryInformation& DocSummaryInfo() { return docSummary_; }
  void ReadDocSummaryInfo();
  void WriteDocSummaryInfo();
  UserDefinedProperties& UserProperties() { return userProperties_; }
  // Reads the user-defined properties; returns their count.
  int32_t ReadUserProperties();
  void CommitUserProperties();

 private:
  friend class Root;
  friend class Stream;
  friend std::shared_ptr<Storage> detail::OpenImage(std::string bytes);
  Storage() = default;
  static std::shared_ptr<Storage> MakeRoot(std::shared_ptr<detail::RootState> root, std::shared_ptr<detail::Node> tree,
                                           uint32_t mode, std::string name);

  bool Valid() const;
  void Check(const char* member) const;
  void CheckWrite(const char* member) const;
  void Touch();
  std::shared_ptr<detail::Node> Child(const std::string& name, const char* member, std::u16string* key = nullptr) const;
  // The child to open, or a new one in its place.
  std::shared_ptr<detail::Node> Place(const std::string& name, detail::NodeKind kind, const detail::Mode& m,
                                      bool create, const char* member);
  std::shared_ptr<Storage> OpenOne(const std::string& name, uint32_t mode, bool create);
  std::shared_ptr<Stream> OpenStreamAs(const std::string& name, uint32_t mode, bool create);
  void WriteRootFile();
  // Whole streams of this storage by name, for the property sets.
  bool GetStreamBytes(const std::string& name, std::string& bytes) const;
  void PutStreamBytes(const std::string& name, const std::string& bytes);

  std::shared_ptr<detail::RootState> root_;
  std::shared_ptr<Storage> parent_;
  uint64_t parentGeneration_ = 0;
  uint64_t generation_ = 0;
  std::shared_ptr<detail::Node> base_;  // the node in the parent (for a root: the tree as committed)
  std::shared_ptr<detail::Node> node_;  // the working node: base_ itself when direct
  uint32_t mode_ = 0;
  bool reads_ = true, writes_ = false, transacted_ = false;
  std::string rootName_;
  std::vector<std::pair<ElementType, std::string>> enumeration_;
  size_t enumerationPos_ = 0;
  SummaryInformation summary_;
  DocumentSummaryInformation docSummary_;
  UserDefinedProperties userProperties_;
};

}  // namespace structured
