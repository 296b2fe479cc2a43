// Spell checking on Hunspell with the American English dictionary, and the
// interactive check of a text through the spelling dialog.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace spell {

// A dictionary is installed: both its files are there. Nothing is loaded:
// the dictionary loads at the first check or suggestion (it takes some
// megabytes), and one that failed to load is not available from then on.
bool Available();
// Whether the dictionary has been loaded (or its load tried).
bool DictionaryLoaded();
// The word is spelled right; True for every word without a dictionary.
bool Check(const std::string& word);
// Spellings the dictionary proposes for the word, best first; none without a
// dictionary.
std::vector<std::string> Suggest(const std::string& word);

// The dictionary to check with, by its two files; by default the installed
// American English one ("/usr/share/hunspell/en_US.aff" and ".dic").
void SetDictionary(const std::string& affixFile, const std::string& dictionaryFile);

// What the spelling dialog shows: a word not in the dictionary, the line of
// the text it stands in, where it starts in that line (bytes), suggestions.
struct SpellingQuestion {
  std::string word;
  std::string line;
  size_t offset = 0;
  std::vector<std::string> suggestions;
};
enum class SpellingAction { Change, Ignore, IgnoreAll, Cancel };
struct SpellingAnswer {
  SpellingAction action = SpellingAction::Cancel;
  std::string replacement;  // of Change
};
using SpellingDialog = std::function<SpellingAnswer(const SpellingQuestion&)>;

// The dialog of the window system (Qt installs one); a test answers through
// the hook, which comes before it. An empty function removes either.
void SetSpellingDialog(SpellingDialog dialog);
void SetSpellingHook(SpellingDialog hook);

struct CheckedText {
  std::string text;       // with the changes made
  bool completed = true;  // the check ran to the end of the text
};
// Checks the text word by word, asking the dialog about each word the
// dictionary does not know: Change puts the replacement in its place,
// Ignore goes on, Ignore All goes on and passes the word wherever else it
// stands, Cancel stops with the changes made so far. Words with digits are
// not checked. Without a dictionary the text comes back as it is, completed;
// without a dialog to ask, the first unknown word stops the check.
CheckedText CheckText(const std::string& text);

}  // namespace spell
