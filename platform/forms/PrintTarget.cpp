/*
 * Tracks the state of a print document and calls the device hooks when it changes. NewPage only
 * notes a break; the next BeginOutput turns it into a page, and EndDoc or KillDoc drops it.
 */
#include "forms/PrintTarget.h"

#include "automation/Error.h"
#include "forms/RecordingPrintTarget.h"

namespace forms {

void PrintTarget::BeginOutput() {
  if (!open_) {
    StartDocument();
    // Set only after StartDocument returns, so a printer error there leaves no document open.
    open_ = true;
    breakPending_ = false;
    page_ = 1;
  } else if (breakPending_) {
    StartPage();
    breakPending_ = false;
    ++page_;
  }
}

void PrintTarget::NewPage() {
  BeginOutput();
  breakPending_ = true;
}

void PrintTarget::EndDoc() {
  if (!open_) return;
  open_ = false;  // closed even when the device fails to finish it
  FinishDocument();
}

void PrintTarget::KillDoc() {
  if (!open_) return;
  open_ = false;
  AbortDocument();
}

namespace {

PrintTargetFactory& Factory() {
  // Each thread has its own factory; one installed on another thread is not seen here.
  thread_local PrintTargetFactory factory;
  return factory;
}

}  // namespace

void SetPrintTargetFactory(PrintTargetFactory factory) { Factory() = std::move(factory); }

const PrintTargetFactory& CurrentPrintTargetFactory() {
  static const PrintTargetFactory recording = [](const PrinterDevice& device) {
    return std::make_unique<RecordingPrintTarget>(device);
  };
  return Factory() ? Factory() : recording;
}

void RaisePrinterError() { automation::Raise(automation::errPrinter, "Printer"); }

}  // namespace forms
