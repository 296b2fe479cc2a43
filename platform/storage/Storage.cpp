/*
 * Implements an open storage as a view on a tree of nodes, with access modes, sharing,
 * transactions and summary properties. Here base_ is the state last committed and node_ the one
 * being worked on: the same node in direct mode, a clone in transacted mode. Commit carries node_
 * over to base_ and Revert clones base_ again. A child holds its parent alive and stops being
 * valid when its node is removed or a storage above it reverts. Changes are counted in the
 * RootState shared by the whole tree, and the file is written by the root alone.
 */
#include "storage/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <new>

#include "storage/CompoundFile.h"
#include "storage/Model.h"
#include "storage/StorageError.h"
#include "storage/StorageState.h"
#include "storage/Stream.h"

namespace structured {

using detail::Node;
using detail::NodeKind;

namespace detail {

Mode ParseMode(uint32_t mode, bool root, const char* member) {
  constexpr uint32_t known = 0x3 | 0x70 | STGM_CREATE | STGM_TRANSACTED | STGM_CONVERT;
  // The low two bits are the access and 0x70 the sharing: mode 0x12 is read and write access (2)
  // with exclusive sharing (0x10). Create and convert exclude each other, and convert is accepted
  // for a root only.
  uint32_t access = mode & 3, share = mode & 0x70;
  bool bad = (mode & ~known) != 0 || access == 3 || share > STGM_SHARE_DENY_NONE ||
             ((mode & STGM_CREATE) && (mode & STGM_CONVERT)) || (!root && (mode & STGM_CONVERT));
  if (bad) RaiseStorage(STG_E_INVALIDFLAG, member, "mode " + std::to_string(mode));
  return Mode{mode,
              access != STGM_WRITE,
              access != STGM_READ,
              (mode & STGM_TRANSACTED) != 0,
              (mode & STGM_CREATE) != 0,
              (mode & STGM_CONVERT) != 0};
}

// Tested both ways: what the holder denies against what the newcomer wants, and the reverse. A
// holder that reads and denies writing admits a reader that denies nothing, but not a writer.
// Sharing bits of 0 deny nothing.
bool SharingConflicts(uint32_t held, uint32_t wanted) {
  auto reads = [](uint32_t m) { return (m & 3) != STGM_WRITE; };
  auto writes = [](uint32_t m) { return (m & 3) != STGM_READ; };
  auto deniesRead = [](uint32_t m) {
    uint32_t s = m & 0x70;
    return s == STGM_SHARE_EXCLUSIVE || s == STGM_SHARE_DENY_READ;
  };
  auto deniesWrite = [](uint32_t m) {
    uint32_t s = m & 0x70;
    return s == STGM_SHARE_EXCLUSIVE || s == STGM_SHARE_DENY_WRITE;
  };
  return (deniesRead(held) && reads(wanted)) || (deniesWrite(held) && writes(wanted)) ||
         (deniesRead(wanted) && reads(held)) || (deniesWrite(wanted) && writes(held));
}

void Unregister(Node& node, const void* owner) {
  auto& opens = node.opens;
  for (auto it = opens.begin(); it != opens.end(); ++it)
    if (it->owner == owner) {
      // Returns right after erasing, as the iterator is no longer valid. An owner that is not in
      // the list is ignored.
      opens.erase(it);
      return;
    }
}

}  // namespace detail

namespace {

// Element names: 1 to 31 UTF-16 units, none of / \ : !
std::u16string Key(const std::string& name, const char* member) {
  std::u16string key;
  // The conversion has to come first because it fills key for the other tests. The length counts
  // UTF-16 units, so a character outside the basic plane uses two of the 31.
  if (!detail::Utf8ToUtf16(name, key) || key.empty() || key.size() > 31 ||
      key.find_first_of(u"/\\:!") != std::u16string::npos)
    RaiseStorage(STG_E_INVALIDNAME, member, "\"" + name + "\"");
  return key;
}

int64_t FileTimeOf(const struct timespec& ts) {
  // Seconds become units of 100 ns, and the constant moves the origin from 1970 to 1601. One
  // second and 500 ns give 10000005 plus the constant.
  return int64_t(ts.tv_sec) * 10000000 + ts.tv_nsec / 100 + 116444736000000000LL;
}

std::shared_ptr<Node> NewNode(NodeKind kind, const std::u16string& name) {
  auto n = std::make_shared<Node>();
  n->kind = kind;
  n->name = name;
  // Only streams get data. Other code relies on this split: Elements reports size 0 for a node
  // without data, and GetStreamBytes uses data without a null test once it knows the node is no
  // storage.
  if (kind == NodeKind::Stream) {
    n->data = std::make_shared<detail::StreamData>();
  } else {
    n->created = n->modified = detail::FileTimeNow();
  }
  return n;
}

}  // namespace

std::shared_ptr<Storage> Storage::MakeRoot(std::shared_ptr<detail::RootState> root, std::shared_ptr<Node> tree,
                                           uint32_t mode, std::string name) {
  detail::Mode m = detail::ParseMode(mode, true, "Root::OpenCompoundFile");
  std::shared_ptr<Storage> s(new Storage());
  s->root_ = std::move(root);
  s->base_ = std::move(tree);
  // A direct root edits base_ itself; a transacted one edits a clone, so base_ stays as it was for
  // Revert. The root has no parent_, and that is how the other methods recognize it.
  s->node_ = m.transacted ? detail::CloneTree(*s->base_) : s->base_;
  s->mode_ = mode;
  s->reads_ = m.reads;
  s->writes_ = m.writes;
  s->transacted_ = m.transacted;
  s->rootName_ = std::move(name);
  return s;
}

Storage::~Storage() {
  // Only storages opened through a parent were entered in a node's list of opens.
  if (parent_) detail::Unregister(*base_, this);
  // A direct root file keeps its changes: they are written when it is released.
  if (!parent_ && !transacted_ && writes_ && root_ && !root_->path.empty() && root_->changes != root_->savedChanges) {
    // An exception must not leave a destructor, so a failed write goes unreported here. A caller
    // that needs to know the outcome has to call Commit.
    try {
      WriteRootFile();
    } catch (...) {}
  }
}

// Climbs to the root, so trouble at any level makes everything below it invalid. If a parent goes
// from generation 0 to 1 by a Revert, a child that remembered 0 fails here, and so do the storages
// opened from that child.
bool Storage::Valid() const {
  for (const Storage* s = this; s; s = s->parent_.get()) {
    if (s->base_->removed) return false;
    if (s->parent_ && s->parent_->generation_ != s->parentGeneration_) return false;
  }
  return true;
}

void Storage::Check(const char* member) const {
  if (!Valid()) RaiseStorage(STG_E_REVERTED, member);
}

void Storage::CheckWrite(const char* member) const {
  // Validity is tested first, so a stale storage reports that it was reverted and not that access
  // is denied.
  Check(member);
  if (!writes_) RaiseStorage(STG_E_ACCESSDENIED, member, "the storage is open for reading only");
}

void Storage::Touch() {
  if (parent_) node_->modified = detail::FileTimeNow();
  // The destructor compares this counter with savedChanges to see whether a direct root still has
  // something to write.
  ++root_->changes;
}

// Gives null for a missing element but raises for an invalid name. The key is handed back even
// when nothing is found, since creating needs it.
std::shared_ptr<Node> Storage::Child(const std::string& name, const char* member, std::u16string* key) const {
  std::u16string k = Key(name, member);
  auto it = node_->children.find(k);
  if (key) *key = k;
  return it == node_->children.end() ? nullptr : it->second;
}

std::shared_ptr<Node> Storage::Place(const std::string& name, NodeKind kind, const detail::Mode& m, bool create,
                                     const char* member) {
  Check(member);
  // An element cannot be opened with more write access than its storage has.
  if (m.writes && !writes_) RaiseStorage(STG_E_ACCESSDENIED, member, "the storage is open for reading only");
  std::u16string key;
  std::shared_ptr<Node> node = Child(name, member, &key);
  if (create) {
    // Creating changes this storage, so it needs write access here even if the new element is
    // opened for reading only.
    CheckWrite(member);
    if (node) {
      if (!m.create) RaiseStorage(STG_E_FILEALREADYEXISTS, member, "\"" + name + "\"");
      // Tested before anything is removed, so a refused replacement leaves the old element in
      // place.
      if (!node->opens.empty()) RaiseStorage(STG_E_ACCESSDENIED, member, "\"" + name + "\" is open");
      detail::MarkRemoved(*node);
      node_->children.erase(key);
    }
    node = NewNode(kind, key);
    node_->children.emplace(key, node);
    Touch();
  } else if (!node || node->IsStorage() != (kind == NodeKind::Storage)) {
    // An element of the other kind is reported as missing, just like one that does not exist.
    RaiseStorage(STG_E_FILENOTFOUND, member, "\"" + name + "\"");
  } else {
    // The new mode must get along with each use already registered on the node.
    for (const detail::OpenUse& use : node->opens)
      if (detail::SharingConflicts(use.mode, m.bits))
        RaiseStorage(STG_E_ACCESSDENIED, member, "\"" + name + "\" is already open");
  }
  return node;
}

std::shared_ptr<Storage> Storage::OpenOne(const std::string& name, uint32_t mode, bool create) {
  const char* member = create ? "Storage::CreateStorage" : "Storage::OpenStorage";
  detail::Mode m = detail::ParseMode(mode, false, member);
  std::shared_ptr<Node> node = Place(name, NodeKind::Storage, m, create, member);
  std::shared_ptr<Storage> s(new Storage());
  s->root_ = root_;
  // Owning the parent keeps the whole chain up to the root alive while any descendant is open.
  s->parent_ = shared_from_this();
  s->parentGeneration_ = generation_;
  s->base_ = node;
  s->node_ = m.transacted ? detail::CloneTree(*node) : node;
  s->mode_ = mode;
  s->reads_ = m.reads;
  s->writes_ = m.writes;
  s->transacted_ = m.transacted;
  // The entry goes on the parent's node, not on a transacted clone, so later openers see it. The
  // destructor removes it by the object's address.
  node->opens.push_back({s.get(), mode});
  return s;
}

// Opens a path level by level. For "A\B\C", A and B are opened directly and exclusively with just
// the access bits of the mode, and C gets the full mode. C's parent chain keeps A and B open, and
// so exclusive, until C is released. One leading backslash is dropped.
std::shared_ptr<Storage> Storage::OpenStorage(const std::string& path, uint32_t mode) {
  std::string rest = !path.empty() && path[0] == '\\' ? path.substr(1) : path;
  std::shared_ptr<Storage> current = shared_from_this();
  for (;;) {
    size_t cut = rest.find('\\');
    if (cut == std::string::npos) return current->OpenOne(rest, mode, false);
    current = current->OpenOne(rest.substr(0, cut), (mode & 3) | STGM_SHARE_EXCLUSIVE, false);
    rest = rest.substr(cut + 1);
  }
}

std::shared_ptr<Storage> Storage::CreateStorage(const std::string& name, uint32_t mode) {
  return OpenOne(name, mode, true);
}

std::shared_ptr<Stream> Storage::OpenStreamAs(const std::string& name, uint32_t mode, bool create) {
  const char* member = create ? "Storage::CreateStream" : "Storage::OpenStream";
  detail::Mode m = detail::ParseMode(mode, false, member);
  std::shared_ptr<Node> node = Place(name, NodeKind::Stream, m, create, member);
  std::shared_ptr<Stream> s(new Stream());
  s->parent_ = shared_from_this();
  s->parentGeneration_ = generation_;
  // A stream works on the parent's node itself and has no copy of its own, so its changes belong
  // to the parent's transaction.
  s->node_ = node;
  s->reads_ = m.reads;
  s->writes_ = m.writes;
  node->opens.push_back({s.get(), mode});
  return s;
}

std::shared_ptr<Stream> Storage::OpenStream(const std::string& name, uint32_t mode) {
  return OpenStreamAs(name, mode, false);
}

std::shared_ptr<Stream> Storage::CreateStream(const std::string& name, uint32_t mode) {
  return OpenStreamAs(name, mode, true);
}

ElementType Storage::Enumerate(int32_t flag, std::string& name) {
  Check("Storage::Enumerate");
  // Flag 0 takes a snapshot of the elements and starts over; any other value goes on from the last
  // position. Elements created or destroyed in between do not disturb a running enumeration.
  // Without a first call with 0 the list is empty and the end is reported at once.
  if (flag == 0) {
    enumeration_.clear();
    for (const auto& [key, child] : node_->children)
      enumeration_.emplace_back(child->IsStorage() ? ElementStorage : ElementStream, detail::Utf16ToUtf8(key));
    enumerationPos_ = 0;
  }
  if (enumerationPos_ >= enumeration_.size()) {
    name.clear();
    return ElementEnd;
  }
  name = enumeration_[enumerationPos_].second;
  return enumeration_[enumerationPos_++].first;
}

std::vector<ElementStat> Storage::Elements() const {
  Check("Storage::Elements");
  std::vector<ElementStat> out;
  for (const auto& [key, child] : node_->children) {
    ElementStat st;
    st.name = detail::Utf16ToUtf8(key);
    st.type = child->IsStorage() ? ElementStorage : ElementStream;
    st.size = child->data ? child->data->Size() : 0;
    st.created = child->created;
    st.modified = child->modified;
    st.clsid = child->clsid;
    out.push_back(std::move(st));
  }
  return out;
}

ElementStat Storage::Stat() const {
  Check("Storage::Stat");
  ElementStat st;
  st.name = ElementName();
  st.type = ElementStorage;
  st.created = Created();
  st.modified = Modified();
  st.accessed = Accessed();
  st.clsid = node_->clsid;
  return st;
}

// The order matters. The file is saved first, then the writer is bound to the new handle, and only
// then does the state let go of the old one. The change count is noted last, so a failed save
// leaves the root marked as changed.
void Storage::WriteRootFile() {
  detail::CompoundWriter writer(*node_);
  std::shared_ptr<detail::FileHandle> file = detail::FileHandle::Save(root_->path, root_->mode, writer, root_->scratch);
  writer.Rebind(file);
  root_->file = file;
  root_->savedChanges = root_->changes;
}

void Storage::setScratchFile(bool value) { root_->scratch = value; }

void Storage::Commit(uint32_t) {
  Check("Storage::Commit");
  // Committing a storage opened for reading is accepted and does nothing.
  if (!writes_) return;
  try {
    if (!parent_) {
      // A document in memory has no path and so no file to write.
      if (!root_->path.empty()) WriteRootFile();
      if (transacted_) {
        // The saved state becomes the new starting point for Revert. This follows the write, so a
        // failed one leaves base_ untouched.
        base_ = detail::CloneTree(*node_);
        detail::InvalidateChecks();
      }
      return;
    }
    // The changes of a direct child are already in its parent's tree.
    if (!transacted_) return;
    // Cloned before base_ is touched, so running out of memory here leaves the committed state
    // whole. The clone also keeps later edits of node_ out of base_.
    std::shared_ptr<Node> fresh = detail::CloneTree(*node_);
    // The old children are about to be replaced, so whatever was opened on them through another
    // storage must become invalid.
    for (auto& [key, child] : base_->children) detail::MarkRemoved(*child);
    base_->children = std::move(fresh->children);
    base_->clsid = node_->clsid;
    base_->stateBits = node_->stateBits;
    base_->modified = node_->modified = detail::FileTimeNow();
    // The commit reaches the parent's tree only; the file follows when the root is written.
    ++root_->changes;
  } catch (const std::bad_alloc&) {
    RaiseStorage(ComponentOutOfMemory, "Storage::Commit");
  }
}

void Storage::Revert() {
  Check("Storage::Revert");
  if (!transacted_) return;
  // A new clone rather than base_ itself, so that later edits can be reverted again.
  node_ = detail::CloneTree(*base_);
  // Elements opened before still refer to the discarded tree; the new generation makes Valid
  // reject them.
  ++generation_;
  detail::InvalidateChecks();
  enumeration_.clear();
}

void Storage::DestroyElement(const std::string& name) {
  CheckWrite("Storage::DestroyElement");
  std::u16string key;
  std::shared_ptr<Node> node = Child(name, "Storage::DestroyElement", &key);
  if (!node) RaiseStorage(STG_E_FILENOTFOUND, "Storage::DestroyElement", "\"" + name + "\"");
  // Unlike a replacing create, this does not refuse an element that is open. Marking the node
  // tells its open objects that it is gone.
  detail::MarkRemoved(*node);
  node_->children.erase(key);
  Touch();
}

void Storage::RenameElement(const std::string& oldName, const std::string& newName) {
  CheckWrite("Storage::RenameElement");
  std::u16string oldKey, newKey;
  std::shared_ptr<Node> node = Child(oldName, "Storage::RenameElement", &oldKey);
  if (!node) RaiseStorage(STG_E_FILENOTFOUND, "Storage::RenameElement", "\"" + oldName + "\"");
  std::shared_ptr<Node> clash = Child(newName, "Storage::RenameElement", &newKey);
  // Finding the element itself under the new name is no clash.
  if (clash && clash != node) RaiseStorage(STG_E_ACCESSDENIED, "Storage::RenameElement", "\"" + newName + "\" exists");
  // A map key cannot be changed in place, so the entry is taken out and added again. The node
  // stays the same, and objects open on it remain usable under the new name.
  node_->children.erase(oldKey);
  node->name = newKey;
  node_->children.emplace(newKey, node);
  Touch();
}

void Storage::CopyTo(Storage& destination) {
  Check("Storage::CopyTo");
  destination.CheckWrite("Storage::CopyTo");
  try {
    // The destination may be this storage or lie inside it, and the loop would then change the
    // tree it is reading. The copy rules that out.
    std::shared_ptr<Node> snapshot = detail::CloneTree(*node_);
    std::vector<std::pair<Node*, Node*>> todo{{destination.node_.get(), snapshot.get()}};
    while (!todo.empty()) {
      auto [to, from] = todo.back();
      todo.pop_back();
      for (const auto& [key, child] : from->children) {
        auto it = to->children.find(key);
        // Storages present on both sides are merged: copying A with x onto A with y leaves A with
        // x and y. In any other clash the destination's element is replaced.
        if (it != to->children.end() && it->second->IsStorage() && child->IsStorage()) {
          todo.emplace_back(it->second.get(), child.get());
          continue;
        }
        if (it != to->children.end()) {
          detail::MarkRemoved(*it->second);
          to->children.erase(it);
        }
        // The node goes over from the snapshot without a further copy, as the snapshot is
        // discarded afterwards.
        to->children.emplace(key, child);
      }
    }
    // Only the top storage takes over the class id; substorages that were merged keep their own.
    destination.node_->clsid = node_->clsid;
    destination.Touch();
  } catch (const std::bad_alloc&) {
    RaiseStorage(ComponentOutOfMemory, "Storage::CopyTo");
  }
}

std::string Storage::ElementName() const {
  if (!parent_) return rootName_;
  // Read from base_, the node the parent renames, so a transacted child shows a new name too.
  return detail::Utf16ToUtf8(base_->name);
}

namespace {
bool StatFile(const std::string& path, struct stat& st) { return !path.empty() && ::stat(path.c_str(), &st) == 0; }
}  // namespace

int64_t Storage::Created() const {
  Check("Storage::Created");
  struct stat st;
  if (!parent_ && StatFile(root_->path, st)) {
    struct statx sx;
    // The call can succeed on a file system that records no birth time, so the mask has to confirm
    // the field. Without it the modification time stands in.
    if (::statx(AT_FDCWD, root_->path.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME)) {
      struct timespec ts {
        sx.stx_btime.tv_sec, long(sx.stx_btime.tv_nsec)
      };
      return FileTimeOf(ts);
    }
    return FileTimeOf(st.st_mtim);
  }
  return node_->created;
}

int64_t Storage::Modified() const {
  Check("Storage::Modified");
  struct stat st;
  if (!parent_ && StatFile(root_->path, st)) return FileTimeOf(st.st_mtim);
  return node_->modified;
}

int64_t Storage::Accessed() const {
  Check("Storage::Accessed");
  struct stat st;
  if (!parent_ && StatFile(root_->path, st)) return FileTimeOf(st.st_atim);
  // Nodes keep no access time: a child reports 0, and a root without a file its modification time.
  return parent_ ? 0 : node_->modified;
}

// Leaves bytes untouched when it returns false. The writers of the document summary rely on that:
// with no stream yet, they pass on an empty string.
bool Storage::GetStreamBytes(const std::string& name, std::string& bytes) const {
  Check("Storage::ReadPropertySet");
  std::shared_ptr<Node> node = Child(name, "Storage::ReadPropertySet");
  if (!node || node->IsStorage()) return false;
  bytes.assign(size_t(node->data->Size()), '\0');
  node->data->Read(0, bytes.data(), bytes.size());
  return true;
}

void Storage::PutStreamBytes(const std::string& name, const std::string& bytes) {
  CheckWrite("Storage::WritePropertySet");
  std::u16string key;
  std::shared_ptr<Node> node = Child(name, "Storage::WritePropertySet", &key);
  // A storage under this name gives way to the stream.
  if (node && node->IsStorage()) {
    detail::MarkRemoved(*node);
    node_->children.erase(key);
    node = nullptr;
  }
  if (!node) {
    node = NewNode(NodeKind::Stream, key);
    node_->children.emplace(key, node);
  }
  // An existing stream keeps its node and gets new data, so objects open on it stay attached.
  node->data = std::make_shared<detail::StreamData>(bytes);
  Touch();
}

namespace {
const char kSummaryStream[] = "\x05SummaryInformation";
// Written in two parts because a hex escape takes in every hex digit that follows, and D is one.
// The S of the other name is not, so that one needs no split.
const char kDocSummaryStream[] =
    "\x05"
    "DocumentSummaryInformation";
}  // namespace

void Storage::ReadSummaryInfo() {
  std::string b;
  if (GetStreamBytes(kSummaryStream, b)) summary_.Load(b);
  else summary_.Clear();
}

void Storage::WriteSummaryInfo() { PutStreamBytes(kSummaryStream, summary_.Save()); }

void Storage::ReadDocSummaryInfo() {
  std::string b;
  if (GetStreamBytes(kDocSummaryStream, b)) docSummary_.Load(b);
  else docSummary_.Clear();
}

void Storage::WriteDocSummaryInfo() {
  std::string b;
  // The document summary and the user properties share this stream. The current bytes are read
  // first and handed to SaveOver, so that writing one part starts from what the stream already
  // holds.
  GetStreamBytes(kDocSummaryStream, b);
  PutStreamBytes(kDocSummaryStream, docSummary_.SaveOver(b));
}

// A missing stream clears the properties, so none remain from an earlier read and the count is
// that of an empty set.
int32_t Storage::ReadUserProperties() {
  std::string b;
  if (GetStreamBytes(kDocSummaryStream, b)) userProperties_.Load(b);
  else userProperties_.Clear();
  return userProperties_.Count();
}

void Storage::CommitUserProperties() {
  std::string b;
  GetStreamBytes(kDocSummaryStream, b);
  PutStreamBytes(kDocSummaryStream, userProperties_.SaveOver(b));
}

}  // namespace structured
