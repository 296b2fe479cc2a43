// Find and replace of the edit commands: the Find pane, the walk over the
// decisions and the search of the open and the stored selectors.
#include <algorithm>
#include <optional>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "forms/RichTextBox.h"
#include "model/ErrorReporter.h"
#include "model/Services.h"
#include "model/TextSearch.h"
#include "model/ToolSteps.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/MDecisionDataUtil.h"
#include "model/PropertyServices.h"
#include "resources/StringTable.h"
#include "shell/CcEdit.h"
#include "shell/frmFind.h"

namespace designer {

using automation::Variant;

namespace {

// Values of the active form's tag. The two groups below are positions in the pane's direction and
// area lists, so they must agree with the order in which ResetLists fills them.
constexpr int32_t kCanvas = 1, kSelectorEditor = 2;
constexpr int32_t kBackward = 0, kAllDirections = 2;
constexpr int32_t kThisSelector = 2, kAllSelectors = 4, kEverything = 5;

// One line of a stored selector: its fields, the separator after each but
// the last, and which fields were quoted.
struct StoredLine {
  // fields and quoted run in parallel and separators is one shorter. The line a,"b,c",d gives the
  // fields a / b,c / d, two commas as separators, and quoted set for the second field alone.
  std::vector<std::string> fields;
  std::string separators;
  std::vector<bool> quoted;
  bool changed = false;
};

// Splits a line at tabs and commas; a field in double quotes may hold
// either. nullopt for a quote that is not closed or not followed by a
// separator.
std::optional<StoredLine> ParseLine(const std::string& line) {
  StoredLine out;
  size_t i = 0;
  // Runs once more after a trailing separator, so "a," gives the fields "a" and "" and is written
  // back with its comma. An empty line gives one empty field.
  for (;;) {
    std::string field;
    bool quoted = i < line.size() && line[i] == '"';
    if (quoted) {
      size_t close = line.find('"', i + 1);
      if (close == std::string::npos) return std::nullopt;
      field = line.substr(i + 1, close - i - 1);
      i = close + 1;
      // The closing quote must end the field. A doubled quote inside a quoted field therefore
      // makes the whole line unreadable.
      if (i < line.size() && line[i] != ',' && line[i] != '\t') return std::nullopt;
    } else {
      // A quote further inside an unquoted field is ordinary text; only one at the field's start
      // opens quoting.
      size_t sep = line.find_first_of(",\t", i);
      field = line.substr(i, sep == std::string::npos ? std::string::npos : sep - i);
      i = sep == std::string::npos ? line.size() : sep;
    }
    out.fields.push_back(std::move(field));
    out.quoted.push_back(quoted);
    if (i >= line.size()) break;
    out.separators.push_back(line[i++]);
  }
  return out;
}

// A field is quoted as the selector writer quotes it: when it holds a
// separator (or was quoted before).
std::string WriteLine(const StoredLine& line) {
  std::string out;
  for (size_t k = 0; k < line.fields.size(); ++k) {
    const std::string& f = line.fields[k];
    // A replacement can bring a separator into a plain field. If b becomes b,c it is written as
    // "b,c" in quotes, so that reading it again still gives one field.
    if (line.quoted[k] || f.find_first_of(",\t") != std::string::npos) out += '"' + f + '"';
    else out += f;
    if (k < line.separators.size()) out += line.separators[k];
  }
  return out;
}

// The lines of a stream's text, each without its line break; whether the
// text ends in one.
std::vector<std::string> SplitLines(const std::string& text, bool& endsInBreak) {
  std::vector<std::string> lines;
  size_t from = 0;
  endsInBreak = false;
  while (from < text.size()) {
    size_t nl = text.find('\n', from);
    if (nl == std::string::npos) {
      lines.push_back(text.substr(from));
      return lines;
    }
    // nl > from keeps the look back within this line; for a break at the very start of the text
    // there is no character before it. Empty lines are kept, since a line's index later serves as
    // its row.
    size_t end = nl > from && text[nl - 1] == '\r' ? nl - 1 : nl;
    lines.push_back(text.substr(from, end - from));
    from = nl + 1;
    endsInBreak = true;
  }
  return lines;
}

}  // namespace

CcEdit::~CcEdit() {
  // Nothing may leave a destructor as an exception, so a failing Unload is passed over.
  PassOver("a find pane unloaded with its window needs no unloading", [&] {
    if (findPane_) findPane_->Unload();
  });
}

void CcEdit::setFindServices(FindServices services) {
  find_ = services;
  // The pane is built once. Later calls only exchange the services, and without bars the building
  // waits for a call that brings them.
  if (findPane_ || !find_.bars) return;
  Trap("CcEdit.Class_Initialize", [&] {
    auto pane = std::make_shared<frmFind>(*find_.bars);
    // The handlers hold the bare this pointer, so the pane must not raise clicks after this object
    // is gone; the destructor unloads it.
    pane->cmdCancel->Click.connect([this] { mcmdCancel_Click(); });
    pane->cmdFindNext->Click.connect([this] { mcmdFindNext_Click(); });
    pane->cmdReplace->Click.connect([this] { mcmdReplace_Click(); });
    pane->cmdReplaceAll->Click.connect([this] { mcmdReplaceAll_Click(); });
    // Stored before Load, so the pane is already reachable through findPane_ while it loads, and
    // the lists are filled even if Load fails.
    findPane_ = pane;
    pane->Load();
  });
  // A pane that the restored layout shows at start was never opened by Find.
  if (findPane_) ResetLists("CcEdit.Class_Initialize");
}

bool CcEdit::PaneVisible() const {
  if (!find_.bars) return false;
  forms::Band* band = find_.bars->FindBand("barFind");
  return band && band->Visible();
}

// This and Area raise without a pane, so a caller sets a default first and reads them inside a
// trapped step.
int32_t CcEdit::Direction() const { return Need(findPane_.get()).cboSearch->ListIndex(); }
int32_t CcEdit::Area() const { return Need(findPane_.get()).cboArea->ListIndex(); }

int32_t CcEdit::Hit(const std::string& text, int32_t start) const {
  // Without this an empty find text could match at any position, and a replace run would insert
  // text without end.
  if (s_.findText.empty()) return 0;
  const frmFind& pane = Need(findPane_.get());
  return std::max(
      0, designer::Find(text, s_.findText, pane.chkWhole->Value() != 0, pane.chkMatchCase->Value() != 0, start));
}

std::string CcEdit::ReplaceData(const std::string& text, int32_t position) {
  // position counts from 1 and must come from Hit for this same text. With find text "bc" and
  // replacement "X", "abcabc" at position 2 becomes "aXabc".
  std::string out = text;
  out.replace(size_t(position) - 1, s_.findText.size(), s_.replaceText);
  return out;
}

std::string CcEdit::ReplaceEvery(const std::string& text, int32_t& replaced) {
  std::string out = text;
  replaced = 0;
  for (int32_t at = 1, p; (p = Hit(out, at)) >= 1;) {
    out = ReplaceData(out, p);
    ++replaced;
    // Goes on behind the inserted text, so a replacement that contains the find text is not found
    // again. Replacing "a" by "aa" in "aba" gives "aaba", goes on at 3, then gives "aabaa" with
    // replaced at 2.
    at = p + int32_t(s_.replaceText.size());
    if (size_t(at) > out.size() + 1) break;
  }
  return out;
}

void CcEdit::FindShow() {
  const std::string source = "CcEdit.FindShow";
  const auto step = [&](auto&& f) { Trap(source, f); };
  step([&] { Need(find_.bands).ShowToolBar("barFind"); });
  step([&] { Need(find_.bands).RecalcLayout(); });
  // Runs even if showing the bar failed, since the steps above trap their own errors.
  ResetLists(source);
}

void CcEdit::ResetLists(const std::string& source) {
  const auto step = [&](auto&& f) { Trap(source, f); };
  step([&] {
    forms::ComboBox& list = *Need(findPane_.get()).cboSearch;
    // A new search goes forward from the selected decision, but All
    // Directions, which searches the whole tree, stays chosen as the check
    // boxes stay as they were.
    const bool everywhere = list.ListIndex() == kAllDirections;
    // The old choice has to be read before this, because clearing the list drops it.
    list.Clear();
    // The order of loading fixes the positions: 12210 lands at 0 (kBackward), 12211 at 1 for
    // forward and 12212 at 2 (kAllDirections).
    for (int32_t id : {12210, 12211, 12212}) list.AddItem(resources::LoadResString(id));
    list.setListIndex(everywhere ? kAllDirections : 1);
  });
  step([&] {
    forms::ComboBox& list = *Need(findPane_.get()).cboArea;
    list.Clear();
    // A text's position is its id less 12213, so 12215 is kThisSelector and 12218 is kEverything.
    for (int32_t id = 12213; id <= 12218; ++id) list.AddItem(resources::LoadResString(id));
    const int32_t tag = ActiveFormTag();
    list.setListIndex(tag == kCanvas ? 0 : tag == kSelectorEditor ? kThisSelector : kEverything);
  });
}

// Sets the walk over the decisions back to the selected one, or to 1 if none is selected.
// startNumber then stays as the origin of the search, while currentNumber moves on with the hits.
void CcEdit::InitSearch() {
  const std::string source = "CcEdit.InitSearch";
  Trap(source, [&] {
    const auto& selected = Need(ApplicationDecisions()).Selected();
    s_.startNumber = selected ? selected->intID() : int16_t(1);
  });
  s_.currentNumber = s_.startNumber;
  Trap(source, [&] { s_.findText = Need(findPane_.get()).txtFind->Text(); });
}

void CcEdit::Find() {
  const std::string source = "CcEdit.Find";
  InitSearch();
  FindShow();
  Trap(source, [&] { s_.findText = Need(findPane_.get()).txtFind->Text(); });
  // Ends a Replace All mode left over from an earlier run.
  s_.replaceAll = false;
  Trap(source, [&] { Need(findPane_.get()).Timer1->setEnabled(true); });
}

// Runs one search in the mode that replaceAll holds, so callers set that flag first. The area
// picks the decisions, the selectors or both. In the normal mode the first hit ends the search; in
// Replace All each part runs to its end and adds to count.
void CcEdit::FindNext() {
  const std::string source = "CcEdit.FindNext";
  const auto step = [&](auto&& f) { Trap(source, f); };
  step([&] {
    frmFind& pane = Need(findPane_.get());
    s_.findText = pane.txtFind->Text();
    s_.replaceText = pane.txtReplace->Text();
  });
  s_.count = 0;
  step([&] {
    if (IFindSelector* active = Need(find_.selectors).ActiveList()) {
      // The selectors are scanned from the cell the user stands on. Without an active selector the
      // last start cell stays in force, and FindInThisCL fits it to the grid.
      s_.startCol = active->Col();
      s_.startRow = active->Row();
    }
  });
  bool found = false, searched = true;
  // Stays -1 if the list cannot be read or has no choice. The switch then searches nothing, and no
  // message claims that the text was not found.
  int32_t area = -1;
  step([&] { area = Area(); });
  switch (area) {
    case 0:
    case 1: found = FindInDT(); break;
    case 2:
    case 3:
    case 4: found = FindInCL(); break;
    case 5:
      // With everything chosen, the kind of window the user is in is searched first. The other
      // kind follows if that gave no hit, or in any case for Replace All.
      if (ActiveFormTag() == kSelectorEditor) {
        found = FindInCL();
        if (!found || s_.replaceAll) {
          // The decisions are the second part here, so their walk starts at number 1 and not at
          // the selected decision.
          s_.startNumber = s_.currentNumber = 1;
          // The call stands left of the || so that it runs even when found is already true.
          found = FindInDT() || found;
        }
      } else {
        found = FindInDT();
        if (!found || s_.replaceAll) {
          // The selectors come second here and are scanned from their first cell.
          s_.startRow = s_.startCol = 0;
          found = FindInCL() || found;
        }
      }
      break;
    default: searched = false; break;
  }
  if (!found && !s_.replaceAll && searched) {
    step([&] { forms::MsgBox(resources::LoadResString(12200), forms::vbOKOnly); });
    // The next search starts again at the selected decision.
    InitSearch();
  }
  if (s_.replaceAll) {
    // Nothing replaced means nothing changed, so the document is not marked then.
    if (s_.count > 0) step([&] { MarkDocumentDirty(); });
    step([&] {
      forms::MsgBox(resources::LoadResString(12201) + std::to_string(s_.count) +
                        resources::LoadResString(s_.count == 1 ? 12202 : 12203),
                    forms::vbOKOnly);
    });
  }
}

void CcEdit::Replace() {
  const std::string source = "CcEdit.Replace";
  const auto step = [&](auto&& f) { return Trap(source, f); };
  step([&] { Need(findPane_.get()).cmdReplace->setDefault(true); });
  step([&] {
    frmFind& pane = Need(findPane_.get());
    s_.findText = pane.txtFind->Text();
    s_.replaceText = pane.txtReplace->Text();
  });
  // With the pane hidden the user cannot see what would be replaced, so the first call only opens
  // it.
  if (!PaneVisible()) {
    FindShow();
    return;
  }
  const int32_t tag = ActiveFormTag();
  if (tag == kCanvas) step([&] { Need(find_.properties).Replace(s_.replaceText); });
  if (tag == kSelectorEditor)
    step([&] {
      IFindSelector& view = Need(Need(find_.selectors).ActiveList());
      const std::string cell = view.TextMatrix(view.Row(), view.Col());
      // hitPos counts from 1 and is 0 before the first hit; max keeps the subtraction from going
      // below zero.
      const size_t at = size_t(std::max(s_.hitPos, 1)) - 1;
      // Writes only if the find text still stands at the last hit, so a cell edited or left since
      // then stays as it is and the search just goes on. The bound is tested before compare, which
      // throws for a start beyond the text's end.
      if (s_.hitPos < 1 || at > cell.size() || cell.compare(at, size_t(s_.findLen), s_.findText) != 0 ||
          s_.findText.empty())
        return;
      // With "red car", hitPos 5, findLen 3 and the replacement "bus", at is 4 and the cell
      // becomes "red bus".
      view.setTextMatrix(view.Row(), view.Col(),
                         cell.substr(0, at) + s_.replaceText + cell.substr(at + size_t(s_.findLen)));
      view.setDirty(true);
    });
  InitSearch();
  s_.replaceAll = false;
  FindNext();
}

void CcEdit::ReplaceAll() {
  const std::string source = "CcEdit.ReplaceAll";
  Trap(source, [&] { Need(findPane_.get()).cmdReplaceAll->setDefault(true); });
  Trap(source, [&] { s_.replaceText = Need(findPane_.get()).txtReplace->Text(); });
  if (!PaneVisible()) {
    FindShow();
    return;
  }
  // The walk over the decisions starts at the selected one and keeps to the chosen direction, in
  // Replace All as in a single search.
  InitSearch();
  s_.replaceAll = true;
  FindNext();
}

void CcEdit::mcmdCancel_Click() {
  PassOver("without the find bar there is nothing to hide", [&] { Need(find_.bands).HideToolBar("barFind"); });
  PassOver("without the bars there is nothing to lay out", [&] { Need(find_.bands).RecalcLayout(); });
}

void CcEdit::mcmdFindNext_Click() {
  PassOver("the search reports its own failures", [&] {
    // ReplaceAll leaves the flag set when it is done, so without this line the button would
    // replace again instead of searching.
    s_.replaceAll = false;
    Need(findPane_.get()).cmdFindNext->setDefault(true);
    FindNext();
  });
}

void CcEdit::mcmdReplace_Click() {
  PassOver("the replace reports its own failures", [&] { Replace(); });
}

void CcEdit::mcmdReplaceAll_Click() {
  PassOver("the replace reports its own failures", [&] {
    s_.count = 0;
    ReplaceAll();
  });
}

// ---- the decisions ----

bool CcEdit::FindInDT() {
  const std::string source = "CcEdit.FindInDT";
  const auto step = [&](auto&& f) { return Trap(source, f); };
  CmDecisionManager* decisions = ApplicationDecisions();
  if (!step([&] { Need(decisions); })) return false;
  const frmFind* pane = findPane_.get();
  const bool whole = pane && pane->chkWhole->Value() != 0, matchCase = pane && pane->chkMatchCase->Value() != 0;
  // The number of the last hit, or of the selected decision after InitSearch. The walk is measured
  // against it even when currentNumber changes at the end.
  const int16_t walkStart = s_.currentNumber;
  int32_t direction = 1;
  step([&] { direction = Direction(); });
  // Numbers above the count remain after deletions: the walk runs to the highest.
  const int32_t last = std::max<int32_t>(decisions->LastIntID(), decisions->Count());
  // Forward and All Directions both step upwards; they differ only in the turn back to 1 inside
  // the loop.
  const int32_t stepBy = direction >= 1 ? 1 : -1, end = direction >= 1 ? last : 1;
  bool result = false, byProperties = false;
  int32_t n = walkStart, visited = walkStart, hitNumber = 0;

  // Normal mode: whether a compared field of the decision holds the text.
  const auto holds = [&](CmDecisionItem& item) {
    bool hit = false;
    const auto check = [&](auto&& text) {
      // Each field is read in a trapped step of its own, so one that fails counts as no match and
      // the next is still compared. After a hit the remaining fields are not read.
      if (!hit) step([&] { hit = Hit(text()) >= 1; });
    };
    check([&] { return item.strGroup(); });
    check([&] { return item.strID(); });
    check([&] { return item.Picture(); });
    check([&] { return std::to_string(item.rvqHelpID()); });
    check([&] { return item.Heading(); });
    // Compared here but not among the fields that Replace All writes.
    check([&] { return item.strControl(); });
    check([&] { return item.Caption(); });
    step([&] {
      if (hit || !item.OptsAndActs()) return;
      for (const auto& e : *item.OptsAndActs())
        if (Hit(EntryText(e.item)) >= 1) {
          hit = true;
          return;
        }
    });
    check([&] { return automation::CStr(item.DefaultValue()); });
    return hit;
  };

  // Replace All: every occurrence in every written field, each replaced
  // once; a write that fails counts as no hit.
  const auto replaceIn = [&](CmDecisionItem& item) {
    bool any = false;
    const auto field = [&](auto&& read, auto&& write) {
      step([&] {
        int32_t replaced = 0;
        std::string out = ReplaceEvery(read(), replaced);
        if (!replaced) return;
        // Written before it is counted. A setter that raises leaves the step here, so count and
        // any stay as they were.
        write(out);
        s_.count += replaced;
        any = true;
      });
    };
    field([&] { return item.strGroup(); }, [&](const std::string& v) { item.setStrGroup(v); });
    field([&] { return item.strID(); },
          [&](const std::string& v) {
            // Through the manager's rename, so the index and the label follow.
            auto other = decisions->Exists(Variant(v)) ? decisions->Item(Variant(v)) : nullptr;
            // An empty name, or one that another decision bears, is refused and reported; the
            // decision keeps its old name and the walk goes on. Finding the decision itself under
            // the new name is no conflict.
            if (v.empty() || (other && other.get() != &item))
              automation::Raise(
                  automation::errDuplicateKey, "CcEdit.FindInDT",
                  "The name \"" + v + "\" cannot be given to control " + std::to_string(item.intID()) + ".");
            if (IPropertyEdit* edit = ApplicationPropertyEdit()) edit->Rename(item.strID(), v, item.intID());
            else decisions->Rename(item.strID(), v, item.intID());
          });
    field([&] { return item.Picture(); }, [&](const std::string& v) { item.setPicture(v); });
    // The number is edited as text and must convert back. Replacing "2" by "x" in 120 gives "1x0",
    // which CInt refuses, so the help number stays 120.
    field([&] { return std::to_string(item.rvqHelpID()); },
          [&](const std::string& v) { item.setRvqHelpID(automation::CInt(Variant(v))); });
    field([&] { return item.Heading(); }, [&](const std::string& v) { item.setHeading(v); });
    field([&] { return item.Caption(); }, [&](const std::string& v) { item.setCaption(v); });
    step([&] {
      if (!item.OptsAndActs()) return;
      for (auto& e : *item.OptsAndActs()) {
        int32_t replaced = 0;
        std::string out = ReplaceEvery(EntryText(e.item), replaced);
        // An entry without a hit keeps its value and type; a changed one becomes text.
        if (!replaced) continue;
        e.item = Variant(out);
        s_.count += replaced;
        any = true;
      }
    });
    field([&] { return automation::CStr(item.DefaultValue()); },
          [&](const std::string& v) { item.setDefaultValue(Variant(v)); });
    return any;
  };

  while (stepBy > 0 ? n <= end : n >= end) {
    visited = n;
    bool hit = false;
    const Variant number{int16_t(n)};
    // Numbers left free by deleted decisions are stepped over.
    if (decisions->Exists(number)) {
      // The first decision of the walk is left to the properties window if anything is selected,
      // and is not compared by holds or replaceIn as well. Replacements there would otherwise be
      // counted twice.
      if (n == walkStart && decisions->Selected()) {
        bool met = false;
        // The properties window replaces in what it shows; the count says
        // how many replacements it made.
        step([&] {
          met = Need(find_.properties).Find(s_.findText, whole, matchCase, s_.replaceAll, s_.replaceText, false);
          if (s_.replaceAll) s_.count += find_.properties->Replacements();
        });
        if (met) result = true;
        if (met && !s_.replaceAll) {
          // The window has already gone to its hit, so it is not asked to search again after the
          // loop.
          byProperties = true;
          hitNumber = n;
          break;
        }
      } else if (auto item = decisions->Item(number)) {
        if (!s_.replaceAll) hit = holds(*item);
        else if (replaceIn(*item)) result = true;
      }
    }
    if (hit) {
      result = true;
      hitNumber = n;
      break;
    }
    if (direction == kAllDirections) {
      // All Directions turns back to 1 at the highest number and stops just below the start. From
      // 4 with 6 as the highest, the walk is 4, 5, 6, 1, 2, 3. A search that began at 1 has
      // nothing below its start and does not turn.
      if (n == last && walkStart != 1 && s_.startNumber != 1) {
        // With everything chosen the walk ends here instead of turning back, and FindNext decides
        // whether the selectors follow.
        if (Area() == kEverything) break;
        n = 1;
        continue;
      }
      if (n == walkStart - 1) break;
    }
    n += stepBy;
  }

  if (result && !s_.replaceAll) {
    // The canvas window has to be loaded before a decision can be selected in it, and the decision
    // is selected before the properties window searches it.
    step([&] {
      if (!Need(find_.canvas).Loaded()) find_.canvas->LoadPlotboard();
    });
    step([&] { Need(find_.canvas).SelectDecision(int16_t(hitNumber)); });
    if (!byProperties)
      step([&] {
        Need(find_.properties).Find(s_.findText, whole, matchCase, false, s_.replaceText, hitNumber != walkStart);
      });
    step([&] { Need(find_.canvas).BringToFront(); });
  }
  // The next search goes on from here. After Replace All this is the last number the walk reached,
  // whether or not it held a hit.
  if (result) s_.currentNumber = int16_t(s_.replaceAll ? visited : hitNumber);
  return result;
}

// ---- the selectors ----

bool CcEdit::FindInCL() {
  const std::string source = "CcEdit.FindInCL";
  const auto step = [&](auto&& f) { return Trap(source, f); };
  bool result = false;
  int32_t area = -1;
  step([&] { area = Area(); });
  IFindSelectors* selectors = find_.selectors;
  if (!step([&] { Need(selectors); })) return false;
  // Only the active selector counts for this area; without one the result is no hit.
  if (area == kThisSelector) {
    step([&] {
      if (IFindSelector* active = selectors->ActiveList()) {
        result = FindInThisCL(*active);
        if (result && s_.replaceAll) active->setDirty(true);
      }
    });
    return result;
  }
  // Names of the open selectors. Their stored texts are skipped below, because the open view has
  // been searched already and may hold changes that are not stored.
  std::vector<std::string> open;
  int32_t count = 0;
  step([&] { count = selectors->Count(); });
  for (int32_t i = 1; i <= count; ++i) {
    bool met = false;
    step([&] {
      IFindSelector& view = Need(selectors->Item(i));
      // Noted before the scan, so the stored text is skipped even if scanning the view fails.
      open.push_back(view.Name());
      met = FindInThisCL(view);
      if (met && s_.replaceAll) view.setDirty(true);
    });
    if (met) {
      result = true;
      if (!s_.replaceAll) return true;
    }
  }
  // Area 3 ends with the open selectors; only the two wider areas go on to the stored ones.
  if (area != kAllSelectors && area != kEverything) return result;
  std::vector<std::string> stored;
  step([&] { stored = Need(find_.store).Names(); });
  for (const std::string& name : stored) {
    if (std::find(open.begin(), open.end(), name) != open.end()) continue;
    bool met = false;
    step([&] { met = FindInCLFile(name); });
    if (met) {
      result = true;
      if (!s_.replaceAll) return true;
    }
  }
  return result;
}

bool CcEdit::FindInThisCL(IFindSelector& view) {
  const std::string source = "CcEdit.FindInThisCL";
  // Kept with hitPos for Replace, which cuts exactly this many characters out of the cell.
  s_.findLen = int32_t(s_.findText.size());
  bool result = false;
  // With rows and cols left at 0 after a failed read, the scan visits nothing.
  int32_t rows = 0, cols = 0, direction = 1;
  Trap(source, [&] {
    rows = view.Rows();
    cols = view.Cols();
    direction = Direction();
  });
  int32_t hitRow = -1, hitCol = -1;
  // Compares one cell; true ends the scan (a hit in the normal mode).
  const auto visit = [&](int32_t r, int32_t c) {
    // The cell of the last hit is passed over, so a repeated search moves on instead of stopping
    // there again. A normal search therefore reports one hit per cell, however often the text
    // occurs in it.
    if (r == s_.lastRow && c == s_.lastCol) return false;
    bool stop = false;
    Trap(source, [&] {
      const std::string text = view.TextMatrix(r, c);
      if (!s_.replaceAll) {
        int32_t p = Hit(text);
        if (p < 1) return;
        s_.hitPos = p;
        hitRow = r;
        hitCol = c;
        result = stop = true;
        return;
      }
      int32_t replaced = 0;
      std::string out = ReplaceEvery(text, replaced);
      if (!replaced) return;
      view.setTextMatrix(r, c, out);
      s_.count += replaced;
      result = true;
    });
    return stop;
  };
  // The start cell may come from a larger selector. The inner max keeps the upper bound at 0 for
  // an empty grid, since clamp needs a range that is not reversed.
  const int32_t startRow = std::clamp(s_.startRow, 0, std::max(rows - 1, 0));
  const int32_t startCol = std::clamp(s_.startCol, 0, std::max(cols - 1, 0));
  const auto scan = [&] {
    if (rows <= 0 || cols <= 0) return;
    if (direction == kBackward) {
      // Row 0 is left out going backward. Rows above the start row are read from their last
      // column.
      for (int32_t r = startRow; r >= 1; --r)
        for (int32_t c = r == startRow ? startCol : cols - 1; c >= 0; --c)
          if (visit(r, c)) return;
      return;
    }
    // With 3 rows, 2 columns and the start at row 1, column 1, this visits (1,1), (2,0) and (2,1).
    // All Directions then adds (1,0) and stops before the start cell.
    for (int32_t r = startRow; r < rows; ++r)
      for (int32_t c = r == startRow ? startCol : 0; c < cols; ++c)
        if (visit(r, c)) return;
    // All Directions goes on from the first item row up to the start cell.
    if (direction != kAllDirections) return;
    for (int32_t r = 1; r <= startRow; ++r)
      for (int32_t c = 0; c < (r == startRow ? startCol : cols); ++c)
        if (visit(r, c)) return;
  };
  scan();
  if (!s_.replaceAll && result) {
    Trap(source, [&] {
      frmFind& pane = Need(findPane_.get());
      pane.txtFind->setSelStart(0);
      pane.txtFind->setSelLength(int32_t(pane.txtFind->Text().size()));
    });
    // The view moves to the hit, and the next FindNext reads its start cell from there.
    Trap(source, [&] { view.setRow(hitRow); });
    Trap(source, [&] { view.setCol(hitCol); });
    s_.lastRow = hitRow;
    s_.lastCol = hitCol;
    Trap(source, [&] { view.BringToFront(); });
  } else {
    // Forgets the last hit after a scan without one, so a later search can stop at that cell
    // again.
    s_.lastRow = s_.lastCol = -1;
  }
  return result;
}

bool CcEdit::FindInCLFile(const std::string& name) {
  const std::string source = "CcEdit.FindInCLFile";
  s_.findLen = int32_t(s_.findText.size());
  std::optional<std::string> bytes;
  if (!Trap(source, [&] { bytes = Need(find_.store).Read(name); }) || !bytes) return false;
  bool endsInBreak = false;
  std::vector<StoredLine> lines;
  // All lines are parsed before any is searched, so one unreadable line leaves the stored text
  // untouched.
  for (const std::string& text : SplitLines(*bytes, endsInBreak)) {
    auto line = ParseLine(text);
    if (!line) {
      ReportError(automation::Error(automation::errInvalidFormat, "CcEdit.FindInCLFile",
                                    "The Solution Set Selector \"" + name + "\" cannot be read."),
                  source);
      return false;
    }
    lines.push_back(std::move(*line));
  }
  bool result = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    StoredLine& line = lines[i];
    for (size_t k = 0; k < line.fields.size(); ++k) {
      if (!s_.replaceAll) {
        int32_t p = Hit(line.fields[k]);
        if (p < 1) continue;
        s_.hitPos = p;
        // The selector has to be opened first, because the cell is then set on whichever list is
        // active. Line and field indexes serve as row and column, both counted from 0.
        Trap(source, [&] { Need(find_.selectors).EditList(name); });
        Trap(source, [&] {
          IFindSelector& active = Need(Need(find_.selectors).ActiveList());
          active.setRow(int32_t(i));
          active.setCol(int32_t(k));
        });
        s_.startRow = int32_t(i);
        s_.startCol = int32_t(k);
        return true;
      }
      int32_t replaced = 0;
      std::string out = ReplaceEvery(line.fields[k], replaced);
      if (!replaced) continue;
      line.fields[k] = std::move(out);
      line.changed = true;
      s_.count += replaced;
      result = true;
    }
  }
  // Without a replacement the stored text is not written at all.
  if (!result) return false;
  // Only the changed lines are written anew; the others keep their bytes.
  std::vector<std::string> raw = SplitLines(*bytes, endsInBreak);
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    text += lines[i].changed ? WriteLine(lines[i]) : raw[i];
    // Breaks between lines are written as CR LF, even where the text that was read had LF alone.
    if (i + 1 < lines.size() || endsInBreak) text += "\r\n";
  }
  Trap(source, [&] { find_.store->Write(name, text); });
  return result;
}

}  // namespace designer
