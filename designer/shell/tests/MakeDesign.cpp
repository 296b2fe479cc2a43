// Writes an empty design file as the designer saves one: its design data
// with the document's name, and the storage's title the same.
//   make_design <file> <name>
#include <cstdio>
#include <memory>

#include "document/CmDocument.h"
#include "ledgro/CLedgro.h"
#include "model/MGlobals.h"
#include "shell/CApplication.h"
#include "shell/DesignDocument.h"
#include "shell/DesignerWiring.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_design <file> <name>\n");
    return 2;
  }
  designer::LoadKeywords();
  // The designer's own objects, on the forms model without windows.
  designer::DesignerWiring wiring;
  designer::gApp = std::make_shared<designer::CApplication>(wiring.Services().makers);
  designer::SetApplication(designer::gApp.get());
  designer::gApp->Init();
  designer::CmDocument& document =
      dynamic_cast<designer::DesignDocument&>(*designer::gApp->Model().Document()).Document();
  document.setName(argv[2]);
  const bool saved = designer::gApp->SaveDevData();
  if (saved) document.StorageFile()->SaveToPath(argv[1]);
  document.StorageFile()->setDirty(false);
  document.StorageFile()->CloseFile();
  designer::SetApplication(nullptr);
  designer::gApp.reset();
  return saved ? 0 : 1;
}
