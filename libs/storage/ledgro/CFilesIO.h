// The streams of the open document by element path ("\storage\...\stream"):
// one loaded stream at a time, read as numbered lines, line by line, by
// position or as typed values; disk files copied in and out; elements
// deleted, renamed and listed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/Error.h"

#include "automation/Dispatch.h"
#include "automation/Event.h"
#include "automation/Variant.h"
#include "ledgro/Ledgro.h"
#include "storage/Storage.h"
#include "storage/Stream.h"

namespace ledgro {

// An element path split into its storage path ("\a\b", empty for the root)
// and the element's name. Every part is checked against the element-name
// rules (1 to 31 characters, none of \ / : !).
struct ElementPath {
  std::string storage;
  std::string name;
};
ElementPath SplitElementPath(const std::string& path);

// An open storage of a document stays open, share exclusive, as long as a
// stream loaded in it does; a second open of it is refused. So before an
// element of a document is opened or changed, every CFilesIO of the thread
// whose loaded stream lies in the same top-level element of that document
// commits it and lets go of it for the time being; that CFilesIO opens it
// again, at the same position, when it next uses it. Streams of other
// documents are left alone.
void MakeRoomFor(const DocumentState& document, const std::string& elementPath);
// MakeRoomFor in the thread's current document.
void MakeRoomFor(const std::string& elementPath);
// Raises STG_E_INVALIDNAME for a name the compound file cannot hold.
void CheckElementName(const std::string& name);

class CFilesIO : public automation::Dispatch {
 public:
  // Works on the thread's current document (the one opened last).
  CFilesIO();
  // Works on that document: a CLedgro's own accessors are made so.
  explicit CFilesIO(std::shared_ptr<DocumentState> document);
  // Each object is registered by its address for the thread.
  CFilesIO(const CFilesIO&) = delete;
  CFilesIO& operator=(const CFilesIO&) = delete;
  ~CFilesIO() override;

  bool Dirty() const { return dirty_; }
  void setDirty(bool v) { dirty_ = v; }

  // Import, Delete and Rename commit and let go of the loaded stream first:
  // its storage, committed later, would undo the change.
  //
  // Copies a disk file into element Name. False when the file cannot be read
  // (the user was told); the element is replaced only after the copy.
  bool Import(std::string& FileLocation, const std::string& Name);
  // Copies element Name to the new disk file FileLocation (58 when it
  // exists), written beside it and renamed into place when whole; with
  // Replace an existing file is replaced the same way, keeping its mode.
  void Export(const std::string& Name, const std::string& FileLocation, bool Replace = false);
  void Delete(const std::string& Name);
  // Makes Name the loaded stream, creating what is missing; true when the
  // stream was there.
  bool Load(const std::string& Name);
  // Whether the stream Name is there; creates, opens and loads nothing (the
  // loaded stream stays loaded).
  bool Exists(const std::string& Name);
  int32_t SeekInFile(int32_t SeekPos = -1);
  std::string GetLineByNum(int32_t lngLineNum);
  // GetLineByNum's line, kept until the next call.
  std::string_view GetLineViewByNum(int32_t lngLineNum);
  std::string GetLineByByte(int32_t lngByteNum);
  int32_t GetNumLines();
  // The next line, up to its CR (and a LF after it), from SeekPos when it is
  // 0 or more; with FilterQuotes a CR inside double quotes does not end it.
  // "" at the end of the stream.
  std::string GetLine(int32_t SeekPos = -1) { return std::string(GetLineView(SeekPos)); }
  // GetLine without a copy: the view holds until the next call on this object.
  std::string_view GetLineView(int32_t SeekPos = -1);
  void GetFromFile(automation::Variant& vData, int32_t SeekPos = -1);
  void PutInFile(const automation::Variant& vData, int32_t SeekPos = -1);
  // PutInFile of a text, without making a Variant or a copy of it.
  void PutText(std::string_view text, int32_t SeekPos = -1);
  void PutLine(const std::string& strOutput, int32_t SeekPos = -1);
  void CloseLoadedFile();
  void Clear();
  void Rename(const std::string& OldName, const std::string& NewName);
  // The names of the streams (storages) directly inside strStorage, as a
  // 0-based string array, or Empty when there are none. A leading "\" is
  // dropped from the caller's variable.
  automation::Variant EnumStreams(std::string& strStorage);
  automation::Variant EnumStreams() {
    std::string root;
    return EnumStreams(root);
  }
  automation::Variant EnumStorages(std::string& strStorage);
  bool FilterQuotes() const { return filterQuotes_; }
  // With escapedQuotes, a quote right after a backslash (the tokenizer's
  // escaped quote, as a selector stream stores one) opens and closes nothing
  // for FilterQuotes; each setting of FilterQuotes sets both.
  void setFilterQuotes(bool v, bool escapedQuotes = false) {
    filterQuotes_ = v;
    escapedQuotes_ = v && escapedQuotes;
  }
  bool EOFStream();
  // The length in bytes of the loaded stream.
  uint64_t LoadedSize();
  automation::Variant ClassDebugID() const { return automation::Variant(id_); }

  // Lets go of the loaded stream and the line index without committing (the
  // document they belong to is going away).
  void Release();
  // Commits the loaded stream and lets go of it until it is next used.
  void Suspend();
  // The full element path of the loaded stream in the open document, "" when none.
  std::string LoadedPath() const { return LoadedPathIn(Doc()); }
  // The same in that document: "" when the loaded stream lies in another.
  std::string LoadedPathIn(const DocumentState& document) const;
  // From now on works on that document (none: the thread's current one); a
  // stream loaded in another has ceased to exist when next used.
  void Bind(std::shared_ptr<DocumentState> document) { document_ = std::move(document); }

  automation::Event<> StartOperation;
  automation::Event<> FinishOperation;
  automation::Event<int16_t&> PercentDone;

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "CFilesIO"; }

 private:
  structured::Stream& Loaded(const char* text) {
    if (suspended_ || !stream_) LoadAgain(text);
    return *stream_;
  }
  // Opens a let-go stream again; raises when none is loaded.
  void LoadAgain(const char* text);
  // Opens the stream of p as the loaded stream, creating what is missing when
  // create is set; false when it was not there.
  bool OpenLoaded(const ElementPath& p, bool create);
  void Resume();
  // Raises, once, the failure of the commit of Suspend.
  void RaiseSuspendError();
  void CommitLoaded();
  void DropIndex();
  void BuildIndex();
  std::string LineText(size_t index);
  // The bytes of the line as the file holds them, without what LineText drops.
  std::string_view LineBytes(size_t index) const;
  size_t IndexOfLine(int32_t lngLineNum);
  // The bytes of s from offset at on, read ahead in blocks; empty at the end.
  std::string_view Ahead(structured::Stream& s, uint64_t at, uint64_t size);
  void FillAhead(structured::Stream& s, uint64_t at, uint64_t size);
  // The storage of a storage path: the root when it is empty.
  std::shared_ptr<structured::Storage> OpenPath(const std::string& storagePath, uint32_t mode);
  void CreatePath(const std::string& storagePath);
  void Write(std::string_view bytes, int32_t SeekPos);
  automation::Variant Enumerate(std::string& strStorage, structured::ElementType type);

  const DocumentState& Doc() const { return DocumentOf(document_); }

  bool dirty_ = false;
  int32_t id_;
  std::shared_ptr<DocumentState> document_;
  bool filterQuotes_ = false;
  bool escapedQuotes_ = false;
  std::shared_ptr<structured::Stream> stream_;
  std::shared_ptr<structured::Storage> parent_;
  // The loaded stream: where it is, and in which document.
  ElementPath loaded_;
  std::weak_ptr<structured::Storage> loadedDocument_;
  uint64_t loadedReverts_ = 0;
  // Let go of by Suspend: the position to go back to, and a failure of its commit.
  bool suspended_ = false;
  uint64_t suspendedAt_ = 0;
  std::optional<automation::Error> suspendError_;
  std::shared_ptr<std::vector<CFilesIO*>> registry_;

  // The line index: the indexed bytes, where each line starts and ends, and
  // whose stream it is.
  struct LineIndex {
    std::unique_ptr<char[]> bytes;  // size bytes
    bool utf8 = true;
    std::vector<std::pair<size_t, size_t>> lines;  // start, length
    std::vector<int64_t> ends;                     // running total of the lengths
    std::string identity;
    std::weak_ptr<structured::Storage> document;
    uint64_t size = 0;
  };
  std::unique_ptr<LineIndex> index_;
  // What GetLine read ahead: bytes of the loaded stream from offset at, while
  // it was size bytes long. Dropped with the index and with the stream.
  struct ReadAhead {
    std::string bytes;
    uint64_t at = 0;
    uint64_t size = 0;
    bool ascii = false;  // the bytes are all ASCII
  };
  ReadAhead ahead_;
  // A line GetLineView put together from several blocks or decoded.
  std::string line_;
  // The line GetLineViewByNum decoded.
  std::string numbered_;
};

}  // namespace ledgro
