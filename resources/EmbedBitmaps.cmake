# Writes the PNG files of the folder DIR as a C++ source OUT that holds each
# file's bytes under its name without ".png".
file(GLOB FILES "${DIR}/*.png")
list(SORT FILES)
set(entries "")
set(arrays "")
set(k 0)
foreach(png IN LISTS FILES)
  get_filename_component(stem "${png}" NAME_WE)
  file(READ "${png}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "constexpr unsigned char k${k}[] = {${bytes}};\n")
  string(APPEND entries "    {\"${stem}\", {reinterpret_cast<const char*>(k${k}), sizeof(k${k})}},\n")
  math(EXPR k "${k} + 1")
endforeach()
file(WRITE "${OUT}.new"
  "// Generated from the bitmaps folder by EmbedBitmaps.cmake.\n"
  "#include <map>\n"
  "#include <string>\n"
  "#include <string_view>\n"
  "namespace resources {\n"
  "namespace {\n"
  "${arrays}"
  "}\n"
  "const std::map<std::string, std::string_view>& EmbeddedBitmaps() {\n"
  "  static const std::map<std::string, std::string_view> bitmaps = {\n"
  "${entries}"
  "  };\n"
  "  return bitmaps;\n"
  "}\n"
  "}  // namespace resources\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
