// The folder picker: a modal chooser of folders only, owned by a form.
#pragma once

#include <string>

namespace forms {
class Form;
}

namespace designer {

// Opens the folder chooser over owner with title above the folders and
// startFolder selected; the full path of the folder chosen ("/" for the
// root), or "" when the person cancels or closes the dialog.
std::string BrowseForFolder(const forms::Form& owner, const std::string& title, const std::string& startFolder);

}  // namespace designer
