// A host model kept in memory: decision values by upper-case name and by
// position, and selectors with named columns, reached by member name.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "automation/Dispatch.h"
#include "automation/Error.h"

namespace lexicor {

// Holds one decision value, which callers reach by the member name Data.
class MemoryDecision : public automation::Dispatch {
 public:
  automation::Variant data;
  const automation::MemberTable& Members() const override {
    // Built on the first call and shared by all instances. This works because the getter receives
    // the object as an argument and captures nothing.
    static const automation::MemberTable t =
        automation::MemberBuilder<MemoryDecision>()
            .get("Data", 1, [](MemoryDecision& d, automation::Args&) { return d.data; })
            .build();
    return t;
  }
};

// Decisions by position (a number) or by upper-case name.
class MemoryDecisions : public automation::Dispatch {
 public:
  // Kept in the order of first setting; position n, as callers count, is items[n - 1].
  std::vector<std::shared_ptr<MemoryDecision>> items;
  // Gives the zero-based index into items. Keys must be upper case, since Item converts the name
  // it is asked for before searching.
  std::unordered_map<std::string, size_t> byName;

  const automation::MemberTable& Members() const override {
    static const automation::MemberTable t = automation::MemberBuilder<MemoryDecisions>()
                                                 .get("Item", automation::DISPID_VALUE,
                                                      [](MemoryDecisions& d, automation::Args& a) {
                                                        const automation::Variant& key = automation::Arg(a, 0);
                                                        // Text is taken as a name and anything else as a
                                                        // position, so the text "2" looks for a decision
                                                        // named 2, not for the second one.
                                                        if (key.IsString()) {
                                                          auto it = d.byName.find(automation::UCase(key.String()));
                                                          if (it == d.byName.end())
                                                            automation::Raise(automation::errElementNotFound);
                                                          return automation::Variant(d.items[it->second]);
                                                        }
                                                        int32_t n = automation::CInt(key);
                                                        // Positions start at 1, so 0 has to be refused
                                                        // before 1 is subtracted below. A bad position and
                                                        // an unknown name raise different errors.
                                                        if (n < 1 || size_t(n) > d.items.size())
                                                          automation::Raise(automation::errSubscript);
                                                        return automation::Variant(d.items[size_t(n) - 1]);
                                                      })
                                                 .build();
    return t;
  }
};

// One selector as a table of text. Columns are found by name, and the index found is used directly
// on a row, so each row needs at least as many cells as there are columns.
class MemoryList : public automation::Dispatch {
 public:
  std::string name;
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;  // column 0 is the item name

  // Ignores case and returns the first match. An unknown name raises an error here, whereas
  // GetColumn falls back to the item names.
  int32_t Column(const automation::Variant& ref) const {
    std::string want = automation::UCase(automation::CStr(ref));
    for (size_t c = 0; c < columns.size(); ++c)
      if (automation::UCase(columns[c]) == want) return int32_t(c);
    automation::Raise(automation::errSubscript);
  }

  const automation::MemberTable& Members() const override {
    using automation::Args;
    using automation::Variant;
    static const automation::MemberTable t =
        automation::MemberBuilder<MemoryList>()
            .get("Count", 1, [](MemoryList& l, Args&) { return Variant(int16_t(l.rows.size())); })
            .method("GetColumn", 2,
                    [](MemoryList& l, Args& a) {
                      auto c = std::make_shared<automation::Collection>();
                      // An unknown column gives the item names.
                      int32_t col = 0;
                      // Only the stored name is converted to upper case, so the caller has to pass
                      // the column in upper case: PRICE finds Price, but Price itself would give
                      // column 0.
                      for (size_t k = 0; k < l.columns.size(); ++k)
                        if (automation::UCase(l.columns[k]) == automation::CStr(a.at(0))) col = int32_t(k);
                      // The collection is filled anew on each call, so it doesn't follow later
                      // changes to the rows.
                      for (auto& r : l.rows) c->Add(Variant(r[size_t(col)]));
                      return Variant(c);
                    })
            .method("Item", 3,
                    [](MemoryList& l, Args& a) {
                      // The column comes first and the item position second. For the Colors list
                      // in the expression tests, Price and 2 give "20".
                      int32_t i = automation::CLng(a.at(1));
                      // Tested before the column is resolved, so a position out of range gives
                      // Empty even if the column is unknown.
                      if (i < 1 || size_t(i) > l.rows.size()) return Variant();
                      return Variant(l.rows[size_t(i) - 1][size_t(l.Column(a.at(0)))]);
                    })
            .method("ItemByName", 4,
                    [](MemoryList& l, Args& a) {
                      // The item name must match exactly, including case. The column is resolved
                      // only once a row matches, so an unknown item gives Empty whatever the
                      // column.
                      for (auto& r : l.rows)
                        if (r[0] == automation::CStr(a.at(1))) return Variant(r[size_t(l.Column(a.at(0)))]);
                      return Variant();
                    })
            .build();
    return t;
  }
};

class MemoryLists : public automation::Dispatch {
 public:
  std::vector<std::shared_ptr<MemoryList>> lists;

  // Ignores case and returns the first match, or null if there is none. AddList accepts a repeated
  // name, and the later list is then not reachable through here.
  std::shared_ptr<MemoryList> Find(const std::string& name) const {
    for (auto& l : lists)
      if (automation::UCase(l->name) == automation::UCase(name)) return l;
    return nullptr;
  }

  const automation::MemberTable& Members() const override {
    using automation::Args;
    using automation::Variant;
    // KillList hands out the selector object itself, for calls to its own members, while GetList
    // gives just a collection of its item names. Both answer an unknown name with a null object,
    // not an error.
    static const automation::MemberTable t =
        automation::MemberBuilder<MemoryLists>()
            .method("KillList", 1, [](MemoryLists& m, Args& a) { return Variant(m.Find(automation::CStr(a.at(0)))); })
            .get("GetList", 2,
                 [](MemoryLists& m, Args& a) {
                   auto list = m.Find(automation::CStr(a.at(0)));
                   if (!list) return Variant(nullptr);
                   auto c = std::make_shared<automation::Collection>();
                   for (auto& r : list->rows) c->Add(Variant(r[0]));
                   return Variant(c);
                 })
            .build();
    return t;
  }
};

// The root object given to CToken as its model. Its KillList member returns the set of selectors,
// and that set has a KillList member of its own which takes a name.
class MemoryHost : public automation::Dispatch {
 public:
  MemoryHost() : decisions_(std::make_shared<MemoryDecisions>()), lists_(std::make_shared<MemoryLists>()) {}

  // Setting a known key replaces the value in place, so its position stays the same. The key is
  // stored as given and must be upper case to be found through Item.
  void SetDecision(const std::string& key, automation::Variant value) {
    auto it = decisions_->byName.find(key);
    if (it != decisions_->byName.end()) {
      decisions_->items[it->second]->data = std::move(value);
      return;
    }
    auto d = std::make_shared<MemoryDecision>();
    d->data = std::move(value);
    // The size is read before the push, so it is the index the new item is about to get. Swapping
    // the two lines would make every name point one past its item.
    decisions_->byName[key] = decisions_->items.size();
    decisions_->items.push_back(d);
  }

  // Appends without checking the shape: the first cell of each row is the item name, and the other
  // cells follow the order of columns.
  void AddList(const std::string& name, std::vector<std::string> columns, std::vector<std::vector<std::string>> rows) {
    auto l = std::make_shared<MemoryList>();
    l->name = name;
    l->columns = std::move(columns);
    l->rows = std::move(rows);
    lists_->lists.push_back(l);
  }

  const automation::MemberTable& Members() const override {
    using automation::Args;
    using automation::Variant;
    static const automation::MemberTable t =
        automation::MemberBuilder<MemoryHost>()
            .get("Decisions", 1, [](MemoryHost& h, Args&) { return Variant(h.decisions_); })
            .get("KillList", 2, [](MemoryHost& h, Args&) { return Variant(h.lists_); })
            .build();
    return t;
  }

 private:
  // The members return these same shared objects, so a caller that holds one also sees decisions
  // or lists added later.
  std::shared_ptr<MemoryDecisions> decisions_;
  std::shared_ptr<MemoryLists> lists_;
};

}  // namespace lexicor
