#include "persist/CKeepsack.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "persist/CBucketHashTable.h"
#include "persist/KeepsackDocument.h"
#include "persist/Persist.h"
#include "scripting/Dictionary.h"
#include "scripting/TextCodec.h"

#if defined(__SANITIZE_ADDRESS__)
#define PW_ASAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PW_ASAN_FIBERS 1
#endif
#endif
#ifdef PW_ASAN_FIBERS
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace keepsack {

using automation::Error;
using automation::ObjectPtr;
using automation::Variant;

namespace {

// The source of errors the bag raises without one of its own.
const char* const kLibrary = "vmcKeepsack";
const char* const kNotInitialized = "ClassLookup not initialized";
const int16_t kTableBuckets = 40;
const int16_t kTableSlots = 8;

// Runs f; an error raised by the platform without a source gets the library's name.
template <class F>
auto Own(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (Error& e) {
    if (e.Source().empty()) e.setSource(kLibrary);
    throw;
  }
}

// The exception in flight as an automation error.
Error InFlight() {
  try {
    throw;
  } catch (const Error& e) {
    return e;
  } catch (const std::bad_alloc&) {
    return Error(automation::errOutOfMemory);
  } catch (const std::exception& e) {
    return Error(51, {}, e.what());
  }
}

[[noreturn]] void RaiseOwn(int32_t number, const std::string& description = {}) {
  throw Error(number, kLibrary, description);
}

// Text that an XML 1.0 document can carry: valid UTF-8 without control
// characters other than tab, line feed and carriage return.
bool IsXmlText(std::string_view s) {
  // The usual text, plain ASCII, in one pass.
  size_t ascii = 0;
  for (; ascii < s.size(); ++ascii) {
    const unsigned char c = static_cast<unsigned char>(s[ascii]);
    if (c >= 0x80 || (c < 0x20 && c != '\t' && c != '\n' && c != '\r')) break;
  }
  if (ascii == s.size()) return true;
  bool ok = scripting::IsValidUtf8(s);
  for (size_t i = 0; ok && i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ok = c >= 0x20 || c == '\t' || c == '\n' || c == '\r';
      ++i;
      continue;
    }
    int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    if (len == 3) {
      unsigned char c1 = static_cast<unsigned char>(s[i + 1]), c2 = static_cast<unsigned char>(s[i + 2]);
      ok = !(c == 0xEF && c1 == 0xBF && (c2 == 0xBE || c2 == 0xBF));  // U+FFFE, U+FFFF
    }
    i += size_t(len);
  }
  return ok;
}

void CheckXmlText(std::string_view s, const std::string& name) {
  if (!IsXmlText(s))
    RaiseOwn(automation::errInvalidCall, "The text of '" + name + "' holds a character that XML cannot carry.");
}

// The name as the bag stores it (UCase) into out, when it is plain ASCII
// that an attribute carries as it stands; false for any other name.
bool PlainName(std::string_view name, char* out, size_t room) {
  if (name.size() > room) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c < 0x20 || c > 0x7E || c == '"' || c == '<' || c == '>' || c == '&') return false;
    out[i] = c >= 'a' && c <= 'z' ? char(c - 32) : c;
  }
  return true;
}

// The type number and text form of a String, Integer, Long or Boolean,
// whose text needs no conversion that could fail; false for other values.
bool PlainText(const Variant& v, std::string_view& type, std::string_view& text, char (&digits)[16]) {
  const auto& s = v.storage();
  if (const auto* str = std::get_if<std::string>(&s)) {
    type = "8";
    text = *str;
    return true;
  }
  int32_t n;
  if (const auto* i = std::get_if<int16_t>(&s)) {
    type = "2";
    n = *i;
  } else if (const auto* l = std::get_if<int32_t>(&s)) {
    type = "3";
    n = *l;
  } else if (const auto* b = std::get_if<bool>(&s)) {
    type = "11";
    text = *b ? "True" : "False";
    return true;
  } else {
    return false;
  }
  text = std::string_view(digits, size_t(std::to_chars(digits, digits + sizeof digits, n).ptr - digits));
  return true;
}

size_t CountLineFeeds(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

// The graph and the document are walked recursively, one call level or more
// per element level. So that a deep graph cannot overflow the caller's stack,
// the bag's walks run on a stack of their own, on the calling thread.
// The deep stack's size: room for kMaxNesting element levels with the
// frames of the bag and of the objects' own members, also in checked builds.
// It is address space only: pages are made as the calls reach them, and
// those below its top kKeptResident are given back after each walk.
constexpr size_t kDeepStackBytes = size_t(4) << 30;
constexpr size_t kKeptResident = size_t(16) << 20;

class DeepStack {
 public:
  // Runs f on the deep stack; errors come back as thrown.
  template <class F>
  static auto Run(F&& f) -> decltype(f()) {
    if (active) return f();
    using R = decltype(f());
    if constexpr (std::is_void_v<R>) {
      Switch([&] { f(); });
    } else {
      std::optional<R> result;
      Switch([&] { result.emplace(f()); });
      return std::move(*result);
    }
  }

 private:
  static constexpr size_t kGuard = size_t(64) << 10;

  static inline thread_local bool active = false;
  static inline thread_local char* stack = nullptr;

  struct Call {
    const std::function<void()>* body;
    std::exception_ptr error;
    ucontext_t caller, callee;
    const void* callerBottom = nullptr;
    size_t callerSize = 0;
  };

  static void Entry(unsigned hi, unsigned lo) {
    auto* call = reinterpret_cast<Call*>((uintptr_t(hi) << 32) | uintptr_t(lo));
#ifdef PW_ASAN_FIBERS
    __sanitizer_finish_switch_fiber(nullptr, &call->callerBottom, &call->callerSize);
#endif
    try {
      (*call->body)();
    } catch (...) {
      call->error = std::current_exception();
    }
#ifdef PW_ASAN_FIBERS
    __sanitizer_start_switch_fiber(nullptr, call->callerBottom, call->callerSize);
#endif
    swapcontext(&call->callee, &call->caller);
  }

#ifdef PW_ASAN_FIBERS
  // Frames an exception unwound leave their marks behind. They lie in the
  // part of the stack the calls so far touched, which is what is resident:
  // that part is cleared, and what lies below the top kKeptResident given
  // back, so that a deep call does not make every later one clear as much.
  static void ClearUsed() {
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    char* const base = stack + kGuard;
    static thread_local std::vector<unsigned char> resident;
    resident.resize(kDeepStackBytes / page);
    if (mincore(base, kDeepStackBytes, resident.data()) != 0) {
      ASAN_UNPOISON_MEMORY_REGION(base, kDeepStackBytes);
      return;
    }
    // The lowest resident page, eight pages at a time.
    size_t first = 0;
    for (uint64_t word = 0; first + 8 <= resident.size(); first += 8) {
      std::memcpy(&word, resident.data() + first, 8);
      if (word & 0x0101010101010101u) break;
    }
    while (first < resident.size() && !(resident[first] & 1)) ++first;
    if (first == resident.size()) return;
    char* const low = base + first * page;
    char* const top = base + kDeepStackBytes;
    ASAN_UNPOISON_MEMORY_REGION(low, size_t(top - low));
    if (char* const kept = top - kKeptResident; low < kept) madvise(low, size_t(kept - low), MADV_DONTNEED);
  }
#endif

  static void Switch(const std::function<void()>& body) {
    if (!stack) {
      void* p = mmap(nullptr, kDeepStackBytes + kGuard, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
      if (p == MAP_FAILED) throw std::bad_alloc();
      mprotect(p, kGuard, PROT_NONE);
      stack = static_cast<char*>(p);
    }
    Call call;
    call.body = &body;
    getcontext(&call.callee);
    call.callee.uc_stack.ss_sp = stack + kGuard;
    call.callee.uc_stack.ss_size = kDeepStackBytes;
    call.callee.uc_link = nullptr;
    const auto at = uintptr_t(&call);
    makecontext(&call.callee, reinterpret_cast<void (*)()>(&Entry), 2, unsigned(at >> 32), unsigned(at));
    active = true;
#ifdef PW_ASAN_FIBERS
    ClearUsed();
    void* fake = nullptr;
    __sanitizer_start_switch_fiber(&fake, stack + kGuard, kDeepStackBytes);
#endif
    swapcontext(&call.caller, &call.callee);
#ifdef PW_ASAN_FIBERS
    __sanitizer_finish_switch_fiber(fake, nullptr, nullptr);
#endif
    active = false;
#ifndef PW_ASAN_FIBERS
    // A deep walk leaves its pages behind: what lies below the top is given back.
    madvise(stack + kGuard, kDeepStackBytes - kKeptResident, MADV_DONTNEED);
#endif
    if (call.error) std::rethrow_exception(call.error);
  }
};

using Document = KeepsackDocument;
using Node = Document::Id;
using Tag = Document::Tag;
using Attr = Document::Attr;

// A whole number as the bag writes one ("-12"), within the 32-bit range, or
// nothing: any other text is left to the platform's conversion, which reads
// it, or raises, as it always has.
std::optional<int32_t> PlainNumber(std::string_view s) {
  const bool negative = !s.empty() && s[0] == '-';
  const std::string_view digits = s.substr(negative ? 1 : 0);
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  int32_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return negative ? -n : n;
}

int32_t NumberOf(std::string_view s) {
  if (const auto n = PlainNumber(s)) return *n;
  return automation::CLng(Variant(std::string(s)));
}

// The value of a V's text as the bag writes numbers and flags, or nothing
// for any other text or type, which TextValue reads.
std::optional<Variant> PlainValue(std::string_view text, int32_t type) {
  switch (type) {
    case automation::vbInteger:
      if (const auto n = PlainNumber(text); n && *n >= INT16_MIN && *n <= INT16_MAX) return Variant(int16_t(*n));
      break;
    case automation::vbLong:
      if (const auto n = PlainNumber(text)) return Variant(*n);
      break;
    case automation::vbBoolean:
      if (text == "True") return Variant(true);
      if (text == "False") return Variant(false);
      break;
    case automation::vbString: return Variant(std::string(text));
    default: break;
  }
  return std::nullopt;
}

// The objects one Store met, each with its ADDR, by where it is in memory:
// open addressing in one flat table, so that a lookup costs a cache line or
// two however many objects there are. An entry whose object is gone no
// longer matches, as another object may take its place in memory.
class SeenObjects {
 public:
  // The ADDR given to object, or 0 when it was not met.
  int32_t Find(const ObjectPtr& object) const {
    if (slots_.empty()) return 0;
    for (size_t i = Home(object.get());; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[i];
      if (!slot.key) return 0;
      if (slot.key == object.get()) return objects_[slot.index].lock() == object ? slot.addr : 0;
    }
  }
  // Gives object the ADDR, in place of any it had.
  void Add(const ObjectPtr& object, int32_t addr) {
    if (2 * (objects_.size() + 1) > slots_.size()) Grow();
    size_t i = Home(object.get());
    while (slots_[i].key && slots_[i].key != object.get()) i = (i + 1) & (slots_.size() - 1);
    if (slots_[i].key) {
      slots_[i].addr = addr;
      objects_[slots_[i].index] = object;
      return;
    }
    objects_.push_back(object);
    slots_[i] = {object.get(), addr, uint32_t(objects_.size() - 1)};
  }
  void Clear() {
    slots_.clear();
    objects_.clear();
  }

 private:
  struct Slot {
    const automation::Dispatch* key = nullptr;
    int32_t addr = 0;
    uint32_t index = 0;  // of the object in objects_
  };
  size_t Home(const automation::Dispatch* key) const {
    return size_t((uint64_t(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15u) >> 20) & (slots_.size() - 1);
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
    for (const Slot& slot : old) {
      if (!slot.key) continue;
      size_t i = Home(slot.key);
      while (slots_[i].key) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = slot;
    }
  }
  std::vector<Slot> slots_;
  std::vector<std::weak_ptr<automation::Dispatch>> objects_;
};

// The PROPs below an element looked up by scanning before an index is made.
constexpr int kScannedProps = 32;

}  // namespace

struct CKeepsack::Impl {
  std::shared_ptr<IClassLookup> lookup;
  std::unique_ptr<CBucketHashTable> table;
  std::optional<Document> doc;
  Node current = Document::kNone;
  int depth = 0;  // element depth of the current element; PERSIST is 1
  // This Store met a graph nested deeper than kMaxNesting: the writes left
  // do nothing, and Store raises this once the walk is back at the top. No
  // error unwinds the deep walk, so none gathers a name at every level.
  std::optional<Error> refusal;
  bool humanReadable = false;
  // Lines of a document read by Contents let: the text's line of a node is
  // its parser line plus lineShift.
  bool linesKnown = false;
  long lineShift = 0;

  // Store: each object met gets a sequence number, its ADDR.
  SeenObjects seen;
  int32_t nextAddr = 1;

  // Restore: the objects rebuilt so far, by ADDR. The bag numbers what it
  // writes from 1 on, so those addresses sit in a vector; others (a text
  // written by hand) in a map.
  struct Rebuilt {
    ObjectPtr object;
    int32_t id = 0;
  };
  std::vector<Rebuilt> rebuiltDense;
  std::unordered_map<int32_t, Rebuilt> rebuiltSparse;
  static constexpr size_t kDenseSlack = 4096;

  // The object rebuilt at addr, or nullptr.
  Rebuilt* RebuiltAt(int32_t addr) {
    if (addr > 0 && size_t(addr) < rebuiltDense.size())
      return rebuiltDense[size_t(addr)].object ? &rebuiltDense[size_t(addr)] : nullptr;
    auto it = rebuiltSparse.find(addr);
    return it == rebuiltSparse.end() ? nullptr : &it->second;
  }
  void NoteRebuilt(int32_t addr, ObjectPtr object, int32_t id) {
    if (addr > 0 && size_t(addr) <= 2 * rebuiltDense.size() + kDenseSlack) {
      if (size_t(addr) >= rebuiltDense.size()) rebuiltDense.resize(std::max(size_t(addr) + 1, 2 * rebuiltDense.size()));
      rebuiltDense[size_t(addr)] = {std::move(object), id};
    } else {
      rebuiltSparse[addr] = {std::move(object), id};
    }
  }
  template <class F>
  void ForEachRebuilt(F&& f) {
    for (auto& r : rebuiltDense)
      if (r.object) f(r);
    for (auto& [addr, r] : rebuiltSparse) f(r);
  }
  void ClearRebuilt() {
    rebuiltDense.clear();
    rebuiltSparse.clear();
  }
  // The PROP children of an element with many by name, first one first.
  std::unordered_map<Node, std::unordered_map<std::string, Node>> indexes;

  // StoreContents writes the text as it walks, without the tree: then the
  // writes below go to the writer, in document order, each element closed
  // by a Closing guard made right after it is opened (a no-op for the tree).
  // A write the writer could not make (out of memory) leaves the text
  // broken, which StoreContents refuses at its end, whatever the objects'
  // own handlers made of the error.
  KeepsackWriter* writer = nullptr;
  bool broken = false;
  template <class F>
  void Written(F&& f) {
    try {
      f();
    } catch (...) {
      broken = true;
      throw;
    }
  }
  Node Open(Node parent, Tag tag) {
    if (!writer) return doc->AddElement(parent, tag);
    Written([&] { writer->Open(tag); });
    return Node(writer->Depth());
  }
  void SetAttribute(Node element, Attr attr, std::string_view value) {
    if (writer) Written([&] { writer->SetAttribute(attr, value); });
    else doc->SetAttribute(element, attr, value);
  }
  void AddText(Node parent, std::string_view text) {
    if (writer) Written([&] { writer->AddText(text); });
    else doc->AddText(parent, text);
  }
  void AddComment(Node parent, std::string_view text) {
    if (writer) Written([&] { writer->AddComment(text); });
    else doc->AddComment(parent, text);
  }
  struct Closing {
    explicit Closing(Impl& impl) : d(impl) {}
    ~Closing() {
      if (!d.writer) return;
      try {
        d.writer->Close();
      } catch (...) {
        d.broken = true;
      }
    }
    Closing(const Closing&) = delete;
    Closing& operator=(const Closing&) = delete;
    Impl& d;
  };
  // An element holding one text.
  void AddLeaf(Node parent, Tag tag, std::string_view text) {
    const Node leaf = Open(parent, tag);
    Closing closing(*this);
    AddText(leaf, text);
  }

  void DropDocument() {
    indexes.clear();
    doc.reset();
    current = Document::kNone;
    depth = 0;
    linesKnown = false;
    lineShift = 0;
  }

  void Adopt(Document&& d) {
    DropDocument();
    doc.emplace(std::move(d));
    current = doc->Root();
    depth = 1;
  }

  // The address table serves one Store or one Restore; a write or a rebuild
  // outside them starts a table of its own kind.
  enum class Use { Writing, Reading };
  Use use = Use::Writing;

  void NewTable(Use u) {
    table = std::make_unique<CBucketHashTable>(/*wide=*/true);
    table->CreateTable(kTableBuckets, kTableSlots);
    use = u;
    seen.Clear();
    ClearRebuilt();
  }

  CBucketHashTable& Table(Use u) {
    if (!table || use != u) NewTable(u);
    return *table;
  }

  // Makes an element current for the lifetime of the guard.
  struct Enter {
    Enter(Impl& impl, Node node) : d(impl), node(impl.current), depth(impl.depth) {
      d.current = node;
      d.depth += 2;
    }
    ~Enter() {
      d.current = node;
      d.depth = depth;
    }
    Impl& d;
    Node node;
    int depth;
  };

  std::string LineText(Node node) const {
    long line = doc->Line(node);
    if (line <= 0 || !linesKnown) return " in the XML file.";
    return " on line " + std::to_string(line + lineShift) + " in the XML file.";
  }

  // The first PROP below element named name (upper case), or none.
  Node FindProp(Node element, const std::string& name) {
    auto idx = indexes.find(element);
    if (idx == indexes.end()) {
      int scanned = 0;
      for (Node c = doc->FirstChild(element); c != Document::kNone; c = doc->Next(c)) {
        if (!doc->IsElement(c, Tag::Prop)) continue;
        if (doc->Attribute(c, Attr::N) == name) return c;
        if (++scanned == kScannedProps) break;
      }
      if (scanned < kScannedProps) return Document::kNone;
      idx = indexes.try_emplace(element).first;
      for (Node c = doc->FirstChild(element); c != Document::kNone; c = doc->Next(c))
        if (doc->IsElement(c, Tag::Prop)) idx->second.try_emplace(std::string(doc->Attribute(c, Attr::N)), c);
    }
    auto it = idx->second.find(name);
    return it == idx->second.end() ? Document::kNone : it->second;
  }

  int32_t AddressOf(const ObjectPtr& object) {
    if (const int32_t known = seen.Find(object)) return known;
    int32_t addr;
    do {
      if (nextAddr == INT32_MAX) RaiseOwn(automation::errOverflow);
      addr = nextAddr++;
    } while (Own([&] { return Table(Use::Writing).LocateItem(addr); }) == CBucketHashTable::kFound);
    seen.Add(object, addr);
    return addr;
  }

  template <class Begin>
  void StoreRoot(CKeepsack& bag, const ObjectPtr& root, const std::string& name, Begin&& begin);
  void AddProperty(CKeepsack& bag, const std::string& sName, const Variant& vData);
  // The usual value in one piece, straight into the text: true when the
  // name is plain and XML carries the text, else nothing is written.
  bool WroteWhole(std::string_view name, std::string_view type, std::string_view text) {
    char upper[64];
    if (!writer || depth + 2 > kMaxNesting || !PlainName(name, upper, sizeof upper)) return false;
    const bool plain = KeepsackWriter::Plain(text);
    if (!plain && !IsXmlText(text)) return false;
    Written([&] { writer->Value(std::string_view(upper, name.size()), type, text, plain); });
    return true;
  }
  void AddClass(CKeepsack& bag, Node prop, const ObjectPtr& object);
  void WriteItems(CKeepsack& bag, const ObjectPtr& object, bool dictionary);
  Variant ValueOf(CKeepsack& bag, Node prop);
  ObjectPtr RestoreClass(CKeepsack& bag, Node prop);
  void ReadItems(CKeepsack& bag, Node cls, const ObjectPtr& object, bool dictionary);
};

CKeepsack::CKeepsack() : d_(std::make_unique<Impl>()) {}
CKeepsack::~CKeepsack() = default;

std::shared_ptr<IClassLookup> CKeepsack::ClassLookup() const { return d_->lookup; }
void CKeepsack::setClassLookup(std::shared_ptr<IClassLookup> lookup) { d_->lookup = std::move(lookup); }
bool CKeepsack::Initialized() const { return d_->doc.has_value(); }
bool CKeepsack::HumanReadable() const { return d_->humanReadable; }
void CKeepsack::setHumanReadable(bool value) { d_->humanReadable = value; }

// ---- writing ----

// Runs a Store's walk: begin makes the root's parent current, then the root
// is written; errors come out as Store raises them.
template <class Begin>
void CKeepsack::Impl::StoreRoot(CKeepsack& bag, const ObjectPtr& root, const std::string& name, Begin&& begin) {
  try {
    NewTable(Use::Writing);
    nextAddr = 1;
    refusal.reset();
    begin();
    bag.WriteProperty(name, Variant(root));
    if (refusal) {
      Error e = std::move(*refusal);
      refusal.reset();
      throw e;
    }
  } catch (Error& e) {
    if (e.Number() == automation::errNoMember)
      throw Error(automation::errNoMember, "CKeepsack.Store", "Root class does not have a WriteProperties method!");
    e.AppendSource("CKeepsack.Store");
    throw;
  } catch (...) {
    automation::PassOn("CKeepsack.Store");
  }
}

void CKeepsack::Store(const ObjectPtr& objRootClass, const std::string& sRootName) {
  DeepStack::Run([&] {
    d_->StoreRoot(*this, objRootClass, sRootName, [&] {
      if (d_->doc && !sRootName.empty()) {
        const Node root = d_->doc->Root();
        d_->indexes.clear();
        if (Node old = d_->FindProp(root, automation::UCase(sRootName)); old != Document::kNone)
          d_->doc->Remove(root, old);
        d_->indexes.clear();
        d_->current = root;
        d_->depth = 1;
      } else {
        d_->Adopt(Document());
      }
    });
  });
}

std::string CKeepsack::StoreContents(const ObjectPtr& objRootClass, const std::string& sRootName) {
  return DeepStack::Run([&]() -> std::string {
    // Room for as much as this thread's last text, so that a large graph
    // stored again is written without growing its text step by step.
    static thread_local size_t lastSize = 0;
    std::string out;
    out.reserve(lastSize + lastSize / 16);
    out = "<?xml version=\"1.0\"?>\r\n";
    KeepsackWriter writer(out);
    struct Writing {
      explicit Writing(Impl& impl) : d(impl) {}
      ~Writing() {
        d.writer = nullptr;
        d.current = Document::kNone;
        d.depth = 0;
      }
      Impl& d;
    } writing(*d_);
    d_->StoreRoot(*this, objRootClass, sRootName, [&] {
      d_->DropDocument();
      d_->broken = false;
      d_->writer = &writer;
      writer.Open(Tag::Persist);
      d_->current = Document::kNone;
      d_->depth = 1;
    });
    try {
      writer.Close();
      out += "\r\n";
    } catch (...) {
      automation::PassOn("CKeepsack.Store");
    }
    if (d_->broken) throw Error(automation::errOutOfMemory, "CKeepsack.Store");
    lastSize = out.size();
    // A small text after a large one does not keep the large one's room.
    if (out.size() < out.capacity() / 2) out.shrink_to_fit();
    return out;
  });
}

void CKeepsack::WriteProperty(const std::string& sName, const Variant& vData, const Variant& vDefault) {
  if (!d_->doc && !d_->writer) throw Error(425, "CKeepsack.WriteProperty", kNotInitialized);
  if (d_->refusal) return;
  try {
    if (!vData.IsObject() && !vDefault.IsMissing() && Own([&] { return automation::Equals(vData, vDefault); })) return;
    d_->AddProperty(*this, sName, vData);
  } catch (...) {
    automation::PassOn("CKeepsack.WriteProperty");
  }
}

void CKeepsack::WriteText(std::string_view sName, std::string_view text, std::string_view sDefault) {
  if (!d_->doc && !d_->writer) throw Error(425, "CKeepsack.WriteProperty", kNotInitialized);
  if (d_->refusal || text == sDefault) return;
  try {
    if (!d_->WroteWhole(sName, "8", text)) d_->AddProperty(*this, std::string(sName), Variant(text));
  } catch (...) {
    automation::PassOn("CKeepsack.WriteProperty");
  }
}

void CKeepsack::Impl::AddProperty(CKeepsack& bag, const std::string& sName, const Variant& vData) {
  try {
    // A value needs PROP and V below the current element, an object PROP,
    // CLASS and its RC and ADDR.
    if (depth + (vData.IsObject() ? 3 : 2) > kMaxNesting) {
      if (!refusal)
        refusal.emplace(automation::errOutOfStack,
                        std::string(kLibrary) + "|CKeepsack.AddProperty|CKeepsack.WriteProperty",
                        "The data nests deeper than the " + std::to_string(kMaxNesting) + " levels that can be written.");
      return;
    }
    if (!vData.IsObject()) {
      char digits[16];
      std::string_view type, text;
      if (PlainText(vData, type, text, digits) && WroteWhole(sName, type, text)) return;
    }
    std::string name = automation::UCase(sName);
    CheckXmlText(name, sName);
    const Node prop = Open(current, Tag::Prop);
    Closing closing(*this);
    SetAttribute(prop, Attr::N, name);
    char type[8];
    const auto typeEnd = std::to_chars(type, type + sizeof type, vData.VarType()).ptr;
    SetAttribute(prop, Attr::T, std::string_view(type, size_t(typeEnd - type)));
    if (!writer) {
      auto idx = indexes.find(current);
      if (idx != indexes.end()) idx->second.try_emplace(name, prop);
    }
    if (vData.IsObject()) {
      AddClass(bag, prop, vData.Object());
    } else {
      // A text is its own text form: written without a copy.
      std::string converted;
      if (!vData.IsString()) converted = Own([&] { return ValueText(vData); });
      const std::string_view text = vData.IsString() ? std::string_view(vData.String()) : converted;
      CheckXmlText(text, sName);
      AddLeaf(prop, Tag::V, text);
    }
  } catch (...) {
    automation::PassOn("CKeepsack.AddProperty");
  }
}

void CKeepsack::Impl::AddClass(CKeepsack& bag, Node prop, const ObjectPtr& object) {
  const Node cls = Open(prop, Tag::Class);
  Closing closing(*this);
  std::string idText;
  int32_t id = kNothingId;
  IClassPersistable* persistable = nullptr;
  try {
    std::string typeName = "Nothing";
    if (object) {
      typeName = object->ClassName();
      std::string upper = automation::UCase(typeName);
      if (upper == "COLLECTION") {
        id = kCollectionId;
      } else if (upper == "DICTIONARY") {
        id = kDictionaryId;
      } else {
        persistable = dynamic_cast<IClassPersistable*>(object.get());
        if (!persistable) RaiseOwn(automation::errTypeMismatch);
        id = persistable->UCID();
      }
    }
    idText = std::to_string(id);
    SetAttribute(cls, Attr::ID, idText);
    if (humanReadable) AddComment(cls, " Class type=" + typeName + " ");
    if (!object) {
      AddLeaf(cls, Tag::RC, "0");
      AddLeaf(cls, Tag::Addr, "0");
      return;
    }
    int32_t addr = 0;
    bool found = false;
    {
      const Node rc = Open(cls, Tag::RC);
      Closing closingRc(*this);
      addr = AddressOf(object);
      CBucketHashTable& t = Table(Use::Writing);
      found = Own([&] { return t.InsertItem(addr); }) == CBucketHashTable::kFound;
      if (found) {
        Own([&] { t.IncrementLastBucketCount(); });
        AddText(rc, std::to_string(Own([&] { return t.LastBucket(); }).Count));
      } else {
        AddText(rc, "0");
      }
    }
    if (found && humanReadable) AddComment(cls, " Object already stored. ");
    AddLeaf(cls, Tag::Addr, std::to_string(addr));
    if (found) return;
  } catch (Error& e) {
    if (e.Number() == automation::errNoMember)
      throw Error(automation::errNoMember, "CKeepsack.AddClass",
                  "Class \"" + idText + "\" does not have a WriteProperties method!");
    throw;
  }
  Enter inside(*this, cls);
  if (persistable) persistable->WriteProperties(bag);
  else WriteItems(bag, object, id == kDictionaryId);
}

void CKeepsack::Impl::WriteItems(CKeepsack& bag, const ObjectPtr& object, bool dictionary) {
  int32_t n = Own([&] { return automation::CLng(object->Get("Count")); });
  bag.WriteProperty("Count", Variant(n));
  if (dictionary) {
    Variant keys = Own([&] { return object->Call("Keys"); });
    const automation::SafeArray& k = Own([&]() -> const automation::SafeArray& { return keys.Array(); });
    for (int32_t i = 1; i <= n; ++i) {
      const Variant& key = Own([&]() -> const Variant& { return k[k.LBound() + i - 1]; });
      bag.WriteProperty("Key" + std::to_string(i), key);
      bag.WriteProperty("Item" + std::to_string(i), Own([&] { return object->Get("Item", key); }));
    }
  } else {
    for (int32_t i = 1; i <= n; ++i)
      bag.WriteProperty("Item" + std::to_string(i), Own([&] { return object->Get("Item", i); }));
  }
}

// ---- reading ----

ObjectPtr CKeepsack::Restore(const std::string& sRootName) {
  return DeepStack::Run([&]() -> ObjectPtr {
    if (!d_->lookup || !d_->doc) throw Error(425, "CKeepsack.Restore", kNotInitialized);
    struct Scope {
      explicit Scope(Impl& impl) : d(impl) { d.NewTable(Impl::Use::Reading); }
      ~Scope() {
        d.ClearRebuilt();
        d.indexes.clear();
        d.table.reset();
      }
      Impl& d;
    } scope(*d_);
    try {
      const Node root = d_->FindProp(d_->doc->Root(), automation::UCase(sRootName));
      if (root == Document::kNone)
        RaiseOwn(automation::errInvalidCall, "There is no root property with the name '" + sRootName + "'.");
      return d_->RestoreClass(*this, root);
    } catch (...) {
      // The caller gets no object: empty the collections and dictionaries made
      // here, so that one that holds itself does not outlive the failure.
      d_->ForEachRebuilt([](Impl::Rebuilt& r) {
        if (auto c = std::dynamic_pointer_cast<automation::Collection>(r.object); c && r.id < 0) c->Clear();
        if (auto dict = std::dynamic_pointer_cast<scripting::Dictionary>(r.object); dict && r.id < 0) dict->RemoveAll();
      });
      automation::PassOn("CKeepsack.Restore");
    }
  });
}

Variant CKeepsack::ReadProperty(const std::string& sName, const Variant& vDefault) {
  if (!d_->doc) throw Error(425, "CKeepsack.ReadProperty", kNotInitialized);
  try {
    const Node prop = d_->FindProp(d_->current, automation::UCase(sName));
    if (prop == Document::kNone) {
      if (!vDefault.IsMissing()) return vDefault;
      throw Error(automation::errCantPerform, {}, "Property not found");
    }
    return d_->ValueOf(*this, prop);
  } catch (...) {
    Error e = InFlight();
    e.setSource("CKeepsack.ReadProperty");
    throw e;
  }
}

Variant CKeepsack::Impl::ValueOf(CKeepsack& bag, Node prop) {
  int32_t type = Own([&] { return NumberOf(doc->Attribute(prop, Attr::T)); });
  switch (type) {
    case automation::vbEmpty: return Variant();
    case automation::vbNull: return Variant::Null();
    case automation::vbObject: return Variant(RestoreClass(bag, prop));
    default: break;
  }
  const Node v = doc->FirstElement(prop, Tag::V);
  if (v == Document::kNone) RaiseOwn(automation::errTypeMismatch);
  if (const auto text = doc->SingleText(v))
    if (auto value = PlainValue(*text, type)) return std::move(*value);
  return Own([&] { return TextValue(doc->Text(v), type); });
}

ObjectPtr CKeepsack::Impl::RestoreClass(CKeepsack& bag, Node prop) {
  try {
    const Node cls = doc->FirstElement(prop, Tag::Class);
    if (cls == Document::kNone) RaiseOwn(automation::errTypeMismatch);
    const std::string_view idText = doc->Attribute(cls, Attr::ID);
    int32_t id = Own([&] { return NumberOf(idText); });
    if (id == kNothingId) return nullptr;
    const Node addrNode = doc->FirstElement(cls, Tag::Addr);
    int32_t addr = Own([&] {
      if (addrNode == Document::kNone) return NumberOf({});
      const auto text = doc->SingleText(addrNode);
      return text ? NumberOf(*text) : NumberOf(doc->Text(addrNode));
    });
    // A rebuild outside Restore starts the reading table's use; the objects
    // rebuilt are kept by address, so the table itself is not needed. An
    // address met before whose rebuild failed has no object: it is built now.
    Own([&] { Table(Use::Reading); });
    // The table refused an address of a negative bucket.
    if ((addr / 7) % kTableBuckets < 0) Own([] { automation::Raise(automation::errSubscript); });
    if (const Rebuilt* known = RebuiltAt(addr)) {
      if (known->id != id)
        RaiseOwn(automation::errInvalidFormat, "ADDR " + std::to_string(addr) + " is stored with class ID " +
                                                   std::to_string(known->id) + " and referred to with class ID " +
                                                   std::to_string(id) + LineText(cls));
      return known->object;
    }
    if (id < 0) {
      bool dictionary = id != kCollectionId;
      ObjectPtr items = dictionary ? ObjectPtr(std::make_shared<scripting::Dictionary>())
                                   : ObjectPtr(std::make_shared<automation::Collection>());
      // Registered before its items, so that an item may refer back to it.
      NoteRebuilt(addr, items, id);
      ReadItems(bag, cls, items, dictionary);
      return items;
    }
    if (!lookup) RaiseOwn(425, kNotInitialized);
    int32_t ucid = id;
    ObjectPtr object = lookup->CreateClass(ucid);
    if (!object)
      RaiseOwn(automation::errCantPerform, "CreateClass() returned Nothing for UCID " + std::string(idText) + ".");
    auto* persistable = dynamic_cast<IClassPersistable*>(object.get());
    if (!persistable) RaiseOwn(automation::errTypeMismatch);
    NoteRebuilt(addr, object, id);
    if (doc->FirstElement(cls, Tag::Prop) != Document::kNone) {
      Enter inside(*this, cls);
      persistable->ReadProperties(bag);
      if (!indexes.empty()) indexes.erase(cls);
    }
    return object;
  } catch (...) {
    automation::PassOn("CKeepsack.RestoreClass");
  }
}

void CKeepsack::Impl::ReadItems(CKeepsack& bag, Node cls, const ObjectPtr& object, bool dictionary) {
  // The first V of a PROP named COUNT.
  Node countNode = Document::kNone;
  for (Node c = doc->FirstChild(cls); c != Document::kNone && countNode == Document::kNone; c = doc->Next(c))
    if (doc->IsElement(c, Tag::Prop) && doc->Attribute(c, Attr::N) == "COUNT") countNode = doc->FirstElement(c, Tag::V);
  int32_t n = Own([&] { return NumberOf(countNode != Document::kNone ? doc->Text(countNode) : std::string()); });
  Enter inside(*this, cls);
  for (int32_t i = 1; i <= n; ++i) {
    if (dictionary) {
      Variant key = bag.ReadProperty("Key" + std::to_string(i));
      Variant item = bag.ReadProperty("Item" + std::to_string(i));
      Own([&] { static_cast<scripting::Dictionary&>(*object).Add(key, item); });
    } else {
      static_cast<automation::Collection&>(*object).Add(bag.ReadProperty("Item" + std::to_string(i)));
    }
  }
  indexes.erase(cls);
}

// ---- the document as text ----

std::string CKeepsack::Contents() const {
  return DeepStack::Run([&]() -> std::string {
    if (!d_->doc) return {};
    std::string out = "<?xml version=\"1.0\"?>\r\n";
    d_->doc->Write(out);
    out += "\r\n";
    return out;
  });
}

void CKeepsack::setContents(const std::string& text) {
  DeepStack::Run([&] {
    d_->Adopt(Document());
    d_->table.reset();
    d_->seen.Clear();
    d_->ClearRebuilt();
    std::string s = scripting::DecodeText(text);
    if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
    // The text from the end of its first declaration is read.
    long cutLines = 0;
    size_t at = 0;
    size_t decl = s.find("<?xml");
    if (decl != std::string::npos) {
      size_t end = s.find("?>", decl);
      if (end != std::string::npos) {
        cutLines = long(CountLineFeeds(std::string_view(s).substr(0, end + 2)));
        at = end + 2;
      }
    }
    const long shift = cutLines - Document::kDocTypeLines;
    if (Document::kDocType.size() + s.size() - at > size_t(INT32_MAX))
      throw Error(automation::errInvalidFormat, "CKeepsack.Contents[Let]", "The text is too long to read.");

    // The quick reader takes the usual documents; the validating parser the
    // rest, and gives the reason of a refusal.
    std::optional<Document> read = Document::ReadQuick(s, at, kMaxNesting);
    if (!read) {
      auto validated = Document::ReadValidated(std::string_view(s).substr(at), kMaxNesting);
      if (auto* refusal = std::get_if<Document::Refusal>(&validated)) {
        d_->DropDocument();
        throw Error(automation::errInvalidFormat, "CKeepsack.Contents[Let]",
                    refusal->reason + " on line " + std::to_string(refusal->line + shift) + " in the XML file.");
      }
      read.emplace(std::move(std::get<Document>(validated)));
    }
    d_->Adopt(std::move(*read));
    d_->linesKnown = true;
    d_->lineShift = shift;
  });
}

// ---- late binding ----

const automation::MemberTable& CKeepsack::Members() const {
  using automation::Arg;
  using automation::Args;
  using automation::OptArg;
  auto object = [](const Variant& v) {
    if (!v.IsObject()) automation::Raise(automation::errTypeMismatch);
    return v.Object();
  };
  static const automation::MemberTable t =
      automation::MemberBuilder<CKeepsack>()
          .method("Store", 1,
                  [object](CKeepsack& b, Args& a) {
                    b.Store(object(Arg(a, 0)), automation::CStr(OptArg(a, 1, "")));
                    return Variant();
                  })
          .method("Restore", 2,
                  [](CKeepsack& b, Args& a) { return Variant(b.Restore(automation::CStr(OptArg(a, 0, "")))); })
          .method("ReadProperty", 3,
                  [](CKeepsack& b, Args& a) {
                    return b.ReadProperty(automation::CStr(Arg(a, 0)), OptArg(a, 1, Variant::Missing()));
                  })
          .method("WriteProperty", 4,
                  [](CKeepsack& b, Args& a) {
                    b.WriteProperty(automation::CStr(Arg(a, 0)), Arg(a, 1), OptArg(a, 2, Variant::Missing()));
                    return Variant();
                  })
          .get("Contents", 5, [](CKeepsack& b, Args&) { return Variant(b.Contents()); })
          .let("Contents", 5,
               [](CKeepsack& b, Args& a) {
                 b.setContents(automation::CStr(Arg(a, 0)));
                 return Variant();
               })
          .get("ClassLookup", 6,
               [](CKeepsack& b, Args&) {
                 return Variant(std::dynamic_pointer_cast<automation::Dispatch>(b.ClassLookup()));
               })
          .set("ClassLookup", 6,
               [object](CKeepsack& b, Args& a) {
                 ObjectPtr o = object(Arg(a, 0));
                 auto lookup = std::dynamic_pointer_cast<IClassLookup>(o);
                 if (o && !lookup) automation::Raise(automation::errTypeMismatch);
                 b.setClassLookup(lookup);
                 return Variant();
               })
          .get("Initialized", 7, [](CKeepsack& b, Args&) { return Variant(b.Initialized()); })
          .get("HumanReadable", 8, [](CKeepsack& b, Args&) { return Variant(b.HumanReadable()); })
          .let("HumanReadable", 8,
               [](CKeepsack& b, Args& a) {
                 b.setHumanReadable(automation::CBool(Arg(a, 0)));
                 return Variant();
               })
          .build();
  return t;
}

}  // namespace keepsack
