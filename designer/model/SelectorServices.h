// What the designer reaches of the Solution Set Selectors: the open selector
// views by name and the active one (the selector manager), and what the
// selector views and queries reach of the document and the project tree.
// The shell wires them; tests install fakes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace forms {
class FlexGrid;
}
namespace ledgro {
class CLedgro;
}

namespace designer {

// One open selector view: its name and its grid.
class ISelectorView {
 public:
  virtual ~ISelectorView() = default;
  virtual std::string Name() const = 0;
  virtual forms::FlexGrid& Grid() = 0;
};

// The manager of the open selector views.
class ISelectorEditors {
 public:
  virtual ~ISelectorEditors() = default;
  // A view of the selector of that name (letter case aside) is open.
  virtual bool IsLoaded(const std::string& name) = 0;
  // That view, nullptr when none is open.
  virtual ISelectorView* Item(const std::string& name) = 0;
  // The view in front, nullptr when none is open.
  virtual ISelectorView* ActiveList() = 0;
};

// The project tree as the selectors read it (CvProject).
class ISelectorProject {
 public:
  virtual ~ISelectorProject() = default;
  // The numbers of internal and external selector nodes.
  virtual int16_t CriteriaListCount() = 0;
  virtual int16_t ExternalCLCount() = 0;
  // The texts of the children of "Solution Set Selectors" and of "External
  // Solution Set Selectors" after their first (adding) child, in tree order.
  virtual std::vector<std::string> CriteriaListNames() = 0;
  virtual std::vector<std::string> ExternalCLNames() = 0;
};

class ISelectorServices {
 public:
  virtual ~ISelectorServices() = default;
  // The document's storage object (CmDocument.StorageFile); nullptr without one.
  virtual ledgro::CLedgro* StorageFile() = 0;
  virtual ISelectorEditors* CriteriaLists() = 0;
  virtual ISelectorProject* Project() = 0;
};

}  // namespace designer
