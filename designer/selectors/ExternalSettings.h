// The settings stream of an external SQL selector: one setting per line,
// then the accessible fields, every line ending CR LF; line 8 holds the
// password in protected form, as Base64.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace designer {

constexpr const char* kExternalStorage = "\\Databases\\External\\";

// "\Databases\External\" database "." table.
std::string ExternalStreamPath(const std::string& database, const std::string& table);

struct ExternalSettings {
  // Lines 1 to 8: table, database, server, port, driver, location, user,
  // password line (as stored).
  std::vector<std::string> lines;
  std::vector<std::string> fields;
};

// The text of the stream: the eight lines, then the fields.
std::string ExternalSettingsText(const ExternalSettings& settings);
// The settings of a stream's lines; nothing when it has fewer than eight.
std::optional<ExternalSettings> SplitExternalSettings(std::vector<std::string> lines);

// What line 8 holds.
enum class PasswordForm {
  Empty,
  Clear,    // an old password stored as text
  Sealed,   // protected for this user: the password is known
  Foreign,  // protected, but not for this user or computer
};
struct PasswordLine {
  PasswordForm form = PasswordForm::Empty;
  std::string password;  // of Clear and Sealed
};
PasswordLine ReadPasswordLine(const std::string& line);

// A setting or field name the stream cannot hold: a line break or a double
// quote. The message names the field; empty when the value is fine.
std::string SettingProblem(const std::string& field, const std::string& value);

}  // namespace designer
