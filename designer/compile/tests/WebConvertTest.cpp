// The web runtime file's element writers, its text escaping, and the
// conversion of expressions and of kill and sort expressions.
#include <gtest/gtest.h>

#include "WebFakes.h"
#include "compile/MCompileUtilPwq.h"
#include "compile/PwqDocument.h"

namespace designer::test {
namespace {

// One row of the tables below: the text handed to a converter and the exact text expected back.
// Each loop prints the input when a row fails.
struct Case {
  std::string in, out;
};

TEST(WebWriters, WriteTheirPiecesExactly) {
  // The number is the count of leading tabs, and an optional last text becomes the Name attribute.
  EXPECT_EQ(WriteElement("Number", "3", 2), "\t\t<Number>3</Number>\n");
  EXPECT_EQ(WriteElement("Category", "Red", 2, "Colour"), "\t\t<Category Name='Colour'>Red</Category>\n");
  EXPECT_EQ(WriteElement("LeftImg", "", 0), "<LeftImg></LeftImg>\n");
  // The last argument leaves out the line break, so that an action's text can follow on the same
  // line as its tag.
  EXPECT_EQ(OpenElement("Action", 3, "", false), "\t\t\t<Action>");
  EXPECT_EQ(OpenElement("CriteriaList", 1, "Trips"), "\t<CriteriaList Name='Trips'>\n");
  EXPECT_EQ(CloseElement("Decision", 1), "\t</Decision>\n");
  // A depth below zero counts as no indent.
  EXPECT_EQ(CloseElement("Action", -2), "</Action>\n");
  // The flag picks the form: a Range closes itself, while a SubRange is left open for the actions
  // that follow it.
  EXPECT_EQ(WriteRangeElement("1", "10", false, 2), "\t\t<Range From='1' To='10' />\n");
  EXPECT_EQ(WriteRangeElement("", "5", true, 2), "\t\t<SubRange From='' To='5'>\n");
}

TEST(WebWriters, PictureFilesStayInTheWebFilesFolder) {
  // The folder part goes first, with either kind of slash, and then the name is cut at its first
  // dot, so "a.b.png" becomes "a.jpg". Cutting first would leave nothing of "../../x".
  const Case cases[] = {{"logo", "logo.jpg"}, {"a.b.png", "a.jpg"},       {"/etc/passwd", "passwd.jpg"},
                        {"../../x", "x.jpg"}, {"..\\..\\x.gif", "x.jpg"}, {"images/", ".jpg"}};
  for (const Case& c : cases) EXPECT_EQ(PwqPictureFile(c.in), c.out) << c.in;
}

TEST(WebWriters, ConvertStringToPwqFormatEscapesInOnePass) {
  // Each character is handled once, so an entity already in the text is escaped again: "&lt;"
  // becomes "&amp;lt;". CR and LF each give a BR, which makes two for a CRLF pair. A backslash is
  // used up only directly before "<" or ">" and otherwise stays. Control characters are dropped,
  // but the tab is kept.
  const Case cases[] = {
      {"", ""},
      {"Plain text, it's fine", "Plain text, it's fine"},
      {"a\r\nb", "a&lt;BR&gt;&lt;BR&gt;b"},
      {"a\nb\rc", "a&lt;BR&gt;b&lt;BR&gt;c"},
      {"\\<b\\>", "&amp;lt;b&amp;gt;"},
      {"1 < 2 & 3 > \"x\"", "1 &lt; 2 &amp; 3 &gt; &quot;x&quot;"},
      {"&lt;", "&amp;lt;"},
      {"\\a \\& \\\\< end\\", "\\a \\&amp; \\&amp;lt; end\\"},
      {"tab\there\x01\x1f gone", "tab\there gone"},
      {"?> <!-- ]]>", "?&gt; &lt;!-- ]]&gt;"},
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertStringToPwqFormat(c.in), c.out) << c.in;
}

TEST(WebWriters, PlainValuesAreMadeSafeForXml) {
  EXPECT_EQ(PwqPlain("My Tree"), "My Tree");
  EXPECT_EQ(PwqPlain("a<b>&\"c\" it's"), "a&lt;b&gt;&amp;&quot;c&quot; it's");
  // The flag adds the apostrophe to the escaped characters, as needed for a value inside a
  // single-quoted attribute.
  EXPECT_EQ(PwqPlain("O'Neil", true), "O&apos;Neil");
  // Unlike the formatted text above, a line break here is dropped and not turned into a BR.
  EXPECT_EQ(PwqPlain("line\r\nbreak\x07"), "linebreak");
  // A byte that starts no UTF-8 character is read as Windows-1252.
  EXPECT_EQ(PwqPlain("\x80"), "\xe2\x82\xac");
}

class WebExpr : public WebTest {
 protected:
  // Price holds numbers and Colour holds words, which is how their references are tagged in the
  // tests. Number() is not called, so the references keep their design numbers in the expected
  // texts.
  WebExpr() { Selector("Fruit", {"Name,Price,Colour", "Apple,3,Red", "Pear,4.5,", "Plum,2,Blue"}); }
};

TEST_F(WebExpr, ConvertsToTheWebForm) {
  // A reference takes its tag from what it is compared with: 5 gives (num), Red gives
  // (stringReturnQuotes), and another reference gives none. The order counts, for "Red=[[3]]"
  // leaves the reference untagged. A leading minus is written as a subtraction from 0.
  const Case cases[] = {
      {"[[3]]>5", "([[3]](num)>5)"},
      {"[[3]]=Red", "([[3]](stringReturnQuotes)=\"Red\")"},
      {"[[3]]<>12", "([[3]](num)<>12)"},
      {"[[3]]=[[4]]", "([[3]]=[[4]])"},
      {"Red=[[3]]", "(\"Red\"=[[3]])"},
      {"[[1]]>5 | [[2]]=Red", "([[1]](num)>5)|([[2]](stringReturnQuotes)=\"Red\")"},
      {"[[1]]>5 & [[2]]<3", "([[1]](num)>5)&([[2]](num)<3)"},
      {"[[1]]+2*[[2]]", "([[1]](num)+(2*[[2]](num)))"},
      {"ABS([[1]])", "ABS([[1]])"},
      {"SQR([[1]]) >= 2", "(SQR([[1]])>=2)"},
      // Functions beyond the fifteen are written like them.
      {"CLCOUNT(Fruit) > 0", "(CLCOUNT(\"Fruit\")>0)"},
      {"-[[1]] < 3", "((0-[[1]](num))<3)"},
      {"5", "5"},
      {"[[3]]", "[[3]]"},
      {"Red", "\"Red\""},
      // A quoted operand stays as written, as text.
      {"\"a b\"", "\"a b\""},
      {"[[3]]=\"Dark Red\"", "([[3]](stringReturnQuotes)=\"Dark Red\")"},
      {"<<Fruit:Price;-1>> > 3", "(\"Fruit\":\"Price\"(num)>3)"},
      {"<<Fruit:Colour;-1>> = Red", "(\"Fruit\":\"Colour\"(stringReturnQuotes)=\"Red\")"},
      // The column goes first and the comparison turns round.
      {"3 > <<Fruit:Price;-1>>", "(\"Fruit\":\"Price\"(num)<3)"},
      {"[[2]] >= <<Fruit:Price;-1>>", "(\"Fruit\":\"Price\"(num)<=[[2]](num))"},
      {"Red = <<Fruit:Colour;-1>>", "(\"Fruit\":\"Colour\"(stringReturnQuotes)=\"Red\")"},
      {"[[1]] | <<Fruit:Name>>", "(<<Fruit:Name>>(bool)|[[1]](bool))"},
      {"<<Fruit:Price;-1>> & [[1]]", "(\"Fruit\":\"Price\"(num)&[[1]](bool))"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertExpr(c.in), c.out) << c.in;
  EXPECT_FALSE(compile.Error());
  EXPECT_EQ(compile.Validation().Log(), "");
}

TEST_F(WebExpr, AnUnparsableExpressionGivesNothingAndFailsTheCompile) {
  // "=>" is not an operator, unlike ">=", so nothing is written for the expression and the log
  // names it as it was given.
  EXPECT_EQ(ConvertExpr("[[1]] => 5"), "");
  EXPECT_TRUE(compile.Error());
  EXPECT_EQ(compile.Validation().Log(),
            "Error. Invalid Expression: [[1]] => 5\r\n\tSource: MCompileUtil.ConvertExpr\r\n");
}

TEST_F(WebExpr, OperandsTakeTheTagOfTheirType) {
  EXPECT_EQ(ConvertOperand("[[2]]", pwqText), "[[2]](stringReturnQuotes)");
  EXPECT_EQ(ConvertOperand("word", pwqText), "\"word\"");
  EXPECT_EQ(ConvertOperand("[[2]]", pwqBool), "[[2]](bool)");
  // Only references are tagged. A plain number stands as it is, and a plain word is put in quotes
  // when text is asked for.
  EXPECT_EQ(ConvertOperand("7", pwqNumber), "7");
  EXPECT_EQ(ConvertOperand("[[2]]", pwqNumber), "[[2]](num)");
  EXPECT_EQ(ConvertOperand("[[2]]", pwqReference), "[[2]]");
  // A selector column keeps the tag of its own contents, whatever type the caller asks for.
  EXPECT_EQ(ConvertOperand("<<Fruit:Price;-1>>", pwqBool), "\"Fruit\":\"Price\"(num)");
  EXPECT_EQ(ConvertOperand("<<Fruit:Name;-1>>", pwqNumber), "\"Fruit\":\"Name\"(stringReturnQuotes)");
  EXPECT_EQ(AddTypeCast("[[1]]", "x", "=", pwqText), "([[1]](stringReturnQuotes)=\"x\")");
}

TEST(WebExprParts, ColumnReferencesAndInnerQuotes) {
  EXPECT_TRUE(IsListColumnRef("<<Fruit:Price>>"));
  EXPECT_TRUE(IsListColumnRef("<<Fruit:Price;-1>>"));
  // Only a reference with no row or with row -1 counts as a column.
  EXPECT_FALSE(IsListColumnRef("<<Fruit:Price;2>>"));
  EXPECT_FALSE(IsListColumnRef("<<Fruit>>"));
  EXPECT_FALSE(IsListColumnRef("[[1]]"));
  // Both texts are swapped in place, and true tells the caller to turn the comparison round, as in
  // "3 > column" becoming "column < 3". The second call finds the column already on the left and
  // changes nothing.
  std::string left = "5", right = "<<F:P>>";
  EXPECT_TRUE(PutListColumnRefFirst(left, right));
  EXPECT_EQ(left, "<<F:P>>");
  EXPECT_FALSE(PutListColumnRefFirst(left, right));

  // The first quote stays, and so does one that ends the text. Every other quote becomes "+dquot",
  // which is why the second quote of the last row is replaced although it closes the word.
  const Case cases[] = {
      {"no quotes", "no quotes"},
      {"one \" quote", "one \" quote"},
      {"\"Red\"", "\"Red\""},
      {"\"say \"hi\" now\"", "\"say +dquothi+dquot now\""},
      {"x \"Red\" y", "x \"Red+dquot y"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertInnerQuotes(c.in), c.out) << c.in;
}

TEST(WebKillSort, WrapsBarePropertyNames) {
  // The name runs from the colon to the first operator and loses the blanks around it. In
  // "<<SSS1:Price;-1>>> 10" the third ">" is therefore the comparison. Without a colon no
  // reference is made. The word Ascending directly behind the colon is taken as a sort order,
  // while Descending after a blank is wrapped like any property name.
  const Case cases[] = {
      {"SSS1: Price > 10", "<<SSS1:Price;-1>>> 10"},
      {"SSS1:Price", "<<SSS1:Price;-1>>"},
      {"SSS1: Price*2 >= [[Budget]]", "<<SSS1:Price;-1>>*2 >= [[Budget]]"},
      {"SSS1:Unit Price<>0", "<<SSS1:Unit Price;-1>><>0"},
      {"", ""},
      {"SSS1", ""},
      {"SSS1:", ""},
      {"Price > 10", " 10"},
      {"SSS1:Name=\"a-b:c\"", "<<SSS1:Name;-1>>=\"a-b:c\""},
      {"SSS1:price = [[2]] ", "<<SSS1:price;-1>>= [[2]] "},
      {"SSS1:Ascending", "Ascending"},
      {"SSS1: Descending", "<<SSS1:Descending;-1>>"},
      {"SSS1:Price>= (3)", "<<SSS1:Price;-1>>>= (3)"},
      // A reference already in selector form stays whole.
      {"SSS1:<<SSS1:Price;-1>>>3", "<<SSS1:Price;-1>>>3"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertKillSortToPwq(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace designer::test
