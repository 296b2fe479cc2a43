// Option, action and help lines (one per input line, up to a NUL byte)
// loaded into the tree, saved, loaded and saved again: the second round
// changes nothing. Both advanced-text conversions run on the tree; then the
// bytes after the NUL pick nodes and add to or move them: a move keeps the
// number of nodes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "decisiondialogs/MTreeViewUtil.h"

namespace tv = designer::MTreeViewUtil;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("XDG_STATE_HOME", "/tmp/pw_fuzz_state", 1);
  return 0;
}

namespace {
std::vector<std::string> Texts(const tv::Lines& lines) {
  std::vector<std::string> out;
  for (const auto& e : *lines) out.push_back(automation::CStr(e.item));
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  std::string_view text = input.substr(0, nul);
  std::string_view ops = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);

  auto lines = std::make_shared<automation::Collection>();
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines->Append(automation::Variant(std::string(text.substr(start, end - start))));
    start = end + 1;
  }
  forms::TreeView tree;
  tv::LoadOptionsAndActions(&tree, lines);
  const tv::Lines once = tv::SaveOptionsAndActions(&tree);
  tv::LoadOptionsAndActions(&tree, once);
  const tv::Lines twice = tv::SaveOptionsAndActions(&tree);
  if (Texts(once) != Texts(twice)) std::abort();

  forms::TreeView advanced;
  tv::AdvancedToTreeView(tv::TreeViewToAdvanced(&tree), &advanced);
  tv::SaveOptionsAndActions(&advanced);
  tv::GetOptions(&tree);

  for (size_t i = 0; i + 1 < ops.size(); i += 2) {
    const int32_t count = tree.Nodes().Count();
    const int32_t number = count ? int32_t(uint8_t(ops[i + 1])) % (count + 1) : 0;
    if (number > 0) tree.setSelectedItem(tree.Nodes().Item(automation::Variant(number)));
    switch (uint8_t(ops[i]) % 7) {
      case 0: tv::AddOption(&tree, "o", number); break;
      case 1: tv::AddAction(&tree, "!IF x", number); break;
      case 2: tv::AddAction(&tree, "!ENDIF", number); break;
      case 3: tv::AddAction(&tree, "!ELSE", number); break;
      case 4: tv::AddHelp(&tree, "h", number); break;
      case 5:
      case 6: {
        uint8_t(ops[i]) % 7 == 5 ? tv::MoveNodeUp(&tree) : tv::MoveNodeDown(&tree);
        if (tree.Nodes().Count() != count) std::abort();
        tv::EnableUp(&tree);
        tv::EnableDown(&tree);
        break;
      }
    }
  }
  tv::SaveOptionsAndActions(&tree);
  return 0;
}
