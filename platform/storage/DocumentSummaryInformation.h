// The document summary information property set of a storage (its first
// section; the user-defined properties are the second, see
// UserDefinedProperties).
#pragma once

#include <string>

#include "storage/PropertySet.h"

namespace structured {

class DocumentSummaryInformation {
 public:
  DocumentSummaryInformation();

  std::string Company() const;
  void setCompany(const std::string& v);

  // Takes this section from the stored bytes; SaveOver gives the stream with
  // this section put into `existing` (other sections kept).
  void Load(const std::string& bytes);
  std::string SaveOver(const std::string& existing) const;
  void Clear();

 private:
  detail::Section section_;
};

}  // namespace structured
