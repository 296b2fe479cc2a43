// The in-memory model of a compound file: a tree of storage and stream nodes.
// Stream bytes stay in the file until they are read or changed.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "storage/Validity.h"

namespace structured::detail {

using Clsid = std::array<uint8_t, 16>;

// Bytes a reader takes from: a file or a memory image.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t Size() const = 0;
  // Reads exactly n bytes at offset; false when the source ends first or fails.
  virtual bool ReadAt(uint64_t offset, void* buffer, size_t n) const = 0;
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
  uint64_t Size() const override { return bytes_.size(); }
  bool ReadAt(uint64_t offset, void* buffer, size_t n) const override;

 private:
  std::string bytes_;
};

constexpr uint32_t kMaxRegSect = 0xFFFFFFFA;
constexpr uint32_t kDifSect = 0xFFFFFFFC;
constexpr uint32_t kFatSect = 0xFFFFFFFD;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSect = 0xFFFFFFFF;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint64_t kMiniStreamCutoff = 4096;

// The allocation tables of one compound file, for reading its streams. The
// FAT is read a sector at a time, when a chain first needs it, so opening a
// file costs the same whatever its size.
struct SectorMap {
  std::shared_ptr<const ByteSource> source;
  uint32_t sectorSize = 512;
  uint32_t sectorCount = 0;          // sectors after the header
  std::vector<uint32_t> fatSectors;  // where the FAT lies
  mutable std::vector<std::unique_ptr<uint32_t[]>> fatPages;
  std::vector<uint32_t> miniFat;
  std::vector<uint32_t> miniStream;  // sectors of the mini stream, in order
  uint64_t SectorOffset(uint32_t sector) const { return uint64_t(sector + 1) * sectorSize; }
  // The FAT entry of sector (kFreeSect past the end of the FAT).
  uint32_t Next(uint32_t sector) const;
  // The whole FAT from memory.
  void SetFat(const std::vector<uint32_t>& fat);
};

// The bytes of one stream: in memory, or a chain of sectors in a file.
class StreamData {
 public:
  StreamData() = default;
  explicit StreamData(std::string bytes) : bytes_(std::move(bytes)), loaded_(true) {}
  static std::shared_ptr<StreamData> InChain(std::shared_ptr<const SectorMap> map, uint32_t start, bool mini,
                                             uint64_t size);

  uint64_t Size() const { return loaded_ ? bytes_.size() : size_; }
  // Copies n bytes from pos (pos + n <= Size()).
  void Read(uint64_t pos, char* out, size_t n) const;
  // The bytes, loaded into memory, for changing them.
  std::string& Bytes();
  bool Loaded() const { return loaded_; }
  // Points the data at the same bytes in a newly written file, dropping the memory copy.
  void Rebind(std::shared_ptr<const SectorMap> map, uint32_t start, bool mini);

 private:
  void BuildChain() const;

  uint64_t size_ = 0;
  std::string bytes_;
  bool loaded_ = true;
  std::shared_ptr<const SectorMap> map_;
  uint32_t start_ = kEndOfChain;
  bool mini_ = false;
  mutable std::vector<uint32_t> chain_;
  mutable bool chainBuilt_ = false;
};

// Element names compare as the format says: the shorter first, then by the
// upper-case form of each UTF-16 unit.
struct NameLess {
  bool operator()(const std::u16string& a, const std::u16string& b) const;
};
char16_t UpperUnit(char16_t c);

enum class NodeKind : uint8_t { Storage = 1, Stream = 2, Root = 5 };

// One object that has an element open, with the mode it was opened in.
struct OpenUse {
  const void* owner;
  uint32_t mode;
};

struct Node {
  NodeKind kind = NodeKind::Storage;
  std::u16string name;
  Clsid clsid{};
  uint32_t stateBits = 0;
  int64_t created = 0;  // file times, 100 ns since 1601 UTC
  int64_t modified = 0;
  bool removed = false;  // destroyed or replaced in its parent
  std::map<std::u16string, std::shared_ptr<Node>, NameLess> children;
  std::shared_ptr<StreamData> data;  // streams only
  std::vector<OpenUse> opens;        // the objects that have this element open (not copied)

  Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  ~Node();  // takes deep trees apart without recursion
  bool IsStorage() const { return kind != NodeKind::Stream; }
};

// A copy of the tree below node: new nodes, stream bytes shared.
std::shared_ptr<Node> CloneTree(const Node& node);
// Marks every node below node (and node itself) as removed.
void MarkRemoved(Node& node);

// UTF-8 and UTF-16; false for text that is not valid.
bool Utf8ToUtf16(std::string_view in, std::u16string& out);
std::string Utf16ToUtf8(std::u16string_view in);

// Current time as a file time.
int64_t FileTimeNow();

}  // namespace structured::detail
