// The page window of a running wizard: the page picture on the left, the
// page heading and the page host on the right, a status label, and the
// navigation bar with Help, Cancel, Back, Next and Finish. It centres itself
// when loaded, sends the navigation buttons to the page view, runs a page
// command button's action, opens help on F1 and ends the wizard when the
// user closes it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/Line.h"
#include "forms/Picture.h"
#include "forms/PictureBox.h"
#include "forms/UserControl.h"

namespace runvale {

class Application;
class View;

// The window's built-in pictures by key ("Finish", "Bright", "Default").
class ImageList {
 public:
  // 35601 for a key it does not hold.
  std::shared_ptr<forms::Picture> Picture(const std::string& key) const;
  void Add(const std::string& key, std::shared_ptr<forms::Picture> picture);

 private:
  std::map<std::string, std::shared_ptr<forms::Picture>> items_;
};

class frmView : public forms::Form {
 public:
  static constexpr float kDesignWidth = 8085;
  static constexpr float kDesignHeight = 5070;
  static constexpr const char* kControlPortClass = "Pagewell2.ControlPort";
  static constexpr const char* kHeadingClass = "Pagewell2.Heading";
  enum Nav : int16_t { NavHelp = 0, NavCancel = 1, NavBack = 2, NavNext = 3, NavFinish = 4 };
  // The navigation buttons as designed, in the navigation bar, by index.
  static constexpr std::array<float, 5> kNavLefts{600, 2829, 4046, 5188, 6405};
  static constexpr float kNavTop = 120, kNavWidth = 1092, kNavHeight = 312;

  // Makes the page host and the heading from their class names; by default
  // through CreateObject.
  using PartFactory = std::function<std::shared_ptr<forms::UserControl>(const std::string& progId)>;
  static void SetPartFactory(PartFactory factory);

  explicit frmView(std::weak_ptr<Application> application = {});

  std::shared_ptr<forms::Frame> vseBody, vseNavBar;
  std::shared_ptr<forms::Image> imgMain;
  std::shared_ptr<forms::PictureBox> picHSize;
  std::shared_ptr<forms::UserControl> Heading, ControlPort;
  std::shared_ptr<forms::Label> lblStatus;
  std::array<std::shared_ptr<forms::Line>, 2> Line1;
  std::array<std::shared_ptr<forms::CommandButton>, 5> cmdNav;
  ImageList ImageList1;

  void cmdNav_Click(int16_t Index);
  // Gives the first control of the shown page that takes the focus the
  // focus; false when the page has none.
  bool FocusPage();
  // A command button of the page was pushed with its action lines.
  void ControlPort_CommandButtonPushed(const std::string& strAction);

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int16_t& cancel, int16_t unloadMode) override;
  void Form_Resize() override;

 private:
  void Form_KeyUp(int16_t KeyCode, int16_t Shift);
  // A person's Next or Finish stops at a number box whose typed number lies
  // outside its range: the box shows the number it is clamped to (true).
  bool ShowClampedNumber(runvale::View& view);
  // Scales the controls with the client area, relative to its last size.
  void ScaleControls();
  std::shared_ptr<Application> App() const;

  std::weak_ptr<Application> application_;
  float lastClientWidth_ = kDesignWidth;
  float lastClientHeight_ = kDesignHeight;
  bool closing_ = false;
};

}  // namespace runvale
