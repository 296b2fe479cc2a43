// A recording host of the project tree's events.
#pragma once

#include <string>
#include <vector>

#include "project/ProjectServices.h"

namespace designer::test {

// Each event is logged as the method name plus, if it has one, a space and its argument, so
// NewList(18) leaves "NewList 18" and whole sequences compare as plain strings. CanvasLoaded is a
// query and leaves no entry.
class RecordingProjectHost : public IProjectHost {
 public:
  std::vector<std::string> calls;
  // Answer given by CanvasLoaded; a test sets it to false to see LoadPlotboard requested.
  bool canvasLoaded = true;
  bool CanvasLoaded() override { return canvasLoaded; }
  void LoadPlotboard() override { calls.push_back("LoadPlotboard"); }
  void ImportPictures() override { calls.push_back("ImportPictures"); }
  void RemovePicture(const std::string& name) override { calls.push_back("RemovePicture " + name); }
  void ViewPicture(const std::string& name) override { calls.push_back("ViewPicture " + name); }
  void NewList(int16_t kind) override { calls.push_back("NewList " + std::to_string(kind)); }
  void EditList(const std::string& name) override { calls.push_back("EditList " + name); }
  void DeleteList(const std::string& name) override { calls.push_back("DeleteList " + name); }
  void ShowPopup(const std::string& band) override { calls.push_back("ShowPopup " + band); }
  void BringBuilderForward() override { calls.push_back("BringBuilderForward"); }
};

}  // namespace designer::test
