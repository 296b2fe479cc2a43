// Search and replace in a text, and the width the main window gives a text.
#pragma once

#include <cstdint>
#include <string>

namespace designer {

bool IsAlphaNumeric(uint8_t byte);
// The 1-based position of word at or after start, 0 when absent or empty;
// with whole word the first occurrence not touching a letter or digit, -1
// when every occurrence does.
int32_t Find(const std::string& text, const std::string& word, bool wholeWord, bool matchCase, int32_t start);
std::string Replace(const std::string& text, const std::string& find, const std::string& replaceWith);
int32_t GetTextWidth(const std::string& text);

}  // namespace designer
