// The designer's shared helpers that have no other home: collections, the
// main window's z-order and text measure, the control wizard's state and
// the action wizard's result.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "automation/Collection.h"

namespace designer {

class CmDecisionItem;

// ---- collections and windows ----

// A new collection of the same items in the same order, without their keys;
// objects are shared, not copied.
std::shared_ptr<automation::Collection> CopyCollection(const automation::Collection& source);
// Puts the window of the handle above the others or back among them, without
// moving or sizing it; handle 0 does nothing. Errors are reported.
void SetWindow(int32_t hWnd, bool onTop);
// The height (the main window's units) of the text wrapped at the width,
// measured on the main window's hidden label, which keeps the text.
int32_t GetTextHeight(const std::string& text, int32_t width);
// Whether the control wizard runs; with show, its window is shown again
// while the main window is visible and not minimised.
bool IsBuilderRunning(bool show);

// ---- action wizard result ----

// Merges the wizard's TAB-separated fields into the item's lines: each action
// ("!" first) goes directly under the option key before it, the actions after
// "_PREACTION" go to the top, an action with neither is dropped. Then the
// properties window's tree, the item's links and the canvas thumbnail are
// refreshed. A missing item does nothing. Errors are reported.
void SaveActions(const std::shared_ptr<CmDecisionItem>& item, const std::string& text);
// The merge alone, a function of the lines and the fields.
std::shared_ptr<automation::Collection> MergeActions(const automation::Collection& lines, const std::string& text);

}  // namespace designer
