// A design of n decisions that uses every action kind (SET, DEFAULT, KILL,
// SORT, GO by number and by name, IF / ELSEIF / ELSE / ENDIF with compound
// conditions, EARLYFINISH, CALL), captions, headings with references and a
// displayed group, on a selector "Cars". The decisions are numbered 2 to
// n + 1, so that every reference is renumbered; they come in blocks of six
// (Radio, Check, Command, number box, text box, Info), each block leading
// on to two later ones, and the last is Done.
// It validates with warnings only (an option without a GO, a bare CALL).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "automation/Variant.h"
#include "automation/Collection.h"
#include "model/CmDecisionItem.h"
#include "model/MDecisionDataUtil.h"

namespace designer::test {

// The selector the KILL and SORT lines name, as CSV text.
inline constexpr const char* kRichSelector = "Cars";
inline constexpr const char* kRichSelectorText = "Make,Price,Seats\r\nAlfa,900,4\r\nBuick,1800,7\r\nCitroen,450,5\r\n";

inline std::vector<std::shared_ptr<CmDecisionItem>> RichDesign(int n) {
  using automation::Variant;
  std::vector<std::shared_ptr<CmDecisionItem>> out;
  out.reserve(size_t(n));
  // Decision k (1 to n) has the number k + 1 and a name by its kind.
  static const char* const kKinds[6] = {"Colour", "Agree", "Go", "Count", "Name", "Cars"};
  auto number = [&](int k) { return std::to_string((k > n ? n : k) + 1); };
  auto name = [&](int k) {
    if (k >= n) return std::string("Finish");
    return std::string(kKinds[(k - 1) % 6]) + std::to_string(k);
  };
  auto ref = [&](int k) { return "[[" + number(k) + "]]"; };
  for (int k = 1; k <= n; ++k) {
    auto d = std::make_shared<CmDecisionItem>();
    d->setIntID(int16_t(k + 1));
    d->setStrID(name(k));
    const int b = k - (k - 1) % 6;  // the block's Radio
    const std::string R = ref(b), C = ref(b + 1), P = ref(b + 2), N = ref(b + 3), S = ref(b + 4);
    std::vector<std::string> lines;
    int16_t code = ctlDone;
    if (k == n) {
      d->setHeading("Thank you, " + S + ".");
    } else {
      switch ((k - 1) % 6) {
        case 0:
          code = ctlRadio;
          d->setHeading("Choose a colour for " + N + " and " + S + " (step " + ref(k) + ")");
          lines = {"^Red",
                   "!SET " + S + "=\"red, dark\"",
                   "!DEFAULT " + N + "=5",
                   "!GO " + name(k + 1),
                   "^Blue",
                   "!IF " + R + "=\"Blue\" & " + C + "=\"Checked\"",
                   "!GO " + number(k + 1),
                   "!ELSEIF " + P + "<>\"Not Pushed\" | " + N + ">3",
                   "!GO " + name(k + 2),
                   "!ELSE",
                   "!GO " + number(k + 3),
                   "!ENDIF",
                   "^Gr\xc3\xbcn",
                   "!GO " + number(k + 1),
                   "^Other"};
          break;
        case 1:
          code = ctlCheck;
          d->setHeading("Agree?");
          lines = {"^Checked",   "!SET " + P + "=\"Pushed\"",        "!GO " + number(k + 1),
                   "^Not Checked", "!KILL Cars: Price > " + N, "!GO " + name(k + 1)};
          break;
        case 2:
          code = ctlCommand;
          d->setHeading("Go on");
          lines = {"^Pushed", "!CALL Notify", "!CALL", "!EARLYFINISH ON", "!GO " + number(k + 1), "^Not Pushed",
                   "!EARLYFINISH OFF", "!GO " + number(k + 1)};
          break;
        case 3:
          code = ctlNumBox;
          d->setMin("0");
          d->setMax("1000");
          d->setHeading("How many, given " + C + "?");
          lines = {"!SORT Cars: Price, Seats; Descending, Ascending",
                   "!IF " + N + ">=10 & " + C + "=\"Not Checked\"",
                   "!GO " + name(k + 1),
                   "!ELSE",
                   "!GO " + number(k + 1),
                   "!ENDIF"};
          break;
        case 4:
          code = ctlStringBox;
          d->setHeading("Your name");
          lines = {"!SET " + N + "=" + N + "+1", "!GO " + number(k + 1)};
          break;
        default: {
          code = ctlInfo;
          d->setHeading("Cars left: <<Cars>> for " + S + " with " + N);
          auto group = std::make_shared<automation::Collection>();
          group->Add(Variant(name(b + 3)));
          group->Add(Variant(number(b + 4)));
          d->setGroup(group);
          // On to two later blocks, so that the GO lines make a tree, not a
          // chain as long as the design.
          const int block = (k - 1) / 6;
          lines = {"!IF " + C + "=\"Checked\" & " + P + "=\"Pushed\"", "!GO " + name(6 * (2 * block + 1) + 1), "!ELSE",
                   "!GO " + number(6 * (2 * block + 2) + 1), "!ENDIF"};
        }
      }
    }
    d->setIntControl(code);
    d->setCaption("Step " + std::to_string(k) + ", " + name(k));
    d->OptsAndActs()->Clear();
    for (const std::string& line : lines) d->OptsAndActs()->Add(Variant(line));
    out.push_back(std::move(d));
  }
  return out;
}

}  // namespace designer::test
