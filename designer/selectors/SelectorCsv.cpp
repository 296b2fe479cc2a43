#include "selectors/SelectorCsv.h"

namespace designer {

namespace {

// What ends a field of a selector line, the line's end included.
bool EndsField(char c) { return c == ',' || c == '\t' || c == '\r' || c == '\n'; }

// A quote the stream escapes (one after a backslash) opens nothing.
bool Escaped(std::string_view s, size_t at) { return at > 0 && s[at - 1] == '\\'; }

// The quoted CSV field that starts at s[start]: its text with the doubled
// quotes as single ones, and where it ends (after its closing quote); the
// end is npos when the quote is never closed.
size_t QuotedField(std::string_view s, size_t start, std::string& text, bool& doubled) {
  text.clear();
  doubled = false;
  for (size_t k = start + 1; k < s.size(); ++k) {
    if (s[k] != '"') {
      text += s[k];
    } else if (k + 1 < s.size() && s[k + 1] == '"') {
      text += '"';
      doubled = true;
      ++k;
    } else {
      return k + 1;
    }
  }
  return std::string_view::npos;
}

}  // namespace

void AppendStreamCell(std::string& line, std::string_view cell, bool quoted) {
  quoted = quoted || cell.find_first_of(",\t\r\n") != std::string_view::npos ||
           (!cell.empty() && (cell.front() == '"' || cell.back() == '"')) ||
           (line.empty() && cell.starts_with("\xEF\xBB\xBF"));
  if (quoted) line += '"';
  for (size_t from = 0;;) {
    const size_t quote = cell.find('"', from);
    line.append(cell.substr(from, quote == std::string_view::npos ? std::string_view::npos : quote - from));
    if (quote == std::string_view::npos) break;
    line += "\\\"";
    from = quote + 1;
  }
  if (quoted) line += '"';
}

std::string StreamFromCsv(std::string_view csv) {
  if (csv.find("\"\"") == std::string_view::npos) return std::string(csv);
  std::string out;
  out.reserve(csv.size());
  std::string text;
  bool fieldStart = true;
  for (size_t i = 0; i < csv.size();) {
    const char c = csv[i];
    if (!fieldStart || c != '"') {
      out += c;
      fieldStart = EndsField(c);
      ++i;
      continue;
    }
    bool doubled = false;
    const size_t end = QuotedField(csv, i, text, doubled);
    if (end == std::string_view::npos) {
      out.append(csv.substr(i));
      break;
    }
    const bool whole = end == csv.size() || EndsField(csv[end]);
    if (doubled && whole) AppendStreamCell(out, text);
    else out.append(csv.substr(i, end - i));
    fieldStart = false;
    i = end;
  }
  return out;
}

std::string CsvFromStream(std::string_view stream) {
  if (stream.find("\\\"") == std::string_view::npos) return std::string(stream);
  std::string out;
  out.reserve(stream.size() + stream.size() / 16);
  for (size_t i = 0; i < stream.size();) {
    if (EndsField(stream[i])) {
      out += stream[i++];
      continue;
    }
    // The field runs to a separator outside its quoted stretches.
    size_t end = i;
    for (bool inQuotes = false; end < stream.size(); ++end) {
      const char c = stream[end];
      if (c == '"' && !Escaped(stream, end)) inQuotes = !inQuotes;
      else if (!inQuotes && EndsField(c)) break;
    }
    std::string_view field = stream.substr(i, end - i);
    i = end;
    if (field.find("\\\"") == std::string_view::npos) {
      out.append(field);
      continue;
    }
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"' && !Escaped(field, field.size() - 1))
      field = field.substr(1, field.size() - 2);
    out += '"';
    for (size_t k = 0; k < field.size(); ++k) {
      if (field[k] == '\\' && k + 1 < field.size() && field[k + 1] == '"') continue;
      if (field[k] == '"') out += '"';
      out += field[k];
    }
    out += '"';
  }
  return out;
}

}  // namespace designer
