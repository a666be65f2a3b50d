#include "diagram_printing.h"

#include <QGraphicsItem>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/font_cache.h"
#include "diagram_view.h"
#include "nbx/geometry.h"
#include "opf/object.h"
#include "page_grid.h"
#include "printing/printer_list.h"
#include "print_templates.h"

namespace qm::diagram::print {
namespace {

// The canvas draws 96 units to the inch.
constexpr qreal kUnitsPerInch = 96.0;

enum class Edge { top, bottom };

// Draws the three parts of a template along one edge of the page.
void drawTemplate(QPainter& painter, const QRectF& page, const QString& text, Edge edge, opf::object* diagram,
                  int number, int total, std::string* scriptError) {
    if (text.isEmpty()) return;
    const PrintTemplateParts parts = splitPrintTemplate(text.toStdString());
    const qreal y = edge == Edge::top ? page.top() + 1 : page.bottom() - 2;
    const Qt::Alignment vertical = edge == Edge::top ? Qt::AlignTop : Qt::AlignBottom;
    struct Placed {
        const std::string* part;
        Qt::Alignment horizontal;
    };
    for (const Placed& placed : {Placed{&parts.left, Qt::AlignLeft}, Placed{&parts.centre, Qt::AlignHCenter},
                                 Placed{&parts.right, Qt::AlignRight}}) {
        if (placed.part->empty()) continue;
        const QString shown =
            QString::fromStdString(evaluatePrintPart(diagram, *placed.part, number, total, scriptError));
        // A rectangle whose one edge is the anchor point: the text hangs
        // from it (or stands on it) and aligns to it.
        const qreal width = page.width() - 4;
        QRectF anchor(page.left() + 2, edge == Edge::top ? y : y - page.height(), width, page.height());
        painter.drawText(anchor, static_cast<int>(placed.horizontal | vertical) | Qt::TextDontClip, shown);
    }
}

}  // namespace

double printScaleOf(const CnubixView& view) {
    const opf::object* diagram = view.modelView();
    const double scale = diagram != nullptr ? opf::value_of<double>(*diagram, diagram_prop::print_scale, 1.0) : 1.0;
    return scale > 0 ? scale : 1.0;
}

QSizeF printedPageSize(const CnubixView& view, double printScale) {
    const QSizeF inches = view.canvas().pageLayout().fullRect(QPageLayout::Inch).size();
    return inches * kUnitsPerInch * printScale;
}

QSizeF printedExtent(const CnubixView& view) {
    CnubixModel& canvas = view.canvas();
    canvas.layoutPendingBoxes();
    QRectF used;
    for (const QGraphicsItem* item : canvas.components())
        if (item->isVisible()) used |= item->sceneBoundingRect();
    return {std::max<qreal>(0, used.right()), std::max<qreal>(0, used.bottom())};
}

void selectUsedPages(const CnubixView& view, PrintPageGrid& grid) {
    // Each figure marks the pages it reaches: one pass over the figures,
    // whatever the count of pages.
    std::vector<bool> used(static_cast<std::size_t>(grid.pageCount()) + 1, false);
    const QSizeF page = grid.pageSize();
    if (page.width() >= 1 && page.height() >= 1) {
        for (const QGraphicsItem* item : view.canvas().components()) {
            if (!item->isVisible()) continue;
            const QRectF r = item->sceneBoundingRect();
            const int firstColumn = std::max(0, static_cast<int>(r.left() / page.width()));
            const int lastColumn = std::min(grid.columns() - 1, static_cast<int>(r.right() / page.width()));
            const int firstRow = std::max(0, static_cast<int>(r.top() / page.height()));
            const int lastRow = std::min(grid.rows() - 1, static_cast<int>(r.bottom() / page.height()));
            for (int row = firstRow; row <= lastRow; ++row)
                for (int column = firstColumn; column <= lastColumn; ++column)
                    used[static_cast<std::size_t>(row * grid.columns() + column + 1)] = true;
        }
    }
    grid.selectWhere([&used](int number) { return used[static_cast<std::size_t>(number)]; });
}

void preparePrinter(QPrinter& printer, const CnubixView& view, const QString& toFile) {
    shell::applyProgramPrinter(printer);
    // The diagram's own paper and orientation decide how it is cut.
    printer.setPageLayout(view.canvas().pageLayout());
    printer.setFullPage(false);
    if (!toFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(toFile);
    }
}

void paintPrintedPage(CnubixView& view, QPainter& painter, const QRectF& target, const QRectF& source, int page,
                      int totalPages, std::string* scriptError) {
    painter.save();
    painter.fillRect(target, Qt::white);
    view.paintRegion(painter, target, source);
    painter.restore();
    painter.save();
    // The print font is sized in diagram units; the header and footer are
    // drawn in the printer's own.
    if (DiagramFontEntry* entry = DiagramFontCache::instance().printFont()) {
        QFont font = entry->font;
        const int dpi = painter.device() != nullptr ? painter.device()->logicalDpiY() : static_cast<int>(kUnitsPerInch);
        if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * dpi / kUnitsPerInch)));
        painter.setFont(font);
    }
    painter.setPen(Qt::black);
    drawTemplate(painter, target, printHeaderTemplate(), Edge::top, view.modelView(), page, totalPages, scriptError);
    drawTemplate(painter, target, printFooterTemplate(), Edge::bottom, view.modelView(), page, totalPages, scriptError);
    painter.restore();
}

PrintOutcome printDiagramPages(CnubixView& view, QPrinter& printer, const std::vector<int>& pages) {
    PrintOutcome outcome;
    if (pages.empty()) {
        outcome.printed = true;
        return outcome;
    }
    PrintPageGrid grid;
    grid.setLayout(printedPageSize(view, printScaleOf(view)), printedExtent(view));
    QPainter painter;
    if (!painter.begin(&printer)) {
        outcome.message = printer.outputFileName().isEmpty()
                              ? QStringLiteral("The printer \"%1\" could not be opened.").arg(printer.printerName())
                              : QStringLiteral("Unable to create or overwrite %1").arg(printer.outputFileName());
        return outcome;
    }
    const QRectF target(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    std::string scriptError;
    const int total = static_cast<int>(pages.size());
    for (int k = 0; k < total; ++k) {
        if (k > 0 && !printer.newPage()) {
            outcome.message = QStringLiteral("The printer refused page %1.").arg(k + 1);
            painter.end();
            return outcome;
        }
        const QRectF source = grid.pageRect(pages[static_cast<std::size_t>(k)]);
        if (source.isEmpty()) continue;  // past the grid: nothing of the diagram is there
        paintPrintedPage(view, painter, target, source, k + 1, total, &scriptError);
    }
    outcome.printed = painter.end();
    if (!outcome.printed)
        outcome.message = QStringLiteral("The diagram could not be printed.");
    else if (!scriptError.empty())
        outcome.message = QString::fromStdString(scriptError);
    return outcome;
}

}  // namespace qm::diagram::print
