// The library's helper object for paths, file existence, temporary files,
// text files, string search and wrapping, number formatting, hex dumps and a
// few platform queries. One instance per thread, made on first use.
//
// Paths are the system's ("/" separated). Members that stand for Windows
// facilities give their nearest Linux meaning (see each one).
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "automation/Collection.h"
#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "storage/Storage.h"

namespace ledgro {

enum EHexDump : int16_t { ehdOneColumn = 0, ehdTwoColumn = 1, ehdEndless = 2, ehdSample8 = 3, ehdSample16 = 4 };
enum ESearchOptions : int32_t { esoCaseSense = 1, esoBackward = 2, esoWholeWord = 4 };
enum EErrorUtility : int32_t {
  eeBaseUtility = 13000,
  eeNoMousePointer = 13001,
  eeNoTrueOption = 13002,
  eeNotOptionArray = 13003,
  eeMissingParameter = 13004,
};

class GUtility : public automation::Dispatch {
 public:
  // The instance of the calling thread.
  static std::shared_ptr<GUtility> Instance();
  GUtility();

  std::string sNullChr() const { return std::string(1, '\0'); }
  // Toggles obj's MousePointer between the hourglass (11) and the saved value.
  void HourGlass(automation::Dispatch& obj);
  bool IsArrayEmpty(const automation::Variant& va) const;
  // A desktop shell is always there.
  bool HasShell() const { return true; }
  // The system is a protected multi-user one, as the NT family.
  bool IsNT() const { return true; }
  void SwapBytes(uint8_t, uint8_t) const {}
  void SwapIntegers(int16_t, int16_t) const {}
  void SwapLongs(int32_t, int32_t) const {}
  std::string FmtHex(int32_t i, int16_t iWidth = 8) const;
  std::string FmtInt(int16_t iVal, int16_t iWidth, bool fRight = true) const;
  std::string FmtStr(const std::string& s, int16_t iWidth, bool fRight = true) const;
  // The Index of the first option button whose Value is True (an array or
  // collection of option buttons).
  int16_t GetOption(const automation::Variant& opts) const;
  std::string NormalizePath(const std::string& sPath) const;
  void DenormalizePath(automation::Variant& sPath) const;
  bool ExistFile(const std::string& sSpec) const;
  bool ExistFileDir(const std::string& sSpec) const;
  // A listing of sSpec (shell wildcards) finds at least one name.
  bool Exists(const std::string& sSpec) const;
  // The palette argument has no meaning here and is not used.
  int32_t TranslateColor(uint32_t clr, int32_t hPal = 0) const;
  int16_t GetExtPos(const std::string& sSpec) const;
  std::string GetFileText(const std::string& sFileName) const;
  bool IsRTF(const std::string& sFileName) const;
  int32_t GetRandom(int32_t iLo, int32_t iHi);
  void DoWaitEvents(int32_t msWait) const;
  std::string HexDumpS(const std::string& s, int16_t ehdFmt = ehdOneColumn) const;
  // The string's characters as UTF-16, low byte first.
  std::string HexDumpB(const std::string& s, int16_t ehdFmt = ehdOneColumn) const;
  std::string HexDump(const std::vector<uint8_t>& ab, int16_t ehdFmt = ehdOneColumn) const;
  std::string StrToStrB(const std::string& s) const;
  std::string StrBToStr(const std::string& s) const;
  std::string StrZToStr(const std::string& s) const;
  // %NAME% becomes the environment variable's value; unknown names stay.
  std::string ExpandEnvStr(const std::string& sData) const;
  void SaveFileStr(const std::string& sFile, const std::string& sContent) const;
  int32_t SaveFileText(const std::string& sFileName, const std::string& sText) const;
  int32_t FindString(const std::string& sTarget, const std::string& sFind, int32_t iPos = 0,
                     int32_t esoOptions = 0) const;
  int16_t CharFromStr(const std::string& sTarget, int32_t iPos = 1) const;
  void CharToStr(std::string& sTarget, int16_t ch, int32_t iPos = 1) const;
  // The argument forms of the forward search; missing ones are Missing.
  int32_t InStrR(const automation::Variant& vStart = automation::Variant::Missing(),
                 const automation::Variant& vTarget = automation::Variant::Missing(),
                 const automation::Variant& vFind = automation::Variant::Missing(),
                 const automation::Variant& vCompare = automation::Variant::Missing()) const;
  void InsertChar(std::string& sTarget, const std::string& sChar, int16_t iPos) const;
  automation::Variant LineWrap(const std::string& sText, int16_t cMax) const;
  bool Among(const automation::Variant& vTarget, const std::vector<automation::Variant>& A) const;
  int32_t GetProc(int32_t proc) const { return proc; }
  std::string WordWrap(const std::string& sText, int32_t cMax) const;
  void CollectionReplace(automation::Collection& n, const automation::Variant& vIndex,
                         const automation::Variant& vVal) const;
  // The label of the file system mounted at sRoot, "" when it has none.
  std::string GetLabel(const std::string& sRoot) const;
  std::string GetFileBase(const std::string& sFile) const;
  std::string GetFileBaseExt(const std::string& sFile) const;
  std::string GetFileExt(const std::string& sFile) const;
  std::string GetFileDir(const std::string& sFile) const;
  std::string GetFileFullSpec(const std::string& sFile) const;
  // An executable found by SearchDirs: the name itself, then with each of
  // the Windows program extensions.
  std::string SearchForExe(const std::string& sName) const;
  // Always True: no development host runs the library.
  bool IsExe() const { return true; }
  float xRight(automation::Dispatch& obj) const;
  float yBottom(automation::Dispatch& obj) const;
  std::string GetFullPath(const std::string& sFileName) const;
  std::string GetFullPath(const std::string& sFileName, int32_t& FilePart, int32_t& ExtPart, int32_t& DirPart) const;
  std::string GetTempFile(std::string& Prefix, std::string& PathName) const;
  std::string GetTempFile() const {
    std::string prefix, path;
    return GetTempFile(prefix, path);
  }
  std::string GetTempDir() const;
  // Searches Path (folders separated by ":"), or else the current folder,
  // the program's folder and the folders of PATH.
  std::string SearchDirs(const std::string& sFileName, const std::string& Ext, const std::string& Path,
                         int32_t& FilePart, int32_t& ExtPart, int32_t& DirPart) const;
  std::string SearchDirs(const std::string& sFileName, const std::string& Ext = {}, const std::string& Path = {}) const;
  void CoreRandomize();
  void CoreRandomize(int32_t Number);
  automation::Variant CoreRnd();
  automation::Variant CoreRnd(int32_t Number);
  std::string GetNextLine(const std::string& sSource = {});
  std::string RTrimLine(const std::string& sLine) const;
  automation::Variant ExistStream(structured::Storage& ParentStorage, const std::string& StreamName) const;
  automation::Variant ExistStorage(structured::Storage& ParentStorage, const std::string& StorageName) const;

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "GUtility"; }

 private:
  float NextRandom();

  int16_t savedPointer_ = 0;
  bool hourGlassOn_ = false;
  std::string source_;
  int32_t sourcePos_ = 1;
  int32_t sourceLen_ = 0;
  std::mt19937 generator_;
  float lastRandom_ = 0;
};

// Whether a stream (type 2) or storage (type 1) of that name is in the
// storage, names compared without regard to case.
bool ExistElement(structured::Storage& parent, const std::string& name, structured::ElementType type);

}  // namespace ledgro
