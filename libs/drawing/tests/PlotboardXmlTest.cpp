// The drawing stored as persister XML and rebuilt from it: defaults, the
// order of the events, shared entities, stacking order and bad input.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "BoardFixture.h"

namespace plotboard::test {
namespace {

// Every stored setting of the control, in the order of the stored keys.
std::vector<int64_t> Settings(Plotboard& pb) {
  // Everything is widened to int64_t so that numbers, Booleans and enumerations share one vector,
  // which EXPECT_EQ can compare and print by position. A setting missing from this list can be
  // lost in a round trip without the comparisons of Settings noticing.
  return {pb.MinX(),
          pb.MinY(),
          pb.MaxX(),
          pb.MaxY(),
          int32_t(pb.BackColor()),
          int32_t(pb.ForeColor()),
          pb.ColorText(),
          pb.FillColor(),
          pb.FillStyle(),
          pb.ColorFill(),
          pb.ColorFillFixed(),
          pb.ColorOutline(),
          pb.ColorGrid(),
          pb.ColorAxis(),
          pb.ColorHighlightSegment(),
          pb.ColorHighlightFill(),
          pb.AdditionalSnap(),
          pb.SnapAngle(),
          pb.SnapToGrid(),
          pb.SnapX(),
          pb.SnapY(),
          pb.GridDraw(),
          pb.AxisDraw(),
          pb.GridX(),
          pb.GridY(),
          pb.MousePointer(),
          pb.BorderStyle(),
          pb.ProportionResize(),
          pb.Orthogonal(),
          pb.VertTree(),
          pb.FixedRectWidth(),
          pb.FixedRectHeight()};
}

// The property names the text stores.
std::set<std::string> StoredNames(const std::string& xml) {
  // A set, so a name that several nested objects store is counted once and count() answers only
  // whether it occurs. Names of nested objects land in the same set as the control's own.
  std::set<std::string> names;
  // The raw string needs its own delimiter because the pattern itself contains a closing
  // parenthesis followed by a quote.
  std::regex prop(R"re(<PROP N="([A-Z0-9]+)")re");
  // The default-constructed iterator marks the end of the matches.
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), prop); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1]);
  return names;
}

// Puts text right after the control's own opening, before its first key.
std::string WithKey(std::string xml, const std::string& text) {
  // The first match is the control itself, the root of the text, so the added keys become its own
  // and not those of a nested object. The text must contain this address for the position to mean
  // anything.
  const std::string root = "<ADDR>1</ADDR>";
  return xml.insert(xml.find(root) + root.size(), text);
}

// Changes the first occurrence only, so the searched text must be long enough to single out the
// intended place.
std::string Replaced(std::string xml, const std::string& from, const std::string& to) {
  auto at = xml.find(from);
  // A text that is not found is reported as a failure. Otherwise a case of bad content would
  // quietly restore good content and fail for a misleading reason.
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? xml : xml.replace(at, from.size(), to);
}

// The operations and progress the control reports, in order.
struct Log {
  // Operation lines begin with a word and progress lines with a digit; Operations() relies on this
  // to tell them apart.
  std::vector<std::string> lines;
  // The handlers capture this object's address, so a Log must stay where it was made and no event
  // may be raised once it is gone. The tests declare it after the Board it listens to.
  explicit Log(Plotboard& pb) {
    pb.StartOperation.connect([this](std::string op) { lines.push_back("Start " + op); });
    pb.EndOperation.connect([this](std::string op) { lines.push_back("End " + op); });
    pb.PercentDone.connect([this](int16_t x) { lines.push_back(std::to_string(x)); });
  }
  std::vector<std::string> Operations() const {
    std::vector<std::string> out;
    // The cast to unsigned char is needed because isdigit is undefined for negative values, which
    // a plain char can hold.
    for (const auto& l : lines)
      if (!std::isdigit(static_cast<unsigned char>(l[0]))) out.push_back(l);
    return out;
  }
};

TEST(PlotboardXml, DefaultSettingsAreLeftOutButFixedRectHeightAndTheObjects) {
  Board source;
  // The key MOUSEPOINTER is expected to be absent below, so 1 is the value that storing treats as
  // the default.
  source.pb->setMousePointer(1);
  const std::string xml = source.pb->SaveToXML();
  auto names = StoredNames(xml);
  for (const char* key : {"MINX",
                          "MINY",
                          "MAXX",
                          "MAXY",
                          "BACKCOLOR",
                          "FORECOLOR",
                          "TEXTCOLOR",
                          "FILLCOLOR",
                          "FILLSTYLE",
                          "COLORFILL",
                          "COLORFILLFIXED",
                          "COLOROUTLINE",
                          "COLORGRID",
                          "COLORAXIS",
                          "COLORHIGHLIGHTSEGMENT",
                          "COLORHIGHLIGHTFILL",
                          "ADDITIONALSNAP",
                          "SNAPANGLE",
                          "SNAPTOGRID",
                          "SNAPX",
                          "SNAPY",
                          "GRIDDRAW",
                          "AXISDRAW",
                          "GRIDX",
                          "GRIDY",
                          "MOUSEPOINTER",
                          "BORDERSTYLE",
                          "PROPORTIONRESIZE",
                          "ORTHOGONAL",
                          "VERTTREE",
                          "FRWIDTH",
                          "SCALEWIDTH"})
    EXPECT_EQ(names.count(key), 0u) << key;
  // These are written even for an empty drawing. A count of 1 means present, as the set folds
  // repetitions.
  for (const char* key : {"FRHEIGHT", "CURRENTENTITY", "ENTITIESCOLLECTION", "VERTICESCOLLECTION", "SEGMENTSCOLLECTION",
                          "SELECTEDCOLLECTION", "HILIGHTEDCOLLECTION"})
    EXPECT_EQ(names.count(key), 1u) << key;

  // A control with other settings takes the defaults back.
  Board target;
  // None of these four keys is in the text, so the restore has to reset them actively; skipping
  // absent keys would leave 25, -500 and the others in place.
  target.pb->setGridX(25);
  target.pb->setMinX(-500);
  target.pb->setVertTree(false);
  target.pb->setColorText(0x123456);
  target.pb->RestoreFromXML(xml);
  EXPECT_EQ(Settings(*target.pb), Settings(*source.pb));
}

TEST(PlotboardXml, EverySettingSurvivesARoundTrip) {
  Board source;
  auto& pb = *source.pb;
  // The values of neighbouring settings differ, for example 1 to 7 for the seven colour numbers,
  // so two keys exchanged in writing or reading would show in the comparison.
  pb.setMinX(-50);
  pb.setMinY(-60);
  pb.setMaxX(450);
  pb.setMaxY(340);
  pb.setBackColor(0x102030);
  pb.setForeColor(0x405060);
  pb.setColorText(0x010203);
  pb.setFillColor(0x0A0B0C);
  pb.setFillStyle(4);
  pb.setColorFill(1);
  pb.setColorFillFixed(2);
  pb.setColorOutline(3);
  pb.setColorGrid(4);
  pb.setColorAxis(5);
  pb.setColorHighlightSegment(6);
  pb.setColorHighlightFill(7);
  pb.setAdditionalSnap(asTopBottom);
  pb.setSnapAngle(45);
  pb.setSnapToGrid(false);
  // Zero and negative steps are taken by the setters and have to come back unchanged, not replaced
  // by a default.
  pb.setSnapX(0);
  pb.setSnapY(-5);
  pb.setGridDraw(false);
  pb.setAxisDraw(false);
  pb.setGridX(0);
  pb.setGridY(20);
  pb.setMousePointer(22);
  pb.setBorderStyle(1);
  pb.setProportionResize(true);
  pb.setOrthogonal(true);
  pb.setVertTree(false);
  pb.setFixedRectWidth(70);
  pb.setFixedRectHeight(30);
  // Read back from the control instead of repeating the literals, so the test is about storing
  // alone and not about what the setters accept.
  const auto before = Settings(pb);
  const std::string xml = pb.SaveToXML();
  EXPECT_EQ(Settings(pb), before) << "saving changes nothing";

  Board target;
  const int16_t shown = target.pb->SurfaceMousePointer();
  target.pb->RestoreFromXML(xml);
  EXPECT_EQ(Settings(*target.pb), before);
  // The pointer shown stays what it was; the number reads the stored one.
  EXPECT_EQ(target.pb->SurfaceMousePointer(), shown);
  // The second save also covers stored keys that Settings() does not read.
  EXPECT_EQ(target.pb->SaveToXML(), xml);
}

TEST(PlotboardXml, SavingAndRestoringRaiseTheirOperationsInOrder) {
  Board source;
  source.Rect(1, 0, 0, 50, 50);
  source.Rect(2, 100, 0, 150, 50);
  source.Rect(3, 200, 0, 250, 50);
  Log saving(*source.pb);
  const std::string xml = source.pb->SaveToXML();
  // Storing is finished before Saving begins; the two do not nest. Progress numbers are dropped
  // from this comparison.
  EXPECT_EQ(saving.Operations(),
            std::vector<std::string>({"Start Storing", "End Storing", "Start Saving", "End Saving"}));

  Board target;
  Log restoring(*target.pb);
  // With three entities the progress is 1/3, 2/3 and 3/3, rounded to 33, 67 and 100. The full log
  // is compared, so the place of the numbers between the operations counts too.
  target.pb->RestoreFromXML(xml);
  // The entity collection reports its items through their owner, then the
  // control its own share.
  EXPECT_EQ(restoring.lines, std::vector<std::string>({"Start Loading", "End Loading", "Start Restoring", "33", "67",
                                                       "100", "33", "67", "100", "End Restoring"}));
  ASSERT_EQ(target.pb->Entities()->Count(), 3);
  // Each entity must point at the control that was restored into, not at the source. The cast
  // gives both sides the same pointer type for the comparison.
  for (const auto& n : *target.pb->Entities())
    EXPECT_EQ(n.item->PlotboardParent().get(), std::static_pointer_cast<automation::Dispatch>(target.pb));
}

TEST(PlotboardXml, RestoredEntitiesAreRenumberedIndexedAndSharedWithTheSelection) {
  Board source;
  source.Rect(1, 0, 0, 50, 50);
  source.Rect(2, 100, 0, 150, 50);
  source.Rect(3, 200, 0, 250, 50);
  // The stored numbers have gaps, so the expected 1, 2, 3 can only come from renumbering and not
  // from the text.
  int32_t z[] = {5, 9, 12}, k = 0;
  for (const auto& n : *source.pb->Entities()) n.item->setZOrder(z[k++]);
  source.pb->SelectEntity(source.pb->Entities()->Item(automation::Variant("2")), false, true, true);
  const std::string xml = source.pb->SaveToXML();

  Board target;
  target.pb->RestoreFromXML(xml);
  std::vector<int32_t> zorders;
  for (const auto& n : *target.pb->Entities()) zorders.push_back(n.item->ZOrder());
  EXPECT_EQ(zorders, std::vector<int32_t>({1, 2, 3}));

  ASSERT_EQ(target.pb->SelectedEntities()->Count(), 1);
  auto selected = target.pb->SelectedEntities()->Last();
  // The addresses are compared, not the contents: the selection must hold the very object of the
  // entity collection, since an equal copy would keep its own Selected flag.
  EXPECT_EQ(selected.get(), target.pb->Entities()->Item(automation::Variant("2")).get());
  // Restored entities are in the index: a hit finds them.
  auto hit = target.pb->HitTest(125, 25);
  // (125, 25) is the centre of the second rectangle, which spans 100 to 150 by 0 to 50, and lies
  // in neither of the others.
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->ID(), 2);
  target.pb->DeSelectEntities();
  // The flag is read through the entity collection although it was cleared through the selection,
  // which works only while both share the object.
  EXPECT_FALSE(target.pb->Entities()->Item(automation::Variant("2"))->Selected());
  // The next number follows the highest restored ID, 3, so a new entity cannot collide with a
  // restored one.
  EXPECT_EQ(target.pb->IDNextEntity(), 4);
}

// A drawing, its text, and a control that holds another drawing to be kept.
struct Kept {
  // The source only supplies good text; the target is the control on which the failing restores
  // are tried.
  Board source, target;
  std::string xml, before;
  Kept() {
    source.Rect(1, 0, 0, 50, 50);
    source.Rect(2, 100, 0, 150, 50);
    xml = source.pb->SaveToXML();
    target.Rect(7, 10, 10, 30, 30);
    // The target differs from the stored drawing both in a setting and in its entity, so a restore
    // that gave up halfway would show in either part when compared with before.
    target.pb->setGridX(20);
    before = target.pb->SaveToXML();
  }
};

TEST(PlotboardXml, MalformedTextFailsWhileLoadingAndKeepsTheDrawing) {
  Kept k;
  Log log(*k.target.pb);
  // Half of the text leaves elements open, so it is not well-formed XML and reading stops before
  // any key is looked at.
  EXPECT_THROW(k.target.pb->RestoreFromXML(k.xml.substr(0, k.xml.size() / 2)), automation::Error);
  // The exception leaves before "End Loading" and before "Start Restoring". A listener therefore
  // cannot count on an end for each start.
  EXPECT_EQ(log.lines, std::vector<std::string>({"Start Loading"}));
  EXPECT_EQ(k.target.pb->SaveToXML(), k.before);
  // (20, 20) is inside the kept rectangle of 10 to 30, so the index used for hits has survived as
  // well as the stored content.
  ASSERT_TRUE(k.target.pb->HitTest(20, 20));
}

TEST(PlotboardXml, BadContentNamesItsKeyAndKeepsTheDrawing) {
  Kept k;
  // The count together with the head of the first item marks the entity collection, as a count of
  // 2 alone could match another one. Changing it to 3 below announces one item more than the text
  // holds.
  const std::string firstItem = R"(<PROP N="COUNT" T="3"><V>2</V></PROP><PROP N="ITEM1" T="9"><CLASS ID="2">)";
  // The key is the name the error has to quote, which need not be the key that was altered: a MINY
  // of 900 is reported as MaxY, and an entity whose ID 2 became a second 1 is reported as
  // EntitiesCollection. The 40000 for GRIDY is above 32767, the largest signed 16-bit number.
  struct Case {
    std::string text, key;
  } cases[] = {
      {WithKey(k.xml, R"(<PROP N="MAXX" T="3"><V>-100</V></PROP>)"), "MaxX"},
      {WithKey(k.xml, R"(<PROP N="MINY" T="3"><V>900</V></PROP>)"), "MaxY"},
      {WithKey(k.xml, R"(<PROP N="SNAPX" T="8"><V>abc</V></PROP>)"), "SnapX"},
      {WithKey(k.xml, R"(<PROP N="GRIDY" T="3"><V>40000</V></PROP>)"), "GridY"},
      // Values the control's surface refuses.
      {WithKey(k.xml, R"(<PROP N="FILLSTYLE" T="2"><V>9</V></PROP>)"), "FillStyle"},
      {WithKey(k.xml, R"(<PROP N="SCALEWIDTH" T="4"><V>0</V></PROP>)"), "ScaleWidth"},
      {WithKey(k.xml, R"(<PROP N="SCALEMODE" T="2"><V>4</V></PROP>)"), "ScaleMode"},
      {WithKey(k.xml, R"(<PROP N="BORDERSTYLE" T="2"><V>2</V></PROP>)"), "BorderStyle"},
      {WithKey(k.xml, R"(<PROP N="FORECOLOR" T="3"><V>-2147483000</V></PROP>)"), "ForeColor"},
      {Replaced(k.xml, R"(<PROP N="ID" T="3"><V>2</V>)", R"(<PROP N="ID" T="3"><V>1</V>)"), "EntitiesCollection"},
      {Replaced(k.xml, firstItem, Replaced(firstItem, "<V>2</V>", "<V>3</V>")), "EntitiesCollection"},
      {Replaced(k.xml, R"(<PROP N="ENTITIESCOLLECTION" T="9"><CLASS ID="3">)",
                R"(<PROP N="ENTITIESCOLLECTION" T="9"><CLASS ID="9">)"),
       "EntitiesCollection"},
      {Replaced(k.xml, R"(<PROP N="CURRENTENTITY" T="9"><CLASS ID="2">)",
                R"(<PROP N="CURRENTENTITY" T="9"><CLASS ID="8">)"),
       "CurrentEntity"},
      {Replaced(k.xml, R"(<PROP N="HILIGHTEDCOLLECTION")", R"(<PROP N="ELSEWHERE")"), "HilightedCollection"},
      {Replaced(k.xml, R"(<PROP N="VERTICESCOLLECTION" T="9"><CLASS ID="11">)",
                R"(<PROP N="VERTICESCOLLECTION" T="9"><CLASS ID="1">)"),
       "VerticesCollection"},
  };
  for (const auto& c : cases) {
    // A try block is used in place of EXPECT_THROW because the description of the error is
    // examined too.
    try {
      k.target.pb->RestoreFromXML(c.text);
      // ADD_FAILURE does not end the test, so the remaining cases still run.
      ADD_FAILURE() << c.key << " was taken";
    } catch (const automation::Error& e) {
      // The quotes are part of the search, so a key that is merely part of a longer word does not
      // count.
      EXPECT_NE(e.Description().find("\"" + c.key + "\""), std::string::npos) << e.Description();
    }
    // All cases share one target, so this check after each one also ensures that the next starts
    // from the untouched drawing.
    EXPECT_EQ(k.target.pb->SaveToXML(), k.before) << c.key;
  }
}

TEST(PlotboardXml, AViewBeyondTheWorldIsClampedAndGridSettingsAreTakenAsTheyAre) {
  Kept k;
  k.target.pb->RestoreFromXML(
      WithKey(k.xml, R"(<PROP N="MINX" T="3"><V>-40000</V></PROP><PROP N="MAXX" T="3"><V>40000</V></PROP>)"
                     R"(<PROP N="SNAPX" T="2"><V>0</V></PROP><PROP N="GRIDY" T="2"><V>-3</V></PROP>)"
                     R"(<PROP N="SNAPANGLE" T="2"><V>0</V></PROP>)"));
  // -40000 and 40000 are cut to the limits of -15000 and 15000, while 40000 for GRIDY is refused
  // in the test above: the view is adjusted, other numbers out of range are errors.
  EXPECT_EQ(k.target.pb->MinX(), -15000);
  EXPECT_EQ(k.target.pb->MaxX(), 15000);
  EXPECT_EQ(k.target.pb->SnapX(), 0);
  EXPECT_EQ(k.target.pb->GridY(), -3);
  EXPECT_EQ(k.target.pb->SnapAngle(), 0);
  // The two entities of the text have replaced the single one the target held.
  EXPECT_EQ(k.target.pb->Entities()->Count(), 2);
}

// A drawing of both entity kinds with labels, names and tags full of
// awkward characters, links, a selection, a highlight, segments and vertices.
void DrawVaried(Board& b) {
  // The result is compared byte for byte with a stored file, so any change to the values or to the
  // order of calls here needs a matching change of that file.
  auto& pb = *b.pb;
  pb.setMinX(-75);
  pb.setColorText(0x0A0B0C);
  pb.setSnapToGrid(false);
  // XML readers turn a bare CR or CRLF into LF unless it is escaped, ]]> would end a CDATA
  // section, and the last three groups are UTF-8 characters of two, three and four bytes.
  const std::string awkward =
      "<Tab>\t<LF>\n<CR>\r<CRLF>\r\n & \"double\" 'single' ]]> -- "
      "\xC3\xA9\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80";
  auto a = b.Rect(1, 0, 0, 50, 50);
  auto c = b.Shape(2, {{100, 0}, {150, 0}, {125, 40}}, dePolygon);
  auto d = b.Rect(3, 200, 0, 250, 50);
  auto e = b.Shape(4, {{0, 100}, {60, 100}, {60, 160}, {30, 190}, {0, 160}}, dePolygon);
  a->setLabel(awkward);
  a->setName("Name " + awkward);
  c->setLabel("Second\r\nline");
  // One tag holds a number and the other a string, so the type of the value has to be stored along
  // with it.
  c->setTagVariant(automation::Variant(int32_t(42)));
  d->setTagVariant(automation::Variant(awkward));
  e->setName("\xC3\x84rger");
  // The links 1 to 2, 2 to 4 and 4 to 1 form a ring, so the writer must refer back to an object
  // already written instead of descending for ever.
  a->AddLink(c);
  a->AddLink(d);
  c->AddLink(e);
  e->AddLink(a);
  pb.SelectEntity(c, false, true, true);
  pb.HilightEntity(d, false, true, true);
  // Fills the segment and vertex collections, so that these are written with content.
  pb.BuildSegments();
  pb.BuildVertices();
  int32_t z = 0;  // as a restore numbers them
  // A restore renumbers from 1, so without this the text saved after reading back would differ
  // from the first one.
  for (const auto& n : *pb.Entities()) n.item->setZOrder(++z);
}

TEST(PlotboardXml, AVariedDrawingIsWrittenAsBefore) {
  Board source;
  DrawVaried(source);
  const std::string xml = source.pb->SaveToXML();
  // Binary mode keeps the CR and LF bytes as they are stored; text mode would translate them on
  // Windows.
  std::ifstream in(std::string(PW_TEST_DATA) + "/varied_drawing.xml", std::ios::binary);
  std::ostringstream fixture;
  fixture << in.rdbuf();
  EXPECT_EQ(xml, fixture.str());

  // Read back, it writes the same bytes again.
  Board target;
  // Reads the stored file and not the text just written, so this half still tests reading when the
  // writing has changed.
  target.pb->RestoreFromXML(fixture.str());
  const std::string again = target.pb->SaveToXML();
  // The form with both ends is needed since the texts may differ in length; with three iterators
  // the shorter one would be overrun.
  const auto differ = std::mismatch(again.begin(), again.end(), xml.begin(), xml.end());
  EXPECT_TRUE(again == xml) << "first difference at byte " << (differ.first - again.begin()) << ": "
                            << std::string(differ.first, again.end()).substr(0, 200);
  source.pb->Terminate();
  target.pb->Terminate();
}

}  // namespace
}  // namespace plotboard::test

namespace plotboard::test {
namespace {

// n four-point squares in rows, half of them labelled, in chains of chain
// squares each linked to the one before it.
void DrawSquares(Plotboard& pb, int32_t n, int32_t chain) {
  CDrwEntityPtr before;
  for (int32_t i = 0; i < n; ++i) {
    // Rows of 500 with a pitch of 60 leave a gap of 10 between squares of side 50. Square 501
    // starts at (-29940, -29940). Even 24,000 squares fill just 48 rows, so the coordinates stay
    // within 16 bits.
    const int32_t x = -30000 + (i % 500) * 60, y = -30000 + (i / 500) * 60;
    auto e = pb.CreateNewEntity();
    e->setType_(dePolygon);
    e->pts()->Add(x, y);
    e->pts()->Add(x + 50, y);
    e->pts()->Add(x + 50, y + 50);
    e->pts()->Add(x, y + 50);
    // The label carries the index from 0, while positions in the entity collection start at 1: the
    // item at 24000 is "Square 23999". Squares of even index have no label.
    if (i % 2) e->setLabel("Square " + std::to_string(i));
    std::string name;
    // AddEntity is not given the entity: it adds the one that CreateNewEntity made last, so the
    // two calls must come in pairs.
    pb.AddEntity(0, name, true);
    // A multiple of chain starts a new chain: with 10, squares 0 to 9 are linked and square 10 has
    // no predecessor. With chain equal to n there is a single chain.
    if (before && i % chain) before->AddLink(e);
    before = e;
  }
}

// 64-bit FNV-1a: each byte is mixed in by exclusive or before the multiplication, which wraps
// modulo 2 to the 64th by the rules of unsigned arithmetic. Reading the bytes as unsigned char
// keeps those above 127 from being sign-extended.
uint64_t Fnv1a(const std::string& s) {
  uint64_t h = 14695981039346656037u;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211u;
  return h;
}

// Thousands of objects fill the bag's home slots and many overflow buckets;
// the bytes are those written before the table could grow further.
TEST(PlotboardXml, ADrawingOfThousandsOfLinkedSquaresIsWrittenAsBefore) {
  Board source;
  DrawSquares(*source.pb, 3000, 3000);
  const std::string xml = source.pb->SaveToXML();
  // Size and hash stand in for a stored file of about 7 MB. Any change to DrawSquares changes
  // both.
  EXPECT_EQ(xml.size(), 7156792u);
  EXPECT_EQ(Fnv1a(xml), 11567277986761463225u);
  source.pb->Terminate();
}

// Counts matches that do not overlap, since the search goes on behind each one. The text looked
// for must not be empty, or the position would never advance.
size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// More objects than 32,768 buckets of 8 slots hold: the drawing is saved and
// read back whole.
TEST(PlotboardXml, ADrawingOfMoreThan262144ObjectsSavesAndReadsBack) {
  // Declared outside the block so that it outlives the source, which is gone before the second
  // control is built; two drawings of this size are never held at once.
  std::string xml;
  {
    Board source;
    // 262,144 divided by 24,000 is just under 11, so the limit is passed once each square accounts
    // for eleven objects, 264,000 in all.
    DrawSquares(*source.pb, 24000, 10);
    int32_t z = 0;  // as a restore numbers them
    for (const auto& n : *source.pb->Entities()) n.item->setZOrder(++z);
    xml = source.pb->SaveToXML();
    source.pb->Terminate();
  }
  // Each object is written in full once, with a reference count of 0.
  EXPECT_GT(Occurrences(xml, "<RC>0</RC>"), 262144u);
  Board target;
  target.pb->RestoreFromXML(xml);
  ASSERT_EQ(target.pb->Entities()->Count(), 24000);
  const auto& last = target.pb->Entities()->Item(automation::Variant(int32_t(24000)));
  EXPECT_EQ(last->Label(), "Square 23999");
  EXPECT_EQ(last->pts()->Count(), 4);
  // Its index 23999 leaves 9 when divided by 10, so it ends a chain and has a predecessor. The
  // item at 23991 has index 23990, starts a chain and has none.
  EXPECT_EQ(last->Parents()->Count(), 1);
  EXPECT_EQ(target.pb->Entities()->Item(automation::Variant(int32_t(23991)))->Parents()->Count(), 0);
  const std::string again = target.pb->SaveToXML();
  target.pb->Terminate();
  const auto differ = std::mismatch(again.begin(), again.end(), xml.begin(), xml.end());
  EXPECT_TRUE(again == xml) << "first difference at byte " << (differ.first - again.begin()) << ": "
                            << std::string(differ.first, again.end()).substr(0, 200);
}

// A chain of 20,000 squares, each linked to the one before, nests every square
// inside the one before it, four element levels each: far deeper than the
// 32,768 levels the bag once stopped at. It saves and reads back whole.
TEST(PlotboardXml, AChainOfTwentyThousandLinkedSquaresSavesAndReadsBack) {
  // Used as both the number of squares and the chain length, so only the first square has no
  // predecessor. At four levels each, the nesting reaches 80,000.
  constexpr int32_t kSquares = 20000;
  std::string xml;
  {
    Board source;
    DrawSquares(*source.pb, kSquares, kSquares);
    int32_t z = 0;  // as a restore numbers them
    for (const auto& n : *source.pb->Entities()) n.item->setZOrder(++z);
    xml = source.pb->SaveToXML();
    source.pb->Terminate();
  }
  Board target;
  target.pb->RestoreFromXML(xml);
  ASSERT_EQ(target.pb->Entities()->Count(), kSquares);
  CDrwEntities& entities = *target.pb->Entities();
  EXPECT_EQ(entities.Item(automation::Variant(int32_t(1)))->Parents()->Count(), 0);
  const auto& last = entities.Item(automation::Variant(kSquares));
  EXPECT_EQ(last->Label(), "Square 19999");
  // One parent and no links mark the far end of the chain, so the links kept their direction
  // through the nesting.
  ASSERT_EQ(last->Parents()->Count(), 1);
  EXPECT_EQ(last->Links()->Count(), 0);
  const std::string again = target.pb->SaveToXML();
  target.pb->Terminate();
  EXPECT_TRUE(again == xml) << "read back, the chain writes other bytes";
}

}  // namespace
}  // namespace plotboard::test
