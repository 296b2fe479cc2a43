// Writes a design file as the designer saves one: its design data with the
// document's name, and the storage's title the same.
//   make_design <file> <name>
#include <cstdio>
#include <memory>

#include "document/CmDocument.h"
#include "ledgro/CLedgro.h"
#include "model/MGlobals.h"
#include "shell/CApplication.h"
#include "shell/DesignDocument.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_design <file> <name>\n");
    return 2;
  }
  designer::LoadKeywords();
  designer::ApplicationMakers makers;
  makers.Document = designer::MakeDesignDocument;
  auto app = std::make_shared<designer::CApplication>(makers);
  designer::SetApplication(app.get());
  app->Model().Document()->NewDocument();
  designer::CmDocument& document = dynamic_cast<designer::DesignDocument&>(*app->Model().Document()).Document();
  document.setName(argv[2]);
  const bool saved = app->SaveDevData();
  if (saved) document.StorageFile()->SaveToPath(argv[1]);
  document.StorageFile()->setDirty(false);
  document.StorageFile()->CloseFile();
  designer::SetApplication(nullptr);
  return saved ? 0 : 1;
}
