#include "selectors/ExternalSettings.h"

#include "protect/Protect.h"

namespace designer {

std::string ExternalStreamPath(const std::string& database, const std::string& table) {
  return kExternalStorage + database + "." + table;
}

std::string ExternalSettingsText(const ExternalSettings& settings) {
  std::string text;
  for (const auto* list : {&settings.lines, &settings.fields})
    for (const std::string& line : *list) text += line + "\r\n";
  return text;
}

std::optional<ExternalSettings> SplitExternalSettings(std::vector<std::string> lines) {
  if (lines.size() < 8) return std::nullopt;
  ExternalSettings s;
  s.fields.assign(std::make_move_iterator(lines.begin() + 8), std::make_move_iterator(lines.end()));
  lines.resize(8);
  s.lines = std::move(lines);
  return s;
}

PasswordLine ReadPasswordLine(const std::string& line) {
  if (line.empty()) return {};
  auto bytes = protect::FromBase64(line);
  if (!bytes || !protect::IsProtectedForm(*bytes)) return {PasswordForm::Clear, line};
  if (auto password = protect::Unprotect(*bytes)) return {PasswordForm::Sealed, std::move(*password)};
  return {PasswordForm::Foreign, {}};
}

std::string SettingProblem(const std::string& field, const std::string& value) {
  if (value.find_first_of("\r\n\"") == std::string::npos) return {};
  return "The " + field + " cannot hold a line break or a double quote.";
}

}  // namespace designer
