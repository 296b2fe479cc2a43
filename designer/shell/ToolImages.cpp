#include "shell/ToolImages.h"

#include "forms/ImageList.h"
#include "forms/Picture.h"
#include "resources/Bitmaps.h"

namespace designer {

void LoadOptActImages(forms::ImageList& list) {
  static const std::pair<int32_t, const char*> images[] = {{21, "root"}, {22, "option"}, {23, "action"}, {24, "help"}};
  for (auto& [bitmap, key] : images) {
    if (!resources::HasResPicture(bitmap)) continue;
    if (auto picture = forms::DecodePicture(resources::LoadResPicture(bitmap))) list.Add(0, key, picture);
  }
}

}  // namespace designer
