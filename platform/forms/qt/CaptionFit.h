// Whether the captions of a form fit their controls in the window system's
// font: what each kind of control needs to show its caption whole, with the
// room its mirror's widget keeps around it, against the control's size.
#pragma once

#include <string>
#include <vector>

namespace forms {
class Control;
}

namespace forms_qt {

// One line for each control of the form or control (itself and everything
// inside it) whose caption its size cuts: "frmX.lblY: "Caption" needs 120 x
// 17 pixels, has 90 x 17". Labels, command buttons, check boxes, option
// buttons, frames with a border and the texts combo boxes show are
// measured, and a label lying under a box, list or button beside it is
// named. A control hidden by its own Visible is left out, but for what it
// holds: a tab's page or a panel that a choice shows. formName names the form in the lines ("" its Name).
std::vector<std::string> CaptionsThatDoNotFit(const forms::Control& root, const std::string& formName = {});

}  // namespace forms_qt
