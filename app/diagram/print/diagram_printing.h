#pragma once
// Printing a diagram through QPrinter: the diagram cut into pages of the
// printer's paper at the diagram's "Print Scale" (diagram units per unit of
// the printed page: 2.0 prints at half size), the listed pages printed in
// order, each with its header and footer drawn over it, and rows of boxes
// drawn whatever the window's zoom.

#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;
class QPrinter;
class QRectF;

namespace qm::diagram {
class CnubixView;
}

namespace qm::diagram::print {

class PrintPageGrid;

// The diagram's "Print Scale", 1.0 when unset or not positive.
double printScaleOf(const CnubixView& view);
// One printed page in diagram units: the paper of the canvas's page set-up
// (orientation and size as the diagram's print properties say) at the scale.
QSizeF printedPageSize(const CnubixView& view, double printScale);
// What the pages must cover: from the canvas's corner to the far edge of
// its figures.
QSizeF printedExtent(const CnubixView& view);

// Pages on which some figure stands are selected, the others cleared.
void selectUsedPages(const CnubixView& view, PrintPageGrid& grid);

// The saved printer (or the system's default), set up for the diagram's
// paper; `toFile`, when not empty, makes it write a PDF file there.
void preparePrinter(QPrinter& printer, const CnubixView& view, const QString& toFile = {});

struct PrintOutcome {
    bool printed = false;  // every listed page went to the printer
    QString message;       // why not, or the first script error of a header or footer
};

// Prints the listed pages (numbers from 1, row by row over the grid); an
// empty list prints nothing and is no failure.
PrintOutcome printDiagramPages(CnubixView& view, QPrinter& printer, const std::vector<int>& pages);

// Draws one diagram page with its header and footer into `target` (device
// units of the painter); `page` of `totalPages` is what the templates see.
void paintPrintedPage(CnubixView& view, QPainter& painter, const QRectF& target, const QRectF& source, int page,
                      int totalPages, std::string* scriptError);

}  // namespace qm::diagram::print
