/*
 * Publishes a changed flag and an instance number to automation callers through a member table.
 */
#include "ledgro/CObjectsIO.h"

#include "automation/Conversions.h"
#include "ledgro/Ledgro.h"

namespace ledgro {

using automation::Args;
using automation::Variant;

CObjectsIO::CObjectsIO() : id_(NextInstance()) {}

const automation::MemberTable& CObjectsIO::Members() const {
  using T = CObjectsIO;
  // Built on the first call and shared by every instance; the entries hold no object and get
  // theirs as s. Both Dirty entries use number 1, one to read and one to write, while ClassDebugID
  // can only be read.
  static const automation::MemberTable table = automation::MemberBuilder<T>()
                                                   .get("Dirty", 1, [](T& s, Args&) { return Variant(s.Dirty()); })
                                                   .let("Dirty", 1,
                                                        [](T& s, Args& a) {
                                                          // The value being assigned is the last argument.
                                                          s.setDirty(automation::CBool(a.back()));
                                                          return Variant();
                                                        })
                                                   .get("ClassDebugID", 2, [](T& s, Args&) { return s.ClassDebugID(); })
                                                   .build();
  return table;
}

}  // namespace ledgro
