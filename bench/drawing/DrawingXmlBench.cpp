// The grid drawing control's XML of 20,000 entities, saved and restored,
// each beside libxml2 writing the same document with its text writer and
// reading it with its text reader. "ratio" is libxml2's time over the
// control's (1 is as fast, 0.33 three times slower).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlwriter.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../Paired.h"
#include "drawing/PlotboardControl.h"
#include "forms/PropertyBag.h"

namespace {

using namespace plotboard;

constexpr int32_t kSide = 50;
constexpr int64_t kEntities = 20000;

// A control holding n squares side by side in rows, neighbours sharing edges.
std::shared_ptr<Plotboard> Board(int64_t n) {
  auto pb = std::make_shared<Plotboard>();
  forms::PropertyBag bag;
  pb->Load(bag);
  const int32_t perRow = int32_t(std::ceil(std::sqrt(double(n))));
  for (int32_t i = 0; i < n; ++i) {
    const int32_t x = -25000 + (i % perRow) * kSide, y = -25000 + (i / perRow) * kSide;
    auto e = pb->CreateNewEntity();
    e->setType_(dePolygon);
    e->pts()->Add(x, y);
    e->pts()->Add(x + kSide, y);
    e->pts()->Add(x + kSide, y + kSide);
    e->pts()->Add(x, y + kSide);
    std::string name;
    pb->AddEntity(0, name, true);
  }
  return pb;
}

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
const char* C(const xmlChar* s) { return reinterpret_cast<const char*>(s); }

// One step of a document as the text writer takes it.
struct Event {
  enum Kind { Start, Attribute, Text, Comment, End } kind;
  std::string name, value;
};

// The document's steps, read once with the text reader.
std::vector<Event> EventsOf(const std::string& xml) {
  std::vector<Event> events;
  xmlTextReaderPtr r = xmlReaderForMemory(xml.data(), int(xml.size()), nullptr, "UTF-8", 0);
  if (!r) throw std::runtime_error("reader");
  while (xmlTextReaderRead(r) == 1) {
    switch (xmlTextReaderNodeType(r)) {
      case XML_READER_TYPE_ELEMENT: {
        const bool empty = xmlTextReaderIsEmptyElement(r);
        events.push_back({Event::Start, C(xmlTextReaderConstName(r)), {}});
        while (xmlTextReaderMoveToNextAttribute(r) == 1)
          events.push_back({Event::Attribute, C(xmlTextReaderConstName(r)), C(xmlTextReaderConstValue(r))});
        if (empty) events.push_back({Event::End, {}, {}});
        break;
      }
      case XML_READER_TYPE_TEXT:
      case XML_READER_TYPE_WHITESPACE:
      case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
        events.push_back({Event::Text, {}, C(xmlTextReaderConstValue(r))});
        break;
      case XML_READER_TYPE_COMMENT: events.push_back({Event::Comment, {}, C(xmlTextReaderConstValue(r))}); break;
      case XML_READER_TYPE_END_ELEMENT: events.push_back({Event::End, {}, {}}); break;
      default: break;
    }
  }
  xmlFreeTextReader(r);
  return events;
}

// The document written by the text writer into memory, its line breaks and
// indents as the text between the elements.
size_t WriteWithTextWriter(const std::vector<Event>& events) {
  xmlBufferPtr buffer = xmlBufferCreate();
  xmlTextWriterPtr w = xmlNewTextWriterMemory(buffer, 0);
  xmlTextWriterStartDocument(w, "1.0", nullptr, nullptr);
  for (const Event& e : events) {
    switch (e.kind) {
      case Event::Start: xmlTextWriterStartElement(w, X(e.name.c_str())); break;
      case Event::Attribute: xmlTextWriterWriteAttribute(w, X(e.name.c_str()), X(e.value.c_str())); break;
      case Event::Text: xmlTextWriterWriteString(w, X(e.value.c_str())); break;
      case Event::Comment: xmlTextWriterWriteComment(w, X(e.value.c_str())); break;
      case Event::End: xmlTextWriterEndElement(w); break;
    }
  }
  xmlTextWriterEndDocument(w);
  xmlFreeTextWriter(w);
  const size_t size = size_t(xmlBufferLength(buffer));
  xmlBufferFree(buffer);
  return size;
}

// Every node of the document through the text reader, its name, value and
// attributes looked at.
size_t ReadWithTextReader(const std::string& xml) {
  size_t seen = 0;
  xmlTextReaderPtr r = xmlReaderForMemory(xml.data(), int(xml.size()), nullptr, "UTF-8", 0);
  while (xmlTextReaderRead(r) == 1) {
    if (const xmlChar* name = xmlTextReaderConstName(r)) seen += size_t(xmlStrlen(name));
    if (const xmlChar* value = xmlTextReaderConstValue(r)) seen += size_t(xmlStrlen(value));
    while (xmlTextReaderMoveToNextAttribute(r) == 1) seen += size_t(xmlStrlen(xmlTextReaderConstValue(r)));
  }
  xmlFreeTextReader(r);
  return seen;
}

struct Drawing {
  std::shared_ptr<Plotboard> board = Board(kEntities);
  std::string xml = board->SaveToXML();
  std::vector<Event> events = EventsOf(xml);
};

Drawing& Shared() {
  static Drawing d;
  return d;
}

void BM_SaveToXML20k(benchmark::State& state) {
  Drawing& d = Shared();
  size_t written = 0, peer = 0;
  bench::Paired(
      state, int64_t(d.xml.size()), [&] { written = d.board->SaveToXML().size(); },
      [&] { peer = WriteWithTextWriter(d.events); });
  state.counters["bytes"] = double(written);
  state.counters["peer_bytes"] = double(peer);
}

void BM_RestoreFromXML20k(benchmark::State& state) {
  Drawing& d = Shared();
  auto target = Board(0);
  size_t peer = 0;
  bench::Paired(
      state, int64_t(d.xml.size()), [&] { target->RestoreFromXML(d.xml); }, [&] { peer = ReadWithTextReader(d.xml); });
  state.counters["entities"] = double(target->Entities()->Count());
  benchmark::DoNotOptimize(peer);
}

}  // namespace

BENCHMARK(BM_SaveToXML20k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RestoreFromXML20k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
