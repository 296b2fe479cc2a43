#include "shell/wiring/PropertiesWiring.h"

#include "resources/StringTable.h"
#include "shell/wiring/CanvasWiring.h"
#include "shell/wiring/DesignerParts.h"

namespace designer::wiring {

bool PropertyParts::BandVisible(const std::string& band) { return View().ActiveBar().Bands(band).Visible(); }

void PropertyParts::UpdatePreview(bool page, PreviewPart) {
  if (page) Need(parts_.panes.preview.lock().get()).Update();
  else Need(parts_.panes.ctlPreview.lock().get()).Update();
}

void PropertyParts::Rename(const std::string& oldName, const std::string& newName, int16_t number) {
  if (ProgramCanvas* canvas = parts_.CanvasOrNone()) canvas->tree.Rename(oldName, newName, number);
  else Need(ApplicationDecisions()).Rename(oldName, newName, number);
}

std::string PropertyParts::SpellCheck(const std::string& text, bool quitAfter) {
  return parts_.Spelling().SpellCheck(text, quitAfter);
}

bool PropertyParts::HasMinMax() { return Window().HasMinMax(); }

void PropertyParts::setHasMinMax(bool value) { Window().setHasMinMax(value); }

void PropertyParts::AddRow(int32_t number, const automation::Variant& value) {
  Window().AddProperty(resources::LoadResString(number), number, automation::CStr(value), 0);
}

void PropertyParts::RemoveRow(int32_t number) { Window().RemoveProperty(resources::LoadResString(number)); }

void PropertyParts::Resize() { Window().Resize(0, 0); }

void PropertyParts::ChangeListValue(int32_t number, const automation::Variant& value) {
  Window().ChangeListValue(number, value);
}

IPts* PropertyParts::EntityPts(const std::string& key) {
  auto entity = Canvas().Entities().Item(automation::Variant(key));
  points_.Hold(entity->pts());
  return &points_;
}

void PropertyParts::MoveEntity(const std::string& key, int32_t dx, int32_t dy) {
  auto distance = std::make_shared<plotboard::CPt>();
  distance->setx(dx);
  distance->sety(dy);
  Canvas().Board().MoveEntity(Canvas().Entities().Item(automation::Variant(key)), distance);
}

void PropertyParts::Refresh() { Canvas().Board().Refresh(); }

void PropertyParts::ChangeEntitySize(const std::string& key, int16_t side) {
  Canvas().ChangeEntitySize(Need(ApplicationDecisions()).Item(automation::Variant(int32_t(std::stol(key)))), side);
}

void PropertyParts::RefreshThumbNail() { Canvas().RefreshThumbNail(); }

void PropertyParts::setCanvasDirty(bool value) { Canvas().setCanvasDirty(value); }

void PropertyParts::LoadProperties() { Window().LoadProperties(); }

void PropertyParts::KeyDown(int16_t& keyCode, int16_t shift) { Window().KeyDown(keyCode, shift); }

void PropertyParts::AddHeading(const std::string& text) { Window().AddHeading(text); }

void PropertyParts::ShowTab(int16_t tab) { Window().ShowTab(tab); }

void PropertyParts::LoadOptionsAndActions() { Window().LoadOptionsAndActions(); }

void PropertyParts::SelectProperty(const std::string& caption) { Window().SelectProperty(caption); }

void PropertyParts::CancelEdit() { Window().CancelEdit(); }

void PropertyParts::Replace(const std::string& replacement) { Window().Replace(replacement); }

CvProperties& PropertyParts::Window() { return Need(parts_.PropertiesOrNone()); }

ProgramCanvas& PropertyParts::Canvas() { return Need(parts_.CanvasOrNone()); }

}  // namespace designer::wiring
