/*
 * Adapts a walker to a variant-enumeration interface that reports by result code. Next and Skip go
 * through ClsNext and ClsSkip, which raise when no walker is attached, and CodeOfCurrent turns
 * whatever was thrown into a code. Reset without a walker simply succeeds.
 */
#include "ledgro/CEnumVariant.h"

#include <algorithm>
#include <new>

#include "automation/Dispatch.h"
#include "automation/Error.h"

namespace ledgro {

int32_t ResultCodeOf(int32_t number) {
  // Error 7, for example, becomes 0x800A0007.
  if (number == 0 || number == 1 || number < 0) return number;
  return int32_t(uint32_t(number) | 0x800A0000u);
}

namespace {
int32_t CodeOfCurrent() {
  try {
    // Rethrows the exception being handled, so this may run only inside a catch block.
    throw;
  } catch (const automation::Error& e) {
    return ResultCodeOf(e.Number());
  } catch (const std::bad_alloc&) {
    return ResultCodeOf(automation::errOutOfMemory);
  } catch (...) {
    return ResultCodeOf(51);
  }
}
}  // namespace

bool CEnumVariant::ClsNext(automation::Variant& v) {
  if (!walker_) automation::Raise91();
  return walker_->More(v);
}

void CEnumVariant::ClsSkip(int32_t& count) {
  if (!walker_) automation::Raise91();
  walker_->Skip(count);
}

int32_t CEnumVariant::Next(uint32_t celt, automation::Variant* rgVar, uint32_t* pceltFetched) {
  // One call hands out at most 32767 elements, however many are asked for.
  const uint32_t wanted = std::min<uint32_t>(celt, 32767);
  uint32_t fetched = 0;
  try {
    for (uint32_t i = 0; i < wanted; ++i) {
      automation::Variant v;
      if (!ClsNext(v)) break;
      rgVar[fetched++] = std::move(v);
    }
  } catch (...) {
    const int32_t code = CodeOfCurrent();
    while (fetched > 0) rgVar[--fetched] = automation::Variant();
    if (pceltFetched) *pceltFetched = 0;
    return code;
  }
  if (pceltFetched) *pceltFetched = fetched;
  return fetched == 0 ? 1 : 0;
}

int32_t CEnumVariant::Skip(uint32_t celt) {
  try {
    // Clamped so that a huge celt does not turn negative.
    int32_t count = int32_t(std::min<uint32_t>(celt, INT32_MAX));
    ClsSkip(count);
    return 0;
  } catch (...) {
    return CodeOfCurrent();
  }
}

int32_t CEnumVariant::Reset() {
  try {
    if (walker_) walker_->Reset();
    return 0;
  } catch (...) {
    return CodeOfCurrent();
  }
}

}  // namespace ledgro
