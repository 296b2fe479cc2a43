// Reading and writing the compound-file format: header, FAT, DIFAT, mini FAT,
// mini stream and the directory with its red-black trees.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "storage/Model.h"

namespace structured::detail {

// True when the source starts with the compound-file signature.
bool HasCompoundSignature(const ByteSource& source);

// Reads the directory of a version 3 or 4 file into a tree; stream bytes stay
// in the source. The tables, the directory and its trees are checked here, a
// stream's chain when it is read: a damaged or hostile file raises
// STG_E_INVALIDHEADER or STG_E_DOCFILECORRUPT.
std::shared_ptr<Node> ReadCompoundFile(std::shared_ptr<const ByteSource> source);

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(const void* data, size_t n) = 0;
};

// Lays out a tree as a version 3 file (512-byte sectors).
class CompoundWriter {
 public:
  explicit CompoundWriter(const Node& root);
  uint64_t FileSize() const { return uint64_t(totalSectors_ + 1) * 512; }
  void WriteTo(ByteSink& sink) const;
  // Points the written streams at their bytes in the new file.
  void Rebind(std::shared_ptr<const ByteSource> file) const;

 private:
  struct Entry {
    const Node* node;
    uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
    uint8_t color = 1;  // 0 red, 1 black
    uint32_t start = kEndOfChain;
    uint64_t size = 0;
    bool mini = false;
  };
  uint32_t BuildSiblings(uint32_t base, uint32_t first, uint32_t end, int depth, std::vector<int>& depths);
  void WriteEntry(const Entry& e, uint8_t* out) const;

  std::vector<Entry> entries_;
  std::vector<uint32_t> fat_, miniFat_, difat_;
  std::vector<uint32_t> fatSectors_, miniStreamSectors_;
  uint32_t totalSectors_ = 0, fatCount_ = 0, difatCount_ = 0, dirStart_ = 0, dirCount_ = 0;
  uint32_t miniFatStart_ = kEndOfChain, miniFatCount_ = 0;
  uint64_t miniStreamSize_ = 0;
};

}  // namespace structured::detail
