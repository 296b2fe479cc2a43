// The designer's application object: owns the controller, view and model
// roots and the log buffer, initialises the roots, and stores and restores
// the design's object graph in the document stream "DevFile" (class 1 of
// the design data, and the class factory of classes 1 to 12).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "persist/CKeepsack.h"
#include "persist/IClassLookup.h"
#include "persist/IClassPersistable.h"
#include "shell/AppServices.h"
#include "shell/CController.h"
#include "shell/CModel.h"
#include "shell/DesignDocument.h"
#include "strings/CString.h"

namespace designer {

// The streams of the design data in the document.
inline constexpr const char* kDevFilePath = "\\DecisionTreeData\\Basic\\DevFile";
inline constexpr const char* kPlotboardPath = "\\DecisionTreeData\\Basic\\Plotboard";

class CApplication : public automation::Dispatch,
                     public keepsack::IClassPersistable,
                     public keepsack::IClassLookup,
                     public IApplication {
 public:
  // Creates the controller root, the view root, the model root, then the
  // log buffer. Make it with std::make_shared: the bag holds it while it
  // stores and restores.
  explicit CApplication(const ApplicationMakers& makers = {});
  // Releases the controller, view and model roots, then the log buffer.
  ~CApplication() override;

  lexicor::CString& Log() { return *log_; }
  void setLog(std::shared_ptr<lexicor::CString> value) { log_ = std::move(value); }

  // The controller's silent New, the view's and the model's Init, the
  // progress bar hidden and the splash window unloaded; a failing step is
  // skipped without a report.
  void Init();

  // Writes the object graph into "DevFile" and, when the canvas is loaded and
  // changed, its layout into "Plotboard". Each text is built whole before its
  // stream is replaced. False, with the failure reported, when a text could
  // not be built or written, or when the design data of the open file could
  // not be read (saving would overwrite what is still in the file).
  bool SaveDevData();
  // Reads the object graph from "DevFile", whatever its length, into the
  // existing objects, then binds the canvas entities to their decisions and
  // hides the canvas. A text that cannot be read or restored is reported and
  // shown, leaves the objects as they are, and blocks saving until the
  // design data is read or the model is cleared.
  void LoadDevData();

  const std::shared_ptr<IViewRoot>& ViewRoot() const { return view_; }
  void setViewRoot(std::shared_ptr<IViewRoot> value) { view_ = std::move(value); }
  CController& Controller() const { return *controller_; }
  void setController(std::shared_ptr<CController> value) { controller_ = std::move(value); }
  CModel& Model() const { return *model_; }
  const std::shared_ptr<CModel>& ModelRoot() const { return model_; }
  void setModel(std::shared_ptr<CModel> value) { model_ = std::move(value); }

  // What the document reaches of the designer through this object.
  designer::DocumentHost& Host() const { return *host_; }

  // IApplication: what the decision model reaches through the application object.
  lexicor::CString& mcstErrLog() override { return *log_; }
  CmDecisionManager* Decisions() override;
  IDocument* Document() override;
  IUndo* Undo() override;
  IView* View() override;
  IDecisionBuilder* DecisionBuilder() override;
  // The action wizard's and the tutorial's command objects when they are
  // wizard commands, else nullptr.
  IWizardCommand* ActionBuilder() override;
  IWizardCommand* GettingStarted() override;
  IMainWindow* MainWindow() override;
  ISelectorServices* Selectors() override { return selectors_; }
  IPropertyEdit* PropertyEdit() override { return propertyEdit_; }
  void setPropertyEdit(IPropertyEdit* edit) { propertyEdit_ = edit; }
  // The selector editors' services; nullptr leaves the selectors without any.
  void setSelectorServices(ISelectorServices* services) { selectors_ = services; }

  // IClassLookup: this object (1), the model root (2), its document (3) and
  // decision manager (4), a new decision item (5) and number-to-name table
  // (6), the view root (7) and its canvas view (8), selector view manager
  // (9), a new selector view (10), project explorer (11) and properties view
  // (12); nullptr for any other number.
  automation::ObjectPtr CreateClass(int32_t& lUCID) override;

  int32_t UCID() const override { return 1; }
  // "Model", then "View". A key that is missing, or that holds anything but
  // the existing root, is reported and the root kept.
  void WriteProperties(keepsack::CKeepsack& bag) override;
  void ReadProperties(keepsack::CKeepsack& bag) override;
  std::string ClassName() const override { return "CApplication"; }

 private:
  std::shared_ptr<IDesignDocument> DesignDocument() const;
  IDesignStreams& Streams(bool create);
  IDesignCanvas* Canvas() const;
  // Step by step parts of SaveDevData and LoadDevData.
  bool SaveCanvas(IDesignStreams& streams);
  void BindCanvas();

  std::shared_ptr<CController> controller_;
  std::shared_ptr<IViewRoot> view_;
  std::shared_ptr<CModel> model_;
  ISelectorServices* selectors_ = nullptr;
  IPropertyEdit* propertyEdit_ = nullptr;
  std::shared_ptr<lexicor::CString> log_;
  std::function<void()> unloadSplash_;
  // Made first and released last: the document holds it.
  std::unique_ptr<designer::DocumentHost> host_;
};

}  // namespace designer
