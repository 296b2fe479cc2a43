/*
 * Looks up embedded pictures by name, a numeric id being turned into its decimal text first; the
 * lookups that return bytes end in EmbeddedPicture, which raises error 326 for an unknown name.
 */
#include "resources/Bitmaps.h"

#include "automation/Error.h"
#include "resources/StringTable.h"

namespace resources {

std::string_view EmbeddedPicture(const std::string& name) {
  auto it = EmbeddedBitmaps().find(name);
  if (it == EmbeddedBitmaps().end())
    automation::Raise(errResourceNotFound, "Resources", "Resource with identifier '" + name + "' not found");
  return it->second;
}

std::string LoadResPicture(const std::string& name) { return std::string(EmbeddedPicture(name)); }

std::string LoadResPicture(int32_t id) { return LoadResPicture(std::to_string(id)); }

bool HasResPicture(int32_t id) { return EmbeddedBitmaps().count(std::to_string(id)) != 0; }

}  // namespace resources
