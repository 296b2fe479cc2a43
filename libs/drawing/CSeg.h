// A straight segment between two point objects, with the IDs of the one or
// two entities that have it as an edge. Persisted as class 6.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/CPt.h"
#include "drawing/Plotboard.h"
#include "gdi/Types.h"

namespace plotboard {

using RECT = gdi::Rect;

class CSeg : public automation::Dispatch, public keepsack::IClassPersistable {
 public:
  static constexpr int32_t kClassId = 6;

  // Whether a1-a2 crosses b1-b2 (ends included; parallel and collinear
  // segments never cross). On a crossing sets x, y and, when given, the Z of
  // the crossing along each segment. Products are taken in 64 bits; the
  // differences of the ends raise 6 when they leave the Long range.
  bool SegsCrossing(const CPt& a1, const CPt& a2, const CPt& b1, const CPt& b2, float& x, float& y, float* z1 = nullptr,
                    float* z2 = nullptr) const;
  // True when ID2 is 0; the answer is kept and persisted as "Exterior".
  bool Exterior();
  bool Selected() const { return selected_; }
  void setSelected(bool v) { selected_ = v; }
  // The end points and the last hit point; each read of an empty one stores a
  // new point (0, 0, 0) first.
  const CPtPtr& PtHit();
  void setPtHit(CPtPtr p) { ptHit_ = std::move(p); }
  const CPtPtr& Pt2();
  void setPt2(CPtPtr p) { pt2_ = std::move(p); }
  const CPtPtr& Pt1();
  void setPt1(CPtPtr p) { pt1_ = std::move(p); }
  int32_t ID1() const { return id1_; }
  void setID1(int32_t v) { id1_ = v; }
  int32_t ID2() const { return id2_; }
  void setID2(int32_t v) { id2_ = v; }
  // Draws the segment through the owner; width 0 becomes 15 and mode 0
  // becomes 7 (XOR), written back. 91 without an owner.
  void Draw(int32_t& drawWidth, int32_t& drawMode);
  void Draw();

  OwnerRef& PlotboardParent() { return owner_; }
  // Whether both segments join the same two positions, in either direction.
  bool SameAs(CSeg& other);
  // Whether point lies within tolerance of the segment, measured vertically
  // (horizontally for a steep segment whose ends differ in x by 1 to 3);
  // sets PtHit to the point on the segment unless the point is outside the
  // segment's box grown by the tolerance.
  bool HitTest(const CPt& point, double tolerance);
  // The segment's box (Top the smaller y) grown by tolerance, halves to even.
  RECT GetBoundingRect(double tolerance = 0);
  // (y2 - y1) / (x2 - x1); 11 "Undefined slope: vertical line" when the ends
  // differ in x by less than 4.
  float GetSlope();
  float GetYIntercept();
  float GetDeltaX();
  float GetDeltaY();
  // Where the two segments' lines meet when both segments reach it (within 3
  // of the other segment and 1 of this one); nullptr otherwise. 17 when a
  // slope fails although neither segment is nearly vertical.
  CPtPtr SegsIntersection(CSeg& other);

  void WriteProperties(keepsack::CKeepsack& bag) override;
  void ReadProperties(keepsack::CKeepsack& bag) override;
  int32_t UCID() const override { return kClassId; }
  std::string ClassName() const override { return "CSeg"; }

 private:
  CPtPtr pt1_, pt2_, ptHit_;
  bool selected_ = false;
  int32_t id1_ = 0;
  int32_t id2_ = 0;
  bool exterior_ = false;
  OwnerRef owner_;
};

// SegsCrossing of plain points, without the Z.
bool SegsCrossingXY(gdi::Point a1, gdi::Point a2, gdi::Point b1, gdi::Point b2, float& x, float& y);

using CSegPtr = std::shared_ptr<CSeg>;

}  // namespace plotboard
