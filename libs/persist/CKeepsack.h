// The persister's bag: writes a graph of persistable objects into one XML
// document in memory and rebuilds the graph from it through the owner's class
// factory. An object met several times is written once and comes back as one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "persist/IClassLookup.h"
#include "persist/IClassPersistable.h"

namespace keepsack {

// Class numbers the bag writes itself.
constexpr int32_t kNothingId = -1;
constexpr int32_t kCollectionId = -2;
constexpr int32_t kDictionaryId = -3;

// The deepest element nesting the bag writes and reads: a chain of the most
// decisions a design holds (32767) nests about four levels a decision, twice
// over. A deeper graph fails with error 28 (out of stack space), raised once:
// its source names the innermost write and Store, not every level between.
constexpr int kMaxNesting = 1 << 18;

class CKeepsack : public automation::Dispatch {
 public:
  CKeepsack();
  ~CKeepsack() override;
  CKeepsack(const CKeepsack&) = delete;
  CKeepsack& operator=(const CKeepsack&) = delete;

  // Writes the graph of objRootClass as the root named sRootName. With a name,
  // on a bag that holds a document, only that root is added or replaced;
  // otherwise a new document is started.
  void Store(const automation::ObjectPtr& objRootClass, const std::string& sRootName = {});
  // WriteProperty(sName, Variant(text), Variant(sDefault)) without making
  // the Variants: a String, not stored when it equals sDefault.
  void WriteText(std::string_view sName, std::string_view text, std::string_view sDefault);
  // The text Contents gives after Store(objRootClass, sRootName) on a new
  // document, written as the graph is walked, without building the
  // document; raises as Store does. Any document the bag held is dropped,
  // and it holds none afterwards, also while the graph is written (a
  // ReadProperty then raises 425).
  std::string StoreContents(const automation::ObjectPtr& objRootClass, const std::string& sRootName = {});
  // Rebuilds the graph stored under sRootName and returns its root object.
  automation::ObjectPtr Restore(const std::string& sRootName = {});
  // The value stored under sName in the current element, or vDefault.
  automation::Variant ReadProperty(const std::string& sName,
                                   const automation::Variant& vDefault = automation::Variant::Missing());
  // Stores vData under sName in the current element unless it equals vDefault;
  // objects are always written.
  void WriteProperty(const std::string& sName, const automation::Variant& vData,
                     const automation::Variant& vDefault = automation::Variant::Missing());

  // The document as XML text (UTF-8); empty when there is none.
  std::string Contents() const;
  // Replaces the document by the text after validating it; 8-bit text that is
  // not UTF-8 is read as Windows-1252.
  void setContents(const std::string& text);

  std::shared_ptr<IClassLookup> ClassLookup() const;
  void setClassLookup(std::shared_ptr<IClassLookup> lookup);
  bool Initialized() const;
  bool HumanReadable() const;
  void setHumanReadable(bool value);

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "CKeepsack"; }

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace keepsack
