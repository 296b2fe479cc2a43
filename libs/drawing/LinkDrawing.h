// Links between entities drawn through a device-context wrapper: a connector
// from the source's outline to the destination's, straight or right-angled
// in three pieces, ending in a filled arrowhead at the destination; the
// partial sets of links the gestures need, and the rubber link that follows
// the pointer. The control passes the wrapper its drawing goes to and the
// settings below; every procedure puts the wrapper's pen and fill back as
// they were, also when it fails.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/CDrwEntities.h"
#include "drawing/CDrwEntity.h"
#include "drawing/CgdiLine.h"
#include "drawing/ChDC.h"

namespace plotboard {

struct LinkSettings {
  uint32_t ColorOutline = 0;  // pen and fill of links and arrowheads
  bool Orthogonal = false;    // right-angled connectors
  bool VertTree = false;      // the connectors leave and enter entities vertically
  // The view width the arrowhead is sized by (2 percent of it): MaxX - MinX,
  // or the saved view's while the drawing goes to another context.
  double ViewWidth = 0;
};

// PushProperties, then the link pen: ColorOutline, solid, width 2, copy pen.
void SetUpLinkPen(ChDC& wrapper, uint32_t colorOutline);

// One link from source to destination, with the line's wrapper as it is set up.
void DrawConnector(CgdiLine& line, CDrwEntity& source, CDrwEntity& destination, const LinkSettings& settings);
// The filled arrowhead at tip pointing along pt1 to pt2, with the wrapper's
// pen colour and draw mode.
void DrawArrowhead(const ChDCPtr& wrapper, const CPt& pt1, const CPt& pt2, const CPt& tip,
                   const LinkSettings& settings);
// The links of entity to each of its Links, in order.
void DrawChildLinks(CgdiLine& line, CDrwEntity& entity, const LinkSettings& settings);
void DrawChildLinks(const ChDCPtr& wrapper, CDrwEntity& entity, const LinkSettings& settings);

// Every link of the drawing.
void DrawAllLinks(const ChDCPtr& wrapper, const CDrwEntities& entities, const LinkSettings& settings);
// Every link that touches a selected entity, each once.
void DrawSelectionLinks(const ChDCPtr& wrapper, const CDrwEntities& selected, const LinkSettings& settings);
// Every link that touches entity.
void DrawEntityLinks(const ChDCPtr& wrapper, CDrwEntity& entity, const LinkSettings& settings);
// Every link between two unselected entities.
void DrawUnselectedLinks(const ChDCPtr& wrapper, const CDrwEntities& entities, const LinkSettings& settings);
// Every link between two entities whose ID is not currentID.
void DrawLinksExceptCurrent(const ChDCPtr& wrapper, const CDrwEntities& entities, int32_t currentID,
                            const LinkSettings& settings);

// The link that follows the pointer while a new one is dragged, drawn with
// the NOT-XOR pen so that drawing it again removes it. Its pen stays set on
// the wrapper.
class RubberLink {
 public:
  // Removes the link on screen, if any, and draws one from the source's
  // outline (its centre while the pointer is inside it) to the pointer.
  // Nothing without a source.
  void Draw(const ChDCPtr& wrapper, CDrwEntity* source, float x, float y, const LinkSettings& settings);
  // The line now on screen (LinkLine), or nullptr.
  const CgdiLine* Line() const { return line_.get(); }
  // Forgets the link on screen without removing it (the drawing is redrawn).
  void Release() { line_.reset(); }

 private:
  std::unique_ptr<CgdiLine> line_;
};

}  // namespace plotboard
