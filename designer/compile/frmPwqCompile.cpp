/*
 * Edits the web compile settings through an IWebSettingsStore, so the dialog does not depend on
 * where the values are kept. Form_Load reads them once and spreads them over the controls,
 * splitting the address into host and port. The controls then hold the edits until cmdOK_Click
 * joins the address again, writes all five values and marks the document dirty. The two browse
 * handlers only fill text boxes, with paths made relative to the document's current folder by
 * RelativePath.
 */
#include "compile/frmPwqCompile.h"

#include <vector>

#include "compile/CcCompile.h"
#include "document/CmDocument.h"
#include "document/MBrowseDirectorysOnly.h"
#include "forms/FormLayout.h"
#include "ledgro/GCommonDialog.h"
#include "resources/StringTable.h"
#include "strings/CToken.h"

namespace designer {

namespace {

constexpr int16_t kEscape = 27;
constexpr const char* kTemplateTitle = "Template File";
// Pairs of description and pattern separated by "|". The FilterIndex of 1 in
// cmdTemplateBrowse_Click picks the first pair, the *.pwqt files.
constexpr const char* kTemplateFilter = "Template Files(*.pwqt)|*.pwqt|All(*.*)|*.*";
constexpr const char* kImageTitle = "Image URL SubDir";
constexpr const char* kImageNote =
    "If you want the URL for images to point to a subdirectory of your server's images directory, specify that "
    "directory here. Note that you will need to move the pictures to this subdir manually.";

// A leading "/" yields an empty first part: "/srv/web/" gives "", "srv", "web". That empty part is
// what lets RelativePath tell an absolute path from a relative one. An empty path gives no parts.
std::vector<std::string> Parts(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    if (slash == std::string::npos) {
      if (start < path.size()) parts.push_back(path.substr(start));
      break;
    }
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

}  // namespace

WebSettings CompileWebSettings::Read() {
  // Filled by position, so the order must match the members of WebSettings. The two switches are
  // both bool, and exchanging them would compile without a warning.
  return {compile_.mstrURL, compile_.mblnEarlyFinish, compile_.mblnAutoDetermineURL, compile_.mstrTemplate,
          compile_.mstrImagePath};
}

// Replaces all five values, so a caller has to fill the whole struct; a member left at its default
// would overwrite the stored value.
void CompileWebSettings::Write(const WebSettings& v) {
  compile_.mstrURL = v.URL;
  compile_.mblnEarlyFinish = v.EarlyFinish;
  compile_.mblnAutoDetermineURL = v.AutoDetermineURL;
  compile_.mstrTemplate = v.Template;
  compile_.mstrImagePath = v.ImagePath;
}

std::string RelativePath(const std::string& base, const std::string& target) {
  const std::vector<std::string> from = Parts(base), to = Parts(target);
  // Also covers an empty base or target. Past this check at least the first part is common, so
  // same ends at 1 or more.
  if (from.empty() || to.empty() || from[0] != to[0]) return target;
  size_t same = 0;
  while (same < from.size() && same < to.size() && from[same] == to[same]) ++same;
  std::string result;
  // Base "/srv/web/design" and target "/srv/web/img/a.png" share three parts. The one base part
  // left over gives "../", the rest of the target gives "img/a.png", and the result is
  // "../img/a.png".
  for (size_t k = same; k < from.size(); ++k) result += "../";
  for (size_t k = same; k < to.size(); ++k) result += (k > same ? "/" : "") + to[k];
  return result;
}

frmPwqCompile::frmPwqCompile(IWebSettingsStore& settings, CmDocument& document)
    : settings_(settings), document_(document) {
  setName("frmPwqCompile");
  setBorderStyle(3);
  setVisible(false);
  setStartUpPosition(1);
  setClientSize(6600, 5040);
  // Each frame must be created before its controls are placed, since PlaceAll takes the frame
  // itself as the parent.
  Frame1 = Place<forms::Frame>(*this, "Frame1", 120, 120, 6360, 1560);
  PlaceAll(*Frame1, {
                        {lblURL, "lblURL", 240, 300, 1095, 255},
                        {txtHostURL, "txtHostURL", 1440, 255, 2880, 315},
                        {lblPort, "lblPort", 4440, 300, 900, 255},
                        {txtPort, "txtPort", 5400, 255, 840, 315},
                        {chkAutoDetermineURL, "chkAutoDetermineURL", 240, 720, 3600, 285},
                        {chkEarlyFinish, "chkEarlyFinish", 240, 1080, 3600, 285},
                    });

  Frame3 = Place<forms::Frame>(*this, "Frame3", 120, 1800, 6360, 840);
  Frame3->setCaption("Template");
  PlaceAll(*Frame3, {
                        {lblTemplate, "lblTemplate", 240, 360, 1095, 255},
                        {txtTemplate, "txtTemplate", 1440, 315, 3600, 315},
                        {cmdTemplateBrowse, "cmdTemplateBrowse", 5160, 300, 1095, 345, "Browse..."},
                    });

  Frame2 = Place<forms::Frame>(*this, "Frame2", 120, 2760, 6360, 1680);
  Frame2->setCaption(kImageTitle);
  PlaceAll(*Frame2, {
                        {Label1, "Label1", 240, 300, 5880, 840},
                        {lblImagePath, "lblImagePath", 240, 1245, 1095, 255, "Images:"},
                        {txtImagePath, "txtImagePath", 1440, 1200, 3600, 315},
                        {cmdImageDirBrowse, "cmdImageDirBrowse", 5160, 1185, 1095, 345, "Browse..."},
                    });
  Label1->setWordWrap(true);
  Label1->setCaption(kImageNote);

  PlaceAll(*this, {
                      {cmdOK, "cmdOK", 4080, 4560, 1095, 375},
                      {cmdCancel, "cmdCancel", 5385, 4560, 1095, 375},
                  });
  cmdOK->setDefault(true);
  cmdOK->Click.connect([this] { cmdOK_Click(); });
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
  // Escape is handled on the OK button only; the other controls have no key handler here.
  cmdOK->KeyDown.connect([this](int16_t& keyCode, int16_t shift) { cmdOK_KeyDown(keyCode, shift); });
  cmdTemplateBrowse->Click.connect([this] { cmdTemplateBrowse_Click(); });
  cmdImageDirBrowse->Click.connect([this] { cmdImageDirBrowse_Click(); });
}

void frmPwqCompile::Form_Load() {
  using resources::LoadResString;
  setCaption(LoadResString(12230));
  lblURL->setCaption(LoadResString(12231));
  lblPort->setCaption(LoadResString(12232));
  chkAutoDetermineURL->setCaption(LoadResString(12233));
  chkEarlyFinish->setCaption(LoadResString(12234));
  lblTemplate->setCaption(LoadResString(12235));
  cmdOK->setCaption(LoadResString(13000));
  cmdCancel->setCaption(LoadResString(13001));

  // A snapshot: later edits live only in the controls, so Cancel has nothing to undo.
  const WebSettings v = settings_.Read();
  chkAutoDetermineURL->setValue(v.AutoDetermineURL ? 1 : 0);
  chkEarlyFinish->setValue(v.EarlyFinish ? 1 : 0);
  // "scheme:", "//host", "port": the scheme and the host in the address
  // box, the port in its own; an address without ":" shows whole.
  lexicor::CToken tok;
  tok.setFS(automation::Variant(":"));
  tok.setValue(v.URL);
  if (tok.NF() >= 2) txtHostURL->setText(tok.FieldValue(1) + ":" + tok.FieldValue(2));
  else txtHostURL->setText(v.URL);
  if (tok.NF() >= 3) txtPort->setText(tok.FieldValue(3));
  txtTemplate->setText(v.Template);
  txtImagePath->setText(v.ImagePath);
  forms::Form::Form_Load();
}

void frmPwqCompile::cmdOK_Click() {
  WebSettings v;
  v.AutoDetermineURL = chkAutoDetermineURL->Value() != 0;
  v.EarlyFinish = chkEarlyFinish->Value() != 0;
  v.URL = txtHostURL->Text();
  // The inverse of the split in Form_Load. The colon is added only with a port, so an address
  // without one is stored without a trailing ":".
  if (!txtPort->Text().empty()) v.URL += ":" + txtPort->Text();
  v.Template = txtTemplate->Text();
  v.ImagePath = txtImagePath->Text();
  // Written without checking the texts. The document is marked dirty even when no value differs
  // from the stored one.
  settings_.Write(v);
  document_.setDirty(true);
  Unload();
}

void frmPwqCompile::cmdCancel_Click() { Unload(); }

void frmPwqCompile::cmdOK_KeyDown(int16_t& keyCode, int16_t) {
  if (keyCode == kEscape) cmdCancel_Click();
}

void frmPwqCompile::cmdTemplateBrowse_Click() {
  ledgro::FileDialogArgs a;
  a.DlgTitle = kTemplateTitle;
  a.Filter = kTemplateFilter;
  a.FilterIndex = 1;
  a.InitDir = document_.CurrentPath();
  a.FileMustExist = true;
  a.MultiSelect = false;
  a.DefaultExt = "";
  a.Owner = hWnd();
  // A cancelled dialog and an empty file name both end here, before the text box is touched.
  if (!ledgro::GCommonDialog::Instance()->VBGetOpenFileName(a) || a.FileName.empty()) return;
  txtTemplate->setText(RelativePath(document_.CurrentPath(), a.FileName));
}

void frmPwqCompile::cmdImageDirBrowse_Click() {
  // Starts from the stored path, read afresh, so text typed into txtImagePath but not yet
  // confirmed with OK does not move the starting folder.
  const std::string folder = BrowseForFolder(*this, kImageTitle, settings_.Read().ImagePath);
  if (folder.empty()) return;
  // Choosing the current folder itself gives an empty text. The value reaches the store only
  // through OK.
  txtImagePath->setText(RelativePath(document_.CurrentPath(), folder));
}

}  // namespace designer
