// A stream of a compound file: bytes with a position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "automation/Variant.h"
#include "storage/Picture.h"
#include "storage/Validity.h"

namespace structured {

namespace detail {
struct Node;
}
class Storage;

class Stream {
 public:
  ~Stream();
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  std::string ElementName() const;
  // True when the position is at or past the end.
  bool EndOfStream() const;
  uint64_t Size() const;
  uint64_t Position() const { return pos_; }
  // origin 0: from the start, 1: from the current position; gives the new position.
  int64_t Seek(int64_t offset, int32_t origin);

  // Reads one value at position (-1: the current one); the value's type says
  // what is read: a string as many bytes as it is long (fewer at the end), a
  // Byte one byte, Integer and Boolean two, Long and Single four, Double,
  // Currency and Date eight.
  void ReadValue(automation::Variant& value, int64_t position = -1);
  // Writes one value at position (-1: the current one), in the same forms; a
  // string is written as its bytes with nothing before or after.
  void WriteValue(const automation::Variant& value, int64_t position = -1);
  // A copy of the bytes first to last (both counted); null when memory ran out.
  std::shared_ptr<const std::string> ReadBytes(int64_t first, int64_t last);

  // Bytes at the current position; Read gives the count it read.
  size_t Read(void* buffer, size_t n);
  void Write(const void* data, size_t n);
  void SetSize(uint64_t size);

  void SavePicture(const Picture& picture);
  Picture LoadPicture();
  // Streams are direct inside their storage: nothing to do but check.
  void Commit(uint32_t flags = 0);

 private:
  friend class Storage;
  Stream() = default;
  void Check(const char* member) const {
    if (checkedAt_ != detail::ValidityEpoch()) CheckAgain(member);
  }
  void CheckAgain(const char* member) const;
  void CheckWrite(const char* member);
  void MoveTo(int64_t position, const char* member);

  std::shared_ptr<Storage> parent_;
  uint64_t parentGeneration_ = 0;
  std::shared_ptr<detail::Node> node_;
  bool reads_ = true, writes_ = false;
  uint64_t pos_ = 0;
  // The validity epoch at the last check that passed (0: none yet).
  mutable uint64_t checkedAt_ = 0;
};

}  // namespace structured
