/*
 * Connects the properties window with the canvas, the undo replay, the search and the model's
 * property edit. Calls into the window find it through parts_ each time, so nothing here keeps a
 * pointer to it. In the other direction, PropertyParts carries the property edit's requests to the
 * canvas, the previews, the decisions and the spell checker.
 */
#include "shell/wiring/PropertiesWiring.h"

#include "resources/StringTable.h"
#include "shell/wiring/CanvasWiring.h"
#include "shell/wiring/DesignerParts.h"

namespace designer::wiring {

namespace {
CvProperties& Window(DesignerParts& parts) { return Need(parts.PropertiesOrNone()); }
}  // namespace

bool PropertyParts::BandVisible(const std::string& band) { return View().ActiveBar().Bands(band).Visible(); }

// True for page updates the page preview, false the control preview. The preview part is left
// unnamed because the whole preview is updated whichever part changed.
void PropertyParts::UpdatePreview(bool page, PreviewPart) {
  if (page) Need(parts_.panes.preview.lock().get()).Update();
  else Need(parts_.panes.ctlPreview.lock().get()).Update();
}

void PropertyParts::Rename(const std::string& oldName, const std::string& newName, int16_t number) {
  // With a canvas, the rename goes through the canvas's tree; without one, it goes straight to the
  // decisions. Only one of the two is called from here.
  if (ProgramCanvas* canvas = parts_.CanvasOrNone()) canvas->tree.Rename(oldName, newName, number);
  else Need(ApplicationDecisions()).Rename(oldName, newName, number);
}

std::string PropertyParts::SpellCheck(const std::string& text, bool quitAfter) {
  return parts_.Spelling().SpellCheck(text, quitAfter);
}

bool PropertyParts::HasMinMax() { return Window().HasMinMax(); }

void PropertyParts::setHasMinMax(bool value) { Window().setHasMinMax(value); }

void PropertyParts::AddRow(int32_t number, const automation::Variant& value) {
  // The number serves twice, as the string resource that gives the row's caption and as the row's
  // own number. RemoveRow finds the row by that caption, so both must load the same string.
  Window().AddProperty(resources::LoadResString(number), number, automation::CStr(value), 0);
}

void PropertyParts::RemoveRow(int32_t number) { Window().RemoveProperty(resources::LoadResString(number)); }

void PropertyParts::Resize() { Window().Resize(0, 0); }

void PropertyParts::ChangeListValue(int32_t number, const automation::Variant& value) {
  Window().ChangeListValue(number, value);
}

IPts* PropertyParts::EntityPts(const std::string& key) {
  auto entity = Canvas().Entities().Item(automation::Variant(key));
  // One points_ member serves every call, so the pointer returned for one entity refers to the
  // next entity's points after another call. Finish with one before asking for the next.
  points_.Hold(entity->pts());
  return &points_;
}

void PropertyParts::MoveEntity(const std::string& key, int32_t dx, int32_t dy) {
  // The point carries an offset, not a target position: dx 10 and dy -5 are passed on as x 10 and
  // y -5.
  auto distance = std::make_shared<plotboard::CPt>();
  distance->setx(dx);
  distance->sety(dy);
  Canvas().Board().MoveEntity(Canvas().Entities().Item(automation::Variant(key)), distance);
}

void PropertyParts::Refresh() { Canvas().Board().Refresh(); }

void PropertyParts::ChangeEntitySize(const std::string& key, int16_t side) {
  // The key is the decision's number as text: "12" becomes the integer 12, so the lookup is by
  // number and not by string. Text that does not start with a number makes std::stol throw.
  Canvas().ChangeEntitySize(Need(ApplicationDecisions()).Item(automation::Variant(int32_t(std::stol(key)))), side);
}

void PropertyParts::RefreshThumbNail() { Canvas().RefreshThumbNail(); }

void PropertyParts::setCanvasDirty(bool value) { Canvas().setCanvasDirty(value); }

void CanvasPropertyParts::LoadProperties() { Window(parts_).LoadProperties(); }

void CanvasPropertyParts::KeyDown(int16_t& keyCode, int16_t shift) { Window(parts_).KeyDown(keyCode, shift); }

void CanvasPropertyParts::ChangeListValue(int32_t number, const automation::Variant& value) {
  Window(parts_).ChangeListValue(number, value);
}

void EditPropertyParts::AddHeading(const std::string& text) { Window(parts_).AddHeading(text); }

void EditPropertyParts::ShowTab(int16_t tab) { Window(parts_).ShowTab(tab); }

void EditPropertyParts::LoadOptionsAndActions() { Window(parts_).LoadOptionsAndActions(); }

void EditPropertyParts::SelectProperty(const std::string& caption) { Window(parts_).SelectProperty(caption); }

void EditPropertyParts::CancelEdit() { Window(parts_).CancelEdit(); }

void EditPropertyParts::ChangeListValue(int32_t number, const automation::Variant& value) {
  Window(parts_).ChangeListValue(number, value);
}

bool FindPropertyParts::Find(const std::string& text, bool wholeWord, bool matchCase, bool replaceAll,
                             const std::string& replacement, bool restart) {
  return Window(parts_).Find(text, wholeWord, matchCase, replaceAll, replacement, restart);
}

int32_t FindPropertyParts::Replacements() const { return Window(parts_).Replacements(); }

void FindPropertyParts::Replace(const std::string& replacement) { Window(parts_).Replace(replacement); }

// The qualifier is needed because inside this class the plain name Window finds this member, which
// hides the free function.
CvProperties& PropertyParts::Window() { return wiring::Window(parts_); }

ProgramCanvas& PropertyParts::Canvas() { return Need(parts_.CanvasOrNone()); }

}  // namespace designer::wiring
