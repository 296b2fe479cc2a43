/*
 * Fills a folder dialog request with the owner's window handle, the title and the start folder,
 * and returns the dialog's answer unchanged.
 */
#include "document/MBrowseDirectorysOnly.h"

#include "forms/CommonDialogs.h"
#include "forms/Form.h"

namespace designer {

std::string BrowseForFolder(const forms::Form& owner, const std::string& title, const std::string& startFolder) {
  forms::FolderDialogRequest request;
  request.owner = owner.hWnd();
  request.title = title;
  request.start = startFolder;
  return forms::ShowFolderDialog(request);
}

}  // namespace designer
