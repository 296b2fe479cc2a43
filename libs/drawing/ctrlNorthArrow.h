// The north arrow: a circle with a line from its centre along a bearing
// (Azimuth) measured clockwise from an adjustable north (AzmNorth); a press
// in the circle turns the line towards the pointer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "forms/Line.h"
#include "forms/PictureBox.h"
#include "forms/Shape.h"
#include "forms/UserControl.h"

namespace plotboard {

class ctrlNorthArrow : public forms::UserControl {
 public:
  ctrlNorthArrow();

  // The picture box's appearance.
  forms::OleColor BackColor() const { return pic_->BackColor(); }
  void setBackColor(forms::OleColor v);
  forms::OleColor ForeColor() const { return pic_->ForeColor(); }
  void setForeColor(forms::OleColor v);
  bool Enabled() const { return pic_->Enabled(); }
  void setEnabled(bool v);
  std::shared_ptr<forms::Font> Font() const { return pic_->Font(); }
  void setFont(const forms::Font& f);
  int16_t BorderStyle() const { return pic_->BorderStyle(); }
  void setBorderStyle(int16_t v);

  // The bearing in degrees relative to AzmNorth; Let turns the line.
  float Azimuth() const { return msngAzimuth_; }
  void setAzimuth(float v);
  // The size of the circle in twips; Let lays out the circle, the centre and
  // the length of the line.
  int16_t Size() const { return mintSize_; }
  void setSize(int16_t v);
  // North on the screen, clockwise from straight up; used by the next Azimuth Let.
  int16_t AzmNorth() const { return mintAzmNorth_; }
  void setAzmNorth(int16_t v) { mintAzmNorth_ = v; }
  int16_t LineWidth() const { return mintLineWidth_; }
  void setLineWidth(int16_t v);

  int16_t CenterX() const { return mintCenterX_; }
  int16_t CenterY() const { return mintCenterY_; }
  float Radius() const { return msngRadius_; }

  forms::PictureBox& pic() { return *pic_; }
  forms::Line& lin() { return *lin_; }
  forms::Shape& circle1() { return *circle1_; }

  std::string ClassName() const override { return "ctrlNorthArrow"; }

 protected:
  void UserControl_InitProperties() override;
  void UserControl_ReadProperties(forms::PropertyBag& bag) override;
  void UserControl_WriteProperties(forms::PropertyBag& bag) override;

 private:
  void pic_MouseDown(int16_t button, int16_t shift, float x, float y);

  std::shared_ptr<forms::PictureBox> pic_;
  std::shared_ptr<forms::Line> lin_;
  std::shared_ptr<forms::Shape> circle1_, shpCircle_;
  float msngAzimuth_ = 0;
  int16_t mintSize_ = 0, mintAzmNorth_ = 0, mintLineWidth_ = 0;
  int16_t mintCenterX_ = 0, mintCenterY_ = 0;
  float msngRadius_ = 0;
};

}  // namespace plotboard
