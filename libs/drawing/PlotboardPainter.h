// Where the grid drawing control's paint operations end up. The control
// decides what is drawn, in which order and with which colours; a painter
// puts it on a target. Without a painter the operations draw nothing.
#pragma once

#include <cstdint>

namespace plotboard {

class CDrwEntities;
class CDrwEntity;
class CPt;
struct LinkSettings;

class IPlotboardPainter {
 public:
  // The colour of a line drawn with the pen the target has.
  static constexpr int32_t kCurrentPen = -1;

  virtual ~IPlotboardPainter() = default;
  // A full redraw of the view starts: the calls up to EndRedraw share one
  // target.
  virtual void BeginRedraw(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
    (void)minX, (void)maxX, (void)minY, (void)maxY;
  }
  virtual void EndRedraw() {}
  // Fills the view (MinX..MaxX by MinY..MaxY) with the background.
  virtual void Background(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) = 0;
  // One line in world units, in a colour, pen width (pixels) and draw mode.
  // With kCurrentPen the width (0 for 1) and mode (0 for 13) stay set on
  // the target for later lines.
  virtual void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color, int32_t drawWidth,
                    int32_t drawMode) = 0;
  // Every link of the entities, under them.
  virtual void Links(const CDrwEntities& entities, const LinkSettings& settings) { (void)entities, (void)settings; }
  // One entity in a draw style, displaced or turned when these are given.
  virtual void Poly(CDrwEntity& entity, int32_t drawStyle, const CPt* distance, const CPt* pivot, float rotation,
                    int32_t fillStyle) = 0;
  // An entity's label; initialized when it comes between LabelsBegin and
  // LabelsEnd, which set the text attributes once for a series.
  virtual void Label(CDrwEntity& entity, bool initialized) = 0;
  virtual void LabelsBegin() {}
  virtual void LabelsEnd() {}
  // A point marker, filled with the highlight colour when highlight is true.
  virtual void Point(const CPt& point, bool highlight) = 0;
  virtual void Circle(const CPt& centre, int32_t radius) = 0;
  virtual void Rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
  // Shows what has been drawn.
  virtual void Update() = 0;
  // A mouse gesture holds one drawing context (XOR pen) from its press to
  // its release; SetBand gives it the line style, pen colour, fill style,
  // fill colour and draw mode of the gesture's bands.
  virtual void BeginGesture(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
    (void)minX, (void)maxX, (void)minY, (void)maxY;
  }
  virtual void SetBand(int16_t drawStyle, int32_t foreColor, int16_t fillStyle, int32_t fillColor, int16_t drawMode) {
    (void)drawStyle, (void)foreColor, (void)fillStyle, (void)fillColor, (void)drawMode;
  }
  virtual void EndGesture() {}

  // --- Feedback of the link and entity drags
  // Removes the rubber link on screen, if any, and draws the one from the
  // source to the pointer (world units) with the NOT-XOR pen.
  virtual void RubberLink(CDrwEntity& source, float x, float y, const LinkSettings& settings) {
    (void)source, (void)x, (void)y, (void)settings;
  }
  // Forgets the rubber link on screen without removing it.
  virtual void ForgetRubberLink() {}
  // The partial sets of links the entity drag draws.
  enum class LinkSet {
    Unselected,     // between two unselected entities
    ExceptCurrent,  // between two entities other than the given one
    Selection,      // touching a selected entity
    Entity,         // touching the given entity
  };
  virtual void SomeLinks(LinkSet which, const CDrwEntities& entities, CDrwEntity* entity,
                         const LinkSettings& settings) {
    (void)which, (void)entities, (void)entity, (void)settings;
  }
  // The entity drag's copy of the canvas: SaveCanvas keeps what the target
  // shows now, RestoreCanvas puts it back (nothing when none is kept),
  // ForgetCanvas drops it.
  virtual void SaveCanvas() {}
  virtual void RestoreCanvas() {}
  virtual void ForgetCanvas() {}
};

}  // namespace plotboard
