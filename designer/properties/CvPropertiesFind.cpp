// Find and replace in the rows, the page header and the tree of the
// selected decision, from where the last hit was.
#include "automation/Conversions.h"
#include "forms/Forms.h"
#include "model/CmDecisionItem.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "model/TextSearch.h"
#include "properties/CvProperties.h"
#include "properties/PropertiesFind.h"
#include "properties/PropertyRows.h"

namespace designer {

namespace {

const char kFind[] = "CvProperties.Find";
const char kReplace[] = "CvProperties.Replace";

// Tabs are counted from 1 here but from 0 by the tab strip, hence the + 1 when reading its tab and
// the - 1 when setting it.
constexpr int16_t kGeneral = 1, kPageHeader = 2, kOptions = 3;

// The text with length bytes at the 1-based position replaced.
std::string ReplaceAt(const std::string& text, int32_t position, int32_t length, const std::string& replacement) {
  std::string out = text;
  // For "Type B car", position 6, length 1 and "C" the result is "Type C car". The position must
  // lie between 1 and one past the end, or std::string::replace throws.
  out.replace(size_t(position) - 1, size_t(length), replacement);
  return out;
}

// Positions found in texts count bytes while the edit controls select by characters, so a
// character of several bytes has to count once.
int32_t Chars(std::string_view text) { return int32_t(forms::CharCount(text)); }

// The text still holds the find text (in any case) at the 1-based position.
bool HoldsAt(const std::string& text, int32_t position, const std::string& findText) {
  // The first test rules out 0 and -1, the values for no hit, before the conversion to an unsigned
  // size; the second keeps substr inside the text. "all" in "Small" at 3 passes, as 2 + 3 is not
  // above 5.
  return position > 0 && size_t(position) - 1 + findText.size() <= text.size() &&
         automation::UCase(text.substr(size_t(position) - 1, findText.size())) == automation::UCase(findText);
}

// The row number a list item keeps in its tag.
int32_t RowOf(const forms::ListItem& item) { return int32_t(std::stol(item.Tag())); }

}  // namespace

// Searches on behind each inserted text, so a replacement that contains the find text cannot loop
// forever. Replacing "a" by "aa" in "a-a" hits at 1, goes on from 3, hits at 4 and ends with
// "aa-aa" and a count of 2. The count is added to, not reset, and may be null.
std::string ReplaceEvery(const std::string& text, const std::string& find, const std::string& replacement,
                         bool wholeWord, bool matchCase, int32_t* count) {
  std::string out = text;
  for (int32_t start = 1, at; (at = designer::Find(out, find, wholeWord, matchCase, start)) > 0;) {
    out = ReplaceAt(out, at, int32_t(find.size()), replacement);
    start = at + int32_t(replacement.size());
    if (count) ++*count;
  }
  return out;
}

// Walks the tree from top to bottom, parents before their children. Without a child to enter it
// takes the next sibling, or that of the nearest ancestor that has one; null means the walk is
// over.
std::shared_ptr<forms::Node> NextNode(const forms::Node& node, bool skipChildren) {
  if (!skipChildren && node.Children() > 0) return node.Child();
  for (std::shared_ptr<const forms::Node> at = node.shared_from_this(); at; at = at->Parent())
    if (auto next = at->Next()) return next;
  return nullptr;
}

void CvProperties::WriteFoundRow(int32_t row, const std::string& value) {
  std::shared_ptr<CmDecisionItem> d = SelectedDecision();
  if (!d) return;
  SetProperty(d, row, automation::Variant(value));
  // Shows the text read back from the decision, not the one passed in, so the row displays what
  // was really stored.
  ChangeListValue(row, automation::Variant(RowText(*d, row)));
}

bool CvProperties::Find(const std::string& findText, bool wholeWord, bool matchCase, bool replaceAll,
                        const std::string& replaceText, bool fromStart) {
  // Kept for a later Replace: the byte length cuts strings, the character count sets selections in
  // the controls.
  mlngFindLen = int32_t(findText.size());
  mlngFindChars = Chars(findText);
  mstrFindText = findText;
  if (findText.empty()) return false;
  if (replaceAll) {
    // Every occurrence the decision shows is replaced, whatever tab and row
    // are current; the walk counts what was replaced.
    mlngReplaced = 0;
    // The three parts run one after another and add to the same count. Their results do not matter
    // here, since with replaceAll they report no hit.
    FindInRows(findText, wholeWord, matchCase, true, replaceText, true);
    FindInHeading(findText, wholeWord, true, replaceText);
    FindInTree(findText, wholeWord, matchCase, true, replaceText);
    return false;
  }
  const int16_t tab = int16_t(mTab->Tab() + 1);
  // The search runs through rows, header and tree in that order, starting at the part whose tab is
  // shown. From Page Header it covers header and tree, from Options and Actions the tree alone; it
  // does not wrap round to the parts before.
  if ((tab == kGeneral || fromStart) && FindInRows(findText, wholeWord, matchCase, false, replaceText, fromStart))
    return true;
  if ((tab != kOptions || fromStart) && FindInHeading(findText, wholeWord, false, replaceText)) return true;
  return FindInTree(findText, wholeWord, matchCase, false, replaceText);
}

bool CvProperties::FindInRows(const std::string& findText, bool wholeWord, bool matchCase, bool replaceAll,
                              const std::string& replaceText, bool fromStart) {
  int32_t first = 1, count = 0;
  Trap(kFind, [&] {
    count = mlvwProp->ListItems().Count();
    // Searching resumes at the row after the selected one, so a row gives one hit however often it
    // holds the text. With the last row selected the loop below does not run at all.
    if (mlvwProp->SelectedItem() && !fromStart) first = mlvwProp->SelectedItem()->Index() + 1;
  });
  for (int32_t position = first; position <= count; ++position) {
    std::shared_ptr<forms::ListItem> item;
    if (!Trap(kFind, [&] { item = ItemAt(int16_t(position)); }) || !item) continue;
    const std::string value = item->SubItems(1);
    mlngFoundPos = designer::Find(value, findText, wholeWord, matchCase, 1);
    if (mlngFoundPos <= 0) continue;
    if (!replaceAll) {
      // Set aside because showing the hit runs the tab and row handlers; the member is restored
      // before returning, as Replace relies on it.
      const int32_t found = mlngFoundPos;
      Trap(kFind, [&] {
        mTab->setTab(kGeneral - 1);
        mTab_Click();
      });
      Trap(kFind, [&] {
        mlvwProp->setSelectedItem(item);
        ItemSelect(int16_t(position));
      });
      Trap(kFind, [&] {
        // Has to follow ItemSelect, which refills the editor and sets its own selection. The bytes
        // before the hit are counted as characters: a hit at byte 7 behind one two-byte character
        // starts at character 5.
        maeeEdit->setSelStart(Chars(std::string_view(value).substr(0, size_t(found) - 1)));
        maeeEdit->setSelLength(mlngFindChars);
        if (maeeEdit->Visible()) maeeEdit->SetFocus();
      });
      mlngFoundPos = found;
      return true;
    }
    // The number is the decision's identity: it is found, never replaced.
    if (RowOf(*item) == rowID) continue;
    Trap(kFind, [&] {
      const int32_t row = RowOf(*item);
      // What the decision holds now: a row derived from one written before
      // it (the displayed controls after a rename) has nothing left to replace.
      std::shared_ptr<CmDecisionItem> d = SelectedDecision();
      const std::string current = d ? RowText(*d, row) : value;
      int32_t made = 0;
      const std::string replaced = ReplaceEvery(current, findText, replaceText, wholeWord, matchCase, &made);
      if (!made) return;
      // Selected first, so that the write below also updates the editor open on this row.
      SelectProperty(item->Text());
      WriteFoundRow(row, replaced);
      mlngReplaced += made;
    });
  }
  return false;
}

bool CvProperties::FindInHeading(const std::string& findText, bool wholeWord, bool replaceAll,
                                 const std::string& replaceText) {
  forms::RichTextBox& editor = *mrtbHeading;
  bool replaced = false, hit = false;
  Trap(kFind, [&] {
    // A hidden header or a full replace starts at the top; otherwise the search goes on from the
    // end of the current selection, which is the last hit.
    if (!editor.Visible() || replaceAll) editor.UserSelect(0, 0);
    for (;;) {
      mlngFoundPos = editor.Find(findText, editor.SelStart() + editor.SelLength(), -1, wholeWord);
      // Positions in the header start at 0, so 0 is a hit and only a negative number means none,
      // unlike in rows and nodes.
      if (mlngFoundPos < 0) return;
      if (!replaceAll) {
        hit = true;
        return;
      }
      editor.setSelText(replaceText);  // the search goes on after it
      replaced = true;
      ++mlngReplaced;
    }
  });
  if (hit) {
    const int32_t found = mlngFoundPos;
    Trap(kFind, [&] {
      mTab->setTab(kPageHeader - 1);
      mTab_Click();
    });
    Trap(kFind, [&] {
      if (editor.Visible() && frmProperties_->Visible()) editor.SetFocus();
    });
    Trap(kFind, [&] { editor.UserSelect(found, mlngFindChars); });
    mlngFoundPos = found;
    return true;
  }
  // Stored once after the loop, so that all replacements in the header form a single undo step.
  // Those made before an error are kept as well.
  if (replaced)
    Trap(kFind, [&] {
      StoreHeading();
      MarkDocumentDirty();
    });
  return false;
}

bool CvProperties::FindInTree(const std::string& findText, bool wholeWord, bool matchCase, bool replaceAll,
                              const std::string& replaceText) {
  std::shared_ptr<forms::Node> node;
  Trap(kFind, [&] {
    std::shared_ptr<forms::Node> selected = mtvwOptions->SelectedItem();
    if (mtvwOptions->Visible() && selected && !replaceAll) {
      // The selected node's own children are not searched again.
      node = selected->Parent() ? NextNode(*selected, true) : selected;
    } else if (!mtvwOptions->TopNodes().empty()) {
      // Starts below the root, whose own text is then not searched. A root without children gives
      // null and ends the search.
      node = mtvwOptions->TopNodes().front()->Child();
    }
  });
  for (; node; node = NextNode(*node, false)) {
    mlngFoundPos = designer::Find(node->Text(), findText, wholeWord, matchCase, 1);
    if (mlngFoundPos <= 0) continue;
    if (!replaceAll) {
      const int32_t found = mlngFoundPos;
      Trap(kFind, [&] {
        mTab->setTab(kOptions - 1);
        mTab_Click();
      });
      Trap(kFind, [&] { mtvwOptions->setSelectedItem(node); });
      // Opens the label for editing to show the hit; Replace closes that edit again before it
      // writes.
      Trap(kFind, [&] { mtvwOptions->StartLabelEdit(); });
      mlngFoundPos = found;
      return true;
    }
    int32_t made = 0;
    const std::string replaced = ReplaceEvery(node->Text(), findText, replaceText, wholeWord, matchCase, &made);
    Trap(kFind, [&] {
      // The node keeps its place in the tree and only its text changes, so the walk can go on from
      // it.
      RenameNode(node, replaced);
      if (!replaced.empty()) mlngReplaced += made;  // an empty line is not written
    });
  }
  return false;
}

// The control that is visible decides what is replaced. For rows and nodes the text must still
// hold the find text at the remembered position, so calling this again after "a" became "b"
// changes nothing.
void CvProperties::Replace(const std::string& replaceText) {
  Trap(kReplace, [&] {
    if (mlvwProp->Visible()) {
      std::shared_ptr<forms::ListItem> item = mlvwProp->SelectedItem();
      // Only a hit the row still holds; the number is never replaced.
      if (!item || !HoldsAt(item->SubItems(1), mlngFoundPos, mstrFindText) || RowOf(*item) == rowID) return;
      const int32_t row = RowOf(*item);
      const std::string value = ReplaceAt(item->SubItems(1), mlngFoundPos, mlngFindLen, replaceText);
      WriteFoundRow(row, value);
    } else if (mrtbHeading->Visible()) {
      if (mrtbHeading->Text().empty()) return;
      mrtbHeading->setSelText(replaceText);
      StoreHeading();
      MarkDocumentDirty();
    } else if (mtvwOptions->Visible()) {
      std::shared_ptr<forms::Node> node = mtvwOptions->SelectedItem();
      if (!node || !HoldsAt(node->Text(), mlngFoundPos, mstrFindText)) return;
      // An open label edit would write the old text back when it ends.
      if (mtvwOptions->EditingNode()) mtvwOptions->UserEndLabelEdit(true, "");
      RenameNode(node, ReplaceAt(node->Text(), mlngFoundPos, mlngFindLen, replaceText));
    }
  });
}

}  // namespace designer
