// "For each" over any object of the library: the object supplies a walker,
// the enumerator offers the platform's variant-enumeration interface.
#pragma once

#include <cstdint>
#include <memory>

#include "automation/Variant.h"

namespace ledgro {

class IVariantWalker {
 public:
  virtual ~IVariantWalker() = default;
  // The next value into v and True, or False when there is none.
  virtual bool More(automation::Variant& v) = 0;
  virtual void Reset() = 0;
  virtual void Skip(int32_t& count) = 0;
};

class CEnumVariant {
 public:
  void Attach(std::shared_ptr<IVariantWalker> walker) { walker_ = std::move(walker); }
  bool ClsNext(automation::Variant& v);
  void ClsSkip(int32_t& count);

  // The enumeration interface: result codes, never raises. Next fills up to
  // celt elements of rgVar and leaves none half-filled on an error.
  int32_t Next(uint32_t celt, automation::Variant* rgVar, uint32_t* pceltFetched);
  int32_t Skip(uint32_t celt);
  int32_t Reset();
  // Not supported: yields no enumerator.
  std::shared_ptr<CEnumVariant> Clone() const { return nullptr; }

 private:
  std::shared_ptr<IVariantWalker> walker_;
};

// An error number as a result code: 0 and 1 stay, a number with its top bit
// set is one already, any other n gives n Or &H800A0000.
int32_t ResultCodeOf(int32_t number);

}  // namespace ledgro
