#include "drawing/LinkDrawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "drawing/CSeg.h"
#include "drawing/CgdiPolygon.h"
#include "drawing/Plotboard.h"
#include "drawing/Prefetch.h"

namespace plotboard {

namespace {

constexpr double kPi = 3.14159;
constexpr double kHalfAngle = 0.5235983333333333;  // 30 degrees: the arrowhead's sides against the link
constexpr double kArrowPart = 0.02;                // of the view width
constexpr int32_t kLinkWidth = 2;
constexpr int32_t kArrowWidth = 3;

// Pops the pushed properties however the procedure ends.
class PenScope {
 public:
  PenScope(ChDC& wrapper, uint32_t colorOutline) : wrapper_(wrapper) { SetUpLinkPen(wrapper, colorOutline); }
  ~PenScope() noexcept(false) {
    if (std::uncaught_exceptions() > uncaught_) {
      try {
        wrapper_.PopProperties();
      } catch (...) {
        // The error in flight is the one to report.
      }
      return;
    }
    wrapper_.PopProperties();
  }
  PenScope(const PenScope&) = delete;
  PenScope& operator=(const PenScope&) = delete;

 private:
  ChDC& wrapper_;
  int uncaught_ = std::uncaught_exceptions();
};

// Where the segment a to b first crosses the entity's outline, else fallback.
gdi::Point CrossingOr(CDrwEntity& entity, gdi::Point a, gdi::Point b, gdi::Point fallback) {
  float x = 0, y = 0;
  return entity.SegmentCrossing(a, b, x, y) ? gdi::Point{ToLong(x), ToLong(y)} : fallback;
}

gdi::Point XY(const CPt& p) { return {p.x(), p.y()}; }

// The five settings of a rubber link, without a push.
void RubberPen(ChDC& w, uint32_t colorOutline) {
  w.setForeColor(uint32_t(colorOutline));
  w.setFillColor(uint32_t(colorOutline));
  w.setDrawMode(gdi::R2_NOTXORPEN);
  w.setDrawStyle(gdi::PS_SOLID);
  w.setDrawWidth(kLinkWidth);
}

bool IsEmpty(const CDrwEntitiesPtr& c) { return !c || c->Count() == 0; }

}  // namespace

void SetUpLinkPen(ChDC& wrapper, uint32_t colorOutline) {
  wrapper.PushProperties();
  wrapper.setForeColor(uint32_t(colorOutline));
  wrapper.setFillColor(uint32_t(colorOutline));
  wrapper.setDrawMode(gdi::R2_COPYPEN);
  wrapper.setDrawStyle(gdi::PS_SOLID);
  wrapper.setDrawWidth(kLinkWidth);
}

namespace {

void Arrowhead(const ChDCPtr& wrapper, gdi::Point pt1, gdi::Point pt2, gdi::Point tip, const LinkSettings& settings) {
  const float size = float(kArrowPart * settings.ViewWidth);
  const int32_t dx = SubL(pt2.x, pt1.x), dy = SubL(pt2.y, pt1.y);
  const double a0 = dx == 0 ? kPi / 2 : std::atan(std::fabs(double(dy) / double(dx)));
  double a = a0;
  if (dx < 0 && dy > 0) a = kPi - a0;
  else if ((dx < 0 && dy == 0) || (dx <= 0 && dy < 0)) a = a0 + kPi;
  else if (dx > 0 && dy < 0) a = 2 * kPi - a0;
  auto corner = [&](double angle) {
    return gdi::Point{ToLong(tip.x - size * std::cos(angle)), ToLong(tip.y - size * std::sin(angle))};
  };
  const gdi::Point corners[3] = {tip, corner(a - kHalfAngle), corner(a + kHalfAngle)};
  CgdiPolygon polygon;
  polygon.sethdc(wrapper);
  wrapper->PushProperties();
  try {
    wrapper->setFillColor(uint32_t(settings.ColorOutline));
    wrapper->setDrawWidth(kArrowWidth);
    wrapper->setFillStyle(0);
    polygon.Draw(corners, 3);
  } catch (...) {
    wrapper->PopProperties();
    throw;
  }
  wrapper->PopProperties();
}

}  // namespace

void DrawArrowhead(const ChDCPtr& wrapper, const CPt& pt1, const CPt& pt2, const CPt& tip,
                   const LinkSettings& settings) {
  Arrowhead(wrapper, XY(pt1), XY(pt2), XY(tip), settings);
}

void DrawConnector(CgdiLine& line, CDrwEntity& source, CDrwEntity& destination, const LinkSettings& settings) {
  const gdi::Point cS = source.Center(), cD = destination.Center();
  if (!settings.Orthogonal) {
    const gdi::Point start = CrossingOr(source, cS, cD, cS);
    const gdi::Point end = CrossingOr(destination, cS, cD, cD);
    line.Draw(start, end);
    Arrowhead(line.hdc(), start, end, end, settings);
    return;
  }
  // The pieces meet halfway between the centres, across the tree's direction.
  gdi::Point atSource, atDestination;
  if (settings.VertTree) {
    const int32_t m = int32_t((int64_t(cS.y) + cD.y) / 2);
    atSource = {cS.x, m};
    atDestination = {cD.x, m};
  } else {
    const int32_t m = int32_t((int64_t(cS.x) + cD.x) / 2);
    atSource = {m, cS.y};
    atDestination = {m, cD.y};
  }
  line.Draw(CrossingOr(source, cS, atSource, cS), atSource);
  const gdi::Point start = CrossingOr(destination, atDestination, cD, cD);
  line.Draw(start, atDestination);
  Arrowhead(line.hdc(), atDestination, start, start, settings);
  line.Draw(atDestination, atSource);
}

namespace {

// The world box a link must reach into to set a pixel of the picture: the
// part of the world the picture shows, widened by the arrowhead and a few
// pixels for the pens. A link's pieces and arrowhead lie within the box of
// its two centres widened the same way.
struct PictureBox {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool Reached(gdi::Point a, gdi::Point b) const {
    return std::max(a.x, b.x) >= minX && std::min(a.x, b.x) <= maxX && std::max(a.y, b.y) >= minY &&
           std::min(a.y, b.y) <= maxY;
  }
};

constexpr int32_t kPenReach = 8;  // pixels past a piece's ends its pens may set, and some

std::optional<PictureBox> PictureBoxOf(ChDC& wrapper, const LinkSettings& settings) {
  gdi::DeviceContext* dc = wrapper.hdc();
  const double factor = wrapper.ScaleFactor();
  gdi::Rect client, box;
  if (!dc || factor <= 0 || !dc->GetClipBox(box)) return std::nullopt;
  client = dc->GetClientRect();
  if (client.Width() <= 0 || client.Height() <= 0) return std::nullopt;
  PictureBox world{box.left / factor, box.right / factor, box.top / factor, box.bottom / factor};
  const double pixel =
      std::max((world.maxX - world.minX) / client.Width(), (world.maxY - world.minY) / client.Height());
  const double margin = std::fabs(kArrowPart * settings.ViewWidth) + 2 + kPenReach * pixel;
  world.minX -= margin, world.maxX += margin, world.minY -= margin, world.maxY += margin;
  return world;
}

// The links the entity holds; with a box, only those that reach it.
void DrawLinksOf(CgdiLine& line, CDrwEntity& entity, const LinkSettings& settings, const PictureBox* reach) {
  if (IsEmpty(entity.LinksHeld())) return;
  const gdi::Point from = reach ? entity.Center() : gdi::Point{};
  for (const auto& node : *entity.LinksHeld())
    if (!reach || reach->Reached(from, node.item->Center())) DrawConnector(line, entity, *node.item, settings);
}

}  // namespace

void DrawChildLinks(CgdiLine& line, CDrwEntity& entity, const LinkSettings& settings) {
  DrawLinksOf(line, entity, settings, nullptr);
}

void DrawChildLinks(const ChDCPtr& wrapper, CDrwEntity& entity, const LinkSettings& settings) {
  CgdiLine line;
  line.sethdc(wrapper);
  PenScope pen(*wrapper, settings.ColorOutline);
  DrawChildLinks(line, entity, settings);
}


void DrawAllLinks(const ChDCPtr& wrapper, const CDrwEntities& entities, const LinkSettings& settings) {
  CgdiLine line;
  line.sethdc(wrapper);
  PenScope pen(*wrapper, settings.ColorOutline);
  // Only the links that reach the picture are drawn: the others would set
  // none of its pixels.
  const std::optional<PictureBox> box = PictureBoxOf(*wrapper, settings);
  // The entities, their lists of links and the lists' first nodes lie apart
  // in memory: each is fetched some entities ahead, the list once its entity
  // is there, the node once its list is. Positions reach the entities
  // without walking the collection's nodes.
  const int32_t count = entities.Count();
  for (int32_t i = 1; i <= count; ++i) {
    if (count - i >= 8) PrefetchObject(&entities.EntityAt(i + 8));
    if (count - i >= 4) PrefetchObject(entities.EntityAt(i + 4).LinksHeld().get());
    if (count - i >= 2) {
      const CDrwEntitiesPtr& links = entities.EntityAt(i + 2).LinksHeld();
      if (links && links->Count() > 0) PrefetchObject(&*links->begin());
    }
    DrawLinksOf(line, entities.EntityAt(i), settings, box ? &*box : nullptr);
  }
}

void DrawSelectionLinks(const ChDCPtr& wrapper, const CDrwEntities& selected, const LinkSettings& settings) {
  CgdiLine line;
  line.sethdc(wrapper);
  PenScope pen(*wrapper, settings.ColorOutline);
  for (const auto& node : selected) {
    CDrwEntity& e = *node.item;
    DrawChildLinks(line, e, settings);
    if (IsEmpty(e.ParentsHeld())) continue;
    for (const auto& parent : *e.ParentsHeld())
      if (!parent.item->Selected()) DrawConnector(line, *parent.item, e, settings);
  }
}

void DrawEntityLinks(const ChDCPtr& wrapper, CDrwEntity& entity, const LinkSettings& settings) {
  CgdiLine line;
  line.sethdc(wrapper);
  PenScope pen(*wrapper, settings.ColorOutline);
  DrawChildLinks(line, entity, settings);
  if (IsEmpty(entity.ParentsHeld())) return;
  for (const auto& parent : *entity.ParentsHeld()) DrawConnector(line, *parent.item, entity, settings);
}

namespace {

// The links between two entities that both pass keep.
template <class Keep>
void DrawLinksBetween(const ChDCPtr& wrapper, const CDrwEntities& entities, const LinkSettings& settings, Keep keep) {
  CgdiLine line;
  line.sethdc(wrapper);
  PenScope pen(*wrapper, settings.ColorOutline);
  for (const auto& node : entities) {
    CDrwEntity& e = *node.item;
    if (!keep(e) || IsEmpty(e.LinksHeld())) continue;
    for (const auto& child : *e.LinksHeld())
      if (keep(*child.item)) DrawConnector(line, e, *child.item, settings);
  }
}

}  // namespace

void DrawUnselectedLinks(const ChDCPtr& wrapper, const CDrwEntities& entities, const LinkSettings& settings) {
  DrawLinksBetween(wrapper, entities, settings, [](const CDrwEntity& e) { return !e.Selected(); });
}

void DrawLinksExceptCurrent(const ChDCPtr& wrapper, const CDrwEntities& entities, int32_t currentID,
                            const LinkSettings& settings) {
  DrawLinksBetween(wrapper, entities, settings, [currentID](const CDrwEntity& e) { return e.ID() != currentID; });
}

void RubberLink::Draw(const ChDCPtr& wrapper, CDrwEntity* source, float x, float y, const LinkSettings& settings) {
  if (!source) return;
  const CPtPtr p = MakePt(ToLong(x), ToLong(y));
  if (line_) {
    // Drawn again with the NOT-XOR pen, the old link and its arrowhead go.
    std::unique_ptr<CgdiLine> old = std::move(line_);
    RubberPen(*old->hdc(), settings.ColorOutline);
    old->Draw();
    DrawArrowhead(old->hdc(), *old->StartPt(), *old->EndPt(), *old->EndPt(), settings);
  }
  auto line = std::make_unique<CgdiLine>();
  line->sethdc(wrapper);
  RubberPen(*wrapper, settings.ColorOutline);
  const gdi::Point c = source->Center();
  const gdi::Point s = CrossingOr(*source, c, XY(*p), c);
  const CPtPtr start = MakePt(s.x, s.y);
  line->setStartPt(start);
  line->setEndPt(p);
  line->Draw();
  DrawArrowhead(wrapper, *start, *p, *p, settings);
  line_ = std::move(line);
}

}  // namespace plotboard
