#include "persist/KeepsackDocument.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "scripting/TextCodec.h"

namespace keepsack {

namespace {

using Tag = KeepsackDocument::Tag;

struct TagName {
  Tag tag;
  std::string_view name;
};
constexpr TagName kTags[] = {{Tag::Persist, "PERSIST"}, {Tag::Prop, "PROP"}, {Tag::Class, "CLASS"}, {Tag::V, "V"},
                             {Tag::RC, "RC"},           {Tag::Addr, "ADDR"}};

std::string_view NameOf(Tag tag) {
  for (const TagName& t : kTags)
    if (t.tag == tag) return t.name;
  return {};
}

Tag TagNamed(std::string_view name) {
  for (const TagName& t : kTags)
    if (t.name == name) return t.tag;
  return Tag::None;
}

// "<NAME" and "</NAME>" of each tag, by its number.
constexpr std::string_view kStartTags[] = {"<", "<PERSIST", "<PROP", "<CLASS", "<V", "<RC", "<ADDR"};
constexpr std::string_view kEndTags[] = {"</>", "</PERSIST>", "</PROP>", "</CLASS>", "</V>", "</RC>", "</ADDR>"};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A character XML 1.0 carries.
bool IsXmlChar(uint32_t cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
         (cp >= 0x10000 && cp <= 0x10FFFF);
}

// The length of the well-formed UTF-8 sequence of an XML character at p, or 0.
size_t Utf8Char(const char* p, const char* end, uint32_t& cp) {
  const size_t n = scripting::NextUtf8(std::string_view(p, size_t(end - p)), 0, cp);
  return n && IsXmlChar(cp) ? n : 0;
}

}  // namespace

// ---- the tree ----

KeepsackDocument::KeepsackDocument(Empty) { Add(kNone, Kind::Element, Tag::None); }

KeepsackDocument::KeepsackDocument() : KeepsackDocument(Empty{}) { Add(kNone, Kind::Element, Tag::Persist); }

KeepsackDocument::Id KeepsackDocument::Add(Id parent, Kind kind, Tag tag) {
  if (size_ == UINT32_MAX) throw std::bad_alloc();
  const Id id = size_++;
  if ((id >> kBlockBits) == blocks_.size()) blocks_.push_back(std::make_unique<Node[]>(size_t(1) << kBlockBits));
  Node& n = N(id);
  n.kind = kind;
  n.tag = tag;
  if (parent != kNone) {
    Node& p = N(parent);
    if (p.last != kNone) N(p.last).next = id;
    else p.first = id;
    p.last = id;
  }
  return id;
}

KeepsackDocument::Span KeepsackDocument::Keep(std::string_view s) {
  if (source_.size() + kept_.size() + s.size() >= size_t(kAbsent)) throw std::bad_alloc();
  Span span{uint32_t(source_.size() + kept_.size()), uint32_t(s.size())};
  kept_.append(s);
  return span;
}

KeepsackDocument::Id KeepsackDocument::AddElement(Id parent, Tag tag) { return Add(parent, Kind::Element, tag); }

void KeepsackDocument::SetAttribute(Id element, Attr attr, std::string_view value) {
  const Span s = Keep(value);
  Node& n = N(element);
  if (attr == Attr::T) n.b = s;
  else n.a = s;
}

void KeepsackDocument::AddText(Id parent, std::string_view text) {
  const Span s = Keep(text);
  N(Add(parent, Kind::Text, Tag::None)).a = s;
}

void KeepsackDocument::AddComment(Id parent, std::string_view text) {
  const Span s = Keep(text);
  N(Add(parent, Kind::Comment, Tag::None)).a = s;
}

void KeepsackDocument::Remove(Id parent, Id node) {
  Node& p = N(parent);
  Id before = kNone;
  for (Id c = p.first; c != node; c = N(c).next) before = c;
  if (before == kNone) p.first = N(node).next;
  else N(before).next = N(node).next;
  if (p.last == node) p.last = before;
  N(node).next = kNone;
}

void KeepsackDocument::AppendText(Id node, std::string& out) const {
  for (Id c = N(node).first; c != kNone; c = N(c).next) {
    const Node& n = N(c);
    if (n.kind == Kind::Text || n.kind == Kind::CData) out.append(View(n.a));
    else if (n.kind == Kind::Element) AppendText(c, out);
  }
}

std::string KeepsackDocument::Text(Id node) const {
  const Node& n = N(node);
  // The usual value: one text below its element.
  if (n.first != kNone && n.first == n.last && N(n.first).kind == Kind::Text) return std::string(View(N(n.first).a));
  std::string out;
  AppendText(node, out);
  return out;
}

// ---- writing, as libxml2's serializer writes without formatting ----

namespace {

// Text content: markup characters and carriage returns as references.
void EscapeText(std::string_view s, std::string& out) {
  size_t run = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char* ref;
    switch (s[i]) {
      case '<': ref = "&lt;"; break;
      case '>': ref = "&gt;"; break;
      case '&': ref = "&amp;"; break;
      case '\r': ref = "&#13;"; break;
      default: continue;
    }
    out.append(s.substr(run, i - run));
    out.append(ref);
    run = i + 1;
  }
  out.append(s.substr(run));
}

// An attribute value: markup characters, the double quote and the three
// control characters as references, and with asciiOnly every character
// beyond ASCII as a hexadecimal reference.
void EscapeAttribute(std::string_view s, bool asciiOnly, std::string& out) {
  size_t run = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const char* ref;
    switch (c) {
      case '\n': ref = "&#10;"; break;
      case '\r': ref = "&#13;"; break;
      case '\t': ref = "&#9;"; break;
      case '"': ref = "&quot;"; break;
      case '<': ref = "&lt;"; break;
      case '>': ref = "&gt;"; break;
      case '&': ref = "&amp;"; break;
      default: {
        if (c < 0x80 || !asciiOnly) continue;
        out.append(s.substr(run, i - run));
        uint32_t cp = 0;
        size_t n = Utf8Char(s.data() + i, s.data() + s.size(), cp);
        if (!n) cp = c, n = 1;  // not UTF-8: the byte itself, as the DOM writes it
        char hex[16];
        const int len = std::snprintf(hex, sizeof hex, "&#x%X;", unsigned(cp));
        out.append(hex, size_t(len));
        i += n - 1;
        run = i + 1;
        continue;
      }
    }
    out.append(s.substr(run, i - run));
    out.append(ref);
    run = i + 1;
  }
  out.append(s.substr(run));
}

// A CDATA section; "]]>" inside it splits it in two.
void WriteCData(std::string_view s, std::string& out) {
  if (s.empty()) {
    out += "<![CDATA[]]>";
    return;
  }
  size_t start = 0;
  for (size_t at; (at = s.find("]]>", start)) != std::string_view::npos;) {
    out += "<![CDATA[";
    out.append(s.substr(start, at + 2 - start));
    out += "]]>";
    start = at + 2;
  }
  if (start < s.size()) {
    out += "<![CDATA[";
    out.append(s.substr(start));
    out += "]]>";
  }
}

}  // namespace

void KeepsackDocument::WriteAttribute(const char* name, Span value, std::string& out) const {
  if (value.at == kAbsent) return;
  out += ' ';
  out += name;
  out += "=\"";
  EscapeAttribute(View(value), asciiAttributes_, out);
  out += '"';
}

void KeepsackDocument::WriteNode(Id id, std::string& out) const {
  const Node& n = N(id);
  switch (n.kind) {
    case Kind::Text: EscapeText(View(n.a), out); return;
    case Kind::CData: WriteCData(View(n.a), out); return;
    case Kind::Comment:
      if (n.a.at == kAbsent) return;
      out += "<!--";
      out.append(View(n.a));
      out += "-->";
      return;
    case Kind::Instruction:
      out += "<?";
      out.append(View(n.a));
      if (n.b.at != kAbsent) {
        out += ' ';
        out.append(View(n.b));
      }
      out += "?>";
      return;
    case Kind::Element: break;
  }
  const std::string_view name = NameOf(n.tag);
  out += '<';
  out.append(name);
  if (n.tag == Tag::Prop) {
    WriteAttribute(n.tFirst ? "T" : "N", n.tFirst ? n.b : n.a, out);
    WriteAttribute(n.tFirst ? "N" : "T", n.tFirst ? n.a : n.b, out);
  } else if (n.tag == Tag::Class) {
    WriteAttribute("ID", n.a, out);
  }
  if (n.first == kNone) {
    out += "/>";
    return;
  }
  out += '>';
  for (Id c = n.first; c != kNone; c = N(c).next) WriteNode(c, out);
  out += "</";
  out.append(name);
  out += '>';
}

void KeepsackDocument::Write(std::string& out) const {
  out.reserve(out.size() + source_.size() + kept_.size() + size_t(size_) * 12);
  WriteNode(Root(), out);
}

// ---- writing as the objects are walked ----

void KeepsackWriter::Open(Tag tag) {
  EndStartTag();
  out_.append(kStartTags[size_t(tag)]);
  open_.push_back(tag);
  startOpen_ = true;
}

void KeepsackWriter::SetAttribute(Attr attr, std::string_view value) {
  out_ += attr == Attr::N ? " N=\"" : attr == Attr::T ? " T=\"" : " ID=\"";
  // A new document's attributes: characters beyond ASCII as references.
  EscapeAttribute(value, true, out_);
  out_ += '"';
}

void KeepsackWriter::AddText(std::string_view text) {
  EndStartTag();
  EscapeText(text, out_);
}

void KeepsackWriter::AddComment(std::string_view text) {
  EndStartTag();
  out_ += "<!--";
  out_.append(text);
  out_ += "-->";
}

void KeepsackWriter::Close() {
  if (startOpen_) {
    out_ += "/>";
    startOpen_ = false;
  } else {
    out_.append(kEndTags[size_t(open_.back())]);
  }
  open_.pop_back();
}

namespace {
// The bytes Plain refuses.
constexpr std::array<bool, 256> kNotPlain = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c) t[size_t(c)] = c >= 0x80 || (c < 0x20 && c != '\t' && c != '\n');
  t['<'] = t['>'] = t['&'] = true;
  return t;
}();
}  // namespace

bool KeepsackWriter::Plain(std::string_view text) {
  for (const char c : text)
    if (kNotPlain[static_cast<unsigned char>(c)]) return false;
  return true;
}

void KeepsackWriter::Value(std::string_view name, std::string_view type, std::string_view text, bool plain) {
  EndStartTag();
  // The usual value is written in one piece.
  static constexpr std::string_view kN = "<PROP N=\"", kT = "\" T=\"", kV = "\"><V>", kEnd = "</V></PROP>";
  const size_t at = out_.size();
  const size_t head = kN.size() + name.size() + kT.size() + type.size() + kV.size();
  out_.resize(at + head + (plain ? text.size() + kEnd.size() : 0));
  char* p = out_.data() + at;
  for (std::string_view part : {kN, name, kT, type, kV}) p = std::copy(part.begin(), part.end(), p);
  if (plain) {
    p = std::copy(text.begin(), text.end(), p);
    std::copy(kEnd.begin(), kEnd.end(), p);
    return;
  }
  EscapeText(text, out_);
  out_.append(kEnd);
}

// ---- the quick reader ----

// Reads the documents the validating parser accepts without a second look:
// the bag's elements with their attributes, in the order the document type
// asks, text, character and predefined entity references, and comments.
// Anything else, and every error, makes it give up.
class QuickReader {
 public:
  QuickReader(KeepsackDocument& doc, size_t at, long firstLine, int maxNesting)
      : doc_(doc),
        p_(doc.source_.data() + at),
        end_(doc.source_.data() + doc.source_.size()),
        line_(firstLine),
        maxNesting_(maxNesting) {}

  bool Read() {
    if (!Misc(false)) return false;
    Tag tag;
    if (!At("<") || !Element(KeepsackDocument::kNone, 1, tag) || tag != Tag::Persist) return false;
    return Misc(true) && p_ == end_;
  }

 private:
  using Id = KeepsackDocument::Id;
  using Kind = KeepsackDocument::Kind;
  using Attr = KeepsackDocument::Attr;
  // Lines and texts well within what the parser takes without its huge-input option.
  static constexpr long kMaxLine = 65000;
  static constexpr size_t kMaxText = 1000000;

  bool At(std::string_view s) const {
    return size_t(end_ - p_) >= s.size() && std::memcmp(p_, s.data(), s.size()) == 0;
  }

  // Blanks and comments outside the document element.
  bool Misc(bool after) {
    while (p_ < end_) {
      if (IsSpace(*p_)) {
        if (!Blanks()) return false;
      } else if (At("<!--")) {
        if (!Comment(KeepsackDocument::kNone)) return false;
      } else {
        return !after;
      }
    }
    return true;
  }

  // One blank; a carriage return only before a line feed.
  bool Blank() {
    if (*p_ == '\r') {
      if (p_ + 1 == end_ || p_[1] != '\n') return false;
      ++p_;
    }
    if (*p_ == '\n') ++line_;
    ++p_;
    return true;
  }

  bool Blanks() {
    const char* start = p_;
    while (p_ < end_ && IsSpace(*p_))
      if (!Blank()) return false;
    spaced_ = p_ != start;
    return size_t(p_ - start) <= kMaxText;
  }

  // A comment at "<!--"; kept below parent unless that is none.
  bool Comment(Id parent) {
    p_ += 4;
    const char* start = p_;
    while (true) {
      if (p_ == end_) return false;
      const unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '-') {
        if (p_ + 1 < end_ && p_[1] == '-') break;
        ++p_;
      } else if (c < 0x80) {
        if (c < 0x20 && c != '\t' && c != '\n') return false;
        if (c == '\n') ++line_;
        ++p_;
      } else if (!NonAscii()) {
        return false;
      }
    }
    const std::string_view text(start, size_t(p_ - start));
    if (text.empty() || text.size() > kMaxText || !At("-->")) return false;
    p_ += 3;
    if (parent != KeepsackDocument::kNone) {
      const Id id = doc_.Add(parent, Kind::Comment, Tag::None);
      doc_.N(id).a = Source(text);
    }
    return true;
  }

  // Steps over the character beyond ASCII at p_; false when there is none.
  bool NonAscii() {
    uint32_t cp;
    const size_t n = Utf8Char(p_, end_, cp);
    p_ += n;
    return n != 0;
  }

  KeepsackDocument::Span Source(std::string_view s) const {
    return {uint32_t(s.data() - doc_.source_.data()), uint32_t(s.size())};
  }

  // A reference after '&': the character it stands for, appended to out.
  bool Reference(std::string& out) {
    ++p_;
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
    for (const auto& [name, c] : kNamed)
      if (At(name)) {
        p_ += name.size();
        out += c;
        return true;
      }
    if (!At("#")) return false;
    ++p_;
    const bool hex = At("x");
    if (hex) ++p_;
    uint32_t cp = 0;
    int digits = 0;
    for (; p_ < end_ && *p_ != ';'; ++p_, ++digits) {
      const char c = *p_;
      int v;
      if (c >= '0' && c <= '9') v = c - '0';
      else if (hex && c >= 'a' && c <= 'f') v = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F') v = c - 'A' + 10;
      else return false;
      if (digits == 7) return false;
      cp = cp * (hex ? 16 : 10) + uint32_t(v);
    }
    if (p_ == end_ || digits == 0 || !IsXmlChar(cp)) return false;
    ++p_;
    scripting::AppendUtf8(out, cp);
    return true;
  }

  // Character data up to the next '<' (or, in an attribute, the closing
  // quote): a span of the source when it needs no change, else decoded into
  // kept text. In an attribute every blank becomes a space.
  bool Chars(char quote, KeepsackDocument::Span& span) {
    const char* start = p_;
    const char* copied = p_;  // the source before this is in decoded_
    bool decoding = false;
    decoded_.clear();
    auto decode = [&] {
      if (!decoding) decoding = true;
      decoded_.append(copied, size_t(p_ - copied));
    };
    while (p_ < end_) {
      const unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '<') {
        if (quote) return false;
        break;
      }
      if (quote && c == static_cast<unsigned char>(quote)) break;
      if (c == '&') {
        decode();
        if (!Reference(decoded_)) return false;
        copied = p_;
      } else if (c < 0x20) {
        if (c == '\r') {
          if (p_ + 1 == end_ || p_[1] != '\n') return false;
          decode();
          ++p_;
          copied = p_;  // the line feed stays
          if (quote) {
            decoded_ += ' ';
            ++line_;
            copied = ++p_;
          }
          continue;
        }
        if (c != '\t' && c != '\n') return false;
        if (c == '\n') ++line_;
        if (quote) {
          decode();
          decoded_ += ' ';
          copied = p_ + 1;
        }
        ++p_;
      } else if (c < 0x80) {
        if (c == ']' && !quote && At("]]>")) return false;
        ++p_;
      } else if (!NonAscii()) {
        return false;
      }
    }
    if (decoding) {
      decoded_.append(copied, size_t(p_ - copied));
      if (decoded_.size() > kMaxText) return false;
      span = doc_.Keep(decoded_);
    } else {
      if (size_t(p_ - start) > kMaxText) return false;
      span = Source(std::string_view(start, size_t(p_ - start)));
    }
    return true;
  }

  // The tag named at p_, which a blank, '>' or '/' must follow.
  Tag Name() {
    for (const TagName& t : kTags)
      if (At(t.name) && p_ + t.name.size() < end_) {
        const char next = p_[t.name.size()];
        if (IsSpace(next) || next == '>' || next == '/') {
          p_ += t.name.size();
          return t.tag;
        }
      }
    return Tag::None;
  }

  // An element at '<', below parent, at depth (PERSIST is 1).
  bool Element(Id parent, int depth, Tag& tag) {
    ++p_;
    tag = Name();
    if (tag == Tag::None || (parent == KeepsackDocument::kNone) != (tag == Tag::Persist)) return false;
    const Id id = doc_.Add(parent, Kind::Element, tag);
    bool empty = false, haveN = false, haveT = false, haveId = false;
    while (true) {
      if (!Blanks() || p_ == end_) return false;
      if (*p_ == '>') {
        ++p_;
        break;
      }
      if (At("/>")) {
        p_ += 2;
        empty = true;
        break;
      }
      if (!spaced_) return false;
      Attr attr;
      if (tag == Tag::Prop && (At("N") || At("T"))) {
        attr = *p_ == 'N' ? Attr::N : Attr::T;
        bool& have = attr == Attr::N ? haveN : haveT;
        if (have) return false;
        have = true;
        if (attr == Attr::T && !haveN) doc_.N(id).tFirst = true;
        ++p_;
      } else if (tag == Tag::Class && At("ID") && !haveId) {
        attr = Attr::ID;
        haveId = true;
        p_ += 2;
      } else {
        return false;
      }
      if (!Blanks() || !At("=")) return false;
      ++p_;
      if (!Blanks() || p_ == end_ || (*p_ != '"' && *p_ != '\'')) return false;
      const char quote = *p_++;
      KeepsackDocument::Span value;
      if (!Chars(quote, value) || p_ == end_) return false;
      ++p_;
      if (attr == Attr::T) doc_.N(id).b = value;
      else doc_.N(id).a = value;
    }
    if (line_ >= kMaxLine || depth > maxNesting_) return false;
    doc_.N(id).line = uint32_t(line_);
    if ((tag == Tag::Prop && !(haveN && haveT)) || (tag == Tag::Class && !haveId)) return false;
    // What the content model asks: PERSIST (PROP+), PROP (V|CLASS), CLASS
    // (RC,ADDR,PROP*), and text only in V, RC and ADDR.
    const bool text = tag == Tag::V || tag == Tag::RC || tag == Tag::Addr;
    int children = 0;
    if (!empty) {
      while (true) {
        if (p_ == end_) return false;
        if (*p_ != '<') {
          if (!text) {
            const char* start = p_;
            if (!Blanks() || p_ == start || (p_ < end_ && *p_ != '<')) return false;
            const std::string_view blank(start, size_t(p_ - start));
            const Id t = doc_.Add(id, Kind::Text, Tag::None);
            doc_.N(t).a = blank.find('\r') == std::string_view::npos ? Source(blank) : doc_.Keep(WithoutReturns(blank));
            continue;
          }
          KeepsackDocument::Span span;
          if (!Chars(0, span)) return false;
          doc_.N(doc_.Add(id, Kind::Text, Tag::None)).a = span;
          continue;
        }
        if (At("</")) break;
        if (At("<!--")) {
          if (!Comment(id)) return false;
          continue;
        }
        if (text || At("<!") || At("<?")) return false;
        Tag child;
        if (!Element(id, depth + 1, child)) return false;
        const bool fits = tag == Tag::Persist ? child == Tag::Prop
                          : tag == Tag::Prop  ? children == 0 && (child == Tag::V || child == Tag::Class)
                                              : child == (children == 0   ? Tag::RC
                                                          : children == 1 ? Tag::Addr
                                                                          : Tag::Prop);
        if (!fits) return false;
        ++children;
      }
      p_ += 2;
      const std::string_view name = NameOf(tag);
      if (!At(name)) return false;
      p_ += name.size();
      if (!Blanks() || !At(">")) return false;
      ++p_;
    }
    switch (tag) {
      case Tag::Persist:
      case Tag::Prop: return children >= 1;
      case Tag::Class: return children >= 2;
      default: return true;
    }
  }

  static std::string WithoutReturns(std::string_view s) {
    std::string out;
    for (char c : s)
      if (c != '\r') out += c;
    return out;
  }

 private:
  KeepsackDocument& doc_;
  const char* p_;
  const char* end_;
  long line_;
  const int maxNesting_;
  bool spaced_ = false;
  std::string decoded_;
};

std::optional<KeepsackDocument> KeepsackDocument::ReadQuick(std::string& text, size_t at, int maxNesting) {
  if (text.size() >= size_t(kAbsent)) return std::nullopt;
  KeepsackDocument doc{Empty{}};
  doc.source_ = std::move(text);
  doc.asciiAttributes_ = false;  // the parser's documents are UTF-8
  if (QuickReader(doc, at, kDocTypeLines + 1, maxNesting).Read()) return doc;
  text = std::move(doc.source_);
  return std::nullopt;
}

// ---- the validating parser ----

namespace {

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

// The first element nested deeper than maxNesting, or nullptr.
xmlNodePtr TooDeep(xmlNodePtr root, int maxNesting) {
  std::vector<std::pair<xmlNodePtr, int>> stack{{root, 1}};
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    if (depth > maxNesting) return node;
    for (xmlNodePtr c = node->last; c; c = c->prev)
      if (c->type == XML_ELEMENT_NODE) stack.push_back({c, depth + 1});
  }
  return nullptr;
}

struct FreeDoc {
  void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};
using DocPtr = std::unique_ptr<xmlDoc, FreeDoc>;

const char* C(const xmlChar* s) { return reinterpret_cast<const char*>(s); }

}  // namespace

// Copies a valid DOM document into the compact tree.
class DomReader {
 public:
  explicit DomReader(KeepsackDocument& doc) : doc_(doc) {}

  // False when the tree holds a node the compact tree has no place for.
  bool Copy(xmlNodePtr from, KeepsackDocument::Id parent) {
    using Kind = KeepsackDocument::Kind;
    for (xmlNodePtr c = from->children; c; c = c->next) {
      switch (c->type) {
        case XML_ELEMENT_NODE: {
          const Tag tag = TagNamed(C(c->name));
          if (tag == Tag::None || c->ns) return false;
          const KeepsackDocument::Id id = doc_.Add(parent, Kind::Element, tag);
          doc_.N(id).line = uint32_t(std::max(0L, xmlGetLineNo(c)));
          bool haveN = false;
          for (xmlAttrPtr a = c->properties; a; a = a->next) {
            const std::string_view name = C(a->name);
            std::string value;
            for (xmlNodePtr t = a->children; t; t = t->next) {
              if (t->type != XML_TEXT_NODE) return false;
              if (t->content) value += C(t->content);
            }
            if (tag == Tag::Prop && (name == "N" || name == "T")) {
              if (name == "N") haveN = true;
              else if (!haveN) doc_.N(id).tFirst = true;
              doc_.SetAttribute(id, name == "N" ? KeepsackDocument::Attr::N : KeepsackDocument::Attr::T, value);
            } else if (tag == Tag::Class && name == "ID") {
              doc_.SetAttribute(id, KeepsackDocument::Attr::ID, value);
            } else {
              return false;
            }
          }
          if (!Copy(c, id)) return false;
          break;
        }
        case XML_TEXT_NODE: Leaf(parent, Kind::Text, c->content); break;
        case XML_CDATA_SECTION_NODE: Leaf(parent, Kind::CData, c->content); break;
        case XML_COMMENT_NODE: Leaf(parent, Kind::Comment, c->content); break;
        case XML_PI_NODE: {
          const KeepsackDocument::Id id = Leaf(parent, Kind::Instruction, c->name);
          if (c->content) doc_.N(id).b = doc_.Keep(C(c->content));
          break;
        }
        default: return false;
      }
    }
    return true;
  }

 private:
  KeepsackDocument::Id Leaf(KeepsackDocument::Id parent, KeepsackDocument::Kind kind, const xmlChar* text) {
    const KeepsackDocument::Id id = doc_.Add(parent, kind, Tag::None);
    if (text) doc_.N(id).a = doc_.Keep(C(text));
    return id;
  }
  KeepsackDocument& doc_;
};

std::variant<KeepsackDocument, KeepsackDocument::Refusal> KeepsackDocument::ReadValidated(std::string_view text,
                                                                                          int maxNesting) {
  std::string whole(kDocType);
  whole += text;
  xmlInitParser();
#if LIBXML_VERSION < 21100
  // The parser's own depth limit, 256 unless raised, is the first refusal of
  // a document nested too deep.
  if (xmlParserMaxDepth < unsigned(maxNesting)) xmlParserMaxDepth = unsigned(maxNesting);
#endif
  ParseErrors errors;
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) throw std::bad_alloc();
  DocPtr parsed(xmlCtxtReadMemory(ctxt, whole.data(), int(whole.size()), nullptr, "UTF-8",
                                  XML_PARSE_DTDVALID | XML_PARSE_NONET | XML_PARSE_BIG_LINES));
  const bool ok = parsed && ctxt->wellFormed && ctxt->valid && !errors.any;
  xmlFreeParserCtxt(ctxt);
  if (!ok) return Refusal{errors.reason.empty() ? "The document is not valid" : errors.reason, errors.line};
  xmlNodePtr root = xmlDocGetRootElement(parsed.get());
  if (xmlNodePtr deep = TooDeep(root, maxNesting))
    return Refusal{"Elements are nested deeper than " + std::to_string(maxNesting) + " levels", xmlGetLineNo(deep)};
  KeepsackDocument doc{Empty{}};
  doc.asciiAttributes_ = parsed->encoding == nullptr;
  const Id top = doc.Add(kNone, Kind::Element, Tag::Persist);
  doc.N(top).line = uint32_t(std::max(0L, xmlGetLineNo(root)));
  if (root->properties || root->ns || TagNamed(C(root->name)) != Tag::Persist || !DomReader(doc).Copy(root, top))
    return Refusal{"The document is not valid", xmlGetLineNo(root)};
  return doc;
}

}  // namespace keepsack
