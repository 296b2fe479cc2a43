// Reading printed PDFs back in tests, through poppler's command-line tools.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>

namespace forms_qt_testing {

// What a command prints on its standard output.
inline std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// The number of pages pdfinfo reports; -1 when it reports none.
inline int PageCount(const std::string& pdf) {
  std::istringstream info(Output("pdfinfo '" + pdf + "' 2>/dev/null"));
  for (std::string line; std::getline(info, line);)
    if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
  return -1;
}

}  // namespace forms_qt_testing
