/*
 * Shows a direction as a line inside a circle and turns a click on the circle into an azimuth, in
 * degrees clockwise from straight up. setAzimuth goes from angle to line, and pic_MouseDown from
 * click to angle and line. Both depend on the centre and radius that setSize derives from the
 * picture box, so setSize has to run before either. mintAzmNorth_ is an offset between azimuth and
 * screen angle: added when drawing, subtracted after a click.
 */
#include "drawing/ctrlNorthArrow.h"

#include <cmath>

#include "automation/Conversions.h"
#include "drawing/Plotboard.h"

namespace plotboard {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int16_t kDefaultSize = 450, kDefaultLineWidth = 5;
constexpr int16_t kCircle = 3;
constexpr int32_t kButtonFace = int32_t(0x8000000F), kWindowText = int32_t(0x80000008);

float RadToDeg(float x) { return x * 180 / kPi; }
float DegToRad(float x) { return x * kPi / 180; }

}  // namespace

ctrlNorthArrow::ctrlNorthArrow() : forms::UserControl("ctrlNorthArrow") {
  pic_ = Add<forms::PictureBox>("pic");
  circle1_ = pic_->Add<forms::Shape>("circle1");
  shpCircle_ = pic_->Add<forms::Shape>("shpCircle");
  lin_ = pic_->Add<forms::Line>("lin");
  for (auto* shape : {circle1_.get(), shpCircle_.get()}) shape->setShape(kCircle);
  pic_->Move(0, 0, kDefaultSize, kDefaultSize);
  circle1_->Move(0, 0, kDefaultSize, kDefaultSize);
  shpCircle_->Move(0, 0, kDefaultSize, kDefaultSize);
  lin_->setBorderWidth(kDefaultLineWidth);
  pic_->Resize.connect([this] { Resize(); });
  pic_->MouseDown.connect([this](int16_t b, int16_t s, float x, float y) { pic_MouseDown(b, s, x, y); });
}

// The picture box holds this value, as it does for the next four setters; the control keeps no
// copy of its own.
void ctrlNorthArrow::setBackColor(forms::OleColor v) {
  pic_->setBackColor(v);
  PropertyChanged("BackColor");
}
void ctrlNorthArrow::setForeColor(forms::OleColor v) {
  pic_->setForeColor(v);
  PropertyChanged("ForeColor");
}
void ctrlNorthArrow::setEnabled(bool v) {
  pic_->setEnabled(v);
  PropertyChanged("Enabled");
}
void ctrlNorthArrow::setFont(const forms::Font& f) {
  pic_->setFont(f);
  PropertyChanged("Font");
}
void ctrlNorthArrow::setBorderStyle(int16_t v) {
  pic_->setBorderStyle(v);
  PropertyChanged("BorderStyle");
}

void ctrlNorthArrow::setAzimuth(float v) {
  msngAzimuth_ = v;
  PropertyChanged("Azimuth");
  float a = float(mintAzmNorth_) + v;
  // Folds one full turn: an offset of 30 and an azimuth of 350 give 380, drawn at 20. msngAzimuth_
  // keeps the value as it was passed.
  if (a >= 360) a -= 360;
  // Changes clockwise from up into counterclockwise from right, as cos and sin expect. Azimuth 90
  // without offset gives 0, so the line ends at centre plus radius, pointing right. The sine is
  // subtracted below because screen y grows downwards.
  const float r = DegToRad(90 - a);
  lin_->setX2(float(mintCenterX_) + msngRadius_ * std::cos(r));
  lin_->setY2(float(mintCenterY_) - msngRadius_ * std::sin(r));
}

void ctrlNorthArrow::setSize(int16_t v) {
  mintSize_ = v;
  PropertyChanged("Size");
  pic_->setWidth(v);
  pic_->setHeight(v);
  circle1_->setWidth(v);
  circle1_->setHeight(v);
  // Measured from the picture box after it was sized, so the geometry follows the width and height
  // it really has.
  mintCenterX_ = ToInteger(pic_->Width() / 2.0);
  mintCenterY_ = ToInteger(pic_->Height() / 2.0);
  msngRadius_ = float(pic_->Width() / 2.0);
  // Moves the line's inner end only; the outer end keeps its place until setAzimuth or a click
  // sets it.
  lin_->setX1(mintCenterX_);
  lin_->setY1(mintCenterY_);
}

void ctrlNorthArrow::setLineWidth(int16_t v) {
  mintLineWidth_ = v;
  lin_->setBorderWidth(v);
}

void ctrlNorthArrow::pic_MouseDown(int16_t button, int16_t shift, float x, float y) {
  const float cx = mintCenterX_, cy = mintCenterY_, len = msngRadius_;
  const float dx = x - cx;
  // The absolute value gives an angle of 0 to 90 degrees from the horizontal, and the branches
  // below add the quadrant. The test for dx avoids dividing by zero; clicks straight above or
  // below use fixed angles instead.
  const float t = dx == 0 ? 0.0f : std::atan(std::fabs((y - cy) / dx));
  const float deg = RadToDeg(t);
  const float c = len * std::cos(t), s = len * std::sin(t);
  auto turn = [&](float azimuth, float x2, float y2) {
    msngAzimuth_ = azimuth;
    lin_->setX2(x2);
    lin_->setY2(y2);
  };
  // With centre (225, 225) and radius 225, a click at (325, 125) gives deg 45, azimuth 45 and a
  // line end near (384, 66). The line thus reaches the circle however close to the centre the
  // click was.
  if (x > cx && y < cy) turn(90 - deg, cx + c, cy - s);
  else if (y == cy && x > cx) turn(90, cx + len, cy);
  else if (x > cx && y > cy) turn(90 + deg, cx + c, cy + s);
  else if (x == cx && y > cy) turn(180, cx, cy + len);
  else if (x < cx && y > cy) turn(270 - deg, cx - c, cy + s);
  else if (y == cy && x < cx) turn(270, cx - len, cy);
  else if (x < cx && y < cy) turn(270 + deg, cx - c, cy - s);
  else if (x == cx && y < cy) turn(0, cx, cy - len);
  msngAzimuth_ -= float(mintAzmNorth_);
  // With an offset of 30, a click at screen angle 10 gives -20, which becomes 340.
  if (msngAzimuth_ < 0) msngAzimuth_ += 360;
  // Raised last, so a handler that reads the azimuth sees the new one.
  MouseDown(button, shift, x, y);
}

// These values match the defaults used when reading and writing the properties; they need to
// change together.
void ctrlNorthArrow::UserControl_InitProperties() {
  msngAzimuth_ = 0;
  mintSize_ = kDefaultSize;
  mintAzmNorth_ = 0;
  mintLineWidth_ = kDefaultLineWidth;
}

void ctrlNorthArrow::UserControl_ReadProperties(forms::PropertyBag& bag) {
  msngAzimuth_ = automation::CSng(bag.ReadProperty("Azimuth", 0.0f));
  pic_->setBackColor(forms::OleColor(automation::CLng(bag.ReadProperty("BackColor", kButtonFace))));
  pic_->setForeColor(forms::OleColor(automation::CLng(bag.ReadProperty("ForeColor", kWindowText))));
  pic_->setEnabled(automation::CBool(bag.ReadProperty("Enabled", true)));
  automation::Variant font = bag.ReadProperty("Font", automation::Variant(nullptr));
  // A missing, empty or differently typed font leaves the picture box's present font in place.
  if (font.IsObject() && !font.IsNothing())
    if (auto f = std::dynamic_pointer_cast<forms::Font>(font.Object())) pic_->setFont(*f);
  pic_->setBorderStyle(automation::CInt(bag.ReadProperty("BorderStyle", int16_t(0))));
  msngAzimuth_ = automation::CSng(bag.ReadProperty("Azimuth", 0.0f));
  mintSize_ = automation::CInt(bag.ReadProperty("Size", kDefaultSize));
  mintAzmNorth_ = automation::CInt(bag.ReadProperty("AzmNorth", int16_t(0)));
  mintLineWidth_ = automation::CInt(bag.ReadProperty("LineWidth", kDefaultLineWidth));
}

void ctrlNorthArrow::UserControl_WriteProperties(forms::PropertyBag& bag) {
  bag.WriteProperty("Azimuth", msngAzimuth_, 0.0f);
  bag.WriteProperty("BackColor", int32_t(pic_->BackColor()), kButtonFace);
  bag.WriteProperty("ForeColor", int32_t(pic_->ForeColor()), kWindowText);
  bag.WriteProperty("Enabled", pic_->Enabled(), true);
  // The container's font is the default: a font equal to it is left out.
  auto ambient = Container() ? Container()->Font() : nullptr;
  // Compares the font descriptions, not the objects, so an equal but separate font still counts as
  // the default. Without a container there is nothing to compare with, and the font is written.
  if (!ambient || !(pic_->Font()->Spec() == ambient->Spec()))
    bag.WriteProperty("Font", automation::Variant(pic_->Font()));
  bag.WriteProperty("BorderStyle", pic_->BorderStyle(), int16_t(0));
  bag.WriteProperty("Azimuth", msngAzimuth_, 0.0f);
  bag.WriteProperty("Size", mintSize_, kDefaultSize);
  bag.WriteProperty("AzmNorth", mintAzmNorth_, int16_t(0));
  bag.WriteProperty("LineWidth", mintLineWidth_, kDefaultLineWidth);
}

}  // namespace plotboard
