// One shape of a drawing: a rectangle by two opposite corners or a polygon by
// its vertices, with its identity, flags, drawing order, daylighting points
// and directed links to other entities. Persisted as class 2.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/Variant.h"
#include "drawing/CPts.h"
#include "drawing/CSegs.h"
#include "drawing/Plotboard.h"

namespace plotboard {

class CDrwEntities;
// The smallest and largest x and y of some points.
struct PointExtremes {
  int32_t minX, minY, maxX, maxY;
};
using CDrwEntitiesPtr = std::shared_ptr<CDrwEntities>;

enum enumType_ : int32_t { deRectangle = 0, dePolygon = 1 };
enum ImageType : int32_t { itNone = 0, itStretched = 1, itClipped = 2, itPattern = 3 };
// Published with the entity; no member interprets it.
enum VectorType : int32_t { vtClckWiseOrtho = 0, vtCtrClckWiseOrtho = 1, vtStraight = 2 };

// The bits of Booleanvars.
enum : int16_t { kSelectedBit = 1, kHilightedBit = 2, kMoveableBit = 4 };

class CDrwEntity : public automation::Dispatch, public keepsack::IClassPersistable {
 public:
  static constexpr int32_t kClassId = 2;
  // The error RemoveLink raises for an argument that is neither an entity nor a number.
  static constexpr int32_t kInvalidLinkParameter = -2147220504;

  CDrwEntity();

  // Fill settings of the forms runtime, stored for the control.
  int32_t FillStyle() const { return fillStyle_; }
  void setFillStyle(int32_t v) { fillStyle_ = v; }
  int32_t FillColor() const { return fillColor_; }
  void setFillColor(int32_t v) { fillColor_ = v; }

  // Asks the owner to move the entity by distance; False without an owner,
  // True otherwise.
  bool MoveEntity(const CPtPtr& distance);
  // Tells the owner the points changed; 91 without an owner.
  void ChangedPts();
  // Links child under its ID and this entity into child's Parents; a link
  // whose key is already taken is left as it is.
  void AddLink(const std::shared_ptr<CDrwEntity>& child);
  // Removes the link to a child given as the entity or as its ID (a number or
  // a numeric text); a link that is not there is no error. Anything else
  // raises -2147220504 "Invalid parameter to RemoveLink".
  void RemoveLink(const automation::Variant& link);
  void ClearLinks();
  void ClearParentLinks();
  // The IDs of the children (parents) followed by one 0; empty without any.
  std::vector<int32_t> GetLinkChildren() const;
  std::vector<int32_t> GetLinkParents() const;
  // Copies ID, Name, Type_, Moveable, points and daylighting points into
  // target (new point objects); 91 after the first two steps when this entity
  // has no point collection.
  void Copy(CDrwEntity& target);
  // Whether the entity can be stored in a collection: type 0 to 2, at least
  // two points, and a rectangle's first two corners differ in x and in y.
  bool Valid() const;
  // Sets ID 0, clears the flags and drops the point collection.
  void Clear();

  // Geometry (EntityGeometry.cpp). The corners and the sizes raise 91 without
  // a point collection; sums and differences raise 6 on overflow.
  // A rectangle becomes the polygon of its four corners; always True.
  bool RectToPoly();
  // Offsets every point by distance when the entity is moveable.
  void Translate(const CPt& distance);
  CPtPtr LowerLeft() const;
  CPtPtr LowerRight() const;
  CPtPtr UpperRight() const;
  CPtPtr UpperLeft() const;
  int32_t Width() const;
  int32_t Height() const;
  CPtPtr CenterPt();
  // CenterPt's coordinates, without making a point.
  gdi::Point Center();
  // The box: Left the smallest x, Top the smallest y; all 0 for no points or
  // a polygon without area.
  RECT BoundingRect();
  // The outline: Pk to Pk+1 and Pn to P1, joining the entity's own points.
  CSegsPtr GetSegments() const;
  // Where segment crosses the outline first (edge order), or nullptr.
  CPtPtr SegmentCrosses(CSeg& segment);
  // Whether the segment from a to b crosses the outline, and where first
  // (as SegmentCrosses gives it, before rounding); makes no points.
  bool SegmentCrossing(const CPt& a, const CPt& b, float& x, float& y);
  bool SegmentCrossing(gdi::Point a, gdi::Point b, float& x, float& y);

  const automation::Variant& TagVariant() const { return tag_; }
  void setTagVariant(automation::Variant v) { tag_ = std::move(v); }
  int32_t ImageType() const { return imageType_; }
  void setImageType(int32_t v) { imageType_ = v; }
  const automation::ObjectPtr& Image() const { return image_; }
  void setImage(automation::ObjectPtr v) { image_ = std::move(v); }
  bool Moveable() const { return booleanvars_ & kMoveableBit; }
  void setMoveable(bool v) { SetBit(kMoveableBit, v); }
  // Daylighting point 1 or 2, a new (0, 0) first when none is set; 9 for any
  // other index.
  const CPtPtr& DaylRefPt(int16_t index);
  void setDaylRefPt(int16_t index, CPtPtr point);
  bool Hilighted() const { return booleanvars_ & kHilightedBit; }
  void setHilighted(bool v) { SetBit(kHilightedBit, v); }
  bool Selected() const { return booleanvars_ & kSelectedBit; }
  void setSelected(bool v) { SetBit(kSelectedBit, v); }
  int16_t Booleanvars() const { return booleanvars_; }
  int32_t Type_() const { return type_; }
  void setType_(int32_t v) {
    GeometryChanged(*this);
    type_ = v;
  }
  int32_t ID() const { return id_; }
  void setID(int32_t v) {
    if (v != id_) OrderChanged();
    id_ = v;
  }
  // The points, an empty collection owned by this entity first when none is held.
  const CPtsPtr& pts();
  // The collection held, or nullptr.
  const CPtsPtr& ptsHeld() const { return pts_; }
  void setpts(CPtsPtr p);
  const std::string& Name() const { return name_; }
  void setName(std::string v) { name_ = std::move(v); }
  int32_t ZOrder() const { return zOrder_; }
  void setZOrder(int32_t v) {
    if (v != zOrder_) OrderChanged();
    zOrder_ = v;
  }
  const std::string& Label() const { return label_; }
  void setLabel(std::string v) { label_ = std::move(v); }
  // Asks the owner to draw entity; 91 without an owner.
  void Draw(CDrwEntity& entity, int32_t drawStyle, const CPt* distance = nullptr, const CPt* pivot = nullptr,
            float rotation = 0);

  OwnerRef& PlotboardParent() { return owner_; }
  // The children (parents), an empty collection first when none is held.
  const CDrwEntitiesPtr& Links() const;
  const CDrwEntitiesPtr& Parents() const;
  // The collection held, or nullptr: most entities of a large drawing have
  // no links or no parents, so neither is made before it is needed.
  const CDrwEntitiesPtr& LinksHeld() const { return links_; }
  const CDrwEntitiesPtr& ParentsHeld() const { return parents_; }
  void setParents(CDrwEntitiesPtr p) { parents_ = std::move(p); }
  // Drops both link collections without touching the other ends: linked
  // entities hold each other, so the control breaks the cycles this way
  // when it throws a whole drawing away.
  void ReleaseLinks();

  void WriteProperties(keepsack::CKeepsack& bag) override;
  void ReadProperties(keepsack::CKeepsack& bag) override;
  int32_t UCID() const override { return kClassId; }
  std::string ClassName() const override { return "CDrwEntity"; }

  // Whether what was worked out from the shape at revision at (a
  // GeometryRevision) still holds: no change of this entity's, and none that
  // may concern any entity, came after it.
  bool GeometryHolds(uint64_t at) const {
    return at != kStale && at >= geometryStamp_ && at >= SharedGeometryRevision();
  }

 private:
  friend void GeometryChanged(CDrwEntity& entity);
  std::shared_ptr<CDrwEntity> self() { return std::static_pointer_cast<CDrwEntity>(shared_from_this()); }
  void SetBit(int16_t bit, bool v) { booleanvars_ = int16_t(v ? (booleanvars_ | bit) : (booleanvars_ & ~bit)); }
  const CPts& Points() const;  // 91 without a collection
  std::vector<gdi::Point> Outline();
  RECT BoxOfPoints();
  // The extremes the centre lies halfway between (a rectangle's corners).
  const PointExtremes& CentreExtremes();

  // What the spatial index reads of an entity, together.
  int32_t id_ = 0;
  int32_t zOrder_ = 0;
  int32_t type_ = deRectangle;
  int16_t booleanvars_ = 0;
  // The revision of the last change of this entity's shape.
  uint64_t geometryStamp_ = 0;
  // What BoundingRect and CentreExtremes gave, while the shape holds as it
  // was at the revision noted with it.
  static constexpr uint64_t kStale = ~uint64_t(0);
  uint64_t boxRevision_ = kStale;
  RECT box_;
  uint64_t centreRevision_ = kStale;
  PointExtremes centre_{0, 0, 0, 0};
  CPtsPtr pts_;
  std::string name_, label_;
  automation::Variant tag_;
  int32_t fillStyle_ = 0;
  int32_t fillColor_ = 0;
  int32_t imageType_ = itNone;
  automation::ObjectPtr image_;
  std::array<CPtPtr, 2> dayl_;
  mutable CDrwEntitiesPtr links_, parents_;
  OwnerRef owner_;
};

using CDrwEntityPtr = std::shared_ptr<CDrwEntity>;

}  // namespace plotboard
