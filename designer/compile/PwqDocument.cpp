/*
 * Builds the whole web runtime document in one string, appended strictly in output order: the two
 * processing instructions, the header settings, a block for each decision, then the optional
 * selector lists. PwqDocumentText drives this and hands the same string to AppendDecision and
 * AppendSelector, so an opening tag must be followed by its closing tag in the same pass. Steps
 * that may raise run inside Trap, which lets the rest of the text continue after a failure. The
 * set of exported pictures is shared by the decisions of one call, and the selectors share no
 * state with one another.
 */
#include "compile/PwqDocument.h"

#include <cmath>
#include <optional>
#include <set>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "compile/CcCompile.h"
#include "compile/MCompileUtilPwq.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MCompileUtil.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "strings/CToken.h"

namespace designer {
namespace {

constexpr const char* kSource = "CcCompile.CompileToPWQ";

bool IsNumericKind(int16_t code) { return code == ctlNumBox || code == ctlRealNumBox || code == ctlNumSlide; }
bool TakesFirstOption(int16_t code) {
  return code == ctlRadio || code == ctlList || code == ctlMultiList || code == ctlCombo;
}
// Turns a design number into the compiled one, so the compiled numbering must exist first. Its
// callers in AppendDecision run it inside a trapped step.
std::string Number(int16_t design) { return std::to_string(GetNewIntID(design)); }

std::vector<std::string> Texts(const CmDecisionItem::Lines& lines) {
  std::vector<std::string> out;
  if (lines)
    for (const auto& entry : *lines) out.push_back(EntryText(entry.item));
  return out;
}

// The decision a displayed-control entry names by number or name.
std::shared_ptr<CmDecisionItem> Named(const std::string& entry) {
  // An entry that reads as a number is looked up by number only and is never tried as a name. A
  // lookup without a result raises, so the caller may dereference the returned pointer directly.
  CmDecisionManager* decisions = ApplicationDecisions();
  if (!decisions) automation::Raise(automation::errObjectNotSet);
  auto item = ReadsAsNumber(entry)
                  ? decisions->Item(automation::Variant(int32_t(automation::CInt(automation::Variant(entry)))))
                  : decisions->Item(automation::Variant(entry));
  if (!item) automation::Raise(automation::errSubscript);
  return item;
}

void AppendDecision(std::string& out, CmDecisionItem& d, const PwqInputs& in, std::set<std::string>& exported,
                    const std::function<void(const std::string&)>& exportPicture) {
  // An element is appended only after its text has been built, so a step that raises loses that
  // one element and leaves no half-written tag in out.
  auto step = [](auto&& f) { Trap(kSource, f); };
  out += OpenElement("Decision", 1);
  step([&] { out += WriteElement("Number", Number(d.intID()), 2); });
  out += WriteElement("Name", PwqPlain(d.strID()), 2);
  out += WriteElement("Type", PwqPlain(d.strControl()), 2);
  std::string image;
  // With imagePath "img" and picture "art/logo.bmp" this gives "img/logo.jpg". Without a picture
  // the LeftImg element is still written, with an empty value.
  if (!d.Picture().empty()) image = (in.imagePath.empty() ? "" : in.imagePath + "/") + PwqPictureFile(d.Picture());
  out += WriteElement("LeftImg", PwqPlain(image), 2);
  // The insert runs last in the condition, so a picture is marked only when there is a callback to
  // export it. It is marked before the export runs, so a failed export is not tried again for a
  // later decision.
  if (!d.Picture().empty() && exportPicture && exported.insert(d.Picture()).second)
    step([&] { exportPicture(d.Picture()); });
  out += WriteElement("Help", PwqPlain(d.pwqHelpID()), 2);
  out += WriteElement("ControlCaption", ConvertStringToPwqFormat(d.Caption()), 2);
  const std::vector<std::string> lines = Texts(d.OptsAndActs());
  step([&] {
    // A stored default wins. Otherwise, for the option controls, the first line that starts with
    // "^" supplies it without the mark: "Red", "^Blue" gives "Blue". The optional separates no
    // default, which writes no element, from a default that is empty, as a lone "^" gives.
    std::optional<std::string> value = automation::CStr(d.DefaultValue());
    if (value->empty()) {
      value.reset();
      if (TakesFirstOption(d.intControl()))
        for (const std::string& l : lines)
          if (!l.empty() && l[0] == '^') {
            value = l.substr(1);
            break;
          }
    }
    if (value) out += WriteElement("Default", ConvertStringToPwqFormat(*value), 2);
  });
  out += WriteElement("PageHeader", ConvertStringToPwqFormat(UpdateIntIDRefs(d.Heading())), 2);
  // The decision always lists itself first, ahead of the other members of its group.
  step([&] { out += WriteElement("DisplayedControls", Number(d.intID()), 2); });
  for (const std::string& entry : Texts(d.Group())) {
    // The end of the wizard is no control to show.
    if (entry.empty() || automation::UCase(TrimWhite(entry)) == "FINISHLINK") continue;
    // Trapped per entry, so a name that is not found costs only its own element and the remaining
    // entries are still written.
    step([&] { out += WriteElement("DisplayedControls", Number(Named(entry)->intID()), 2); });
  }
  const bool numeric = IsNumericKind(d.intControl());
  if (numeric) out += WriteRangeElement(PwqPlain(d.Min(), true), PwqPlain(d.Max(), true), false, 2);
  out += GetPWQOptsAndActs(lines, numeric, d.intControl());
  out += CloseElement("Decision", 1);
}

// A selector line the web file cannot hold whole fails the compile: the
// validation log names the selector, the line and its text.
void SelectorLineFailed(const PwqSelector& s, size_t k) {
  // The cast gives null when the current compile state is not a CcCompile. Nothing is logged here
  // then, and the caller's raise is the only report.
  if (auto* compile = dynamic_cast<CcCompile*>(CompileState())) {
    compile->Validation().AppendToLog(true, "This line has more fields than the selector has column names.",
                                      s.name + ".Line " + std::to_string(k + 1) + ": " + s.lines[k]);
    compile->setError(true);
  }
}

void AppendSelector(std::string& out, const PwqSelector& s) {
  lexicor::CToken tok;
  tok.setFS(automation::Variant(std::string("\t,")));
  tok.setFilterQuotes(true);
  tok.setMatchQuotes(true);
  // One tokenizer serves all lines of the selector. The fields, numbered from 1, are copied into a
  // vector so that the column names outlive the next setValue.
  auto fields = [&](const std::string& line) {
    tok.setValue(line);
    std::vector<std::string> f;
    for (int32_t k = 1; k <= tok.NF(); ++k) f.push_back(tok.FieldValue(k));
    return f;
  };
  out += OpenElement("CriteriaList", 1, PwqPlain(s.name, true));
  // Stays empty when there is no header or it fails to split; each later line that yields an item
  // then has more fields than columns and is reported.
  std::vector<std::string> columns;
  Trap(kSource, [&] {
    if (!s.lines.empty()) columns = fields(s.lines[0]);
  });
  for (size_t k = 1; k < s.lines.size(); ++k) {
    Trap(kSource, [&] {
      if (s.lines[k].empty()) return;
      const std::vector<std::string> f = fields(s.lines[k]);
      // A line without a first field has no name for its item, so it is skipped without a report.
      if (f.empty() || f[0].empty()) return;
      out += OpenElement("CriteriaItem", 2, PwqPlain(f[0], true));
      // Stops at the shorter of the two: three fields under two columns write two Category
      // elements, and two fields under three columns also write two, without an error.
      for (size_t i = 0; i < f.size() && i < columns.size(); ++i)
        out += WriteElement("Category", ConvertStringToPwqFormat(f[i]), 2, PwqPlain(columns[i], true));
      out += CloseElement("CriteriaItem", 2);
      // Fields without a column name are left out, reported once per line.
      if (f.size() > columns.size()) {
        SelectorLineFailed(s, k);
        // Raised only after the item's end tag is written, so the tags stay balanced when Trap
        // ends this line and the loop goes on.
        automation::Raise(automation::errSubscript, kSource,
                          "Selector " + s.name + " line " + std::to_string(k + 1) + " has more fields than columns");
      }
    });
  }
  out += CloseElement("CriteriaList", 1);
}

}  // namespace

std::string PwqPictureFile(const std::string& picture) {
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
  // name. "art/logo.v2.bmp" becomes "logo.v2.bmp" and then "logo.jpg".
  const std::string name = picture.substr(picture.find_last_of("/\\") + 1);
  return name.substr(0, name.find('.')) + ".jpg";
}

std::string PwqDocumentText(const PwqInputs& in, const std::vector<std::shared_ptr<CmDecisionItem>>& decisions,
                            const std::function<void(const std::string&)>& exportPicture,
                            const std::function<void(int16_t)>& progress) {
  std::string out;
  out.reserve(512 + decisions.size() * 512);
  out += "<?xml version='1.0' encoding='UTF-8'?>\n";
  out += "<?vmDoc version='1.0' script=Velmora_Pathwise tree='" + PwqPlain(in.target, true) + "'?>\n";
  out += OpenElement("TreeFile", 0);
  out += WriteElement("EarlyFinish", in.earlyFinish ? "On" : "Off", 0);
  out += WriteElement("WizardTitle", PwqPlain(in.title), 0);
  if (!in.templ.empty()) out += WriteElement("Template", PwqPlain(in.templ), 0);
  out += OpenElement("Decisions", 0);
  // Lives for the whole document, so a picture used by several decisions is exported once.
  std::set<std::string> exported;
  for (size_t i = 0; i < decisions.size(); ++i) {
    // Three decisions report 33, 67 and 100. A null entry writes nothing but still counts, so the
    // last call reaches 100. With no decisions the loop is not entered and the division by zero
    // never arises.
    if (progress) progress(int16_t(std::lround(double(i + 1) * 100.0 / double(decisions.size()))));
    if (decisions[i]) AppendDecision(out, *decisions[i], in, exported, exportPicture);
  }
  out += CloseElement("Decisions", 0);
  // The flag alone decides whether the outer element appears; when it is set with no selectors, an
  // empty CriteriaLists is written.
  if (in.withSelectors) {
    out += OpenElement("CriteriaLists", 0);
    for (const PwqSelector& s : in.selectors) AppendSelector(out, s);
    out += CloseElement("CriteriaLists", 0);
  }
  out += CloseElement("TreeFile", 0);
  return out;
}

}  // namespace designer
