// The summary information property set of a storage: texts and statistics.
#pragma once

#include <cstdint>
#include <string>

#include "storage/PropertySet.h"

namespace structured {

class SummaryInformation {
 public:
  SummaryInformation();

  std::string Title() const { return Text(2); }
  void setTitle(const std::string& v) { setText(2, v); }
  std::string Subject() const { return Text(3); }
  void setSubject(const std::string& v) { setText(3, v); }
  std::string Author() const { return Text(4); }
  void setAuthor(const std::string& v) { setText(4, v); }
  std::string Keywords() const { return Text(5); }
  void setKeywords(const std::string& v) { setText(5, v); }
  std::string Comments() const { return Text(6); }
  void setComments(const std::string& v) { setText(6, v); }
  std::string AppName() const { return Text(18); }
  void setAppName(const std::string& v) { setText(18, v); }

  // Statistics. The counter is the total editing time in whole seconds.
  int32_t RevisionNumber() const;
  void setRevisionNumber(int32_t n);
  int32_t EditTime() const;
  void setEditTime(int32_t seconds);
  // File times (100 ns since 1601 UTC); 0 when never set.
  int64_t LastPrinted() const { return Time(11); }
  int64_t CreateTime() const { return Time(12); }
  int64_t LastSaveTime() const { return Time(13); }

  // The operations run when a document is created, opened and saved. The two
  // timestamps are the start and end of the editing session, in seconds.
  void StatsOnCreate();      // created and last saved now, revision 1, session starts
  void StatsOnOpen();        // session starts
  void StatsAddEditTime();   // session ends now; its length is added to the editing time
  void StatsNextRevision();  // revision number + 1
  void StatsOnSaved();       // last saved now; a new session starts
  double SessionStart() const { return sessionStart_; }
  double SessionEnd() const { return sessionEnd_; }

  // The property set as stored, and back.
  void Load(const std::string& bytes);
  std::string Save() const;
  void Clear();

 private:
  std::string Text(uint32_t id) const;
  void setText(uint32_t id, const std::string& v);
  int64_t Time(uint32_t id) const;
  void setTime(uint32_t id, int64_t fileTime);
  detail::Section& Own();
  const detail::Section* Own() const;

  detail::PropertySetStream set_;
  double sessionStart_ = 0;
  double sessionEnd_ = 0;
};

}  // namespace structured
