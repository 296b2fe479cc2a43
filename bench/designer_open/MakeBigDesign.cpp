// Writes a design of n decisions shaped as a tree, a chain or a star, holding
// its rules text alone or, with "saved", opened and saved by the designer, for
// timing the open in the program itself; with --settings=DIR, the settings of
// a designer that ran before (the canvas opening with the design) go into DIR,
// to be its XDG_CONFIG_HOME.
//   make_big_design <file> <tree|chain|star> <n> [saved] [--settings=DIR]
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Designer.h"

int main(int argc, char** argv) {
  std::string settings;
  if (argc > 4 && std::strncmp(argv[argc - 1], "--settings=", 11) == 0) settings = argv[--argc] + 11;
  const bool saved = argc == 5 && std::strcmp(argv[4], "saved") == 0;
  if (argc != 4 && !saved) {
    std::fprintf(stderr, "usage: make_big_design <file> <tree|chain|star> <n> [saved] [--settings=DIR]\n");
    return 2;
  }
  const std::string kind = argv[2];
  const bench::Shape shape = kind == "tree" ? bench::kTree : kind == "star" ? bench::kStar : bench::kChain;
  const int n = std::atoi(argv[3]);
  if (n < 1 || n > 32767 || (kind != "tree" && kind != "chain" && kind != "star")) {
    std::fprintf(stderr, "make_big_design: a shape of tree, chain or star and 1 to 32767 decisions\n");
    return 2;
  }
  const std::string path = std::filesystem::absolute(argv[1]).string();
  bench::WriteRulesOnly(path, shape, n);
  if (!saved && settings.empty()) return 0;
  const auto home = std::filesystem::temp_directory_path() / ("pw_make_design_" + std::to_string(::getpid()));
  int rc = 1;
  {
    bench::Designer designer(home);
    if (!saved) {
      rc = 0;
    } else if (designer.Start(path) && designer.Decisions() == n) {
      designer.Save();
      rc = 0;
    }
  }
  if (!settings.empty()) {
    std::filesystem::create_directories(std::filesystem::path(settings) / "pathwise");
    std::filesystem::copy_file(home / "config" / "pathwise" / "registry",
                               std::filesystem::path(settings) / "pathwise" / "registry",
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::filesystem::remove_all(home);
  if (rc) std::fprintf(stderr, "make_big_design: the designer did not open the design whole\n");
  return rc;
}
