/*
 * Maps a class number to a freshly made drawing object, with a lookup in front that answers number
 * 1 from the control it holds and passes other numbers on to the factory function.
 */
#include "drawing/DrawingClasses.h"

#include "drawing/CDrwEntities.h"
#include "drawing/CPts.h"
#include "drawing/CSegs.h"
#include "drawing/CVertices.h"
#include "drawing/CViews.h"

namespace plotboard {

automation::ObjectPtr CreateDrawingClass(int32_t ucid) {
  switch (ucid) {
    case CDrwEntity::kClassId: return std::make_shared<CDrwEntity>();
    case CDrwEntities::kClassId: return std::make_shared<CDrwEntities>();
    case CSeg::kClassId: return std::make_shared<CSeg>();
    case CSegs::kClassId: return std::make_shared<CSegs>();
    case CPt::kClassId: return std::make_shared<CPt>();
    case CPts::kClassId: return std::make_shared<CPts>();
    case CView::kClassId: return std::make_shared<CView>();
    case CViews::kClassId: return std::make_shared<CViews>();
    case CVertex::kClassId: return std::make_shared<CVertex>();
    case CVertices::kClassId: return std::make_shared<CVertices>();
    default: return nullptr;
  }
}

automation::ObjectPtr DrawingLookup::CreateClass(int32_t& lUCID) {
  // Hands out the same shared control on each call, not a new object; a lookup built without one
  // returns nullptr here, as an unlisted number does in the switch.
  if (lUCID == 1) return control_;
  return CreateDrawingClass(lUCID);
}

}  // namespace plotboard
