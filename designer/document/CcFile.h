// The File commands object: bringing a stored design back onto the canvas
// and into the project explorer, and rebuilding it from its rules text.
#pragma once

#include <cstdint>
#include <string>

#include "document/FileServices.h"

namespace designer {

inline constexpr const char* kPlotboardStream = "\\DecisionTreeData\\Basic\\Plotboard";
inline constexpr const char* kRulesFileStream = "\\DecisionTreeData\\Basic\\RulesFile";

class CcFile {
 public:
  explicit CcFile(IFileHost& host) : host_(host) {}

  bool CompileInProgress = false;
  // Starting a new tree also starts the control wizard.
  bool StartDecisionBuilderOnNew = false;
  bool SilentNew = false;
  bool StartDTEditorOnOpen = false;

  // True while the rules text's records are read and their entities placed.
  bool Loading() const { return loading_; }

  // Opens the canvas for the open document: restores the stored layout and
  // binds its entities to their decisions (a decision without an entity gets
  // one on the top level, is logged and the document marked changed); an
  // empty layout, or none with a rules text, is rebuilt from the rules text;
  // with neither, a new tree of one decision "Start". A layout the grid
  // control cannot read shows message 6000 and closes the document. Then
  // enables Run, disables Stop and widens the Control Selector to the
  // widest name plus 300. Errors are reported and the next step runs.
  void LoadPlotboard();
  // Fills the project explorer: the document's name, the streams of
  // "\Databases\" as selectors and of "\Images\" as pictures.
  void LoadData();
  // Rebuilds the decisions and the canvas from the records after the line
  // "BEGIN" of the rules text, laid out by a breadth-first walk from the
  // first decision, then draws every decision's links and zooms to fit. A
  // text without lines or without an exact "BEGIN" line shows message 12007
  // and changes nothing; a missing rules stream reads nothing. An unexpected
  // error is reported and ends the rebuild. Loading is False afterwards.
  void LoadRulesFile();

 private:
  IFileHost& host_;
  bool loading_ = false;
};

}  // namespace designer
