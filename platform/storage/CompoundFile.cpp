/*
 * Reads a compound file, whose sectors are chained through a FAT, into a tree of nodes, and writes
 * such a tree as a new file with 512-byte sectors. Reader takes the header, the FAT, the directory
 * and the mini tables in this order, as each step needs the ones before; stream contents stay in
 * the source and are reached later through a shared SectorMap. The constructor of CompoundWriter
 * plans the whole layout, and WriteTo puts the sectors out in exactly the order in which they were
 * numbered. Rebind then points the streams at their chains in the written file.
 */
#include "storage/CompoundFile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "storage/StorageError.h"

namespace structured::detail {

namespace {

const uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// FAT sector numbers held in the header itself: 109 of 4 bytes from 0x4C on end at byte 512.
// Further ones go to DIFAT sectors.
constexpr uint32_t kHeaderDifat = 109;
constexpr uint32_t kEntrySize = 128;

// Numbers in the file are little-endian; putting them together byte by byte works on any host and
// at any alignment.
uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Get32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t Get64(const uint8_t* p) { return uint64_t(Get32(p)) | uint64_t(Get32(p + 4)) << 32; }
void Put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
void Put64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = uint8_t(v >> (8 * i));
}

[[noreturn]] void Corrupt(const std::string& what) {
  RaiseStorage(STG_E_DOCFILECORRUPT, "Root::OpenCompoundFile", what);
}

// Rounds up: 130 bytes in units of 64 give 3, and 0 gives 0. The quotient must fit 32 bits.
uint32_t Ceil(uint64_t n, uint64_t unit) { return uint32_t((n + unit - 1) / unit); }

// Reads the tables of a file and checks that no sector serves two of them, so
// a chain that loops or crosses another is found before anything follows it.
class Reader {
 public:
  explicit Reader(std::shared_ptr<const ByteSource> source) : map_(std::make_shared<SectorMap>()) {
    map_->source = std::move(source);
  }

  std::shared_ptr<Node> Read() {
    ReadHeader();
    ReadFat();
    ReadDirectory();
    ReadMiniTables();
    return BuildTree();
  }

 private:
  // count sectors from first; a last sector cut short by the end of the file reads as zeros.
  void ReadSectors(uint32_t first, uint32_t count, uint8_t* out) const {
    // Comparing count with what is left after first avoids a sum that could wrap.
    if (first >= map_->sectorCount || count > map_->sectorCount - first) Corrupt("a sector number is out of range");
    uint64_t off = map_->SectorOffset(first), want = uint64_t(count) * map_->sectorSize;
    uint64_t size = map_->source->Size();
    uint64_t avail = size - off < want ? size - off : want;
    std::memset(out, 0, size_t(want));
    if (!map_->source->ReadAt(off, out, size_t(avail))) RaiseStorage(STG_E_READFAULT, "Root::OpenCompoundFile");
  }
  void ReadSector(uint32_t sector, uint8_t* out) const { ReadSectors(sector, 1, out); }

  void Claim(uint32_t sector) {
    if (sector >= map_->sectorCount) Corrupt("a sector number is out of range");
    if (owned_[sector]) Corrupt("a sector chain loops or crosses another");
    owned_[sector] = true;
  }

  // The sectors of a chain: until its end, or exactly `needed` of them.
  std::vector<uint32_t> Chain(uint32_t start, uint64_t needed, bool toEnd) {
    // With toEnd the end mark stops the walk and needed is ignored; otherwise exactly needed
    // sectors are taken and what follows them is not looked at. An end mark that comes too early
    // lies above the sector numbers and is reported as a broken chain. Claiming each sector bounds
    // the walk, since a loop soon meets a claimed one.
    std::vector<uint32_t> chain;
    uint32_t s = start;
    while (toEnd ? s != kEndOfChain : chain.size() < needed) {
      if (s >= map_->sectorCount) Corrupt("a sector chain is broken");
      Claim(s);
      chain.push_back(s);
      s = map_->Next(s);
    }
    return chain;
  }

  void ReadHeader() {
    const ByteSource& src = *map_->source;
    if (src.Size() < 512 || !src.ReadAt(0, header_, 512) || std::memcmp(header_, kSignature, 8) != 0)
      RaiseStorage(STG_E_INVALIDHEADER, "Root::OpenCompoundFile", "not a compound file");
    major_ = Get16(header_ + 0x1A);
    uint16_t shift = Get16(header_ + 0x1E);
    // Version 3 goes with 512-byte sectors (shift 9) and version 4 with 4096 (shift 12); another
    // pairing is refused. The mini sector size and the cutoff must be the usual ones, because the
    // rest of the code uses constants for them.
    if (Get16(header_ + 0x1C) != 0xFFFE || !((major_ == 3 && shift == 9) || (major_ == 4 && shift == 12)) ||
        Get16(header_ + 0x20) != 6 || Get32(header_ + 0x38) != kMiniStreamCutoff)
      RaiseStorage(STG_E_INVALIDHEADER, "Root::OpenCompoundFile", "unsupported version or sector size");
    map_->sectorSize = 1u << shift;
    // Must come before the subtraction below, which would wrap for a shorter file.
    if (src.Size() < map_->sectorSize) Corrupt("the file is shorter than its header");
    // The header takes one whole sector, and a last sector that is only begun counts: 1300 bytes
    // with 512-byte sectors give (1300 - 512 + 511) / 512 = 2.
    uint64_t sectors = (src.Size() - map_->sectorSize + map_->sectorSize - 1) / map_->sectorSize;
    if (sectors > kMaxRegSect) Corrupt("the file is too large");
    map_->sectorCount = uint32_t(sectors);
    owned_.assign(map_->sectorCount, false);
  }

  void ReadFat() {
    uint32_t fatCount = Get32(header_ + 0x2C);
    uint32_t difatStart = Get32(header_ + 0x44), difatCount = Get32(header_ + 0x48);
    // Bounds both counts by the file before a list grows to their size.
    if (fatCount > map_->sectorCount || difatCount > map_->sectorCount) Corrupt("the FAT is larger than the file");
    std::vector<uint32_t> fatSectors;
    for (uint32_t i = 0; i < kHeaderDifat && fatSectors.size() < fatCount; ++i)
      fatSectors.push_back(Get32(header_ + 0x4C + 4 * i));
    std::vector<uint8_t> buf(map_->sectorSize);
    // The last number in a DIFAT sector names the next DIFAT sector, which leaves 512 / 4 - 1 =
    // 127 for the FAT.
    uint32_t perDifat = map_->sectorSize / 4 - 1;
    uint32_t d = difatStart;
    for (uint32_t n = 0; fatSectors.size() < fatCount; ++n) {
      if (n >= difatCount || d == kEndOfChain) Corrupt("the DIFAT is shorter than the FAT");
      Claim(d);
      ReadSector(d, buf.data());
      for (uint32_t i = 0; i < perDifat && fatSectors.size() < fatCount; ++i) fatSectors.push_back(Get32(&buf[4 * i]));
      d = Get32(&buf[4 * perDifat]);
    }
    // Claimed before a chain is followed, so a chain that runs into the FAT is found. Only the
    // numbers of the FAT sectors are kept here, not their contents.
    for (uint32_t sector : fatSectors) Claim(sector);
    map_->fatSectors = std::move(fatSectors);
  }

  void ReadDirectory() {
    // The length of the directory comes from its chain, not from a count in the header.
    std::vector<uint32_t> chain = Chain(Get32(header_ + 0x30), 0, true);
    if (chain.empty()) Corrupt("the directory is empty");
    dir_.resize(chain.size() * size_t(map_->sectorSize));
    for (size_t i = 0; i < chain.size(); ++i) ReadSector(chain[i], &dir_[i * map_->sectorSize]);
    entryCount_ = uint32_t(dir_.size() / kEntrySize);
    const uint8_t* root = &dir_[0];
    if (root[0x42] != uint8_t(NodeKind::Root)) Corrupt("the first directory entry is not the root");
  }

  uint64_t EntrySize(const uint8_t* e) const {
    uint64_t size = Get64(e + 0x78);
    return major_ == 3 ? (size & 0xFFFFFFFFu) : size;  // old writers leave the high half undefined
  }

  void ReadMiniTables() {
    const uint8_t* root = &dir_[0];
    uint64_t miniSize = EntrySize(root);
    if (miniSize > uint64_t(map_->sectorCount) * map_->sectorSize) Corrupt("the mini stream is larger than the file");
    // The root entry holds the start and size of the mini stream, in which the small streams lie.
    if (miniSize > 0) map_->miniStream = Chain(Get32(root + 0x74), Ceil(miniSize, map_->sectorSize), false);
    uint32_t miniFatStart = Get32(header_ + 0x3C);
    std::vector<uint32_t> chain = miniFatStart == kEndOfChain ? std::vector<uint32_t>{} : Chain(miniFatStart, 0, true);
    std::vector<uint8_t> buf(map_->sectorSize);
    for (uint32_t s : chain) {
      ReadSector(s, buf.data());
      for (uint32_t i = 0; i < map_->sectorSize / 4; ++i) map_->miniFat.push_back(Get32(&buf[4 * i]));
    }
    // Rounded down: only whole mini sectors count as room for the small streams.
    miniSectors_ = uint32_t(miniSize / kMiniSectorSize);
  }

  std::shared_ptr<Node> BuildTree() {
    auto root = std::make_shared<Node>();
    root->kind = NodeKind::Root;
    std::vector<bool> visited(entryCount_, false);
    visited[0] = true;
    // A stack of entry numbers still to visit, each with the storage it belongs to, takes the
    // place of recursion, so a very deep tree cannot exhaust the call stack. The plain pointers
    // stay valid because each node is owned by the children of its parent, up to root.
    std::vector<std::pair<uint32_t, Node*>> todo{{Get32(&dir_[0] + 0x4C), root.get()}};
    auto shared = std::shared_ptr<const SectorMap>(map_);
    while (!todo.empty()) {
      auto [id, parent] = todo.back();
      todo.pop_back();
      if (id == kNoStream) continue;
      if (id >= entryCount_) Corrupt("a directory entry number is out of range");
      // Each entry may be reached once; the root is marked at the start, so a link back to it
      // fails too.
      if (visited[id]) Corrupt("the directory tree has a cycle");
      visited[id] = true;
      const uint8_t* e = &dir_[size_t(id) * kEntrySize];
      uint8_t type = e[0x42];
      if (type != uint8_t(NodeKind::Storage) && type != uint8_t(NodeKind::Stream))
        Corrupt("a directory entry has a bad type");
      uint16_t nameBytes = Get16(e + 0x40);
      // The length is in bytes and includes the closing zero: one character takes 4, and the 64
      // bytes of the field hold 31 characters.
      if (nameBytes < 4 || nameBytes > 64 || nameBytes % 2 != 0 || Get16(e + nameBytes - 2) != 0)
        Corrupt("a directory entry has a bad name");
      auto node = std::make_shared<Node>();
      node->kind = NodeKind(type);
      for (uint32_t i = 0; i + 1 < nameBytes / 2u; ++i) {
        char16_t c = char16_t(Get16(e + 2 * i));
        if (c == 0) break;
        node->name.push_back(c);
      }
      if (node->name.empty()) Corrupt("a directory entry has an empty name");
      std::memcpy(node->clsid.data(), e + 0x50, 16);
      node->stateBits = Get32(e + 0x60);
      node->created = int64_t(Get64(e + 0x64));
      node->modified = int64_t(Get64(e + 0x6C));
      if (node->kind == NodeKind::Stream) {
        uint64_t size = EntrySize(e);
        uint32_t start = Get32(e + 0x74);
        bool mini = size < kMiniStreamCutoff;
        // Chains are followed, and checked, when the stream is read.
        uint64_t room =
            mini ? uint64_t(miniSectors_) * kMiniSectorSize : uint64_t(map_->sectorCount) * map_->sectorSize;
        // A size beyond what its area can hold is refused now, before anyone relies on it to read
        // the stream.
        if (size > room) Corrupt("a stream is larger than the file");
        // The stream shares the map, which keeps the source alive after this Reader is gone.
        node->data = size == 0 ? std::make_shared<StreamData>() : StreamData::InChain(shared, start, mini, size);
      }
      // Names are the same here when the order of the children map treats them as equal.
      if (!parent->children.emplace(node->name, node).second) Corrupt("two elements of a storage have the same name");
      // Left and right links lead to siblings, which belong to the same parent; only the child
      // link goes down a level.
      todo.emplace_back(Get32(e + 0x44), parent);
      todo.emplace_back(Get32(e + 0x48), parent);
      if (node->kind == NodeKind::Storage) todo.emplace_back(Get32(e + 0x4C), node.get());
    }
    return root;
  }

  std::shared_ptr<SectorMap> map_;
  uint8_t header_[512];
  uint16_t major_ = 3;
  // One flag per sector, set by Claim. Only the tables and the mini stream are claimed here, not
  // the chains of single streams.
  std::vector<bool> owned_;
  std::vector<uint8_t> dir_;
  uint32_t entryCount_ = 0, miniSectors_ = 0;
};

}  // namespace

// Looks at size and signature only; a file that passes can still be refused by ReadCompoundFile.
bool HasCompoundSignature(const ByteSource& source) {
  uint8_t sig[8];
  return source.Size() >= 512 && source.ReadAt(0, sig, 8) && std::memcmp(sig, kSignature, 8) == 0;
}

std::shared_ptr<Node> ReadCompoundFile(std::shared_ptr<const ByteSource> source) {
  return Reader(std::move(source)).Read();
}

// Siblings [first, end) in name order become a balanced tree; returns its root.
uint32_t CompoundWriter::BuildSiblings(uint32_t base, uint32_t first, uint32_t end, int depth,
                                       std::vector<int>& depths) {
  if (first >= end) return kNoStream;
  // The middle entry becomes the root of its range, so the order by name holds. Entries 1 to 4
  // give 3 on top, 2 and 4 below it, and 1 below 2. depths is indexed from base, the first number
  // of this storage.
  uint32_t mid = first + (end - first) / 2;
  depths[mid - base] = depth;
  entries_[mid].left = BuildSiblings(base, first, mid, depth + 1, depths);
  entries_[mid].right = BuildSiblings(base, mid + 1, end, depth + 1, depths);
  return mid;
}

// Settles every sector number before a byte is written, so a tree that is too large fails here.
// The entries point to the nodes, which must stay alive and unchanged until WriteTo and Rebind are
// done.
CompoundWriter::CompoundWriter(const Node& root) {
  entries_.push_back(Entry{&root});
  // Breadth first: each storage's children take consecutive numbers in name order.
  for (size_t i = 0; i < entries_.size(); ++i) {
    // entries_ grows inside this loop and may move, so it is indexed anew each time and no
    // reference to an entry is held.
    const Node* n = entries_[i].node;
    if (!n->IsStorage() || n->children.empty()) continue;
    uint32_t first = uint32_t(entries_.size());
    for (const auto& [key, child] : n->children) entries_.push_back(Entry{child.get()});
    uint32_t end = uint32_t(entries_.size());
    std::vector<int> depths(end - first, 0);
    entries_[i].child = BuildSiblings(first, first, end, 0, depths);
    // Leaves of the balanced tree differ in depth by one at most: all black
    // but the deepest level of an incomplete tree, which is red.
    int maxDepth = *std::max_element(depths.begin(), depths.end());
    // Three entries fill depths 0 and 1 completely, (1 << 2) - 1 = 3, and are all black. With
    // four, the single entry at depth 2 is red, which keeps the number of black entries equal on
    // every path.
    bool perfect = (end - first) == (uint32_t(1) << (maxDepth + 1)) - 1;
    for (uint32_t k = first; k < end; ++k) entries_[k].color = (!perfect && depths[k - first] == maxDepth) ? 0 : 1;
  }
  // Small streams go to the mini stream, the others to their own sectors.
  uint32_t miniSectors = 0;
  uint64_t bigSectors = 0;
  for (Entry& e : entries_) {
    if (e.node->IsStorage()) continue;
    e.size = e.node->data ? e.node->data->Size() : 0;
    if (e.size > 0x80000000ull) RaiseStorage(STG_E_MEDIUMFULL, "Storage::Commit", "a stream is larger than 2 GB");
    if (e.size == 0) continue;
    e.mini = e.size < kMiniStreamCutoff;
    if (e.mini) {
      e.start = miniSectors;
      uint32_t count = Ceil(e.size, kMiniSectorSize);
      // A stream of 130 bytes that starts at mini sector 0 takes three, with the entries 1, 2 and
      // the end mark.
      for (uint32_t k = 0; k < count; ++k) miniFat_.push_back(k + 1 == count ? kEndOfChain : miniSectors + k + 1);
      miniSectors += count;
    } else {
      bigSectors += Ceil(e.size, 512);
    }
  }
  miniStreamSize_ = uint64_t(miniSectors) * kMiniSectorSize;
  dirCount_ = Ceil(entries_.size(), 4);
  miniFatCount_ = Ceil(miniFat_.size(), 128);
  uint32_t miniStreamCount = Ceil(miniStreamSize_, 512);
  uint64_t data = uint64_t(dirCount_) + miniFatCount_ + miniStreamCount + bigSectors;
  uint64_t fat = 0, difat = 0;
  // The FAT also has to cover its own sectors and those of the DIFAT, so the counts are worked out
  // again until they hold. With 128 data sectors one FAT sector seems enough, but with itself
  // there are 129, so it becomes 2, and 130 still fit.
  for (;;) {
    uint64_t f = (data + fat + difat + 127) / 128;
    uint64_t d = f > kHeaderDifat ? (f - kHeaderDifat + 126) / 127 : 0;
    if (f == fat && d == difat) break;
    fat = f;
    difat = d;
  }
  // Checked while the sums are in 64 bits, before they are narrowed below.
  if (data + fat + difat >= kMaxRegSect)
    RaiseStorage(STG_E_MEDIUMFULL, "Storage::Commit", "the file would be too large");
  fatCount_ = uint32_t(fat);
  difatCount_ = uint32_t(difat);
  totalSectors_ = uint32_t(data + fat + difat);
  fat_.assign(size_t(fatCount_) * 128, kFreeSect);
  // Sectors are numbered in the order FAT, DIFAT, directory, mini FAT, mini stream, large streams.
  // WriteTo has to follow the same order, or the chains point at the wrong data.
  uint32_t next = 0;
  for (uint32_t k = 0; k < fatCount_; ++k) {
    fatSectors_.push_back(next);
    fat_[next++] = kFatSect;
  }
  for (uint32_t k = 0; k < difatCount_; ++k) fat_[next++] = kDifSect;
  // Takes the next count sectors as one chain: from 5 with count 3 the entries are 6, 7 and the
  // end mark, and 5 is returned. A count of 0 takes nothing and returns the end mark.
  auto chain = [&](uint32_t count) {
    uint32_t start = next;
    for (uint32_t k = 0; k < count; ++k, ++next) fat_[next] = k + 1 == count ? kEndOfChain : next + 1;
    return count ? start : kEndOfChain;
  };
  dirStart_ = chain(dirCount_);
  miniFatStart_ = chain(miniFatCount_);
  uint32_t miniStart = chain(miniStreamCount);
  for (uint32_t k = 0; k < miniStreamCount; ++k) miniStreamSectors_.push_back(miniStart + k);
  entries_[0].start = miniStart;
  entries_[0].size = miniStreamSize_;
  for (Entry& e : entries_)
    if (!e.node->IsStorage() && e.size > 0 && !e.mini) e.start = chain(Ceil(e.size, 512));
  difat_.assign(size_t(difatCount_) * 128, kFreeSect);
  // The DIFAT sectors come right after the FAT, so the one with index k + 1 has the number
  // fatCount_ + k + 1.
  for (uint32_t k = 0; k < difatCount_; ++k)
    difat_[k * 128 + 127] = k + 1 == difatCount_ ? kEndOfChain : fatCount_ + k + 1;
  // FAT sector 109 is the first that the header cannot hold and goes to slot 0 of the first DIFAT
  // sector; 236 gives i = 127 and starts the second. Slot 127 is left to the link.
  for (uint32_t k = kHeaderDifat; k < fatCount_; ++k) {
    uint32_t i = k - kHeaderDifat;
    difat_[(i / 127) * 128 + i % 127] = fatSectors_[k];
  }
}

void CompoundWriter::WriteEntry(const Entry& e, uint8_t* out) const {
  std::memset(out, 0, kEntrySize);
  const Node& n = *e.node;
  // The root is written under this fixed name, whatever its node is called.
  std::u16string name = n.kind == NodeKind::Root ? u"Root Entry" : n.name;
  for (size_t i = 0; i < name.size(); ++i) Put16(out + 2 * i, name[i]);
  // In bytes with the closing zero, which the memset has put there: Root Entry has 10 characters
  // and gives 22.
  Put16(out + 0x40, uint16_t((name.size() + 1) * 2));
  out[0x42] = uint8_t(n.kind);
  out[0x43] = e.color;
  Put32(out + 0x44, e.left);
  Put32(out + 0x48, e.right);
  Put32(out + 0x4C, e.child);
  std::memcpy(out + 0x50, n.clsid.data(), 16);
  Put32(out + 0x60, n.stateBits);
  // Streams and the root keep zeros for both times.
  if (n.kind == NodeKind::Storage) {
    Put64(out + 0x64, uint64_t(n.created));
    Put64(out + 0x6C, uint64_t(n.modified));
  }
  // Start and size mean something for streams and for the root, which carries the mini stream;
  // other storages get 0.
  Put32(out + 0x74, e.node->IsStorage() && n.kind != NodeKind::Root ? 0 : e.start);
  Put64(out + 0x78, e.node->IsStorage() && n.kind != NodeKind::Root ? 0 : e.size);
}

namespace {
// Fills the table up to whole sectors with free entries: a mini FAT of 5 entries gets 123 more.
void PutTable(ByteSink& sink, const std::vector<uint32_t>& table, uint32_t sectors) {
  std::vector<uint8_t> buf(size_t(sectors) * 512);
  for (size_t i = 0; i < buf.size() / 4; ++i) Put32(&buf[4 * i], i < table.size() ? table[i] : kFreeSect);
  sink.Write(buf.data(), buf.size());
}
// Copies in pieces of at most 1 MiB, so a large stream is not held in memory whole, then pads with
// zeros to a full unit: 130 bytes in units of 64 get 62.
void PutData(ByteSink& sink, const StreamData& data, uint64_t unit) {
  std::string buf;
  uint64_t size = data.Size();
  for (uint64_t pos = 0; pos < size;) {
    size_t n = size_t(std::min<uint64_t>(size - pos, 1 << 20));
    buf.resize(n);
    data.Read(pos, buf.data(), n);
    sink.Write(buf.data(), n);
    pos += n;
  }
  if (size % unit) {
    std::string pad(size_t(unit - size % unit), '\0');
    sink.Write(pad.data(), pad.size());
  }
}
}  // namespace

void CompoundWriter::WriteTo(ByteSink& sink) const {
  uint8_t h[512] = {};
  std::memcpy(h, kSignature, 8);
  Put16(h + 0x18, 0x003E);
  Put16(h + 0x1A, 3);
  Put16(h + 0x1C, 0xFFFE);
  Put16(h + 0x1E, 9);
  Put16(h + 0x20, 6);
  Put32(h + 0x2C, fatCount_);
  Put32(h + 0x30, dirStart_);
  Put32(h + 0x38, uint32_t(kMiniStreamCutoff));
  Put32(h + 0x3C, miniFatStart_);
  Put32(h + 0x40, miniFatCount_);
  // Sector numbers start behind the header, so with the FAT at 0 the first DIFAT sector has the
  // number fatCount_.
  Put32(h + 0x44, difatCount_ ? fatCount_ : kEndOfChain);
  Put32(h + 0x48, difatCount_);
  for (uint32_t i = 0; i < kHeaderDifat; ++i) Put32(h + 0x4C + 4 * i, i < fatCount_ ? fatSectors_[i] : kFreeSect);
  sink.Write(h, 512);
  PutTable(sink, fat_, fatCount_);
  PutTable(sink, difat_, difatCount_);
  std::vector<uint8_t> dir(size_t(dirCount_) * 512, 0);
  // Four entries fill a sector. With 5 entries there are 8 slots, and the last 3 are written as
  // unused, with no links.
  for (size_t i = 0; i < dir.size() / kEntrySize; ++i) {
    uint8_t* out = &dir[i * kEntrySize];
    if (i < entries_.size()) {
      WriteEntry(entries_[i], out);
    } else {
      Put32(out + 0x44, kNoStream);
      Put32(out + 0x48, kNoStream);
      Put32(out + 0x4C, kNoStream);
    }
  }
  sink.Write(dir.data(), dir.size());
  PutTable(sink, miniFat_, miniFatCount_);
  // The same order of entries as in the constructor, which numbered the mini sectors one after the
  // other.
  for (const Entry& e : entries_)
    if (e.mini && e.size > 0) PutData(sink, *e.node->data, kMiniSectorSize);
  // The mini stream ends on a 64-byte step but has to fill its last sector: 192 bytes get 320
  // zeros.
  if (miniStreamSize_ % 512) {
    std::string pad(size_t(512 - miniStreamSize_ % 512), '\0');
    sink.Write(pad.data(), pad.size());
  }
  for (const Entry& e : entries_)
    if (!e.node->IsStorage() && !e.mini && e.size > 0) PutData(sink, *e.node->data, 512);
}

// To be called after WriteTo, which still reads each stream from its old place. The map is built
// from the tables in memory, so nothing is parsed again, and the streams share it. Empty streams
// have no chain and are passed over.
void CompoundWriter::Rebind(std::shared_ptr<const ByteSource> file) const {
  auto map = std::make_shared<SectorMap>();
  map->source = std::move(file);
  map->sectorSize = 512;
  map->sectorCount = totalSectors_;
  map->SetFat(fat_);
  map->miniFat = miniFat_;
  map->miniStream = miniStreamSectors_;
  for (const Entry& e : entries_)
    if (!e.node->IsStorage() && e.size > 0) e.node->data->Rebind(map, e.start, e.mini);
}

}  // namespace structured::detail
