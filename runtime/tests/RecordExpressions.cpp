// Writes the results of a few hundred generated rule expressions, operands
// and KILL and SORT criteria to the file given as the argument:
//   record_expressions runtime/tests/data/expressions.txt
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "runtime/tests/ExpressionRecord.h"

namespace {

using runvale::testing::ExpressionInputs;

// A fixed pseudo-random sequence, the same on every machine.
class Random {
 public:
  // Each call moves the state one step, with the unsigned arithmetic wrapping modulo 2^64, which
  // C++ defines. Every draw therefore shifts what all later draws return: an extra call anywhere
  // changes the expressions generated after it.
  uint32_t Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    // Keeps the upper 31 bits, so results run from 0 to 2^31 - 1. The low bits of such a sequence
    // repeat after short periods, and Below, which takes a remainder, would pick in visible
    // patterns from them.
    return uint32_t(state_ >> 33);
  }
  // Gives 0 to n - 1. n must not be zero, since it is the divisor; a next value of 23 with n = 10
  // gives 3.
  size_t Below(size_t n) { return Next() % n; }
  // The list must not be empty. The result refers to the element inside the list, so it is valid
  // only while the list lives and is unchanged. The list's length is the divisor of the draw, so
  // adding or removing an entry changes picks throughout the generated expressions.
  template <class T>
  const T& Pick(const std::vector<T>& v) {
    return v[Below(v.size())];
  }

 private:
  // Another start value gives other generated expressions; the cases written out by hand in Inputs
  // do not depend on it.
  uint64_t state_ = 20261231;
};

// Kept as text so that the spelling reaches the expression: ".5" has no leading digit, "1E400" is
// beyond the range of a double, and 32767 and 40000 lie on either side of the signed 16-bit limit.
const std::vector<std::string> kNumbers = {"0",  "1",     "2",     "3",     "2.5", "10",  "1e3", "0.1",
                                           ".5", "32767", "40000", "1E400", "7",   "100", "0.25"};
// The escaped quotes belong to the operand, so "5" here is a quoted text, unlike the bare 5 among
// the numbers.
const std::vector<std::string> kTexts = {"\"Red\"",  "\"red|blue\"",  "\"5\"",       "\"\"",
                                         "\"a b\"",  "\"Red|Green\"", "\"ABC\"",     "\"green\"",
                                         "\"Blue\"", "\"Ann Lee\"",   "\"99Unset\"", "\"17\""};
const std::vector<std::string> kNames = {"Red", "abc", "g12", "blue", "x.y", "_z", "i3"};
// Used twice: Operand picks from it at random, and Inputs copies it whole into the operands, so a
// new entry changes both.
const std::vector<std::string> kReferences = {
    "[[Age]]",    "[[age]]",    "[[Color]]", "[[Colors]]",  "[[Name]]",   "[[Flag]]",   "[[Off]]", "[[Zero]]",
    "[[Neg]]",    "[[Small]]",  "[[Unset]]", "[[NumText]]", "[[Quoted]]", "[[Spaced]]", "[[Big]]", "[[Word]]",
    "[[Budget]]", "[[Height]]", "[[g1]]",    "[[i2]]",      "[[G17]]",    "[[g99]]",    "[[1]]",   "[[3]]",
    "[[Lower]]",  "[[Ref]]",    "[[Half]]",  "[[Age.x]]",   "[[_x]]",     "[[i0]]",     "[[G2.5]]"};
const std::vector<std::string> kLists = {
    "<<Cars>>",         "<<Cars:Price>>",      "<<Cars:PRICE>>",       "<<Cars:Name:1>>",
    "<<Cars:Price:2>>", "<<Cars;Color;Ford>>", "<<Cars:Price:Saab>>",  "<<Cars:Nope>>",
    "<<Nope>>",         "<<Nope:X>>",          "<<Boats:Length:2>>",   "<<Empty:X:1>>",
    "<<Cars:Price:9>>", "<<Cars: price :1>>",  "<<Cars:Seats:Kia:x>>", "<<Boats:Length:Yacht>>",
    "<<Cars:Price:0>>", "<<Cars::1>>"};
const std::vector<std::string> kFunctions = {"ABS",  "ATN",  "COS",  "SIN",  "TAN",   "EXP",   "INT", "LOG", "SQR",
                                             "ARCC", "ARCS", "CEIL", "FRAC", "LOG10", "FLOOR", "abs", "Sqr", "int"};
const std::vector<std::string> kOperators = {"+", "-", "*", "/", "^", "&", "|", "=", "<>", "<", "<=", ">", ">="};

// Each of these is also in kReferences; this shorter list serves the numeric expressions alone.
const std::vector<std::string> kNumericReferences = {"[[Age]]",  "[[Zero]]",    "[[Neg]]",   "[[Small]]", "[[Budget]]",
                                                     "[[Flag]]", "[[NumText]]", "[[Lower]]", "[[g1]]",    "[[Height]]"};

// Without numeric, ten equal chances are shared out as three for numbers, two for texts, one for
// bare names, one for lists and three for references. With numeric, numbers and numeric references
// get half each.
std::string Operand(Random& r, bool numeric) {
  if (numeric) return r.Below(2) ? r.Pick(kNumbers) : r.Pick(kNumericReferences);
  switch (r.Below(10)) {
    case 0:
    case 1:
    case 2: return r.Pick(kNumbers);
    case 3:
    case 4: return r.Pick(kTexts);
    case 5: return r.Pick(kNames);
    case 6: return r.Pick(kLists);
    default: return r.Pick(kReferences);
  }
}

// Leaves out the space one time in three, so operators also appear directly against their
// operands, as in 2<3.
std::string Gap(Random& r) { return r.Below(3) == 0 ? "" : " "; }

// An expression of numbers, decisions with numeric values and functions, or
// of every kind of operand.
std::string Expression(Random& r, int depth, bool numeric) {
  // Depth falls by one with each nested call, so the recursion ends at zero at the latest. Above
  // zero, one call in four stops early with a single operand, which mixes short expressions with
  // nested ones.
  if (depth == 0 || r.Below(4) == 0) return Operand(r, numeric);
  switch (r.Below(8)) {
    case 0: return r.Pick(kFunctions) + "(" + Expression(r, depth - 1, numeric) + ")";
    case 1: return "-" + Expression(r, depth - 1, numeric);
    case 2: return "(" + Expression(r, depth - 1, numeric) + ")";
    // Ignores numeric, so this count also turns up in the numeric expressions. The 6 in the draw
    // must equal the number of entries in the array.
    case 3: {
      const char* lists[] = {"Cars", "Boats", "\"Cars\"", "Nope", "Empty", "cars"};
      return std::string("CLCOUNT(") + lists[r.Below(6)] + ")";
    }
    default:
      // Half of the eight cases land here. No parentheses are added around the two sides, so
      // precedence can regroup them: 1 + 2 joined to 3 by * reads 1 + 2 * 3. A side that starts
      // with a minus can also follow a minus directly, as in 1--2.
      return Expression(r, depth - 1, numeric) + Gap(r) + r.Pick(kOperators) + Gap(r) +
             Expression(r, depth - 1, numeric);
  }
}

// Fills four separate lists: expressions, operands, KILL criteria and SORT criteria. Only the
// expressions have a random part, appended after the hand-picked ones.
ExpressionInputs Inputs() {
  ExpressionInputs in;
  // Cases picked by hand: the worked examples of the language, its syntax
  // errors and the corners of its conversions.
  in.expressions = {
      "1 + 2 * 3",
      "(1 + 2) * 3",
      "2 ^ 3 ^ 2",
      "-2 ^ 2",
      "3 > 2",
      "3 > 2 & 2 > 3",
      "3 > 2 | 2 > 3",
      "3 > 2 | 3 > 2",
      "1 / 0",
      "LOG(0)",
      "SQR(-1)",
      "[[Color]] = \"red|blue\"",
      "[[Color]] <> \"Red\"",
      "[[Age]] >= 18",
      "[[Height]] > 1",
      "[[Age]] > 1",
      "CLCOUNT(Colors)",
      "CLCOUNT(Cars)",
      "FRAC(-2.5)",
      "CEIL(2.1)",
      "CEIL(-2.1)",
      "FLOOR(-2.1)",
      "\"5\"",
      "Red",
      "\"Red\"",
      "abs(-5)",
      "a < > b",
      "a => b",
      "a == b",
      "1.2.3",
      ".",
      "5 5",
      "5 (1)",
      "foo(1)",
      "(1, 1)",
      "()",
      "1 +",
      "-",
      "#",
      "",
      "<<Colors:Name>> = \"Red\"",
      "5<<Cars>>",
      "[[A ge]]",
      "\"open",
      "<<open",
      "ABS(\"x\")",
      "ABS(2) + ABS(\"x\")",
      "32767 + 1",
      "[[Flag]] * 32767 * 2",
      "[[Flag]] + [[Flag]]",
      "[[Off]] - 1",
      "\"a\" + \"b\"",
      "\"a\" + 1",
      "\"2\" + 1",
      "[[Name]] + 1",
      "[[Name]] & [[Age]]",
      "[[NumText]] * 2",
      "[[Spaced]] + 1",
      "[[Big]] * [[Big]]",
      "[[Big]] * 1e300",
      "EXP(1000)",
      "ARCC(1)",
      "ARCS(0.5)",
      "ARCC(0.5)",
      "LOG10(1000)",
      "TAN(0)",
      "[[Colors]] = \"green\"",
      "\"green\" = [[Colors]]",
      "[[Word]] = [[Color]]",
      "[[Unset]] = \"99Unset\"",
      "[[Quoted]]",
      "[[Half]]",
      "[[Ref]]",
      "[[Ref]] = [[Age]]",
      "<<Cars:Price:2>> + 1",
      "<<Cars:Name:1>> = \"ford\"",
      "<<Cars>> = 1",
      "CLCOUNT(<<Cars>>)",
      "CLCOUNT(\"Boats\") * 2",
      "clcount(Empty)",
      "CLCOUNT(Nope)",
      "\"abc\" < \"abd\"",
      "\"b\" > \"B\"",
      "1 < \"a\"",
      "\"a\" < 1",
      "[[Age]] < \"a\"",
      "0 = \"0\"",
      "\"0\" = 0",
      "1 = 1.0",
      "\"x\" = \"X \"",
      "\" x|y \" = \"Y\"",
      "2 ^ 0.5",
      "-8 ^ (1/3)",
      "0 ^ -1",
      "10 ^ 400",
      "[[g1]] + [[i2]]",
      "[[G17]]",
      "[[g99]]",
      "[[i0]]",
      "[[3]]",
      "[[1]] * 2",
      "((((1))))",
      "-(-(-1))",
      "1e3 + .5",
      "1E400",
      "40000 * 40000",
      "[[Small]] + [[Neg]]",
      "INT(-0.5)",
      "FRAC(0)",
      "FRAC([[Neg]])",
      "[[Lower]] * 3",
      "[[Age]]*[[Age]]+[[Budget]]/[[Age]]",
      "([[Age]]+[[Budget]])*[[Small]]-[[Neg]]/[[Age]]",
      "SQR([[Age]]*[[Age]]+[[Budget]]*[[Budget]])+ABS([[Small]]-[[Neg]])*SIN([[Age]])",
      "[[Zero]] = 0",
      "1 / [[Zero]]",
      "[[Zero]] = \"0\"",
      "[[Height]] = 180",
      "[[Color]] = \"Green\"",
  };
  // One generator serves both loops, so the numeric expressions continue the sequence where the
  // first loop left it; changing the 360 changes them too.
  Random r;
  // Depth cycles through 1, 2, 3 and 4, giving 90 expressions of each; k = 5 gives depth 2. At
  // depth 4 an expression has at most 16 operands. Repeats are kept.
  for (int k = 0; k < 360; ++k) in.expressions.push_back(Expression(r, 1 + k % 4, false));
  for (int k = 0; k < 160; ++k) in.expressions.push_back(Expression(r, 1 + k % 4, true));
  in.operands = kReferences;
  in.operands.insert(in.operands.end(), kLists.begin(), kLists.end());
  // Adds forms the pick lists lack: quotes and brackets left open, empty ones, and names with
  // parentheses, a trailing letter or surrounding spaces.
  for (const char* o : {"5", "Red", "\"Red\"", "\"x", "x\"", "", "[[]]", "[[Age]", "<", "<<>>", "(g7)", "g7x", " i8 "})
    in.operands.push_back(o);
  // Conditions, bare names and comma lists mixing the two. Several entries differ only in case or
  // spacing, such as the first two, to record whether that matters.
  in.kills = {"PRICE > 30000",
              "price>30000",
              "COLOR = \"red\"",
              "Ford",
              "ford",
              "Ford,PRICE>30000",
              "PRICE > 50000",
              "PRICE > 30000, COLOR = \"Red\"",
              "PRICE < 30000 | COLOR = \"Blue\"",
              "PRICE > [[Budget]]",
              "PRICE > [[Height]]",
              "SEATS = 4",
              "SEATS >= [[Age]] / 10",
              "COLOR = \"SKY BLUE\"",
              "COLOR = [[Color]]",
              "COLOR = \"blue\"",
              "COLOR <> \"RED\"",
              "NAME = \"FORD\"",
              "Nope",
              "PRICE >",
              "PRICE > 1, PRICE < 1",
              "ABS(PRICE - 10000) < 2000",
              "SEATS * 2 > CLCOUNT(Boats) * 4",
              "<<Boats:Length:2>> < SEATS",
              "PRICE = \"\"",
              "COLOR < \"C\"",
              "SQR(PRICE) > 150",
              "Saab, Audi",
              "PRICE",
              "COLOR",
              "1",
              "0",
              "[[Flag]]",
              "SEATS = \"4\"",
              "PRICE / 0 > 1",
              "COLOR + 1 > 0",
              "SEATS | 0",
              "-PRICE < -20000",
              "PRICE > 9000 & SEATS = 4",
              "Mini,Kia,COLOR=\"RED\""};
  // Some entries carry a second list after a semicolon. It may be shorter than the first, as in
  // "SEATS, PRICE;1", or malformed, as in "SEATS;x" and "PRICE;1;2".
  in.sorts = {"PRICE",
              "COLOR",
              "NAME",
              "SEATS, PRICE",
              "SEATS, PRICE;1",
              "SEATS, NAME;0,1",
              "PRICE;True",
              "COLOR, SEATS, NAME;1,1,1",
              "-PRICE",
              "PRICE * SEATS",
              "",
              "NOPE",
              "PRICE;1;2",
              "SEATS;x",
              "[[Age]]",
              "PRICE > 10000, NAME",
              "ABS(PRICE - 20000)",
              "SEATS, COLOR;1",
              "PRICE +",
              "COLOR = \"RED\""};
  return in;
}

}  // namespace

// Exits with 2 for a wrong number of arguments, 1 when the file cannot be written and 0 on
// success.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: record_expressions FILE\n";
    return 2;
  }
  runvale::testing::ExpressionRecorder recorder;
  // All results are computed before the file is opened, because opening it empties an existing
  // one.
  const std::vector<std::string> lines = recorder.Run(Inputs());
  // Binary mode keeps each line end a single newline byte on Windows too, so the file does not
  // differ by platform there. A failed open is not tested here: the writes then do nothing and the
  // check after close reports it.
  std::ofstream file(argv[1], std::ios::binary);
  for (const std::string& l : lines) file << l << '\n';
  // Closing flushes what is still buffered, so it must come before the check; a full disk may show
  // only at this point.
  file.close();
  if (!file) {
    std::cerr << "cannot write " << argv[1] << "\n";
    return 1;
  }
  std::cout << lines.size() << " records\n";
  return 0;
}
