// The node pictures of the option and action trees, from the designer's
// bitmaps, for the main window's image list imgOptAct; the desktop icon
// theme's names of the tools' commands.
#pragma once

#include <cstdint>

namespace forms {
class ImageList;
}

namespace designer {

// Adds bitmaps 21 to 24 at the end of the list under the keys "root",
// "option", "action" and "help". A bitmap that does not exist or cannot be
// decoded is left out, so that the others keep their keys.
void LoadOptActImages(forms::ImageList& list);

// The icon theme's name of a tool number's command ("document-save"), ""
// for a command the desktop has no picture for. The zoom tools and Bold,
// Italic and Underline have none: the themes draw them at 24 pixels and
// more, pale or as a letter "a" at 16, so the designer's own pictures serve.
const char* ThemeIconName(int32_t tool);

}  // namespace designer
