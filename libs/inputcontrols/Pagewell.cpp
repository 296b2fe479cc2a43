/*
 * Makes the library's controls creatable by name through the automation layer. RegisterClasses
 * passes one class after another to the Register template, which pairs a dotted name with a
 * factory for that class. The rich label classes are registered first, through their own library's
 * function.
 */
#include "inputcontrols/Pagewell.h"

#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "inputcontrols/Check.h"
#include "inputcontrols/Combo.h"
#include "inputcontrols/Command.h"
#include "inputcontrols/ContinuousSlide.h"
#include "inputcontrols/ControlPort.h"
#include "inputcontrols/DispListBox.h"
#include "inputcontrols/Focus.h"
#include "inputcontrols/Heading.h"
#include "inputcontrols/List.h"
#include "inputcontrols/MultiList.h"
#include "inputcontrols/NumBox.h"
#include "inputcontrols/Radio.h"
#include "inputcontrols/RealNumBox.h"
#include "inputcontrols/Slide.h"
#include "inputcontrols/StringBox.h"
#include "inputcontrols/TextArea.h"
#include "inputcontrols/dCombo.h"
#include "richlabel/Glowtag.h"

namespace pagewell {

namespace {
// The prefix comes from kLibraryName, so Register<Check>("Check") gives "Pagewell2.Check". The
// factory captures nothing and makes a new control at each call, owned through the shared pointer
// it returns.
template <class T>
void Register(const char* name) {
  automation::RegisterClass(std::string(kLibraryName) + "." + name, [] { return std::make_shared<T>(); });
}
}  // namespace

void RegisterClasses() {
  glowtag::RegisterClasses();
  Register<Check>("Check");
  Register<Combo>("Combo");
  Register<Command>("Command");
  Register<List>("List");
  Register<MultiList>("MultiList");
  Register<NumBox>("NumBox");
  Register<Radio>("Radio");
  Register<RealNumBox>("RealNumBox");
  Register<Slide>("Slide");
  Register<ContinuousSlide>("ContinuousSlide");
  Register<StringBox>("StringBox");
  Register<TextArea>("TextArea");
  Register<dCombo>("dCombo");
  Register<Focus>("Focus");
  Register<ControlPort>("ControlPort");
  Register<Heading>("Heading");
  Register<DispListBox>("DispListBox");
}

}  // namespace pagewell
