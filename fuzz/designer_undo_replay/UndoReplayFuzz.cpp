// Undo steps of any kind with any values, recorded, undone and redone
// against recording stand-ins: nothing may crash or loop, and the counts
// always match the stacks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "designer/shell/tests/EditFakes.h"
#include "ScriptReader.h"

namespace {

using namespace designer;
using namespace designer::edittest;

// The process's own: runs side by side must not empty each other's folder.
const std::filesystem::path kState =
    std::filesystem::temp_directory_path() / ("pw_fuzz_undo_replay-" + std::to_string(::getpid()));

// Reads the input as: a kind byte, then four values, each a type byte and a
// text up to the next 0 byte.
struct Reader : fuzzing::ScriptReader {
  automation::Variant value() {
    uint8_t type = byte();
    std::string t = text();
    switch (type % 4) {
      case 0: return automation::Variant(t);
      case 1: return automation::Variant(int16_t(std::atoi(t.c_str())));
      case 2: return automation::Variant(int32_t(std::atol(t.c_str())));
      default: return automation::Variant(std::make_shared<FakeObject>());
    }
  }
};

void Check(const CcUndo& undo) {
  if (undo.UndoCount() < 0 || undo.UndoCount() > CcUndo::kMaxSteps || undo.RedoCount() < 0 || undo.Changing())
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool once = [] {
    std::filesystem::create_directories(kState);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(kState, ignored);
    });
    ::setenv("XDG_STATE_HOME", kState.c_str(), 1);
    LoadKeywords();
    return true;
  }();
  (void)once;
  UndoApp app;
  CcUndo undo(app.Services());
  app.undo = &undo;
  SetApplication(&app);
  auto age = std::make_shared<CmDecisionItem>();
  age->setIntID(3);
  age->setStrID("Age");
  app.decisions.add(age);
  app.editCanvas.AddEntity("3", 100, 250, 75);
  app.selectors.editor.cells = {{"a", "b"}, {"c", "d"}};

  Reader in{{data, data + size}};
  int steps = 0;
  while (in.more() && steps++ < 64) {
    uint8_t op = in.byte();
    if (op % 8 == 6) {
      undo.UndoCommand();
    } else if (op % 8 == 7) {
      undo.RedoCommand();
    } else {
      int16_t kind = int16_t(int8_t(in.byte()) % 24);
      automation::Variant v1 = in.value(), v2 = in.value(), v3 = in.value(), v4 = in.value();
      undo.AddCommand(kind, v1, v2, v3, v4);
    }
    app.selectors.open = (op & 0x10) != 0;
    Check(undo);
  }
  while (undo.UndoCount() > 0) undo.UndoCommand();
  Check(undo);
  while (undo.RedoCount() > 0) undo.RedoCommand();
  Check(undo);
  SetApplication(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(kState / "pwqDesigner", ignored);
  return 0;
}
