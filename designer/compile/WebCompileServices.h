// What the web compile reaches of the project explorer and the pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace designer {

class CcPictures;
class IProject;

class IWebCompileHost {
 public:
  virtual ~IWebCompileHost() = default;
  // CvProject.PicturesCount: the pictures of the project explorer.
  virtual int16_t PicturesCount() = 0;
  // The internal Solution Set Selectors in the project explorer's order.
  virtual std::vector<std::string> CriteriaListNames() = 0;
  // CcPictures.Export: the picture as "<name before its first '.'>.jpg" in
  // folder. Reports its own failures.
  virtual void ExportPicture(const std::string& picture, const std::string& folder) = 0;
};

// The web compile's host in the program: the project tree and the picture
// commands.
class ProjectWebCompileHost : public IWebCompileHost {
 public:
  ProjectWebCompileHost(IProject& project, CcPictures& pictures) : project_(project), pictures_(pictures) {}
  int16_t PicturesCount() override;
  std::vector<std::string> CriteriaListNames() override;
  // CcPictures.Export into the folder, which gets its final separator here.
  void ExportPicture(const std::string& picture, const std::string& folder) override;

 private:
  IProject& project_;
  CcPictures& pictures_;
};

}  // namespace designer
