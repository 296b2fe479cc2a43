// Writes the rich design of the Make Pathwise File benchmark, for timing the
// same command in the designer itself:
//   make_rich_design <file.pwv> <decisions>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "RichDesignFile.h"
#include "scripting/FileSystem.h"

int main(int argc, char** argv) {
  const int n = argc == 3 ? std::atoi(argv[2]) : 0;
  if (n < 1 || n > 32000) {
    std::fprintf(stderr, "usage: make_rich_design <file.pwv> <decisions, 1 to 32000>\n");
    return 2;
  }
  return bench::WriteRichDesign(argv[1], scripting::GetBaseName(argv[1]), n) ? 0 : 1;
}
