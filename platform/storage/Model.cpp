#include "storage/Model.h"

#include <chrono>
#include <cstring>

#include "storage/StorageError.h"

namespace structured::detail {

bool MemorySource::ReadAt(uint64_t offset, void* buffer, size_t n) const {
  if (offset > bytes_.size() || n > bytes_.size() - offset) return false;
  std::memcpy(buffer, bytes_.data() + offset, n);
  return true;
}

uint32_t SectorMap::Next(uint32_t sector) const {
  uint32_t perPage = sectorSize / 4;
  size_t page = sector / perPage;
  if (page >= fatSectors.size()) return kFreeSect;
  if (fatPages.size() != fatSectors.size()) fatPages.resize(fatSectors.size());
  if (!fatPages[page]) {
    uint32_t at = fatSectors[page];
    std::vector<uint8_t> buf(sectorSize, 0);
    uint64_t off = SectorOffset(at), size = source->Size();
    if (at >= sectorCount || off > size)
      RaiseStorage(STG_E_DOCFILECORRUPT, "Stream::Read", "a FAT sector is out of range");
    size_t avail = size_t(std::min<uint64_t>(sectorSize, size - off));
    if (!source->ReadAt(off, buf.data(), avail))
      RaiseStorage(STG_E_READFAULT, "Stream::Read", "the FAT cannot be read");
    auto entries = std::make_unique<uint32_t[]>(perPage);
    for (uint32_t i = 0; i < perPage; ++i)
      entries[i] = uint32_t(buf[4 * i]) | uint32_t(buf[4 * i + 1]) << 8 | uint32_t(buf[4 * i + 2]) << 16 |
                   uint32_t(buf[4 * i + 3]) << 24;
    fatPages[page] = std::move(entries);
  }
  return fatPages[page][sector % perPage];
}

void SectorMap::SetFat(const std::vector<uint32_t>& fat) {
  uint32_t perPage = sectorSize / 4;
  size_t pages = (fat.size() + perPage - 1) / perPage;
  fatSectors.assign(pages, 0);
  fatPages.clear();
  for (size_t p = 0; p < pages; ++p) {
    auto entries = std::make_unique<uint32_t[]>(perPage);
    for (uint32_t i = 0; i < perPage; ++i) entries[i] = p * perPage + i < fat.size() ? fat[p * perPage + i] : kFreeSect;
    fatPages.push_back(std::move(entries));
  }
}

std::shared_ptr<StreamData> StreamData::InChain(std::shared_ptr<const SectorMap> map, uint32_t start, bool mini,
                                                uint64_t size) {
  auto d = std::make_shared<StreamData>();
  d->size_ = size;
  d->loaded_ = false;
  d->map_ = std::move(map);
  d->start_ = start;
  d->mini_ = mini;
  return d;
}

void StreamData::BuildChain() const {
  if (chainBuilt_) return;
  const SectorMap& m = *map_;
  uint64_t unit = mini_ ? kMiniSectorSize : m.sectorSize;
  uint64_t needed = (size_ + unit - 1) / unit;
  uint64_t limit = mini_ ? uint64_t(m.miniStream.size()) * (m.sectorSize / kMiniSectorSize) : m.sectorCount;
  if (needed > limit) RaiseStorage(STG_E_DOCFILECORRUPT, "Stream::Read", "a stream is larger than the file");
  std::vector<uint32_t> chain;
  chain.reserve(size_t(needed));
  std::vector<bool> seen(size_t(limit), false);
  uint32_t s = start_;
  while (chain.size() < needed) {
    if (s >= limit || (mini_ && s >= m.miniFat.size()))
      RaiseStorage(STG_E_DOCFILECORRUPT, "Stream::Read", "a sector chain is broken");
    if (seen[s]) RaiseStorage(STG_E_DOCFILECORRUPT, "Stream::Read", "a sector chain loops");
    seen[s] = true;
    chain.push_back(s);
    s = mini_ ? m.miniFat[s] : m.Next(s);
  }
  chain_ = std::move(chain);
  chainBuilt_ = true;
}

void StreamData::Read(uint64_t pos, char* out, size_t n) const {
  if (n == 0) return;
  if (loaded_) {
    std::memcpy(out, bytes_.data() + pos, n);
    return;
  }
  BuildChain();
  const SectorMap& m = *map_;
  uint64_t unit = mini_ ? kMiniSectorSize : m.sectorSize;
  while (n > 0) {
    uint64_t index = pos / unit, within = pos % unit;
    size_t take = size_t(std::min<uint64_t>(n, unit - within));
    uint64_t fileOffset;
    if (mini_) {
      uint64_t inMini = uint64_t(chain_[index]) * kMiniSectorSize + within;
      uint64_t sec = inMini / m.sectorSize;
      if (sec >= m.miniStream.size())
        RaiseStorage(STG_E_DOCFILECORRUPT, "Stream::Read", "the mini stream is too short");
      fileOffset = m.SectorOffset(m.miniStream[sec]) + inMini % m.sectorSize;
    } else {
      fileOffset = m.SectorOffset(chain_[index]) + within;
    }
    // Runs of consecutive sectors are read in one go.
    if (!mini_) {
      while (take < n && index + 1 < chain_.size() && chain_[index + 1] == chain_[index] + 1) {
        ++index;
        take = size_t(std::min<uint64_t>(n, take + unit));
      }
    }
    if (!m.source->ReadAt(fileOffset, out, take)) RaiseStorage(STG_E_READFAULT, "Stream::Read", "the file ended early");
    out += take;
    pos += take;
    n -= take;
  }
}

std::string& StreamData::Bytes() {
  if (!loaded_) {
    std::string bytes(size_t(size_), '\0');
    Read(0, bytes.data(), bytes.size());
    bytes_ = std::move(bytes);
    loaded_ = true;
    map_.reset();
    chain_.clear();
    chainBuilt_ = false;
  }
  return bytes_;
}

void StreamData::Rebind(std::shared_ptr<const SectorMap> map, uint32_t start, bool mini) {
  size_ = Size();
  if (size_ == 0) return;
  map_ = std::move(map);
  start_ = start;
  mini_ = mini;
  chain_.clear();
  chainBuilt_ = false;
  bytes_ = std::string();
  loaded_ = false;
}

char16_t UpperUnit(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return char16_t(c - 32);
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (oddUpper) return (c % 2 == 0) ? char16_t(c - 1) : c;
    return (c % 2 == 1) ? char16_t(c - 1) : c;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return char16_t(c - 32);
  if (c >= 0x430 && c <= 0x44F) return char16_t(c - 32);
  if (c >= 0x450 && c <= 0x45F) return char16_t(c - 80);
  if (c >= 0xFF41 && c <= 0xFF5A) return char16_t(c - 32);
  return c;
}

bool NameLess::operator()(const std::u16string& a, const std::u16string& b) const {
  if (a.size() != b.size()) return a.size() < b.size();
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = UpperUnit(a[i]), y = UpperUnit(b[i]);
    if (x != y) return x < y;
  }
  return false;
}

Node::~Node() {
  std::vector<std::shared_ptr<Node>> todo;
  for (auto& [key, child] : children) todo.push_back(std::move(child));
  children.clear();
  while (!todo.empty()) {
    std::shared_ptr<Node> n = std::move(todo.back());
    todo.pop_back();
    if (n.use_count() != 1) continue;
    for (auto& [key, child] : n->children) todo.push_back(std::move(child));
    n->children.clear();
  }
}

std::shared_ptr<Node> CloneTree(const Node& node) {
  auto copy = std::make_shared<Node>();
  copy->kind = node.kind;
  copy->name = node.name;
  copy->clsid = node.clsid;
  copy->stateBits = node.stateBits;
  copy->created = node.created;
  copy->modified = node.modified;
  copy->data = node.data;
  // Deep trees are copied without recursion.
  std::vector<std::pair<const Node*, Node*>> todo{{&node, copy.get()}};
  while (!todo.empty()) {
    auto [from, to] = todo.back();
    todo.pop_back();
    for (const auto& [key, child] : from->children) {
      auto c = std::make_shared<Node>();
      c->kind = child->kind;
      c->name = child->name;
      c->clsid = child->clsid;
      c->stateBits = child->stateBits;
      c->created = child->created;
      c->modified = child->modified;
      c->data = child->data;
      to->children.emplace(key, c);
      todo.emplace_back(child.get(), c.get());
    }
  }
  return copy;
}

void MarkRemoved(Node& node) {
  InvalidateChecks();
  std::vector<Node*> todo{&node};
  while (!todo.empty()) {
    Node* n = todo.back();
    todo.pop_back();
    n->removed = true;
    for (auto& [key, child] : n->children) todo.push_back(child.get());
  }
}

bool Utf8ToUtf16(std::string_view in, std::u16string& out) {
  out.clear();
  for (size_t i = 0; i < in.size();) {
    unsigned char c = in[i];
    uint32_t cp;
    int extra;
    if (c < 0x80) {
      cp = c;
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else return false;
    if (i + size_t(extra) >= in.size() && extra > 0) return false;  // cut short
    for (int k = 1; k <= extra; ++k) {
      unsigned char d = in[i + k];
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    static const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
    i += size_t(extra) + 1;
  }
  return true;
}

std::string Utf16ToUtf8(std::u16string_view in) {
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    uint32_t cp = in[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(char(cp));
    } else if (cp < 0x800) {
      out.push_back(char(0xC0 | (cp >> 6)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(char(0xE0 | (cp >> 12)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (cp >> 18)));
      out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

int64_t FileTimeNow() {
  using namespace std::chrono;
  int64_t unix100ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
  return unix100ns + 116444736000000000LL;
}

}  // namespace structured::detail
