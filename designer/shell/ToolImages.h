// The node pictures of the option and action trees, from the designer's
// bitmaps, for the main window's image list imgOptAct.
#pragma once

namespace forms {
class ImageList;
}

namespace designer {

// Adds bitmaps 21 to 24 at the end of the list under the keys "root",
// "option", "action" and "help". A bitmap that does not exist or cannot be
// decoded is left out, so that the others keep their keys.
void LoadOptActImages(forms::ImageList& list);

}  // namespace designer
