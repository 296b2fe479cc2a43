// Every undo test runs with the keywords loaded, its own error log folder
// and the application object of EditFakes.h with a real undo manager.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "shell/tests/EditFakes.h"

namespace designer::edittest {

class UndoTest : public ::testing::Test {
 protected:
  UndoTest() {
    LoadKeywords();
    state = std::filesystem::temp_directory_path() / ("pw_undo_" + std::to_string(::getpid()));
    std::filesystem::create_directories(state);
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    SetApplication(&app);
    app.undo = &undo;
    app.views.mblnLoaded = true;
  }
  ~UndoTest() override {
    SetApplication(nullptr);
    std::filesystem::remove_all(state);
  }
  std::string Log() { return app.log.Value(); }
  std::filesystem::path state;
  UndoApp app;
  CcUndo undo{app.Services()};
};

}  // namespace designer::edittest
