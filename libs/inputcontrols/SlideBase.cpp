#include "inputcontrols/SlideBase.h"

#include <algorithm>
#include <cmath>

#include "automation/Conversions.h"
#include "forms/PropertyBag.h"

namespace pagewell {

namespace {

// The slider of a slide control: a person's arrow keys and clicks on its
// track move the control's key step.
class Track : public forms::Slider {
 public:
  explicit Track(const SlideBase& owner) : owner_(owner) {}
  int32_t StepSize(bool large) const override { return owner_.KeyStep(large); }

 private:
  const SlideBase& owner_;
};

}  // namespace

SlideBase::SlideBase(const std::string& className, bool continuous) : InputControl(className), continuous_(continuous) {
  vseFrame_ = Add<forms::Frame>("vseFrame");
  vseFrame_->Move(0, 0, 4455, 1215);
  Slide_ = Add<Track>("Slide", *this);
  Slide_->Move(300, 240, 3855, 495);
  ugtCaption_ = NewSelfSizingLabel("ugtCaption", 100, 0);
  ugtMin_ = NewSelfSizingLabel("ugtMin", 240, 800);
  ugtMax_ = NewSelfSizingLabel("ugtMax", 3200, 800);
  ugtTickCaption_ = NewSelfSizingLabel("ugtTickCaption", 1600, 820);
  for (const auto& l : {ugtCaption_, ugtMin_, ugtMax_, ugtTickCaption_}) Adopt(l);
  lblTickCaption_ = Add<forms::Label>("lblTickCaption");
  lblTickCaption_->Move(1485, 750, 1485, 255);
  // It lies over the thumb's caption for its tip only: the caption shows through.
  lblTickCaption_->setBackStyle(0);
  Move(0, 0, 4455, 1215);
}

std::shared_ptr<glowtag::UGlowtag> SlideBase::NewSelfSizingLabel(const std::string& name, float left, float top) {
  auto label = NewCaptionLabel(name, left, top, 500, 195);
  label->setAutoSize(true);
  return label;
}

std::string SlideBase::Source(const char* member) const { return "Pagewell::" + ClassName() + "." + member; }

std::string SlideBase::Caption() const {
  return Trap(Source("Caption(Get)").c_str(), Pass::WithHelp, [&] { return ugtCaption_->Text(); });
}

void SlideBase::setCaption(const std::string& text) {
  Trap(Source("Caption(Let)").c_str(), Pass::WithHelp, [&] {
    ugtCaption_->setText(text);
    ugtCaption_->setToolTipText(text);
    vseFrame_->setToolTipText(text);
    const float wanted = ugtCaption_->Width() + 300;
    if (wanted > Width()) {
      vseFrame_->setWidth(wanted);
      setWidth(wanted);
    }
    mlngDesiredWidth = Lng(Width());
    if (continuous_) ugtCaption_->setVisible(!text.empty());
  });
}

void SlideBase::UserControl_Resize() {
  if (mblnPainting) return;
  Trap(Source("UserControl_Resize").c_str(), Pass::WithHelp, [&] {
    Painting guard(*this);
    const float w = Width();
    if (w < 100) return;
    setHeight(1215);
    vseFrame_->Move(0, continuous_ ? 0.0f : vseFrame_->Top(), w, 1215);
    // A control narrower than the slider's margins leaves it no width.
    Slide_->Move(300, 240, std::max(0.0f, w - 600));
    lblTickCaption_->Move(w / 3, 750, w / 3);

    PlaceCaptions();

    if (ugtCaption_->Width() + 200 > w) {
      if (w > 200) ugtCaption_->Move(100, 0, w - 200);
      ugtCaption_->Refresh();
    } else {
      ugtCaption_->Move(100, 0);
      ugtCaption_->setText(ugtCaption_->ToolTipText());
    }
    if (continuous_) ugtCaption_->setVisible(!ugtCaption_->Text().empty());
  });
}

void SlideBase::PlaceCaptions() {
  const float w = Width();
  if (w < 100) return;
  const float lblLeft = lblTickCaption_->Left();
  const float lblWidth = lblTickCaption_->Width();
  if (ugtTickCaption_->Width() > lblWidth) ugtTickCaption_->Move(lblLeft, 820, lblWidth);
  else ugtTickCaption_->Move(lblLeft + (lblWidth - ugtTickCaption_->Width()) / 2, 820);

  if (ugtMin_->Width() > w / 3 - 240) ugtMin_->Move(240, 800, std::max(0.0f, w / 3 - 240));
  else ugtMin_->Move((w / 3 - ugtMin_->Width()) / 2, 800);

  if (ugtMax_->Width() > w / 3 - 480) ugtMax_->Move(2 * w / 3 + 360, 800, std::max(0.0f, w / 3 - 480));
  else ugtMax_->Move(w - (w / 3 + ugtMax_->Width()) / 2, 800);
}

void SlideBase::Paint() {
  Trap(Source("Paint").c_str(), Pass::WithHelp, [&] {
    if (mblnPainting) return;
    setHeight(vseFrame_->Height());
    setWidth(vseFrame_->Width());
    vseFrame_->Move(0, 0);
    vseFrame_->Refresh();
    Slide_->Refresh();
    if (continuous_) {
      lblTickCaption_->setVisible(true);
      ugtMin_->Refresh();
      ugtMax_->Refresh();
      lblTickCaption_->Refresh();
    } else {
      ugtTickCaption_->Refresh();
    }
    forms::UserControl::Refresh();
  });
}

void SlideBase::UserControl_KeyDown(int16_t& keyCode, int16_t) {
  if (keyCode != 37 && keyCode != 39) return;
  StepThumb(keyCode == 37 ? -1 : 1, false);
  AfterKeyStep();
}

int32_t SlideBase::KeyStep(bool large) const { return large ? Slide_->LargeChange() : Slide_->SmallChange(); }

void SlideBase::StepThumb(int direction, bool large) {
  const int64_t step = direction < 0 ? -int64_t(KeyStep(large)) : int64_t(KeyStep(large));
  const int64_t lo = std::min(Slide_->Min(), Slide_->Max());
  const int64_t hi = std::max(Slide_->Min(), Slide_->Max());
  Slide_->setValue(int32_t(std::clamp(int64_t(Slide_->Value()) + step, lo, hi)));
}

void SlideBase::PopHelp(std::string help, float x, const std::string& fallback) {
  if (!Slide_->Visible() || help.empty()) {
    Hidepop();
    Slide_->setText(fallback);
    return;
  }
  int32_t X = Lng(x);
  int32_t Y = Lng(Slide_->Top() - TextHeight(help) - 200);
  const std::string tip = help;
  HelpPop(help, X, Y);
  Slide_->setText(tip);
}

void SlideBase::FocusSlider() {
  if (!Slide_->Visible() || !Slide_->Enabled()) return;
  try {
    Slide_->SetFocus();
  } catch (const automation::Error&) {
    // a control that is not shown takes no focus
  }
}

void SlideBase::WriteSize(forms::PropertyBag& bag) {
  bag.WriteProperty("Height", Height(), 1000.0f);
  bag.WriteProperty("Width", Width(), 3500.0f);
}

void SlideBase::ReadSize(forms::PropertyBag& bag) {
  using automation::CSng;
  setHeight(CSng(bag.ReadProperty("Height", 1000.0f)));
  setWidth(CSng(bag.ReadProperty("Width", 3500.0f)));
}

}  // namespace pagewell
