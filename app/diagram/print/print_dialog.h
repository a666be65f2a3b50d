#pragma once
// The print dialog of a diagram: the printer, its page set-up, the header and
// footer templates, the copies, printing to a file, and the diagram cut into
// pages (the page selector) to choose which pages print, zoom the miniature
// and fit the pages to the diagram. Changes of the print scale and of the
// page set-up are edits of the diagram, each one transaction.

#include <QDialog>
#include <memory>
#include <vector>

#include "page_grid.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QSpinBox;
class QToolBar;

namespace qm::shell {
class CEnumPrinters;
}

namespace qm::diagram {
class CnubixView;
}

namespace qm::diagram::print {

class PrintPageSelector;

class CnubixPrintDialog : public QDialog {
    Q_OBJECT
public:
    CnubixPrintDialog(CnubixView& view, QPrinter& printer, QWidget* parent = nullptr);
    ~CnubixPrintDialog() override;

    // The pages chosen on OK, row by row (empty before).
    const std::vector<int>& printedPages() const { return printed_; }
    // The PDF file to print to, chosen on OK when "Print to File" is ticked.
    const QString& outputFile() const { return outputFile_; }

    PrintPageGrid& grid() { return grid_; }
    PrintPageSelector& selector() const { return *selector_; }

    // The tool bar's page commands.
    void clearAllPages();
    void selectAllPages();
    // Pages on which some figure stands print, the others not.
    void selectUsedPages();
    // Scales the pages so that the diagram fits one page ("Fit to page").
    void fitToPage();

    // "&Find Network Printers": the network printers the print system
    // reaches now are added to the printer box, once.
    void findNetworkPrinters();

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void accept() override;

private:
    void buildLayout();
    void fillPrinters();
    // The resolutions the chosen printer prints at ("Print &Quality:"); for
    // a file, or a printer that tells none, the usual ones of a PDF.
    void fillQualities();
    void choosePrinter(int index);
    void showPrinterProperties();
    // Re-cuts the pages for the diagram's scale and the printer's paper.
    void recomputePages();
    // "Change Print Scale": false when the model refused it.
    bool storePrintScale(double scale);

    CnubixView& view_;
    QPrinter& printer_;
    std::unique_ptr<shell::CEnumPrinters> printers_;
    PrintPageGrid grid_;
    PrintPageSelector* selector_ = nullptr;
    QToolBar* tools_ = nullptr;
    QComboBox* printerBox_ = nullptr;
    QComboBox* qualityBox_ = nullptr;
    QPushButton* findNetwork_ = nullptr;
    QLineEdit* headerBox_ = nullptr;
    QLineEdit* footerBox_ = nullptr;
    QCheckBox* toFile_ = nullptr;
    QSpinBox* copies_ = nullptr;
    QCheckBox* collate_ = nullptr;
    int printerIndex_ = -1;
    // Whether the focused header or footer box was typed in.
    bool edited_ = false;
    std::vector<int> printed_;
    QString outputFile_;
};

}  // namespace qm::diagram::print
