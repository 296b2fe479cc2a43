# Writes the string table file IN as a C++ source OUT that holds its bytes.
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUT}.new"
  "// Generated from strings.txt by Embed.cmake.\n"
  "#include <string_view>\n"
  "namespace resources {\n"
  "namespace {\n"
  "constexpr char kBytes[] = {${bytes} 0};\n"
  "}\n"
  "std::string_view EmbeddedStringTable() { return {kBytes, sizeof(kBytes) - 1}; }\n"
  "}  // namespace resources\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
