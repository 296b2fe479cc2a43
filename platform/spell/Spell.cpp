/*
 * Walks a text word by word, checks the words with Hunspell and asks about each unknown one,
 * applying the answer to a copy of the text. The dictionary is loaded when a word is first checked
 * or suggestions are first wanted; without one, words pass as correct. Dictionary, dialog and hook
 * are kept per thread, so they must be set on the thread that checks.
 */
#include "spell/Spell.h"

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

namespace spell {

namespace {

// loaded means that loading was tried, not that it worked: with loaded true and hunspell null, no
// dictionary was installed.
struct Dictionary {
  std::string affixFile = "/usr/share/hunspell/en_US.aff";
  std::string dictionaryFile = "/usr/share/hunspell/en_US.dic";
  std::unique_ptr<Hunspell> hunspell;  // loaded on first use
  bool loaded = false;
};

Dictionary& TheDictionary() {
  thread_local Dictionary dictionary;
  return dictionary;
}

bool Installed(const Dictionary& d) {
  std::error_code ec;
  return std::filesystem::is_regular_file(d.affixFile, ec) && std::filesystem::is_regular_file(d.dictionaryFile, ec);
}

// The loaded dictionary, or nullptr when there is none.
Hunspell* Loaded() {
  Dictionary& d = TheDictionary();
  if (!d.loaded) {
    // Set before the attempt, so missing files are looked for once and not again for each word,
    // until SetDictionary clears the flag.
    d.loaded = true;
    if (Installed(d)) d.hunspell = std::make_unique<Hunspell>(d.affixFile.c_str(), d.dictionaryFile.c_str());
  }
  return d.hunspell.get();
}

SpellingDialog& Dialog() {
  thread_local SpellingDialog dialog;
  return dialog;
}

SpellingDialog& Hook() {
  thread_local SpellingDialog hook;
  return hook;
}

SpellingAnswer Ask(const SpellingQuestion& question) {
  // The hook goes before the dialog; with neither, the answer is a default one.
  if (Hook()) return Hook()(question);
  if (Dialog()) return Dialog()(question);
  return {};
}

// Bytes from 0x80 up count as letters, so a word with an accented UTF-8 character is not cut in
// the middle.
bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsApostrophe(std::string_view text, size_t at) {
  return text[at] == '\'' || text.substr(at, 3) == "\xE2\x80\x99";  // ' or ’
}

// The next word at or after `from`: letters and digits, with apostrophes
// inside; false when there is none.
bool NextWord(std::string_view text, size_t from, size_t& start, size_t& end) {
  size_t i = from;
  while (i < text.size() && !IsLetter(text[i]) && !IsDigit(text[i])) ++i;
  if (i >= text.size()) return false;
  start = i;
  while (i < text.size()) {
    if (IsLetter(text[i]) || IsDigit(text[i])) {
      ++i;
    } else if (IsApostrophe(text, i)) {
      const size_t after = i + (text[i] == '\'' ? 1 : 3);
      // An apostrophe belongs to the word only when a letter follows: "it's" is one word, while
      // "dogs'" ends before the mark.
      if (after >= text.size() || !IsLetter(text[after])) break;
      i = after;
    } else {
      break;
    }
  }
  end = i;
  return true;
}

// The line of the text around a position.
std::string_view LineAt(std::string_view text, size_t at, size_t& lineStart) {
  // Position 0 is handled apart because at - 1 would wrap around and search the whole text. For
  // "ab\ncd" and at 3, the break is found at 2, lineStart is 3 and the line is "cd".
  const size_t before = at == 0 ? std::string_view::npos : text.find_last_of("\r\n", at - 1);
  lineStart = before == std::string_view::npos ? 0 : before + 1;
  const size_t after = text.find_first_of("\r\n", at);
  return text.substr(lineStart, (after == std::string_view::npos ? text.size() : after) - lineStart);
}

}  // namespace

bool Available() {
  const Dictionary& d = TheDictionary();
  // Before the first use this just looks for the files, so asking does not load the dictionary.
  return d.loaded ? d.hunspell != nullptr : Installed(d);
}

bool DictionaryLoaded() { return TheDictionary().loaded; }

bool Check(const std::string& word) {
  Hunspell* h = Loaded();
  return !h || h->spell(word);
}

std::vector<std::string> Suggest(const std::string& word) {
  Hunspell* h = Loaded();
  return h ? h->suggest(word) : std::vector<std::string>{};
}

void SetDictionary(const std::string& affixFile, const std::string& dictionaryFile) {
  Dictionary& d = TheDictionary();
  d.affixFile = affixFile;
  d.dictionaryFile = dictionaryFile;
  // Dropping the old object and the flag together makes the next check load the new files.
  d.hunspell.reset();
  d.loaded = false;
}

void SetSpellingDialog(SpellingDialog dialog) { Dialog() = std::move(dialog); }
void SetSpellingHook(SpellingDialog hook) { Hook() = std::move(hook); }

CheckedText CheckText(const std::string& text) {
  CheckedText result{text, true};
  if (!Available()) return result;
  std::string& t = result.text;
  // Holds exact spellings and lasts for this call, so IgnoreAll does not carry over to the next
  // text.
  std::set<std::string> ignored;
  size_t start = 0, end = 0;
  for (size_t pos = 0; NextWord(t, pos, start, end); pos = end) {
    const std::string word = t.substr(start, end - start);
    const bool hasDigit = std::any_of(word.begin(), word.end(), [](char c) { return IsDigit(c); });
    if (hasDigit || ignored.count(word) || Check(word)) continue;
    SpellingQuestion question;
    question.word = word;
    size_t lineStart = 0;
    // Taken from the edited copy, so the line shows earlier changes, and offset counts bytes
    // within it.
    question.line = std::string(LineAt(t, start, lineStart));
    question.offset = start - lineStart;
    question.suggestions = Suggest(word);
    const SpellingAnswer answer = Ask(question);
    switch (answer.action) {
      case SpellingAction::Change:
        t.replace(start, end - start, answer.replacement);
        // Moves end with the new length: "alot" at 0 to 4 replaced by "a lot" gives end 5, where
        // the search goes on.
        end = start + answer.replacement.size();  // the replacement is not checked again
        break;
      case SpellingAction::Ignore: break;
      case SpellingAction::IgnoreAll: ignored.insert(word); break;
      // Changes made before the cancel stay in the returned text.
      case SpellingAction::Cancel: result.completed = false; return result;
    }
  }
  return result;
}

}  // namespace spell
