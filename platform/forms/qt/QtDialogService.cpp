/*
 * Answers the model's requests for common dialogs with Qt's dialogs. A method sets up a dialog
 * from its request, ties it to the owner, blocks in exec, then translates what was picked back
 * into the model's flags, units and structures. Flags and units are converted on the way in and
 * again on the way out, so both directions must change together. After a cancel the caller gets a
 * default answer or an empty path, except that the colour dialog still hands back the custom
 * colours.
 */
#include "forms/qt/QtDialogService.h"

#include <cmath>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QFontDialog>
#include <QGridLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "forms/Control.h"
#include "forms/qt/Mirror.h"
#include "gdi/Types.h"

namespace forms_qt {

namespace {

QString Qs(const std::string& s) { return QString::fromStdString(s); }

// Makes the dialog of a request the owner's: a child of the window of the
// owner handle, or with 0 or an unknown handle a dialog of the window in
// front; -1 leaves it on its own. Another program's window that asked for
// the dialog comes before all these.
void BelongToOwner(QWidget& dialog, int32_t owner) {
  if (ForeignFront()) return BelongToFront(dialog, nullptr);
  if (owner == -1) return;
  forms::Control* c = owner ? forms::FindControl(owner) : nullptr;
  // The window flags are passed again because setParent without them would turn the dialog into a
  // plain child drawn inside the owner's window. A control that is found but not shown has no
  // widget and falls through to the front window.
  if (QWidget* w = c ? WidgetOf(*c) : nullptr) dialog.setParent(w->window(), dialog.windowFlags());
  else BelongTo(dialog, FrontWindow());
}

uint32_t ToColorRef(const QColor& c) { return gdi::Rgb(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())); }
QColor FromColorRef(uint32_t c) { return QColor(gdi::RedOf(c), gdi::GreenOf(c), gdi::BlueOf(c)); }

// Reads the printer after a dialog has changed it; the print and page setup dialogs share it.
// Orientation is 2 for landscape and 1 for portrait, the same numbers both dialogs test when they
// read a device mode.
forms::DeviceMode DeviceModeOf(QPrinter& printer) {
  forms::DeviceMode dm;
  dm.copies = int16_t(std::max(1, printer.copyCount()));
  dm.collate = printer.collateCopies() ? 1 : 0;
  dm.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  const int paper = printer.pageLayout().pageSize().windowsId();
  // Paper without a positive Windows id is stored as 256. Both dialogs skip the page size when
  // they meet 256, so such paper does not turn into some other size on the next round.
  dm.paperSize = int16_t(paper > 0 ? paper : 256);
  // A positive print quality is the resolution in dots per inch.
  dm.printQuality = int16_t(std::clamp(printer.resolution(), 1, 32767));
  return dm;
}

// The file dialog's name filters of a filter of choices (description,
// character 0, pattern, character 0, ...): "description (patterns)", with
// ";" between patterns and "*.*" meaning every file.
QStringList NameFilters(const std::string& filter) {
  // For example "Text", 0, "*.txt;*.log", 0, "All", 0, "*.*", 0 gives "Text (*.txt *.log)" and
  // "All (*)". An empty description ends the list, and so does a pair whose closing character 0 is
  // missing.
  QStringList names;
  size_t pos = 0;
  while (pos < filter.size() && filter[pos] != '\0') {
    size_t end = filter.find('\0', pos);
    if (end == std::string::npos) break;
    std::string description = filter.substr(pos, end - pos);
    size_t patternEnd = filter.find('\0', end + 1);
    if (patternEnd == std::string::npos) break;
    QStringList patterns;
    for (const QString& p : Qs(filter.substr(end + 1, patternEnd - end - 1)).split(';')) {
      QString t = p.trimmed();
      if (t == "*.*") t = "*";
      if (!t.isEmpty()) patterns << t;
    }
    // A pair without patterns still yields an entry, so that positions in the list keep matching
    // the request's filter index.
    if (patterns.isEmpty()) patterns << "*";
    names << Qs(description) + " (" + patterns.join(' ') + ")";
    pos = patternEnd + 1;
  }
  return names;
}

}  // namespace

forms::FileDialogAnswer QtDialogService::FileDialog(const forms::FileDialogRequest& r) {
  QFileDialog dialog;
  BelongToOwner(dialog, r.owner);
  // Qt's own dialog is needed here: the code below adds a check box to its layout and looks up its
  // filter combo box by name.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The descriptions are shown as given; the patterns added to them for the
  // dialog stay out of sight.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  if (r.save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(r.flags & forms::OFN_OVERWRITEPROMPT));
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Multiple selection is tested first and wins when both flags are set; ExistingFiles also
    // requires that the files exist.
    dialog.setFileMode((r.flags & forms::OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles
                       : (r.flags & forms::OFN_FILEMUSTEXIST)  ? QFileDialog::ExistingFile
                                                               : QFileDialog::AnyFile);
  }
  if (!r.title.empty()) dialog.setWindowTitle(Qs(r.title));
  const QStringList filters = NameFilters(r.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // The request counts filters from 1 and the list from 0: index 2 selects filters[1]. With 0 or
    // a number past the end, the first filter is selected.
    const int initial = r.filterIndex >= 1 && r.filterIndex <= filters.size() ? r.filterIndex - 1 : 0;
    dialog.selectNameFilter(filters[initial]);
  }
  if (!r.initialDir.empty()) dialog.setDirectory(Qs(r.initialDir));
  if (!r.fileName.empty()) dialog.selectFile(Qs(r.fileName));
  std::string ext = r.defaultExt;
  // The extension may come with its dot: ".txt" becomes "txt", and a lone "." becomes empty and
  // sets no suffix.
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  if (!ext.empty()) dialog.setDefaultSuffix(Qs(ext));
  QCheckBox* readOnly = nullptr;
  if (!r.save && !(r.flags & forms::OFN_HIDEREADONLY)) {
    // The box goes in a new last row across all columns. If the layout is not a grid, readOnly
    // stays null and the read-only flag is returned as it came.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      readOnly = new QCheckBox(QFileDialog::tr("Open as &read-only"), &dialog);
      readOnly->setObjectName("readOnly");
      readOnly->setChecked(r.flags & forms::OFN_READONLY);
      grid->addWidget(readOnly, grid->rowCount(), 0, 1, grid->columnCount());
    }
  }

  forms::FileDialogAnswer a;
  if (dialog.exec() != QDialog::Accepted) return a;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return a;
  a.ok = true;
  // One file is returned as its full path. Several are returned as the folder followed by bare
  // names, each part ended by a character 0: /d/a.txt and /d/b.txt give "/d", 0, "a.txt", 0,
  // "b.txt", 0. Callers tell the two forms apart by the embedded zeros.
  if (chosen.size() == 1) {
    a.fileName = chosen[0].toStdString();
  } else {
    a.fileName = QFileInfo(chosen[0]).absolutePath().toStdString();
    a.fileName += '\0';
    for (const QString& f : chosen) {
      a.fileName += QFileInfo(f).fileName().toStdString();
      a.fileName += '\0';
    }
  }
  a.fileTitle = QFileInfo(chosen[0]).fileName().toStdString();
  a.filterIndex = r.filterIndex;
  if (!filters.isEmpty()) {
    // The row of the combo box is preferred because two filters can have the same text, and
    // indexOf would then find the first of them. The result counts from 1 again, and 1 also stands
    // in when no row is found.
    auto* combo = dialog.findChild<QComboBox*>("fileTypeCombo");
    int index = combo ? combo->currentIndex() : int(filters.indexOf(dialog.selectedNameFilter()));
    a.filterIndex = index >= 0 ? index + 1 : 1;
  }
  a.flags = r.flags;
  if (readOnly) a.flags = readOnly->isChecked() ? (a.flags | forms::OFN_READONLY) : (a.flags & ~forms::OFN_READONLY);
  return a;
}

forms::ColorDialogAnswer QtDialogService::ColorDialog(const forms::ColorDialogRequest& r) {
  // Qt keeps one set of custom colours for the whole program: each dialog
  // starts from the caller's.
  for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i)
    QColorDialog::setCustomColor(i, FromColorRef(r.customColors[size_t(i)]));
  // Without CC_RGBINIT the request's colour is ignored and the dialog starts on black.
  QColorDialog dialog((r.flags & forms::CC_RGBINIT) ? FromColorRef(r.color) : QColor(Qt::black));
  BelongToOwner(dialog, r.owner);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  forms::ColorDialogAnswer a;
  a.ok = dialog.exec() == QDialog::Accepted;
  // The caller's colours are copied first, so that slots beyond Qt's count keep their values. This
  // happens on cancel too, since custom colours can be changed before the dialog is dismissed;
  // only the chosen colour depends on ok.
  a.customColors = r.customColors;
  for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i)
    a.customColors[size_t(i)] = ToColorRef(QColorDialog::customColor(i));
  if (a.ok) a.color = ToColorRef(dialog.selectedColor());
  return a;
}

forms::FontDialogAnswer QtDialogService::FontDialog(const forms::FontDialogRequest& r) {
  QFont initial(Qs(r.font.name));
  // Point sizes travel in tenths: 105 is 10.5 points. A size of 0 or less leaves Qt's default
  // size.
  if (r.pointSize > 0) initial.setPointSizeF(r.pointSize / 10.0);
  // No weight means normal; others are clamped to the range that QFont accepts.
  initial.setWeight(r.weight > 0 ? QFont::Weight(std::clamp(r.weight, 1, 1000)) : QFont::Normal);
  initial.setItalic(r.font.italic);
  initial.setUnderline(r.font.underline);
  initial.setStrikeOut(r.font.strikethrough);
  QFontDialog dialog(initial);
  BelongToOwner(dialog, r.owner);
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  if (r.flags & forms::CF_FIXEDPITCHONLY) dialog.setOption(QFontDialog::MonospacedFonts);
  if (r.flags & forms::CF_SCALABLEONLY) dialog.setOption(QFontDialog::ScalableFonts);
  forms::FontDialogAnswer a;
  if (dialog.exec() != QDialog::Accepted) return a;
  const QFont f = dialog.selectedFont();
  a.ok = true;
  a.font.name = f.family().toStdString();
  a.font.italic = f.italic();
  a.font.underline = f.underline();
  a.font.strikethrough = f.strikeOut();
  a.weight = int32_t(f.weight());
  // DemiBold and anything heavier counts as bold; Medium does not. The exact weight is returned
  // beside it.
  a.font.bold = a.weight >= QFont::DemiBold;
  a.pointSize = int32_t(std::lround(f.pointSizeF() * 10));
  // Qt's dialog has no size limits: a size outside them becomes the nearest
  // one inside.
  if (r.flags & forms::CF_LIMITSIZE) {
    // The limits are whole points and pointSize is in tenths, hence the factor: with a maxSize of
    // 12, a pick of 200 becomes 120. A limit of 0 or less is no limit. The minimum is applied
    // last, so it wins if the two conflict.
    if (r.maxSize > 0) a.pointSize = std::min(a.pointSize, r.maxSize * 10);
    if (r.minSize > 0) a.pointSize = std::max(a.pointSize, r.minSize * 10);
  }
  // Worked out after the limits, so that both sizes in the answer agree.
  a.font.size = float(a.pointSize) / 10.0f;
  a.color = r.color;
  a.flags = r.flags;
  a.fontType = forms::SCREEN_FONTTYPE | (a.font.bold ? forms::BOLD_FONTTYPE : 0) |
               (a.font.italic ? forms::ITALIC_FONTTYPE : 0) |
               (!a.font.bold && !a.font.italic ? forms::REGULAR_FONTTYPE : 0);
  return a;
}

forms::PrintDialogAnswer QtDialogService::PrintDialog(const forms::PrintDialogRequest& r) {
  // The dialog writes its choices into this printer, so the answer is read from the printer and
  // not from the dialog. Declared before the dialog, it also outlives it.
  QPrinter printer(QPrinter::HighResolution);  // its quality is the printer's own resolution
  printer.setCollateCopies(r.flags & forms::PD_COLLATE);
  // The dialog starts from the printer object's paper, the one Page Setup
  // shows, so that the print comes out on it unless the person picks another.
  if (r.deviceMode) {
    printer.setCopyCount(r.deviceMode->copies);
    printer.setPageOrientation(r.deviceMode->orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // An id that Qt does not know gives an invalid size, and the printer then keeps its own paper.
    const QPageSize paper(QPageSize::id(r.deviceMode->paperSize));
    if (paper.isValid() && r.deviceMode->paperSize != 256) printer.setPageSize(paper);
  }
  QPrintDialog dialog(&printer);
  BelongToOwner(dialog, r.owner);
  dialog.setMinMax(r.minPage, r.maxPage);  // offers page numbers: before the options
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, !(r.flags & forms::PD_NOPAGENUMS));
  dialog.setOption(QAbstractPrintDialog::PrintSelection, !(r.flags & forms::PD_NOSELECTION));
  // Qt cannot show the print-to-file choice disabled: disabled, it is left
  // out, unless the machine has no printer and the PDF printer is the one
  // there is.
  const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
  dialog.setOption(QAbstractPrintDialog::PrintToFile,
                   noPrinter || !(r.flags & (forms::PD_HIDEPRINTTOFILE | forms::PD_DISABLEPRINTTOFILE)));
  dialog.setOption(QAbstractPrintDialog::PrintCollateCopies);
  // The range is handed over only when it is in order and inside the limits: 3 to 5 passes for
  // pages 1 to 10, while 8 to 12 does not and leaves the printer's range alone.
  if (r.fromPage >= r.minPage && r.fromPage <= r.toPage && r.toPage <= r.maxPage)
    printer.setFromTo(r.fromPage, r.toPage);
  // Page numbers win over the selection when both flags are set.
  dialog.setPrintRange((r.flags & forms::PD_PAGENUMS)    ? QAbstractPrintDialog::PageRange
                       : (r.flags & forms::PD_SELECTION) ? QAbstractPrintDialog::Selection
                                                         : QAbstractPrintDialog::AllPages);
  forms::PrintDialogAnswer a;
  if (dialog.exec() != QDialog::Accepted) return a;
  a.ok = true;
  // The flags that the person can change are cleared first and then set again from the printer;
  // the others return as they came.
  a.flags = r.flags & ~(forms::PD_PAGENUMS | forms::PD_SELECTION | forms::PD_COLLATE | forms::PD_PRINTTOFILE);
  if (printer.printRange() == QPrinter::PageRange) a.flags |= forms::PD_PAGENUMS;
  if (printer.printRange() == QPrinter::Selection) a.flags |= forms::PD_SELECTION;
  if (printer.collateCopies()) a.flags |= forms::PD_COLLATE;
  if (!printer.outputFileName().isEmpty()) a.flags |= forms::PD_PRINTTOFILE;
  // The requested pages are returned unless a page range was chosen.
  a.fromPage = r.fromPage;
  a.toPage = r.toPage;
  if (printer.printRange() == QPrinter::PageRange) {
    a.fromPage = uint16_t(printer.fromPage());
    a.toPage = uint16_t(printer.toPage());
  }
  a.deviceMode = DeviceModeOf(printer);
  // Printing to a file returns an empty printer name and the file's path in the second field; a
  // real printer returns its name and an empty second field.
  a.device = printer.outputFileName().isEmpty() ? forms::PrinterDevice{printer.printerName().toStdString(), ""}
                                                : forms::PrinterDevice{"", printer.outputFileName().toStdString()};
  return a;
}

forms::PageSetupAnswer QtDialogService::PageSetupDialog(const forms::PageSetupRequest& r) {
  const bool mm = r.flags & forms::PSD_INHUNDREDTHSOFMILLIMETERS;
  // Margins arrive as hundredths of a millimetre or thousandths of an inch: 2540 becomes 25.4 mm,
  // and 1000 becomes 1 inch.
  const double factor = mm ? 100.0 : 1000.0;
  const QPageLayout::Unit unit = mm ? QPageLayout::Millimeter : QPageLayout::Inch;
  auto toQt = [&](const forms::MarginRect& m) {
    return QMarginsF(m.left / factor, m.top / factor, m.right / factor, m.bottom / factor);
  };
  QPrinter printer;
  QPageLayout layout = printer.pageLayout();
  // The printer's paper and orientation first: the margins are checked against the page.
  const QPageSize paper(QPageSize::id(r.deviceMode.paperSize));
  if (paper.isValid() && r.deviceMode.paperSize != 256) layout.setPageSize(paper);
  layout.setOrientation(r.deviceMode.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  // The unit must be set before the margins, because the layout reads their numbers in its current
  // unit. The minimum comes before the margins that are checked against it.
  layout.setUnits(unit);
  layout.setMinimumMargins(toQt(r.minMargins));
  layout.setMargins(toQt(r.margins));
  printer.setPageLayout(layout);
  QPageSetupDialog dialog(&printer);
  BelongToOwner(dialog, r.owner);
  // The parts of Qt's page setup that the flags turn off.
  const std::pair<int32_t, std::vector<const char*>> parts[] = {
      {forms::PSD_DISABLEPAPER, {"pageSizeCombo", "pageWidth", "pageHeight", "paperSource"}},
      {forms::PSD_DISABLEORIENTATION, {"portrait", "landscape", "reverseLandscape", "reversePortrait"}},
      {forms::PSD_DISABLEMARGINS, {"topMargin", "leftMargin", "rightMargin", "bottomMargin"}},
  };
  // The widgets are found by the object names inside Qt's dialog; a name that is not found is
  // passed over, and its part stays enabled.
  for (const auto& [flag, names] : parts)
    if (r.flags & flag)
      for (const char* name : names)
        if (auto* w = dialog.findChild<QWidget*>(name)) w->setEnabled(false);
  forms::PageSetupAnswer a;
  if (dialog.exec() != QDialog::Accepted) return a;
  a.ok = true;
  // The unit is named again so that the numbers fit factor whatever unit the dialog left in the
  // layout.
  const QMarginsF m = printer.pageLayout().margins(unit);
  // Rounds instead of cutting off, so that a value a hair under 2540 after the floating-point
  // conversion still comes back as 2540.
  auto back = [&](double v) { return int32_t(std::lround(v * factor)); };
  a.margins = {back(m.left()), back(m.top()), back(m.right()), back(m.bottom())};
  a.minMargins = r.minMargins;
  a.deviceMode = DeviceModeOf(printer);
  return a;
}

std::string QtDialogService::FolderDialog(const forms::FolderDialogRequest& r) {
  QFileDialog dialog;
  BelongToOwner(dialog, r.owner);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setWindowTitle(Qs(r.title));
  // The line under the dialog's own widgets shows the current folder. The label is also the
  // context of the connection below, which therefore ends with it.
  auto* status = new QLabel(&dialog);
  status->setObjectName("statusText");
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(status, grid->rowCount(), 0, 1, grid->columnCount());
  QObject::connect(&dialog, &QFileDialog::currentChanged, status, [status](const QString& path) {
    // Only folders of the file system can be chosen; anything else leaves
    // the line as it was.
    QFileInfo info(path);
    if (info.isDir()) status->setText(QDir::cleanPath(info.absoluteFilePath()));
  });
  const QFileInfo start(Qs(r.start));
  if (!r.start.empty() && start.isDir()) {
    const QString full = QDir::cleanPath(start.absoluteFilePath());
    // A start folder is shown selected within its parent: /srv/docs opens /srv with docs selected.
    // A root has no parent, so it is opened itself.
    if (start.isRoot()) {
      dialog.setDirectory(full);
    } else {
      dialog.setDirectory(start.absolutePath());
      dialog.selectFile(full);
    }
    // Filled in directly, so that the line shows the start folder without waiting for a change of
    // the current item.
    status->setText(full);
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return {};
  const QFileInfo info(chosen[0]);
  // The result is an empty string for anything but a folder, just as for a cancel, so callers have
  // one case to test.
  if (!info.isDir()) return {};
  return QDir::cleanPath(info.absoluteFilePath()).toStdString();
}

}  // namespace forms_qt
