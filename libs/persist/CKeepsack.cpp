#include "persist/CKeepsack.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>

#include <unordered_map>
#include <vector>

#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "persist/CBucketHashTable.h"
#include "persist/Persist.h"
#include "scripting/Dictionary.h"
#include "scripting/TextCodec.h"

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

// The document type placed in front of every text that Contents let reads.
const char* const kDocType =
    "<?xml version='1.0'?>\r\n"
    "<!DOCTYPE PERSIST [\r\n"
    "<!ELEMENT ADDR (#PCDATA)>\r\n"
    "<!ELEMENT RC (#PCDATA)>\r\n"
    "<!ELEMENT V (#PCDATA)>\r\n"
    "<!ELEMENT PROP (V|CLASS)>\r\n"
    "<!ATTLIST PROP\r\n"
    "   N CDATA #REQUIRED\r\n"
    "   T CDATA #REQUIRED>\r\n"
    "<!ELEMENT CLASS (RC,ADDR,PROP*)>\r\n"
    "<!ATTLIST CLASS\r\n"
    "   ID CDATA #REQUIRED>\r\n"
    "<!ELEMENT PERSIST (PROP+)>\r\n"
    "]>\r\n"
    "\r\n"
    "\r\n";
const int kDocTypeLines = 16;

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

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

std::string Text(xmlNodePtr node) {
  xmlChar* s = xmlNodeGetContent(node);
  std::string out = s ? reinterpret_cast<const char*>(s) : "";
  xmlFree(s);
  return out;
}

std::string Attribute(xmlNodePtr node, const char* name) {
  xmlChar* s = xmlGetProp(node, X(name));
  std::string out = s ? reinterpret_cast<const char*>(s) : "";
  xmlFree(s);
  return out;
}

bool IsElement(xmlNodePtr n, const char* name) { return n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, X(name)); }

xmlNodePtr FirstChild(xmlNodePtr parent, const char* name) {
  for (xmlNodePtr c = parent->children; c; c = c->next)
    if (IsElement(c, name)) return c;
  return nullptr;
}

// A string as an XPath literal, whatever quotes it holds.
std::string XPathLiteral(const std::string& s) {
  std::string out;
  auto quoted = [&out](std::string_view part, char q) {
    out += q;
    out.append(part);
    out += q;
  };
  if (s.find('\'') == std::string::npos) {
    quoted(s, '\'');
  } else if (s.find('"') == std::string::npos) {
    quoted(s, '"');
  } else {
    out = "concat(";
    std::string_view rest = s;
    while (true) {
      size_t q = rest.find('\'');
      quoted(rest.substr(0, q), '\'');
      if (q == std::string_view::npos) break;
      out += ",\"'\",";
      rest.remove_prefix(q + 1);
    }
    out += ')';
  }
  return out;
}

xmlNodePtr SelectSingleNode(xmlDocPtr doc, xmlNodePtr context, const std::string& expr) {
  xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
  if (!ctx) throw std::bad_alloc();
  ctx->node = context;
  xmlXPathObjectPtr result = xmlXPathEvalExpression(X(expr.c_str()), ctx);
  xmlNodePtr found = nullptr;
  if (result && result->type == XPATH_NODESET && result->nodesetval && result->nodesetval->nodeNr > 0)
    found = result->nodesetval->nodeTab[0];
  xmlXPathFreeObject(result);
  xmlXPathFreeContext(ctx);
  return found;
}

std::string PropPath(const std::string& name) { return "PROP[@N=" + XPathLiteral(name) + "]"; }

// Text that an XML 1.0 document can carry: valid UTF-8 without control
// characters other than tab, line feed and carriage return.
void CheckXmlText(const std::string& s, const std::string& name) {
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
  if (!ok) RaiseOwn(automation::errInvalidCall, "The text of '" + name + "' holds a character that XML cannot carry.");
}

size_t CountLineFeeds(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

// The first error the parser reports, caught instead of printed.
class ParseErrors {
 public:
  ParseErrors() : prev_(xmlStructuredError), prevContext_(xmlStructuredErrorContext) {
    xmlSetStructuredErrorFunc(this, &ParseErrors::Collect);
  }
  ~ParseErrors() { xmlSetStructuredErrorFunc(prevContext_, prev_); }
  ParseErrors(const ParseErrors&) = delete;
  ParseErrors& operator=(const ParseErrors&) = delete;

  bool any = false;
  std::string reason;
  long line = 0;

 private:
#if LIBXML_VERSION >= 21200
  static void Collect(void* self, const xmlError* e) {
#else
  static void Collect(void* self, xmlErrorPtr e) {
#endif
    auto* me = static_cast<ParseErrors*>(self);
    if (me->any || !e || e->level < XML_ERR_ERROR) return;
    me->any = true;
    me->reason = e->message ? e->message : "";
    while (!me->reason.empty() && (me->reason.back() == '\n' || me->reason.back() == '\r')) me->reason.pop_back();
    me->line = e->line;
  }
  xmlStructuredErrorFunc prev_;
  void* prevContext_;
};

// The first element nested deeper than the bag reads, or nullptr.
xmlNodePtr TooDeep(xmlNodePtr root) {
  std::vector<std::pair<xmlNodePtr, int>> stack{{root, 1}};
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    if (depth > kMaxNesting) return node;
    for (xmlNodePtr c = node->last; c; c = c->prev)
      if (c->type == XML_ELEMENT_NODE) stack.push_back({c, depth + 1});
  }
  return nullptr;
}

xmlDocPtr NewEmptyDocument() {
  xmlDocPtr doc = xmlNewDoc(X("1.0"));
  if (!doc) throw std::bad_alloc();
  xmlDocSetRootElement(doc, xmlNewDocNode(doc, nullptr, X("PERSIST"), nullptr));
  return doc;
}

}  // namespace

struct CKeepsack::Impl {
  std::shared_ptr<IClassLookup> lookup;
  std::unique_ptr<CBucketHashTable> table;
  xmlDocPtr doc = nullptr;
  xmlNodePtr current = nullptr;
  int depth = 0;  // element depth of the current element; PERSIST is 1
  bool humanReadable = false;
  // Lines of a document read by Contents let: the text's line of a node is
  // its parser line plus lineShift.
  bool linesKnown = false;
  long lineShift = 0;

  // Store: each object met gets a sequence number, its ADDR.
  struct Seen {
    std::weak_ptr<automation::Dispatch> object;
    int32_t addr;
  };
  std::unordered_map<const automation::Dispatch*, Seen> seen;
  int32_t nextAddr = 1;

  // Restore: the objects rebuilt so far, by ADDR.
  struct Rebuilt {
    ObjectPtr object;
    int32_t id;
  };
  std::unordered_map<int32_t, Rebuilt> rebuilt;
  // The PROP children of an element by name, first one first.
  std::unordered_map<xmlNodePtr, std::unordered_map<std::string, xmlNodePtr>> indexes;

  Impl() { xmlInitParser(); }
  ~Impl() { DropDocument(); }

  void DropDocument() {
    indexes.clear();
    if (doc) xmlFreeDoc(doc);
    doc = nullptr;
    current = nullptr;
    depth = 0;
    linesKnown = false;
    lineShift = 0;
  }

  void Adopt(xmlDocPtr d) {
    DropDocument();
    doc = d;
    current = xmlDocGetRootElement(d);
    depth = 1;
  }

  // The address table serves one Store or one Restore; a write or a rebuild
  // outside them starts a table of its own kind.
  enum class Use { Writing, Reading };
  Use use = Use::Writing;

  void NewTable(Use u) {
    table = std::make_unique<CBucketHashTable>();
    table->CreateTable(kTableBuckets, kTableSlots);
    use = u;
    seen.clear();
    rebuilt.clear();
  }

  CBucketHashTable& Table(Use u) {
    if (!table || use != u) NewTable(u);
    return *table;
  }

  // Makes an element current for the lifetime of the guard.
  struct Enter {
    Enter(Impl& impl, xmlNodePtr node) : d(impl), node(impl.current), depth(impl.depth) {
      d.current = node;
      d.depth += 2;
    }
    ~Enter() {
      d.current = node;
      d.depth = depth;
    }
    Impl& d;
    xmlNodePtr node;
    int depth;
  };

  std::string LineText(xmlNodePtr node) const {
    long line = xmlGetLineNo(node);
    if (line <= 0 || !linesKnown) return " in the XML file.";
    return " on line " + std::to_string(line + lineShift) + " in the XML file.";
  }

  const std::unordered_map<std::string, xmlNodePtr>& IndexOf(xmlNodePtr node) {
    auto [it, fresh] = indexes.try_emplace(node);
    if (fresh)
      for (xmlNodePtr c = node->children; c; c = c->next)
        if (IsElement(c, "PROP")) it->second.try_emplace(Attribute(c, "N"), c);
    return it->second;
  }

  int32_t AddressOf(const ObjectPtr& object) {
    auto it = seen.find(object.get());
    if (it != seen.end() && it->second.object.lock() == object) return it->second.addr;
    int32_t addr;
    do {
      if (nextAddr == INT32_MAX) RaiseOwn(automation::errOverflow);
      addr = nextAddr++;
    } while (Own([&] { return Table(Use::Writing).LocateItem(addr); }) == CBucketHashTable::kFound);
    seen[object.get()] = {object, addr};
    return addr;
  }

  void AddProperty(CKeepsack& bag, const std::string& sName, const Variant& vData);
  void AddClass(CKeepsack& bag, xmlNodePtr prop, const ObjectPtr& object);
  void WriteItems(CKeepsack& bag, const ObjectPtr& object, bool dictionary);
  Variant ValueOf(CKeepsack& bag, xmlNodePtr prop);
  ObjectPtr RestoreClass(CKeepsack& bag, xmlNodePtr prop);
  void ReadItems(CKeepsack& bag, xmlNodePtr cls, const ObjectPtr& object, bool dictionary);
};

CKeepsack::CKeepsack() : d_(std::make_unique<Impl>()) {}
CKeepsack::~CKeepsack() = default;

std::shared_ptr<IClassLookup> CKeepsack::ClassLookup() const { return d_->lookup; }
void CKeepsack::setClassLookup(std::shared_ptr<IClassLookup> lookup) { d_->lookup = std::move(lookup); }
bool CKeepsack::Initialized() const { return d_->doc != nullptr; }
bool CKeepsack::HumanReadable() const { return d_->humanReadable; }
void CKeepsack::setHumanReadable(bool value) { d_->humanReadable = value; }

// ---- writing ----

void CKeepsack::Store(const ObjectPtr& objRootClass, const std::string& sRootName) {
  try {
    d_->NewTable(Impl::Use::Writing);
    d_->nextAddr = 1;
    if (d_->doc && !sRootName.empty()) {
      xmlNodePtr root = xmlDocGetRootElement(d_->doc);
      xmlNodePtr old = SelectSingleNode(d_->doc, root, "/PERSIST/" + PropPath(automation::UCase(sRootName)));
      d_->indexes.clear();
      if (old) {
        xmlUnlinkNode(old);
        xmlFreeNode(old);
      }
      d_->current = root;
      d_->depth = 1;
    } else {
      d_->Adopt(NewEmptyDocument());
    }
    WriteProperty(sRootName, Variant(objRootClass));
  } catch (Error& e) {
    if (e.Number() == automation::errNoMember)
      throw Error(automation::errNoMember, "CKeepsack.Store", "Root class does not have a WriteProperties method!");
    e.AppendSource("CKeepsack.Store");
    throw;
  } catch (...) {
    automation::PassOn("CKeepsack.Store");
  }
}

void CKeepsack::WriteProperty(const std::string& sName, const Variant& vData, const Variant& vDefault) {
  if (!d_->doc) throw Error(425, "CKeepsack.WriteProperty", kNotInitialized);
  try {
    if (!vData.IsObject() && !vDefault.IsMissing() && Own([&] { return automation::Equals(vData, vDefault); })) return;
    d_->AddProperty(*this, sName, vData);
  } catch (...) {
    automation::PassOn("CKeepsack.WriteProperty");
  }
}

void CKeepsack::Impl::AddProperty(CKeepsack& bag, const std::string& sName, const Variant& vData) {
  try {
    // A value needs PROP and V below the current element, an object PROP,
    // CLASS and its RC and ADDR.
    if (depth + (vData.IsObject() ? 3 : 2) > kMaxNesting) RaiseOwn(28);
    std::string name = automation::UCase(sName);
    CheckXmlText(name, sName);
    xmlNodePtr prop = xmlNewChild(current, nullptr, X("PROP"), nullptr);
    xmlNewProp(prop, X("N"), X(name.c_str()));
    xmlNewProp(prop, X("T"), X(std::to_string(vData.VarType()).c_str()));
    auto idx = indexes.find(current);
    if (idx != indexes.end()) idx->second.try_emplace(name, prop);
    if (vData.IsObject()) {
      AddClass(bag, prop, vData.Object());
    } else {
      std::string text = Own([&] { return ValueText(vData); });
      CheckXmlText(text, sName);
      xmlNewTextChild(prop, nullptr, X("V"), X(text.c_str()));
    }
  } catch (...) {
    automation::PassOn("CKeepsack.AddProperty");
  }
}

void CKeepsack::Impl::AddClass(CKeepsack& bag, xmlNodePtr prop, const ObjectPtr& object) {
  xmlNodePtr cls = xmlNewChild(prop, nullptr, X("CLASS"), nullptr);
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
    if (humanReadable) xmlAddChild(cls, xmlNewDocComment(doc, X((" Class type=" + typeName + " ").c_str())));
    xmlNewProp(cls, X("ID"), X(idText.c_str()));
    if (!object) {
      xmlNewTextChild(cls, nullptr, X("RC"), X("0"));
      xmlNewTextChild(cls, nullptr, X("ADDR"), X("0"));
      return;
    }
    xmlNodePtr rc = xmlNewChild(cls, nullptr, X("RC"), nullptr);
    int32_t addr = AddressOf(object);
    CBucketHashTable& t = Table(Use::Writing);
    if (Own([&] { return t.InsertItem(addr); }) == CBucketHashTable::kFound) {
      Own([&] { t.IncrementLastBucketCount(); });
      xmlNodeAddContent(rc, X(std::to_string(Own([&] { return t.LastBucket(); }).Count).c_str()));
      if (humanReadable) xmlAddChild(cls, xmlNewDocComment(doc, X(" Object already stored. ")));
      xmlNewTextChild(cls, nullptr, X("ADDR"), X(std::to_string(addr).c_str()));
      return;
    }
    xmlNodeAddContent(rc, X("0"));
    xmlNewTextChild(cls, nullptr, X("ADDR"), X(std::to_string(addr).c_str()));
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
  if (!d_->lookup || !d_->doc) throw Error(425, "CKeepsack.Restore", kNotInitialized);
  struct Scope {
    explicit Scope(Impl& impl) : d(impl) { d.NewTable(Impl::Use::Reading); }
    ~Scope() {
      d.rebuilt.clear();
      d.indexes.clear();
      d.table.reset();
    }
    Impl& d;
  } scope(*d_);
  try {
    xmlNodePtr root =
        SelectSingleNode(d_->doc, xmlDocGetRootElement(d_->doc), "/PERSIST/" + PropPath(automation::UCase(sRootName)));
    if (!root) RaiseOwn(automation::errInvalidCall, "There is no root property with the name '" + sRootName + "'.");
    return d_->RestoreClass(*this, root);
  } catch (...) {
    // The caller gets no object: empty the collections and dictionaries made
    // here, so that one that holds itself does not outlive the failure.
    for (auto& [addr, r] : d_->rebuilt) {
      if (auto c = std::dynamic_pointer_cast<automation::Collection>(r.object); c && r.id < 0) c->Clear();
      if (auto dict = std::dynamic_pointer_cast<scripting::Dictionary>(r.object); dict && r.id < 0) dict->RemoveAll();
    }
    automation::PassOn("CKeepsack.Restore");
  }
}

Variant CKeepsack::ReadProperty(const std::string& sName, const Variant& vDefault) {
  if (!d_->doc) throw Error(425, "CKeepsack.ReadProperty", kNotInitialized);
  try {
    const auto& index = d_->IndexOf(d_->current);
    auto it = index.find(automation::UCase(sName));
    if (it == index.end()) {
      if (!vDefault.IsMissing()) return vDefault;
      throw Error(automation::errCantPerform, {}, "Property not found");
    }
    return d_->ValueOf(*this, it->second);
  } catch (...) {
    Error e = InFlight();
    e.setSource("CKeepsack.ReadProperty");
    throw e;
  }
}

Variant CKeepsack::Impl::ValueOf(CKeepsack& bag, xmlNodePtr prop) {
  int32_t type = Own([&] { return automation::CLng(Variant(Attribute(prop, "T"))); });
  switch (type) {
    case automation::vbEmpty: return Variant();
    case automation::vbNull: return Variant::Null();
    case automation::vbObject: return Variant(RestoreClass(bag, prop));
    default: break;
  }
  xmlNodePtr v = FirstChild(prop, "V");
  if (!v) RaiseOwn(automation::errTypeMismatch);
  return Own([&] { return TextValue(Text(v), type); });
}

ObjectPtr CKeepsack::Impl::RestoreClass(CKeepsack& bag, xmlNodePtr prop) {
  try {
    xmlNodePtr cls = FirstChild(prop, "CLASS");
    if (!cls) RaiseOwn(automation::errTypeMismatch);
    std::string idText = Attribute(cls, "ID");
    int32_t id = Own([&] { return automation::CLng(Variant(idText)); });
    if (id == kNothingId) return nullptr;
    xmlNodePtr addrNode = FirstChild(cls, "ADDR");
    int32_t addr = Own([&] { return automation::CLng(Variant(addrNode ? Text(addrNode) : std::string())); });
    bool known = Own([&] { return Table(Use::Reading).InsertItem(addr); }) == CBucketHashTable::kFound;
    // A known address without an object is one whose rebuild failed before: build it now.
    auto it = known ? rebuilt.find(addr) : rebuilt.end();
    if (it != rebuilt.end()) {
      if (it->second.id != id)
        RaiseOwn(automation::errInvalidFormat, "ADDR " + std::to_string(addr) + " is stored with class ID " +
                                                   std::to_string(it->second.id) + " and referred to with class ID " +
                                                   std::to_string(id) + LineText(cls));
      return it->second.object;
    }
    if (id < 0) {
      bool dictionary = id != kCollectionId;
      ObjectPtr items = dictionary ? ObjectPtr(std::make_shared<scripting::Dictionary>())
                                   : ObjectPtr(std::make_shared<automation::Collection>());
      // Registered before its items, so that an item may refer back to it.
      rebuilt[addr] = {items, id};
      ReadItems(bag, cls, items, dictionary);
      return items;
    }
    if (!lookup) RaiseOwn(425, kNotInitialized);
    int32_t ucid = id;
    ObjectPtr object = lookup->CreateClass(ucid);
    if (!object) RaiseOwn(automation::errCantPerform, "CreateClass() returned Nothing for UCID " + idText + ".");
    auto* persistable = dynamic_cast<IClassPersistable*>(object.get());
    if (!persistable) RaiseOwn(automation::errTypeMismatch);
    rebuilt[addr] = {object, id};
    if (FirstChild(cls, "PROP")) {
      Enter inside(*this, cls);
      persistable->ReadProperties(bag);
      indexes.erase(cls);
    }
    return object;
  } catch (...) {
    automation::PassOn("CKeepsack.RestoreClass");
  }
}

void CKeepsack::Impl::ReadItems(CKeepsack& bag, xmlNodePtr cls, const ObjectPtr& object, bool dictionary) {
  xmlNodePtr countNode = SelectSingleNode(doc, cls, PropPath("COUNT") + "/V");
  int32_t n = Own([&] { return automation::CLng(Variant(countNode ? Text(countNode) : std::string())); });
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
  if (!d_->doc) return {};
  xmlBufferPtr buffer = xmlBufferCreate();
  if (!buffer) throw std::bad_alloc();
  xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_NO_DECL);
  if (save) {
    xmlSaveTree(save, xmlDocGetRootElement(d_->doc));
    xmlSaveClose(save);
  }
  std::string out = "<?xml version=\"1.0\"?>\r\n";
  out += reinterpret_cast<const char*>(xmlBufferContent(buffer));
  out += "\r\n";
  xmlBufferFree(buffer);
  return out;
}

void CKeepsack::setContents(const std::string& text) {
  d_->Adopt(NewEmptyDocument());
  d_->table.reset();
  d_->seen.clear();
  d_->rebuilt.clear();
  std::string s = scripting::DecodeText(text);
  if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
  long cutLines = 0;
  size_t decl = s.find("<?xml");
  if (decl != std::string::npos) {
    size_t end = s.find("?>", decl);
    if (end != std::string::npos) {
      cutLines = long(CountLineFeeds(std::string_view(s).substr(0, end + 2)));
      s.erase(0, end + 2);
    }
  }
  const long shift = cutLines - kDocTypeLines;
  std::string whole = kDocType + s;
  if (whole.size() > size_t(INT32_MAX))
    throw Error(automation::errInvalidFormat, "CKeepsack.Contents[Let]", "The text is too long to read.");

  ParseErrors errors;
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) throw std::bad_alloc();
  xmlDocPtr parsed = xmlCtxtReadMemory(ctxt, whole.data(), int(whole.size()), nullptr, "UTF-8",
                                       XML_PARSE_DTDVALID | XML_PARSE_NONET | XML_PARSE_BIG_LINES);
  bool ok = parsed && ctxt->wellFormed && ctxt->valid && !errors.any;
  xmlFreeParserCtxt(ctxt);
  std::string reason = errors.reason;
  long line = errors.line;
  if (ok) {
    if (xmlNodePtr deep = TooDeep(xmlDocGetRootElement(parsed))) {
      ok = false;
      reason = "Elements are nested deeper than " + std::to_string(kMaxNesting) + " levels";
      line = xmlGetLineNo(deep);
    }
  } else if (reason.empty()) {
    reason = "The document is not valid";
  }
  if (!ok) {
    if (parsed) xmlFreeDoc(parsed);
    d_->DropDocument();
    throw Error(automation::errInvalidFormat, "CKeepsack.Contents[Let]",
                reason + " on line " + std::to_string(line + shift) + " in the XML file.");
  }
  if (xmlDtdPtr dtd = xmlGetIntSubset(parsed)) {
    xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(dtd));
    xmlFreeDtd(dtd);
  }
  d_->Adopt(parsed);
  d_->linesKnown = true;
  d_->lineShift = shift;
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
