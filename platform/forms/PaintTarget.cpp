#include "forms/PaintTarget.h"

namespace forms {

namespace {
PaintTargetFactory& Factory() {
  static PaintTargetFactory factory;
  return factory;
}
}  // namespace

void SetPaintTargetFactory(PaintTargetFactory factory) { Factory() = std::move(factory); }
const PaintTargetFactory& CurrentPaintTargetFactory() { return Factory(); }

}  // namespace forms
