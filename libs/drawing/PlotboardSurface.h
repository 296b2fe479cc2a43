// The painter that puts the grid drawing control's drawing on a device
// context through the wrapper ChDC and the drawing primitives: the control's
// own surface, or a context a caller hands over for one redraw.
#pragma once

#include <functional>
#include <memory>

#include "drawing/ChDC.h"
#include "drawing/LinkDrawing.h"
#include "drawing/PlotboardPainter.h"

namespace plotboard {

class Plotboard;

class PlotboardSurface : public IPlotboardPainter {
 public:
  explicit PlotboardSurface(Plotboard& board) : board_(board) {}

  // While set, drawing goes to this context and window instead of the
  // control's own.
  void setForeignTarget(gdi::DeviceContext* dc, int32_t hwnd) {
    foreignDC_ = dc;
    foreignHwnd_ = hwnd;
  }
  bool ForeignTarget() const { return foreignDC_ != nullptr; }
  // The wrapper of the redraw in progress, or nullptr.
  const ChDCPtr& CanvasDC() const { return canvas_; }

  void BeginRedraw(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) override;
  void EndRedraw() override;
  void Background(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) override;
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color, int32_t drawWidth,
            int32_t drawMode) override;
  void Links(const CDrwEntities& entities, const LinkSettings& settings) override;
  void Poly(CDrwEntity& entity, int32_t drawStyle, const CPt* distance, const CPt* pivot, float rotation,
            int32_t fillStyle) override;
  void Label(CDrwEntity& entity, bool initialized) override;
  void LabelsBegin() override;
  void LabelsEnd() override;
  void Point(const CPt& point, bool highlight) override;
  void Circle(const CPt& centre, int32_t radius) override;
  void Rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void Update() override;
  void BeginGesture(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) override;
  void SetBand(int16_t drawStyle, int32_t foreColor, int16_t fillStyle, int32_t fillColor, int16_t drawMode) override;
  void EndGesture() override;

  // Feedback of the link and entity drags.
  void RubberLink(CDrwEntity& source, float x, float y, const LinkSettings& settings) override;
  void ForgetRubberLink() override { rubber_.Release(); }
  void SomeLinks(LinkSet which, const CDrwEntities& entities, CDrwEntity* entity,
                 const LinkSettings& settings) override;
  void SaveCanvas() override;
  void RestoreCanvas() override;
  void ForgetCanvas() override;
  // The rubber link now on screen (LinkLine), or nullptr.
  const CgdiLine* RubberLine() const { return rubber_.Line(); }

 private:
  gdi::DeviceContext* TargetDC() const;
  int32_t TargetHwnd() const;
  // Runs f on the redraw's wrapper, or on one of its own over the target
  // and the control's view (nothing when that cannot be made).
  template <class F>
  void WithDC(F&& f);
  ChDCPtr OwnDC();

  Plotboard& board_;
  ChDCPtr canvas_;
  CPtPtr noShift_;  // (0, 0), for shapes drawn where they are
  bool madeCanvas_ = false;
  bool gestureCanvas_ = false;
  gdi::DeviceContext* foreignDC_ = nullptr;
  int32_t foreignHwnd_ = 0;
  // Drag feedback.
  plotboard::RubberLink rubber_;
  std::unique_ptr<gdi::DeviceContext> savedCanvas_;
  int32_t savedWidth_ = 0, savedHeight_ = 0;
  bool savedShown_ = false;  // savedCanvas_ holds the canvas of the last move
};

}  // namespace plotboard
