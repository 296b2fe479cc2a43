// The designer's tool bitmaps (16 x 16 PNG files), the page previews'
// built-in page pictures (9997, 9998) and its band catalogue, as the build
// embedded them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace resources {

// The PNG bytes of bitmap id; error 326 when there is no such bitmap.
std::string LoadResPicture(int32_t id);
// The PNG bytes of a bitmap by name (a number's decimal text, or the name of
// a picture of the main window's design); error 326 when there is none.
std::string LoadResPicture(const std::string& name);
// The same bytes where the build embedded them, for as long as the program runs.
std::string_view EmbeddedPicture(const std::string& name);
bool HasResPicture(int32_t id);

// The bitmaps by name.
const std::map<std::string, std::string_view>& EmbeddedBitmaps();
// The text of bands.txt.
std::string_view EmbeddedBandCatalogue();

}  // namespace resources
