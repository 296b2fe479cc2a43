// The overview pane: the whole drawing at a small scale on Picture1, with a
// red rectangle over the part the canvas window shows. A click moves the
// canvas view's centre to the clicked point. The pane docks into the tool
// "frmThumbNail" of the band "barThumbNail".
#pragma once

#include <cstdint>
#include <memory>

#include "forms/Form.h"
#include "forms/Picture.h"
#include "forms/UserControl.h"

namespace forms {
class CommandBars;
}

namespace designer {

class CvDecisionTree;

// Picture1: a surface that keeps what is drawn on it (its Image is the
// finished picture) and reports releases of the mouse in twips.
class ThumbNailPicture : public forms::UserControl {
 public:
  ThumbNailPicture();
  automation::Event<int16_t, int16_t, float, float> MouseUp;

 protected:
  void UserControl_MouseUp(int16_t button, int16_t shift, float x, float y) override;
};

class frmThumbNail : public forms::Form {
 public:
  explicit frmThumbNail(CvDecisionTree& view);

  std::shared_ptr<ThumbNailPicture> Picture1;

  // Draws the overview anew when the canvas changed or no picture is kept,
  // else puts the kept one back; then the view rectangle, shows the picture
  // and clears CanvasChanged. Hides the picture while the canvas window is
  // not loaded; a pane without a size yet is drawn when it gets one. Errors
  // are reported as "frmThumbNail.RefreshPicture".
  void RefreshPicture();
  // Empties the picture and forgets the kept one.
  void Clear();
  // Whether the pane is up in its band (the canvas view shows and hides it).
  bool PaneShown() const { return paneShown_; }
  void setPaneShown(bool shown) { paneShown_ = shown; }

  const std::shared_ptr<forms::Picture>& KeptPicture() const { return mPicture; }
  // The rectangle's corners in twips of Picture1 (MinX, MinY and MaxX, MaxY)
  // and twips per world unit, 0 before the first complete drawing.
  float ViewX1() const { return mViewX1; }
  float ViewY1() const { return mViewY1; }
  float ViewX2() const { return mViewX2; }
  float ViewY2() const { return mViewY2; }
  float Scale() const { return mScale; }

 protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Unload(int16_t& cancel) override;

 private:
  // Pans the canvas so that its centre comes to the point (twips of Picture1).
  void MoveView(int16_t button, int16_t shift, float x, float y);
  // Draws the whole drawing into Picture1 and keeps it, with the selection
  // restored on the canvas.
  void DrawAnew(double pictureRatio);
  void PutBack();
  void DrawViewRectangle();

  CvDecisionTree& view_;
  std::shared_ptr<forms::Picture> mPicture;
  float mViewX1 = 0, mViewY1 = 0, mViewX2 = 0, mViewY2 = 0;
  float mScale = 0;
  bool paneShown_ = false;
  // The picture's size when the kept picture was drawn; set while drawing,
  // so that a resize during the drawing's DoEvents draws nothing.
  float drawnWidth_ = 0, drawnHeight_ = 0;
  bool refreshing_ = false;
};

}  // namespace designer
