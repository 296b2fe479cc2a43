// Streams: typed values, positions, byte ranges and pictures.
#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "automation/Conversions.h"

namespace structured::testing {
namespace {

using automation::Variant;

// Makes a document in memory, so the stream tests need no folder. 0x1012 is create, share
// exclusive and read/write.
std::shared_ptr<Storage> Doc(Root& r) { return r.CreateRootStorage("DocumentRoot", 0x1012, r.NewBackingHandle()); }

TEST(Stream, TypedValuesAreWrittenInTheirFixedForms) {
  Root r;
  auto doc = Doc(r);
  auto s = doc->CreateStream("v", 0x1012);
  struct Case {
    Variant value;
    std::string bytes;
  };
  // Numbers are stored low byte first: 0x1234 becomes 34 12. True takes two bytes, both FF, and
  // Currency is stored as its scaled integer, 15000 = 0x3A98. Entries containing zero bytes give
  // their length, since a plain literal would end at the first one.
  const std::vector<Case> cases = {
      {Variant(uint8_t(0xAB)), "\xAB"},
      {Variant(int16_t(0x1234)), "\x34\x12"},
      {Variant(true), "\xFF\xFF"},
      {Variant(int32_t(-2)), "\xFE\xFF\xFF\xFF"},
      {Variant(1.5f), std::string("\x00\x00\xC0\x3F", 4)},
      {Variant(2.0), std::string("\x00\x00\x00\x00\x00\x00\x00\x40", 8)},
      {Variant(automation::Currency{15000}), std::string("\x98\x3A\x00\x00\x00\x00\x00\x00", 8)},
      {Variant(automation::Date{1.0}), std::string("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8)},
      {Variant("line\r\n"), "line\r\n"},  // a string is its bytes, nothing around them
  };
  std::string all;
  for (const Case& c : cases) {
    s->WriteValue(c.value);
    all += c.bytes;
  }
  // ReadBytes takes the first and last positions, both included. The values fill 43 bytes, so the
  // range is 0 to 42.
  EXPECT_EQ(*s->ReadBytes(0, int64_t(all.size()) - 1), all);
  int64_t pos = 0;
  for (const Case& c : cases) {
    Variant v = c.value;
    // ReadValue is guided by what the variant already holds: its type fixes the number of bytes,
    // and for a string its length does. Six spaces therefore read back the six bytes of the text.
    if (v.IsString()) v = Variant(std::string(c.bytes.size(), ' '));
    else if (v.If<uint8_t>()) v = Variant(uint8_t(0));
    else if (v.If<int16_t>()) v = Variant(int16_t(0));
    else if (v.If<bool>()) v = Variant(false);
    else if (v.If<int32_t>()) v = Variant(int32_t(0));
    s->ReadValue(v, pos);
    EXPECT_EQ(v.VarType(), c.value.VarType());
    EXPECT_TRUE(automation::Equals(v, c.value)) << c.value.TypeName();
    pos += int64_t(c.bytes.size());
  }
  EXPECT_TRUE(s->EndOfStream());
}

TEST(Stream, PositionsSeeksAndTheEnd) {
  Root r;
  auto doc = Doc(r);
  auto s = doc->CreateStream("p", 0x1012);
  s->WriteValue(Variant("ABCDEF"));
  EXPECT_EQ(s->Seek(2, 0), 2);
  // Origin 1 counts from the current position, 2 + 1 = 3, so the next read yields "D".
  EXPECT_EQ(s->Seek(1, 1), 3);
  Variant c(std::string(" "));
  s->ReadValue(c);
  EXPECT_EQ(c.String(), "D");
  s->WriteValue(Variant("xy"), 0);  // at 0, then on from there
  s->WriteValue(Variant("z"));
  EXPECT_EQ(*s->ReadBytes(0, 5), "xyzDEF");
  EXPECT_EQ(ErrorOf([&] { s->Seek(-1, 0); }), STG_E_INVALIDFUNCTION);
  // Only origins 0 (start) and 1 (current) are used with success here; 2 is refused.
  EXPECT_EQ(ErrorOf([&] { s->Seek(0, 2); }), STG_E_INVALIDFUNCTION);
  // Reads at the end: a string comes back shorter, a number is an error.
  Variant rest(std::string(10, ' '));
  // Ten bytes are asked for at position 4 of a six-byte stream, and the string shrinks to the two
  // that exist.
  s->ReadValue(rest, 4);
  EXPECT_EQ(rest.String(), "EF");
  EXPECT_TRUE(s->EndOfStream());
  Variant l(int32_t(0));
  // A four-byte integer cannot be made from the two bytes left, so it fails instead of returning
  // part of a value.
  EXPECT_EQ(ErrorOf([&] { s->ReadValue(l, 4); }), STG_E_READFAULT);
  // Writing past the end fills the gap with zeros.
  s->WriteValue(Variant("!"), 8);
  EXPECT_EQ(*s->ReadBytes(6, 8), std::string("\0\0!", 3));
  // The write at 8 made the stream 9 bytes long, so position 8 is the last one and 9 is out of
  // range.
  EXPECT_EQ(ErrorOf([&] { s->ReadBytes(0, 9); }), STG_E_INVALIDPARAMETER);
  EXPECT_EQ(ErrorOf([&] { s->WriteValue(Variant()); }), STG_E_INVALIDPARAMETER);
  auto empty = doc->CreateStream("e", 0x1012);
  // A last position one below the first means an empty range, the only one an empty stream can
  // offer.
  EXPECT_EQ(*empty->ReadBytes(0, -1), "");
  EXPECT_TRUE(empty->EndOfStream());
  EXPECT_EQ(empty->ElementName(), "e");
}

TEST(Stream, PicturesSaveAndLoadInBothForms) {
  Root r;
  auto doc = Doc(r);
  Picture pic(Picture::Format::Jpeg, "\xFF\xD8\xFF\xE0jpegdata", 2646, 1323);
  doc->CreateStream("saved", 0x1012)->SavePicture(pic);
  // The streams are temporaries, closed at the end of each statement. Held longer, the exclusive
  // stream from the save would block this open.
  EXPECT_EQ(doc->OpenStream("saved", 0x10)->LoadPicture(), pic);
  std::string head = *doc->OpenStream("saved", 0x10)->ReadBytes(0, 19);
  EXPECT_EQ(head.substr(0, 8), std::string("PwPc\x01\x00\x05\x00", 8));
  // A picture file's bytes stored as they are load as that picture.
  PutBytes(*doc, "file", "BM\x36\x00\x00\x00 bitmap");
  Picture fromFile = doc->OpenStream("file", 0x10)->LoadPicture();
  EXPECT_EQ(fromFile.Type(), Picture::Format::Bitmap);
  EXPECT_EQ(fromFile.Data(), "BM\x36\x00\x00\x00 bitmap");
  PutBytes(*doc, "text", "no picture");
  EXPECT_EQ(ErrorOf([&] { doc->OpenStream("text", 0x10)->LoadPicture(); }), errInvalidPicture);
  std::string damaged = pic.ToStream();
  damaged[16] = '\x7F';  // data longer than the stream
  PutBytes(*doc, "damaged", damaged);
  EXPECT_EQ(ErrorOf([&] { doc->OpenStream("damaged", 0x10)->LoadPicture(); }), errInvalidPicture);
}

}  // namespace
}  // namespace structured::testing
