// The document object: creates, opens, saves, reverts and closes a compound
// document, keeps its summary and user-defined properties and hands out the
// element accessors. Each object has a document of its own: another one of
// the thread that opens, closes or goes away leaves it as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "automation/Event.h"
#include "ledgro/CFilesIO.h"
#include "ledgro/CHelpIO.h"
#include "ledgro/CImagesIO.h"
#include "ledgro/CObjectsIO.h"
#include "storage/Root.h"

namespace ledgro {

class CLedgro : public automation::Dispatch {
 public:
  CLedgro();
  ~CLedgro() override;

  bool NewFile();
  // Opens a document; without a file the Open dialog asks for one. False
  // when the file is missing, the dialog is cancelled, the file is refused
  // or it is not a compound file.
  bool OpenFile(const std::string& file = {});
  // The open document's file is a working copy, which the program makes again
  // from its design at every open: its saves land whole by rename, private,
  // and are not flushed to disk. A document opened or saved to a path
  // afterwards is flushed again. Raises 91 when no document is open.
  void setScratchFile(bool value);
  // Writes the document to a new file at strPath and goes on there.
  automation::Variant SaveToPath(const std::string& strPath);
  void SaveAsFile();
  void SaveFile();
  // Offers to save a changed document; Cancel stops the close with ioCancel.
  void CloseFile();
  void Revert();
  void EditProperties();
  std::string GetTitle() const;

  // An accessor set here works on this object's document from then on.
  std::shared_ptr<ledgro::CHelpIO> CHelpIO() const { return help_; }
  void setCHelpIO(std::shared_ptr<ledgro::CHelpIO> v);
  std::shared_ptr<ledgro::CObjectsIO> CObjectsIO() const { return objects_; }
  void setCObjectsIO(std::shared_ptr<ledgro::CObjectsIO> v) { objects_ = std::move(v); }
  std::shared_ptr<ledgro::CFilesIO> CFilesIO() const { return files_; }
  void setCFilesIO(std::shared_ptr<ledgro::CFilesIO> v);
  std::shared_ptr<ledgro::CImagesIO> CImagesIO() const { return images_; }
  void setCImagesIO(std::shared_ptr<ledgro::CImagesIO> v);

  // The root storage of this object's open document; nullptr when none is open.
  const std::shared_ptr<structured::Storage>& DocumentStorage() const { return state_->document; }

  int32_t DialogBoxParentHwnd() const { return owner_ < 1 ? -1 : owner_; }
  void setDialogBoxParentHwnd(int32_t v) { owner_ = v; }
  const std::string& strFilePath() const { return filePath_; }
  void setstrFilePath(std::string v) { filePath_ = std::move(v); }
  const std::string& strFileName() const { return fileName_; }
  void setstrFileName(std::string v) { fileName_ = std::move(v); }
  std::string AppName();
  void setAppName(const std::string& v);
  std::string AppVersion();
  void setAppVersion(const std::string& v);
  bool Dirty() const;
  void setDirty(bool v);
  automation::Variant ClassDebugID() const { return automation::Variant(id_); }
  bool OpenFileReadOnly(const std::string& file = {});

  std::string DocTitle() const;
  void setDocTitle(const std::string& v);
  std::string DocAuthor() const;
  void setDocAuthor(const std::string& v);
  std::string DocSubject() const;
  void setDocSubject(const std::string& v);
  std::string DocCompany() const;
  void setDocCompany(const std::string& v);
  std::string DocEmail() const;
  void setDocEmail(const std::string& v);
  std::string DocPhoneNum() const;
  void setDocPhoneNum(const std::string& v);
  std::string DocWebPage() const;
  void setDocWebPage(const std::string& v);
  std::string DocComments() const;
  void setDocComments(const std::string& v);
  std::string DocKeywords() const;
  void setDocKeywords(const std::string& v);

  automation::Event<bool&> IsCorrectFileType;
  automation::Event<> StartOperation;
  automation::Event<> FinishOperation;
  automation::Event<int16_t&> PercentDone;

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "CLedgro"; }

 private:
  // Application name and version text, and where "AppVersion" stands, from
  // a storage's property sets.
  void ReadAppInfo(structured::Storage& storage);
  void ReadOpenAppInfo();
  void ConnectFiles();
  std::string SummaryText(std::string (structured::SummaryInformation::*get)() const) const;
  void SetSummaryText(std::string (structured::SummaryInformation::*get)() const,
                      void (structured::SummaryInformation::*set)(const std::string&), const std::string& v);
  std::string UserText(int32_t position) const;
  void SetUserText(int32_t position, const char* name, const std::string& v);
  void ReleaseBacking();

  std::string fileName_, filePath_;
  std::string appName_, appVersion_;
  int16_t versionPos_ = -1;
  bool dirty_ = false;
  int32_t owner_ = 0;
  int32_t id_;
  int32_t backing_ = -1;
  uint8_t openMode_ = 0;                    // 2 read/write, 0 read-only
  std::shared_ptr<structured::Root> root_;  // the root object the backing handle belongs to
  // The open document, shared with the accessors.
  std::shared_ptr<DocumentState> state_ = std::make_shared<DocumentState>();
  std::shared_ptr<ledgro::CImagesIO> images_;
  std::shared_ptr<ledgro::CFilesIO> files_;
  std::shared_ptr<ledgro::CObjectsIO> objects_;
  std::shared_ptr<ledgro::CHelpIO> help_;
  automation::Event<>::Connection startConnection_ = 0, finishConnection_ = 0;
  automation::Event<int16_t&>::Connection percentConnection_ = 0;
};

}  // namespace ledgro
