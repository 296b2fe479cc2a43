// The streams of the open compiled wizard file, read-only: one loaded stream
// at a time, read as numbered lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace runvale {

class IWizardDocument {
 public:
  virtual ~IWizardDocument() = default;

  // Makes the stream at an element path ("\Databases\Cars") the loaded one;
  // true when it existed.
  virtual bool Load(const std::string& name) = 0;
  // Lines of the loaded stream; a line end at the end starts no further line.
  virtual int32_t GetNumLines() = 0;
  // Line lngLineNum (from 1) of the loaded stream, double quotes kept.
  virtual std::string GetLineByNum(int32_t lngLineNum) = 0;
  // The names of the streams directly inside a storage ("\Databases").
  virtual std::vector<std::string> EnumStreams(const std::string& strStorage) = 0;
  virtual void setFilterQuotes(bool filter) = 0;
  virtual void CloseLoadedFile() = 0;
};

}  // namespace runvale
