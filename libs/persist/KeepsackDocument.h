// The bag's document in memory: a compact tree of the few kinds of node the
// persister XML holds. It writes its text byte for byte as the libxml2 DOM
// serializer does, and reads text in two ways: a quick reader that takes only
// documents it knows the validating parser accepts, and libxml2's validating
// parser for everything else, which also gives the reason and line of every
// refusal.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace keepsack {

class KeepsackDocument {
 public:
  using Id = uint32_t;
  static constexpr Id kNone = 0;
  enum class Kind : uint8_t { Element, Text, CData, Comment, Instruction };
  // The elements of the document type; no other element is ever held.
  enum class Tag : uint8_t { None, Persist, Prop, Class, V, RC, Addr };
  // PROP carries N and T, CLASS carries ID.
  enum class Attr : uint8_t { N, T, ID };

  // The reason and line of a text the validating parser refused.
  struct Refusal {
    std::string reason;
    long line = 0;
  };

  // A new document: one empty PERSIST. Like a new DOM document it writes
  // characters beyond ASCII in attribute values as character references.
  KeepsackDocument();

  // The document type put in front of every text read, one declaration a
  // line: the text read starts on the line after it.
  static constexpr std::string_view kDocType =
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
  static constexpr long kDocTypeLines = 16;

  // Reads text from at on, as the document that the document type and it
  // make; the document takes the text over. Gives nothing, and leaves text as
  // it was, when the text holds anything the quick reader does not take (an
  // error of any kind, a processing instruction, a CDATA section, elements
  // nested deeper than maxNesting, more lines or longer texts than it is sure
  // the parser takes): the validating parser then decides.
  static std::optional<KeepsackDocument> ReadQuick(std::string& text, size_t at, int maxNesting);
  // Reads the document the document type and text make with libxml2's
  // validating parser; elements nested deeper than maxNesting are refused.
  // Lines are those of the whole document.
  static std::variant<KeepsackDocument, Refusal> ReadValidated(std::string_view text, int maxNesting);

  Id Root() const { return 1; }
  Id AddElement(Id parent, Tag tag);
  void SetAttribute(Id element, Attr attr, std::string_view value);
  void AddText(Id parent, std::string_view text);
  void AddComment(Id parent, std::string_view text);
  // Takes node out of parent's children.
  void Remove(Id parent, Id node);

  Kind KindOf(Id node) const { return N(node).kind; }
  Tag TagOf(Id node) const { return N(node).tag; }
  Id FirstChild(Id node) const { return N(node).first; }
  Id Next(Id node) const { return N(node).next; }
  bool IsElement(Id node, Tag tag) const { return KindOf(node) == Kind::Element && TagOf(node) == tag; }
  // The first child element of parent with that tag, or kNone.
  Id FirstElement(Id parent, Tag tag) const {
    for (Id c = N(parent).first; c != kNone; c = N(c).next)
      if (IsElement(c, tag)) return c;
    return kNone;
  }
  // The attribute's value; empty when the element lacks it.
  std::string_view Attribute(Id element, Attr attr) const {
    const Node& n = N(element);
    return View(attr == Attr::T ? n.b : n.a);
  }
  // The text and CDATA sections below node, joined (the DOM's text of a node).
  std::string Text(Id node) const;
  // Text(node) when node holds one text and nothing else (the usual value),
  // without a copy; nothing otherwise.
  std::optional<std::string_view> SingleText(Id node) const {
    const Node& n = N(node);
    if (n.first == kNone || n.first != n.last || N(n.first).kind != Kind::Text) return std::nullopt;
    return View(N(n.first).a);
  }
  // The line of the whole document the parser gave an element of a text
  // read (0 when unknown).
  long Line(Id element) const { return N(element).line; }

  // Appends the text of the PERSIST element.
  void Write(std::string& out) const;

 private:
  static constexpr uint32_t kAbsent = UINT32_MAX;
  struct Span {
    uint32_t at = kAbsent, size = 0;
  };
  struct Node {
    Id first = kNone, last = kNone, next = kNone;
    uint32_t line = 0;
    Kind kind = Kind::Element;
    Tag tag = Tag::None;
    bool tFirst = false;  // a PROP read with T before N
    Span a;               // the text of a node; N of PROP, ID of CLASS; a processing instruction's target
    Span b;               // T of PROP; a processing instruction's content
  };
  struct Empty {};
  explicit KeepsackDocument(Empty);
  friend class QuickReader;
  friend class DomReader;

  Id Add(Id parent, Kind kind, Tag tag);
  Span Keep(std::string_view s);
  std::string_view View(Span s) const {
    if (s.at == kAbsent) return {};
    if (s.at < source_.size()) return std::string_view(source_).substr(s.at, s.size);
    return std::string_view(kept_).substr(s.at - source_.size(), s.size);
  }
  void AppendText(Id node, std::string& out) const;
  void WriteNode(Id node, std::string& out) const;
  void WriteAttribute(const char* name, Span value, std::string& out) const;

  // Nodes in blocks, so that a growing document never moves them.
  static constexpr int kBlockBits = 14;
  Node& N(Id id) { return blocks_[id >> kBlockBits][id & ((1u << kBlockBits) - 1)]; }
  const Node& N(Id id) const { return blocks_[id >> kBlockBits][id & ((1u << kBlockBits) - 1)]; }
  std::vector<std::unique_ptr<Node[]>> blocks_;
  Id size_ = 0;
  std::string source_;  // the text read; spans below its size point into it
  std::string kept_;    // every other text, after the source
  bool asciiAttributes_ = true;
};

// Writes a new document's text element by element, in document order, with
// the bytes Write gives for the tree that AddElement, SetAttribute, AddText
// and AddComment would build in the same order: the bag's Store writes
// through it without building the tree. Each call is on the element opened
// last and not yet closed; attributes come before its first child.
class KeepsackWriter {
 public:
  using Tag = KeepsackDocument::Tag;
  using Attr = KeepsackDocument::Attr;
  // Appends to out, which must outlive the writer.
  explicit KeepsackWriter(std::string& out) : out_(out) {}

  // A new element in the open one (the document element when none is open).
  void Open(Tag tag);
  // Written in the order given; as the tree writes them, PROP has N before T.
  void SetAttribute(Attr attr, std::string_view value);
  void AddText(std::string_view text);
  void AddComment(std::string_view text);
  // Ends the open element: "<X/>" when it has no child.
  void Close();
  // A whole PROP of a plain value: as Open(PROP), N and T, a V holding the
  // text, and the two closed. name is written as it stands: it must need no
  // escape in an attribute. plain says the text is Plain.
  void Value(std::string_view name, std::string_view type, std::string_view text, bool plain);
  // True when the text is ASCII that XML carries and text content takes as
  // it stands: no control character but tab and line feed, no '<', '>' or '&'.
  static bool Plain(std::string_view text);
  // Elements opened and not yet closed.
  size_t Depth() const { return open_.size(); }

 private:
  void EndStartTag() {
    if (startOpen_) out_ += '>';
    startOpen_ = false;
  }
  std::string& out_;
  std::vector<Tag> open_;
  bool startOpen_ = false;  // the open element's start tag lacks its '>'
};

}  // namespace keepsack
