#include "print_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "application/cnubix_app.h"
#include "controls/file_prompt.h"
#include "controls/wait_cursor.h"
#include "canvas_commands.h"
#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "diagram_printing.h"
#include "diagram_view.h"
#include "host/modal_runner.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "page_selector.h"
#include "print_templates.h"
#include "printing/printer_list.h"
#include "settings/settings_store.h"

namespace qm::diagram::print {
namespace {

// The driver the print system's printers are saved with: the spooler of
// this platform.
constexpr char kPrintSpooler[] = "CUPS";

}  // namespace

CnubixPrintDialog::CnubixPrintDialog(CnubixView& view, QPrinter& printer, QWidget* parent)
    : QDialog(parent), view_(view), printer_(printer), printers_(std::make_unique<shell::CEnumPrinters>()) {
    setObjectName(QStringLiteral("printDialog"));
    setWindowTitle(QStringLiteral("Print"));
    grid_.setLayout(printedPageSize(view_, printScaleOf(view_)), printedExtent(view_));
    selector_ = new PrintPageSelector(view_, grid_, this);
    selector_->setMagnification(
        qm::shell::settings().readInt(QStringLiteral("Settings"), QStringLiteral("DiagNavMag")));
    buildLayout();
    fillPrinters();
    selectUsedPages();
    headerBox_->setText(printHeaderTemplate());
    footerBox_->setText(printFooterTemplate());
    resize(900, 600);
}

CnubixPrintDialog::~CnubixPrintDialog() = default;

void CnubixPrintDialog::buildLayout() {
    auto* root = new QGridLayout(this);

    auto* printerRow = new QHBoxLayout;
    auto* printerLabel = new QLabel(QStringLiteral("Printer:"), this);
    printerBox_ = new QComboBox(this);
    printerBox_->setObjectName(QStringLiteral("printerBox"));
    printerLabel->setBuddy(printerBox_);
    auto* properties = new QPushButton(QStringLiteral("Properties..."), this);
    properties->setObjectName(QStringLiteral("printerProperties"));
    findNetwork_ = new QPushButton(QStringLiteral("&Find Network Printers"), this);
    findNetwork_->setObjectName(QStringLiteral("findNetworkPrinters"));
    printerRow->addWidget(printerLabel);
    printerRow->addWidget(printerBox_, 1);
    printerRow->addWidget(findNetwork_);
    printerRow->addWidget(properties);
    root->addLayout(printerRow, 0, 0, 1, 2);

    auto* toolRow = new QHBoxLayout;
    tools_ = new QToolBar(this);
    tools_->setObjectName(QStringLiteral("pageTools"));
    struct Tool {
        const char* name;
        const char* text;
        const char* tip;
        std::function<void()> run;
    };
    const Tool tools[] = {
        {"zoomIn", "Zoom In", "Zoom In on Diagram", [this] { selector_->zoomIn(); }},
        {"zoomOut", "Zoom Out", "Zoom Out on Diagram", [this] { selector_->zoomOut(); }},
        {"zoomToFit", "Zoom Diagram to Fit", "Zoom Diagram to Fit", [this] { selector_->zoomToFit(); }},
        {nullptr, nullptr, nullptr, {}},
        {"clearAllPages", "Clear All Pages", "Clear All Pages", [this] { clearAllPages(); }},
        {"selectUsedPages", "Select Used Pages", "Select Used Pages", [this] { selectUsedPages(); }},
        {"selectAllPages", "Select All Pages", "Select All Pages", [this] { selectAllPages(); }},
    };
    for (const Tool& tool : tools) {
        if (tool.name == nullptr) {
            tools_->addSeparator();
            continue;
        }
        QAction* action = tools_->addAction(QString::fromLatin1(tool.text));
        action->setObjectName(QString::fromLatin1(tool.name));
        action->setToolTip(QString::fromLatin1(tool.tip));
        connect(action, &QAction::triggered, this, tool.run);
    }
    // The diagram's own Page Setup: the paper and orientation it is printed on.
    auto* pageSetup = new QPushButton(QStringLiteral("Page Setup..."), this);
    pageSetup->setObjectName(QStringLiteral("pageSetup"));
    toolRow->addWidget(pageSetup);
    connect(pageSetup, &QPushButton::clicked, this, [this] {
        if (runPageSetup(view_) == PageChange::stored) recomputePages();
    });
    auto* fit = new QPushButton(QStringLiteral("Fit to page"), this);
    fit->setObjectName(QStringLiteral("fitToPage"));
    fit->setToolTip(QStringLiteral("Scale Page Bounds to fit Diagram"));
    tools_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolRow->addWidget(tools_, 1);
    toolRow->addWidget(fit);
    root->addLayout(toolRow, 1, 0, 1, 2);
    root->addWidget(selector_, 2, 0);
    root->setRowStretch(2, 1);
    root->setColumnStretch(0, 1);

    auto* side = new QVBoxLayout;
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttons->setObjectName(QStringLiteral("printButtons"));
    side->addWidget(buttons);
    auto* copiesRow = new QHBoxLayout;
    auto* copiesLabel = new QLabel(QStringLiteral("&Copies:"), this);
    copies_ = new QSpinBox(this);
    copies_->setObjectName(QStringLiteral("copies"));
    copies_->setRange(1, 999);
    copies_->setValue(std::max(1, printer_.copyCount()));
    copiesLabel->setBuddy(copies_);
    copiesRow->addWidget(copiesLabel);
    copiesRow->addWidget(copies_);
    side->addLayout(copiesRow);
    collate_ = new QCheckBox(QStringLiteral("Collate Cop&ies"), this);
    collate_->setObjectName(QStringLiteral("collate"));
    collate_->setChecked(printer_.collateCopies());
    side->addWidget(collate_);
    side->addStretch(1);
    auto* qualityLabel = new QLabel(QStringLiteral("Print &Quality:"), this);
    qualityBox_ = new QComboBox(this);
    qualityBox_->setObjectName(QStringLiteral("qualityBox"));
    qualityLabel->setBuddy(qualityBox_);
    side->addWidget(qualityLabel);
    side->addWidget(qualityBox_);
    root->addLayout(side, 2, 1);

    auto* texts = new QFormLayout;
    headerBox_ = new QLineEdit(this);
    headerBox_->setObjectName(QStringLiteral("headerBox"));
    footerBox_ = new QLineEdit(this);
    footerBox_->setObjectName(QStringLiteral("footerBox"));
    texts->addRow(QStringLiteral("Header:"), headerBox_);
    texts->addRow(QStringLiteral("Footer:"), footerBox_);
    root->addLayout(texts, 3, 0);
    toFile_ = new QCheckBox(QStringLiteral("Print to Fi&le"), this);
    toFile_->setObjectName(QStringLiteral("printToFile"));
    toFile_->setChecked(printer_.outputFormat() == QPrinter::PdfFormat);
    root->addWidget(toFile_, 3, 1, Qt::AlignBottom);

    for (QLineEdit* box : {headerBox_, footerBox_}) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &CnubixPrintDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CnubixPrintDialog::reject);
    connect(properties, &QPushButton::clicked, this, &CnubixPrintDialog::showPrinterProperties);
    connect(fit, &QPushButton::clicked, this, &CnubixPrintDialog::fitToPage);
    connect(printerBox_, &QComboBox::activated, this, &CnubixPrintDialog::choosePrinter);
    connect(findNetwork_, &QPushButton::clicked, this, &CnubixPrintDialog::findNetworkPrinters);
    connect(selector_, &PrintPageSelector::pageBoundsScaled, this, [this](double factor) {
        if (storePrintScale(printScaleOf(view_) * factor)) recomputePages();
    });
}

void CnubixPrintDialog::fillPrinters() {
    printerBox_->clear();
    for (int i = 0; i < printers_->count(); ++i) printerBox_->addItem(printers_->GetPrinterName(i));
    const QString current = printer_.printerName();
    printerIndex_ = current.isEmpty() ? -1 : printerBox_->findText(current, Qt::MatchExactly);
    if (printerIndex_ < 0 && !current.isEmpty()) {
        printerBox_->addItem(current);
        printerIndex_ = printerBox_->count() - 1;
    }
    printerBox_->setCurrentIndex(printerIndex_);
    fillQualities();
}

void CnubixPrintDialog::fillQualities() {
    QList<int> dpis;
    if (printer_.outputFormat() == QPrinter::NativeFormat && !printer_.printerName().isEmpty())
        dpis = QPrinterInfo::printerInfo(printer_.printerName()).supportedResolutions();
    if (dpis.isEmpty()) dpis = {300, 600, 1200};
    const int current = printer_.resolution();
    if (!dpis.contains(current)) dpis << current;
    std::sort(dpis.begin(), dpis.end());
    dpis.erase(std::unique(dpis.begin(), dpis.end()), dpis.end());
    qualityBox_->clear();
    for (int dpi : dpis) qualityBox_->addItem(QStringLiteral("%1 dpi").arg(dpi), dpi);
    qualityBox_->setCurrentIndex(qualityBox_->findData(current));
}

void CnubixPrintDialog::findNetworkPrinters() {
    const QStringList added = [this] {
        shell::WaitCursor wait;
        return printers_->EnumNetworkPrinters();
    }();
    printerBox_->addItems(added);
    findNetwork_->setEnabled(false);
}

void CnubixPrintDialog::choosePrinter(int index) {
    printerIndex_ = index;
    if (index < 0 || index >= printers_->count()) return;
    const QString name = printers_->GetPrinterName(index);
    // A printer of the print system has no port of its own: its queue is
    // where the jobs go, and a saved printer needs one to be re-selected.
    const QString port = printers_->ports().value(index).isEmpty() ? name : printers_->ports().value(index);
    shell::PrinterSelection selection;
    if (!printers_->SetPrinterDevice(selection, name, QString::fromLatin1(kPrintSpooler), port)) return;
    if (shell::CnubixApp* app = shell::CnubixApp::running()) app->setPrinter(selection);
    printer_.setOutputFormat(QPrinter::NativeFormat);
    selection.applyTo(printer_);
    printer_.setPageLayout(view_.canvas().pageLayout());
    fillQualities();
    recomputePages();
}

void CnubixPrintDialog::showPrinterProperties() {
    QPageSetupDialog setup(&printer_, this);
    setup.setObjectName(QStringLiteral("printerPropertiesDialog"));
    if (shell::runModal(setup) != QDialog::Accepted) return;
    opf::object* diagram = view_.modelView();
    opf::model* model = diagram != nullptr ? opf::framework::instance().model_of(diagram) : nullptr;
    if (model == nullptr) return;
    const QPageLayout chosen = printer_.pageLayout();
    const bool landscape = chosen.orientation() == QPageLayout::Landscape;
    const bool landscapeChanged = landscape != view_.canvas().isPrintLandscape() ||
                                  landscape != nbx::NBXObject::boolProp(diagram, diagram_prop::print_landscape, false);
    const std::int16_t paper = paperCodeOf(chosen.pageSize());
    const bool paperChanged = paper != 0 && paper != view_.canvas().printPaperSize();
    if (!landscapeChanged && !paperChanged) return;
    opf::transaction_object change(model, "Change Print Properties");
    if (landscapeChanged && !diagram->set_property(diagram_prop::print_landscape, opf::bool_property(landscape)))
        return;  // refused: the transaction rolls back as it goes
    if (paperChanged && !diagram->set_property(diagram_prop::paper_size, opf::short_property(paper))) return;
    if (!change.commit()) return;
    recomputePages();
}

void CnubixPrintDialog::recomputePages() {
    printer_.setPageLayout(view_.canvas().pageLayout());
    grid_.setLayout(printedPageSize(view_, printScaleOf(view_)), printedExtent(view_));
    selector_->viewport()->update();
}

bool CnubixPrintDialog::storePrintScale(double scale) {
    opf::object* diagram = view_.modelView();
    opf::model* model = diagram != nullptr ? opf::framework::instance().model_of(diagram) : nullptr;
    if (model == nullptr || !(scale > 0)) return false;
    opf::transaction_object change(model, "Change Print Scale");
    if (!diagram->set_property(diagram_prop::print_scale, opf::double_property(scale))) return false;
    return change.commit();
}

void CnubixPrintDialog::clearAllPages() {
    grid_.selectAll(false);
    selector_->viewport()->update();
}

void CnubixPrintDialog::selectAllPages() {
    grid_.selectAll(true);
    selector_->viewport()->update();
}

void CnubixPrintDialog::selectUsedPages() {
    print::selectUsedPages(view_, grid_);
    selector_->viewport()->update();
}

void CnubixPrintDialog::fitToPage() {
    const QSizeF extent = printedExtent(view_);
    if (extent.width() <= 0 || extent.height() <= 0) return;  // an empty diagram
    // The printable part of one page at scale 1, in diagram units.
    const QSizeF room = printer_.pageLayout().paintRect(QPageLayout::Inch).size() * 96.0;
    if (room.width() <= 0 || room.height() <= 0) return;
    const double scale = std::max((extent.height() + 5) / room.height(), (extent.width() + 5) / room.width());
    if (!storePrintScale(scale)) return;
    recomputePages();
    selectUsedPages();
}

bool CnubixPrintDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == headerBox_ || watched == footerBox_) {
        if (event->type() == QEvent::FocusIn) {
            edited_ = false;
        } else if (event->type() == QEvent::FocusOut && edited_) {
            if (watched == headerBox_)
                setPrintHeaderTemplate(headerBox_->text());
            else
                setPrintFooterTemplate(footerBox_->text());
            edited_ = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CnubixPrintDialog::accept() {
    // What the boxes show is what prints, also when OK is chosen from the
    // keyboard while a box still has the focus.
    setPrintHeaderTemplate(headerBox_->text());
    setPrintFooterTemplate(footerBox_->text());
    edited_ = false;
    outputFile_.clear();
    if (toFile_->isChecked()) {
        outputFile_ =
            shell::promptForFile(this, {QStringLiteral("printToFileDialog"),
                                        QStringLiteral("Print to File"),
                                        {QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("All Files (*.*)")},
                                        QStringLiteral("pdf"),
                                        true,
                                        {}});
        if (outputFile_.isEmpty()) return;  // no file chosen: the dialog stays
    }
    if (const QVariant dpi = qualityBox_->currentData(); dpi.isValid()) printer_.setResolution(dpi.toInt());
    printer_.setCopyCount(copies_->value());
    printer_.setCollateCopies(collate_->isChecked());
    printed_ = grid_.selectedPages();
    QDialog::accept();
}

}  // namespace qm::diagram::print
