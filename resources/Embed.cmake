# Writes the text file IN as a C++ source OUT whose function FUNC (default
# EmbeddedStringTable) returns its bytes.
if(NOT FUNC)
  set(FUNC EmbeddedStringTable)
endif()
get_filename_component(in_name "${IN}" NAME)
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUT}.new"
  "// Generated from ${in_name} by Embed.cmake.\n"
  "#include <string_view>\n"
  "namespace resources {\n"
  "namespace {\n"
  "constexpr char kBytes[] = {${bytes} 0};\n"
  "}\n"
  "std::string_view ${FUNC}() { return {kBytes, sizeof(kBytes) - 1}; }\n"
  "}  // namespace resources\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
