/*
 * Runs the text of decisions and selector grids through an external checker and writes back what
 * it changed. Captions, headings and cells all pass through SpellCheck, which returns plain
 * corrected text; a heading also needs its changes worked out by Changes and put into the styled
 * text by ApplyCorrections. SpellCheck records in cancelled_ whether the user's run was completed,
 * and the two loops over all decisions and all selectors read that flag before each further item
 * and clear it when they stop. The owning document or grid is marked changed only when some stored
 * text really differs.
 */
#include "document/CcSpellCheck.h"

#include <cctype>
#include <cmath>

#include "forms/Forms.h"
#include "forms/RichTextBox.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

constexpr const char* kSpellCheck = "CcSpellCheck.SpellCheck";
constexpr const char* kAllDecisions = "CcSpellCheck.SpellCheckAllDecisions";
constexpr const char* kSelector = "CcSpellCheck.SpellCheckCL";
constexpr const char* kAllSelectors = "CcSpellCheck.SpellCheckAllCL";

// Each byte of a multi-byte UTF-8 character is 0x80 or above, so a run never ends inside one. The
// cast matters because isalnum is undefined for negative values.
bool WordByte(char c) { return std::isalnum(uint8_t(c)) || c == '\'' || uint8_t(c) >= 0x80; }

// Half-open range: start is the first byte, end the one after the last.
struct Token {
  size_t start, end;  // bytes
};

// The text as alternating runs of word and other characters.
std::vector<Token> Tokens(const std::string& text) {
  std::vector<Token> tokens;
  for (size_t k = 0; k < text.size();) {
    size_t end = k + 1;
    while (end < text.size() && WordByte(text[end]) == WordByte(text[k])) ++end;
    tokens.push_back({k, end});
    k = end;
  }
  return tokens;
}

// A stretch of the old text (bytes) and what replaces it.
struct Hunk {
  size_t start, end;
  std::string text;
};

// The changes between two texts, token by token (longest common run of
// tokens), last first.
std::vector<Hunk> Changes(const std::string& before, const std::string& after) {
  const auto a = Tokens(before), b = Tokens(after);
  auto same = [&](size_t i, size_t j) {
    return before.compare(a[i].start, a[i].end - a[i].start, after, b[j].start, b[j].end - b[j].start) == 0;
  };
  const size_t n = a.size(), m = b.size();
  // lcs[i][j] is the number of tokens a from i and b from j have in common, in order. The extra
  // row and column of zeros stand for an exhausted text. Time and memory grow with the product of
  // the two token counts.
  std::vector<std::vector<uint32_t>> lcs(n + 1, std::vector<uint32_t>(m + 1, 0));
  for (size_t i = n; i-- > 0;)
    for (size_t j = m; j-- > 0;)
      lcs[i][j] = same(i, j) ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
  std::vector<Hunk> hunks;
  size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && same(i, j)) {
      ++i, ++j;
      continue;
    }
    // Gathers neighbouring differences into one hunk until the texts agree again. From "teh cat"
    // to "the cat", j passes "the", then i passes "teh", both stop at the space, and the hunk is
    // {0, 3, "the"}.
    const size_t i0 = i, j0 = j;
    while ((i < n || j < m) && !(i < n && j < m && same(i, j))) {
      if (j < m && (i == n || lcs[i][j + 1] >= lcs[i + 1][j])) ++j;
      else ++i;
    }
    // A pure insertion has i == i0, which gives an empty stretch before token i0, or at the end of
    // the old text.
    const size_t start = i0 < n ? a[i0].start : before.size();
    const size_t end = i > i0 ? a[i - 1].end : start;
    const size_t from = j0 < m ? b[j0].start : after.size();
    const size_t to = j > j0 ? b[j - 1].end : from;
    hunks.push_back({start, end, after.substr(from, to - from)});
  }
  // Last first, so that applying one hunk leaves the old-text offsets of those still to come
  // valid.
  return {hunks.rbegin(), hunks.rend()};
}

int32_t Percent(int32_t part, int32_t whole) {
  return whole > 0 ? int32_t(std::nearbyint(double(part) / double(whole) * 100.0)) : 0;
}

}  // namespace

CcSpellCheck::CcSpellCheck(ISpellHost& host) : CcSpellCheck(host, spell::Available(), spell::CheckText) {}

// An empty checker turns checking off whatever enabled says. Members are initialised in the order
// the class declares them, so enabled_ must come before checker_, whose initialiser moves from the
// parameter tested here.
CcSpellCheck::CcSpellCheck(ISpellHost& host, bool enabled, Checker checker)
    : host_(host), enabled_(enabled && checker), checker_(std::move(checker)) {}

// Returns the text unchanged when checking is off or the checker throws; an error also leaves
// cancelled_ as it was. The second argument is ignored.
std::string CcSpellCheck::SpellCheck(const std::string& text, bool) {
  if (!enabled_) return text;
  running_ = true;
  std::string corrected = text;
  try {
    spell::CheckedText checked = checker_(text);
    // A run that was not completed still hands over its text, which is used like any other.
    cancelled_ = !checked.completed;
    corrected = std::move(checked.text);
  } catch (const automation::Error& e) {
    ReportError(e, kSpellCheck);
    running_ = false;
    return text;
  } catch (const std::exception& e) {
    ReportError(automation::Error(51, "", e.what()), kSpellCheck);
    running_ = false;
    return text;
  }
  while (!corrected.empty() && (corrected.back() == '\r' || corrected.back() == '\n')) corrected.pop_back();
  running_ = false;
  return corrected;
}

void CcSpellCheck::ApplyCorrections(forms::RichTextBox& editor, const std::string& plain,
                                    const std::string& corrected) {
  for (const Hunk& h : Changes(plain, corrected)) {
    // Hunks count bytes while the editor selects by characters, hence the conversion through
    // CharCount.
    editor.setSelStart(int32_t(forms::CharCount(std::string_view(plain).substr(0, h.start))));
    editor.setSelLength(int32_t(forms::CharCount(std::string_view(plain).substr(h.start, h.end - h.start))));
    // A replaced word keeps the style of its first character.
    const bool bold = editor.SelBold(), italic = editor.SelItalic(), underline = editor.SelUnderline();
    editor.setSelText(h.text);
    // Selects the inserted text again, so that the saved style is applied to exactly that.
    editor.setSelStart(int32_t(forms::CharCount(std::string_view(plain).substr(0, h.start))));
    editor.setSelLength(int32_t(forms::CharCount(h.text)));
    editor.setSelBold(bold);
    editor.setSelItalic(italic);
    editor.setSelUnderline(underline);
  }
}

void CcSpellCheck::SpellCheckDecision(CmDecisionItem& decision) {
  if (!enabled_) return;
  Trap(kAllDecisions, [&] {
    if (CmDecisionManager* decisions = host_.Decisions()) decisions->setSelected(nullptr);
  });
  bool changed = false;
  bool stop = false;
  Trap(kAllDecisions, [&] {
    if (decision.Caption().empty()) return;
    std::string checked = SpellCheck(decision.Caption());
    if (checked != decision.Caption()) {
      decision.setCaption(checked);
      changed = true;
    }
    // A cancel during the caption skips the heading, but a caption already changed is kept and
    // still marks the document.
    stop = cancelled_;
  });
  if (!stop)
    Trap(kAllDecisions, [&] {
      if (decision.Heading().empty()) return;
      forms::RichTextBox editor;
      LoadHeading(editor, decision.Heading());
      const std::string plain = editor.Text();
      const std::string checked = SpellCheck(plain);
      if (checked == plain) return;
      ApplyCorrections(editor, plain, checked);
      std::string heading = SaveHeading(editor.TextRTF());
      // Compares the stored form too, so a heading that saves to the same markup does not count as
      // a change.
      if (heading != decision.Heading()) {
        decision.setHeading(std::move(heading));
        changed = true;
      }
    });
  if (changed) Trap(kAllDecisions, [&] { host_.setDocumentDirty(); });
}

void CcSpellCheck::SpellCheckAllDecisions() {
  if (!enabled_) return;
  CmDecisionManager* decisions = host_.Decisions();
  if (!decisions) return;
  automation::Variant keys;
  // The keys are read once, before the loop; a decision that cannot be fetched is skipped.
  Trap(kAllDecisions, [&] { keys = decisions->Keys(); });
  const int32_t count = keys.IsArray() ? int32_t(keys.Array().Size()) : 0;
  for (int32_t i = 1; i <= count; ++i) {
    // Set by the decision before this one. Clearing it lets the next run start.
    if (cancelled_) {
      cancelled_ = false;
      return;
    }
    std::shared_ptr<CmDecisionItem> item;
    // i counts from 1 for the progress figure, so the array index is LBound + i - 1.
    Trap(kAllDecisions, [&] { item = decisions->Item(keys.Array().At({keys.Array().LBound() + i - 1})); });
    if (!item) continue;
    Trap(kAllDecisions, [&] { host_.SetStatus(resources::LoadResString(14033) + item->strID() + "..."); });
    Trap(kAllDecisions, [&] { host_.SetProgress(int16_t(Percent(i, count))); });
    SpellCheckDecision(*item);
  }
  Trap(kAllDecisions, [&] { host_.SetProgress(-1); });
  Trap(kAllDecisions, [&] { host_.SetStatus(""); });
}

void CcSpellCheck::SpellCheckCL(const std::string& name) {
  if (!enabled_) return;
  if (host_.IsExternal(name)) {
    Trap(kSelector, [&] { host_.AddLog("Spell check skipped the external Solution Set Selector " + name); });
    return;
  }
  ISpellGrid* grid = nullptr;
  // True only when the list was opened here; a grid that was already open stays open afterwards.
  bool opened = false;
  Trap(kSelector, [&] {
    grid = host_.OpenGrid(name);
    if (!grid) {
      grid = host_.EditList(name);
      opened = grid != nullptr;
    }
  });
  if (grid)
    Trap(kSelector, [&] {
      const int32_t rows = grid->Rows(), cols = grid->Cols();
      bool dirty = false;
      for (int32_t r = 0; r < rows; ++r) {
        // With no rows the loop body never runs, so the division cannot meet a zero. Row 1 of 4
        // shows 25.
        host_.SetProgress(int16_t((r + 1) * 100 / rows));
        for (int32_t c = 0; c < cols; ++c) {
          const std::string cell = grid->TextMatrix(r, c);
          if (cell.empty()) continue;
          const std::string checked = SpellCheck(cell);
          if (checked == cell) continue;
          grid->setTextMatrix(r, c, checked);
          dirty = true;
        }
      }
      if (dirty) grid->MarkDirty();
    });
  // A step apart from the loop, so an error trapped there does not leave the list open.
  if (opened) Trap(kSelector, [&] { host_.CloseList(); });
}

void CcSpellCheck::SpellCheckAllCL() {
  if (!enabled_) return;
  std::vector<std::string> names;
  Trap(kAllSelectors, [&] { names = host_.GetCLNames(); });
  for (const std::string& name : names) {
    // As with the decisions, a cancel inside one selector keeps the next from starting.
    if (cancelled_) {
      cancelled_ = false;
      return;
    }
    Trap(kAllSelectors, [&] { host_.SetStatus(resources::LoadResString(14034) + name + "..."); });
    SpellCheckCL(name);
  }
  Trap(kAllSelectors, [&] { host_.SetProgress(-1); });
  Trap(kAllSelectors, [&] { host_.SetStatus(""); });
}

}  // namespace designer
