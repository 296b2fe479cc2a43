// An independent reader of the web runtime file: libxml2 parses it (no
// network, no external entities), validates it against the document type
// written from the file's layout, and answers XPath queries.
#pragma once

#include <libxml/parser.h>
#include <libxml/valid.h>
#include <libxml/xpath.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace designer::test {

class WebXml {
 public:
  // Parses text; errors() tells what failed, "" when it parsed and is valid
  // against the document type in dtdPath.
  WebXml(const std::string& text, const std::string& dtdPath) {
    xmlSetGenericErrorFunc(&errors_, &Collect);
    doc_ = xmlReadMemory(text.data(), int(text.size()), "web.pwq", "UTF-8", XML_PARSE_NONET);
    if (!doc_) {
      errors_ += "not well-formed";
    } else if (xmlDtdPtr dtd = xmlParseDTD(nullptr, reinterpret_cast<const xmlChar*>(dtdPath.c_str()))) {
      xmlValidCtxtPtr ctxt = xmlNewValidCtxt();
      ctxt->userData = &errors_;
      ctxt->error = &Collect;
      ctxt->warning = &Collect;
      if (!xmlValidateDtd(ctxt, doc_, dtd)) errors_ += "invalid";
      xmlFreeValidCtxt(ctxt);
      xmlFreeDtd(dtd);
    } else {
      errors_ += "no document type at " + dtdPath;
    }
    xmlSetGenericErrorFunc(nullptr, nullptr);
  }
  ~WebXml() {
    if (doc_) xmlFreeDoc(doc_);
  }
  WebXml(const WebXml&) = delete;
  WebXml& operator=(const WebXml&) = delete;

  const std::string& errors() const { return errors_; }
  // The string values of the nodes the expression selects.
  std::vector<std::string> Values(const std::string& expr) const {
    std::vector<std::string> out;
    if (!doc_) return out;
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc_);
    xmlXPathObjectPtr r = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expr.c_str()), ctx);
    if (r && r->nodesetval)
      for (int i = 0; i < r->nodesetval->nodeNr; ++i) {
        xmlChar* s = xmlXPathCastNodeToString(r->nodesetval->nodeTab[i]);
        out.emplace_back(reinterpret_cast<const char*>(s));
        xmlFree(s);
      }
    xmlXPathFreeObject(r);
    xmlXPathFreeContext(ctx);
    return out;
  }

 private:
  static void Collect(void* ctx, const char* msg, ...) {
    if (!ctx || !msg) return;
    char buffer[1024];
    va_list args;
    va_start(args, msg);
    std::vsnprintf(buffer, sizeof buffer, msg, args);
    va_end(args);
    *static_cast<std::string*>(ctx) += buffer;
  }
  std::string errors_;
  xmlDocPtr doc_ = nullptr;
};

}  // namespace designer::test
