// Builds an example compiled wizard: the rules text becomes the rules
// stream and every CSV file a Solution Set Selector of its file name.
//   make_example <out.rvq> <title file> <rules text> [<selector.csv> ...]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "automation/Error.h"
#include "ledgro/CLedgro.h"

namespace {

// Reads text files into lines, writes them into the streams of a new CLedgro document and saves it
// under the output path. Failures travel as exceptions to main, which prints them and returns 1,
// while too few arguments return 2.
std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void Write(ledgro::CLedgro& doc, const std::string& stream, const std::vector<std::string>& lines) {
  auto files = doc.CFilesIO();
  // Load selects the stream the following PutLine calls write to, so it has to come first and the
  // close last.
  files->Load(stream);
  for (const std::string& line : lines) files->PutLine(line);
  files->CloseLoadedFile();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s out.rvq title.txt rules.txt [selector.csv ...]\n", argv[0]);
    return 2;
  }
  try {
    const std::string out = argv[1];
    ledgro::CLedgro doc;
    doc.NewFile();
    const auto title = Lines(argv[2]);
    doc.setDocTitle(title.empty() ? std::string() : title.front());
    Write(doc, "\\DecisionTreeData\\Basic\\RulesFile", Lines(argv[3]));
    // "data/States.csv" becomes "\Databases\States"; two files with the same stem name the same
    // stream.
    for (int i = 4; i < argc; ++i)
      Write(doc, "\\Databases\\" + std::filesystem::path(argv[i]).stem().string(), Lines(argv[i]));
    // A missing file is no error here. Coming after the inputs are read, it leaves an old output
    // in place when one cannot be opened.
    std::filesystem::remove(out);
    doc.SaveToPath(out);
    doc.setDirty(false);
    doc.CloseFile();
  } catch (const automation::Error& e) {
    std::fprintf(stderr, "%s: %s (%s)\n", argv[0], e.Description().c_str(), e.Source().c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
