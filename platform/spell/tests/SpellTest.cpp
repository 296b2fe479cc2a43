/*
 * Tests the spell functions against the installed American English dictionary, without any window.
 * Answers takes the place of the dialog: while one lives, CheckText gets its replies from the
 * list, and the questions it asked are kept for comparison. The dictionary and the hook are state
 * shared by the whole program, so a test that changes one puts it back for the next.
 */
#include <gtest/gtest.h>

#include "spell/Spell.h"

namespace {

using spell::SpellingAction;
using spell::SpellingAnswer;
using spell::SpellingQuestion;

// Answers the spelling dialog from a list, keeping each question.
class Answers {
 public:
  // The hook holds a pointer to this object, so the object must stay where it was made until its
  // destructor takes the hook away. Once the list is used up, further questions are answered
  // Ignore; an empty list therefore ignores every word.
  explicit Answers(std::vector<SpellingAnswer> answers) : answers_(std::move(answers)) {
    spell::SetSpellingHook([this](const SpellingQuestion& q) {
      asked.push_back(q);
      if (next_ >= answers_.size()) return SpellingAnswer{SpellingAction::Ignore, {}};
      return answers_[next_++];
    });
  }
  ~Answers() { spell::SetSpellingHook(nullptr); }
  std::vector<std::string> Words() const {
    std::vector<std::string> words;
    for (const auto& q : asked) words.push_back(q.word);
    return words;
  }
  std::vector<SpellingQuestion> asked;

 private:
  std::vector<SpellingAnswer> answers_;
  size_t next_ = 0;
};

SpellingAnswer Change(std::string to) { return {SpellingAction::Change, std::move(to)}; }
const SpellingAnswer kIgnore{SpellingAction::Ignore, {}};
const SpellingAnswer kIgnoreAll{SpellingAction::IgnoreAll, {}};
const SpellingAnswer kCancel{SpellingAction::Cancel, {}};

bool Contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(Spell, TheDictionaryKnowsWordsAndSuggestsSpellings) {
  ASSERT_TRUE(spell::Available()) << "hunspell-en-us is installed";
  struct Case {
    const char* word;
    bool right;
  } cases[] = {{"cat", true}, {"The", true}, {"don't", true}, {"Teh", false}, {"recieve", false}, {"don’t", true}};
  for (const Case& c : cases) EXPECT_EQ(spell::Check(c.word), c.right) << c.word;
  EXPECT_TRUE(Contains(spell::Suggest("Teh"), "The"));
  EXPECT_TRUE(Contains(spell::Suggest("recieve"), "receive"));
}

TEST(Spell, ChangeGivesTheCorrectedTextCompleted) {
  Answers answers({Change("The")});
  const spell::CheckedText checked = spell::CheckText("Teh cat");
  EXPECT_EQ(checked.text, "The cat");
  EXPECT_TRUE(checked.completed);
  ASSERT_EQ(answers.asked.size(), 1u);
  EXPECT_EQ(answers.asked[0].word, "Teh");
  EXPECT_EQ(answers.asked[0].line, "Teh cat");
  EXPECT_EQ(answers.asked[0].offset, 0u);
  EXPECT_TRUE(Contains(answers.asked[0].suggestions, "The"));
}

TEST(Spell, CancelStopsWithTheChangesMadeSoFar) {
  Answers answers({Change("The"), kCancel});
  // Teh is replaced, the question about teh is cancelled, and mta behind it is not reached; the
  // first change is kept.
  const spell::CheckedText checked = spell::CheckText("Teh cat sat on teh mta");
  EXPECT_EQ(checked.text, "The cat sat on teh mta");
  EXPECT_FALSE(checked.completed);
  EXPECT_EQ(answers.Words(), (std::vector<std::string>{"Teh", "teh"})) << "nothing is asked after Cancel";
}

TEST(Spell, IgnoreGoesOnAndIgnoreAllPassesTheWordEverywhere) {
  const std::string text = "wrod one wrod two wrod";
  {
    // One answer for each of the three places; in the block below a single Ignore All must do for
    // all of them.
    Answers answers({kIgnore, kIgnore, kIgnore});
    EXPECT_EQ(spell::CheckText(text).text, text);
    EXPECT_EQ(answers.asked.size(), 3u);
  }
  {
    Answers answers({kIgnoreAll});
    const spell::CheckedText checked = spell::CheckText(text);
    EXPECT_EQ(checked.text, text);
    EXPECT_TRUE(checked.completed);
    EXPECT_EQ(answers.asked.size(), 1u);
  }
}

TEST(Spell, TheQuestionShowsTheWordInItsLine) {
  Answers answers({kIgnore});
  spell::CheckText("First line\r\nsecond lnie here\nthird");
  ASSERT_EQ(answers.asked.size(), 1u);
  EXPECT_EQ(answers.asked[0].word, "lnie");
  EXPECT_EQ(answers.asked[0].line, "second lnie here");
  // The offset counts from the start of the line, not of the text: "second " is 7 bytes.
  EXPECT_EQ(answers.asked[0].offset, 7u);
}

TEST(Spell, WordsAreSplitAtPunctuationAndChangesAreNotCheckedAgain) {
  struct Case {
    std::string text;
    std::vector<std::string> asked;  // each answered Ignore
  } cases[] = {
      {"Teh, cat. (wrod)", {"Teh", "wrod"}},
      {"NumBox7 abc123 don't", {}},  // words with digits are passed
      {"it's teh end's", {"teh"}},
      {"'quoted' wrod'", {"wrod"}},
      {"Grüße", {"Grüße"}},  // one word, not split at its letters
      {"", {}},
  };
  // An apostrophe inside a word belongs to it, as in it's, while one at the edge is left out:
  // wrod' is asked about as wrod.
  for (const Case& c : cases) {
    Answers answers({});
    EXPECT_EQ(spell::CheckText(c.text).text, c.text);
    EXPECT_EQ(answers.Words(), c.asked) << c.text;
  }
  // The replacement is itself unknown and longer than the word it replaces (7 bytes for 3), yet
  // the next question is about cta: the check goes on behind the inserted text.
  Answers answers({Change("zzqx yy"), kIgnore});
  EXPECT_EQ(spell::CheckText("Teh cta").text, "zzqx yy cta");
  EXPECT_EQ(answers.Words(), (std::vector<std::string>{"Teh", "cta"}));
}

TEST(Spell, WithoutADialogTheFirstUnknownWordStopsTheCheck) {
  // No Answers object lives here, so there is no hook to reply.
  const spell::CheckedText checked = spell::CheckText("Teh cat");
  EXPECT_EQ(checked.text, "Teh cat");
  EXPECT_FALSE(checked.completed);
  EXPECT_TRUE(spell::CheckText("The cat").completed) << "nothing to ask";
}

TEST(Spell, TheDictionaryLoadsAtTheFirstCheckNotWhenAskedWhetherThereIsOne) {
  // Naming the files again drops a dictionary that an earlier test loaded, so the load can be
  // watched from the start.
  spell::SetDictionary("/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic");
  EXPECT_TRUE(spell::Available());
  EXPECT_FALSE(spell::DictionaryLoaded());
  EXPECT_FALSE(spell::Check("Teh"));
  EXPECT_TRUE(spell::DictionaryLoaded());
  EXPECT_TRUE(spell::Available());
  // Unloaded once more, to show that Suggest loads the dictionary just as Check does.
  spell::SetDictionary("/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic");
  EXPECT_FALSE(spell::Suggest("Teh").empty());
  EXPECT_TRUE(spell::DictionaryLoaded());
}

TEST(Spell, WithoutADictionaryNothingIsChecked) {
  spell::SetDictionary("/nonexistent/en_US.aff", "/nonexistent/en_US.dic");
  // An answer is at hand, so an empty list of questions below proves that nothing was asked.
  Answers answers({Change("The")});
  EXPECT_FALSE(spell::Available());
  EXPECT_TRUE(spell::Check("Teh"));
  EXPECT_TRUE(spell::Suggest("Teh").empty());
  const spell::CheckedText checked = spell::CheckText("Teh cat");
  EXPECT_EQ(checked.text, "Teh cat");
  EXPECT_TRUE(checked.completed);
  EXPECT_TRUE(answers.asked.empty());
  // Puts the installed dictionary back, as the setting outlives this test.
  spell::SetDictionary("/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic");
  EXPECT_TRUE(spell::Available());
}

}  // namespace
