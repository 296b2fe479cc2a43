/*
 * Lays out a small dialog in code and writes the chosen target type to the document it holds by
 * reference. The constructor only creates the controls and connects their events; captions and the
 * starting choice come in Form_Load, so the options mirror the document only after loading. OK is
 * the one handler that writes to the document, and each way out ends in Unload.
 */
#include "compile/frmRVQCompile.h"

#include "document/CmDocument.h"
#include "forms/FormLayout.h"
#include "model/ErrorReporter.h"
#include "resources/StringTable.h"

namespace designer {

frmRVQCompile::frmRVQCompile(CmDocument& document) : document_(document) {
  DesignDialog(*this, "frmRVQCompile", 3, 4800, 3000);
  frameRVQ = Place<forms::Frame>(*this, "frameRVQ", 120, 120, 4560, 2200);
  PlaceAll(*frameRVQ, {
                          {lblDesciption, "lblDesciption", 160, 300, 4240, 900},
                          {optStandAlone, "optStandAlone", 240, 1300, 4000, 300},
                          {optFromOtherApp, "optFromOtherApp", 240, 1700, 4000, 300},
                      });
  lblDesciption->setWordWrap(true);
  PlaceAll(*this, {
                      {cmdOK, "cmdOK", 2280, 2460, 1095, 375},
                      {cmdCancel, "cmdCancel", 3585, 2460, 1095, 375},
                  });
  cmdOK->setDefault(true);
  cmdCancel->setCancel(true);
  cmdOK->Click.connect([this] { cmdOK_Click(); });
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
  optStandAlone->KeyDown.connect([this](int16_t& keyCode, int16_t shift) { optStandAlone_KeyDown(keyCode, shift); });
}

void frmRVQCompile::Form_Load() {
  using resources::LoadResString;
  Trap("frmRVQCompile.Form_Load", [&] {
    setCaption(LoadResString(13400));
    frameRVQ->setCaption(LoadResString(13401));
    lblDesciption->setCaption(LoadResString(13404));
    optStandAlone->setCaption(LoadResString(13402));
    optFromOtherApp->setCaption(LoadResString(13403));
    cmdOK->setCaption(LoadResString(13000));
    cmdCancel->setCaption(LoadResString(13001));
    // Only kFileTypeCalled selects the second option. A document of type kFileTypeBoth therefore
    // starts on stand-alone, and pressing OK at once turns it into kFileTypeStandAlone.
    if (document_.FileType() == kFileTypeCalled) optFromOtherApp->setValue(true);
    else optStandAlone->setValue(true);
  });
  forms::Form::Form_Load();
}

void frmRVQCompile::cmdOK_Click() {
  // Reading optStandAlone alone is enough, because the two options exclude each other: not
  // stand-alone means called.
  Trap("frmRVQCompile.cmdOK_Click",
       [&] { document_.setFileType(optStandAlone->Value() ? kFileTypeStandAlone : kFileTypeCalled); });
  Unload();
}

void frmRVQCompile::cmdCancel_Click() { Unload(); }

void frmRVQCompile::optStandAlone_KeyDown(int16_t& keyCode, int16_t) {
  if (keyCode == 27) cmdCancel_Click();
}

}  // namespace designer
