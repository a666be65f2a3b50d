#pragma once
// Drawing the lines and end symbols of links with a QPainter: one piece, two
// halves with pens of their own, or shaded bands; the end symbols in the
// line's colour.

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>
#include <QRect>
#include <initializer_list>
#include <vector>

#include "end_symbols.h"
#include "link_geometry.h"

class QPainter;

namespace qm::diagram::links {

// A Windows-style pen style (0 solid, 1 dashed, 2 dotted) as a Qt pen style.
Qt::PenStyle qtPenStyle(int style);

struct LinePen {
    QColor colour = Qt::black;
    int width = 1;
    int style = 0;  // 0 solid, 1 dashed, 2 dotted; a style other than solid is drawn one unit wide
};

// A line and its end symbols made ready for painting: the pens, brushes and
// polygons its paint hands the painter, kept while the line stays as it is.
struct PreparedStroke {
    enum class Kind { Polyline, Line, Ellipse, Polygon } kind = Kind::Polyline;
    QPen pen;
    QBrush brush;  // Ellipse and Polygon
    QPolygon points;  // Line: two; Ellipse: top-left and bottom-right
};
using PreparedStrokes = std::vector<PreparedStroke>;

// The line whole, or in two halves when either half has a style.
PreparedStrokes prepareLine(const std::vector<Point>& line, const LinePen& pen, int firstHalfStyle = -1,
                            int secondHalfStyle = -1);
// An end symbol's strokes in the line's colour.
PreparedStrokes prepareEndSymbol(const std::vector<SymbolStroke>& strokes, QColor colour);
// Paints what was prepared, leaving the painter as it was.
void paintPrepared(QPainter& painter, const PreparedStrokes& strokes);
// Paints each of several prepared lists in turn, the painter's state kept
// once for all of them.
void paintPrepared(QPainter& painter, std::initializer_list<const PreparedStrokes*> lists);

// The line in one piece, or in two halves when either half has a style.
void paintLine(QPainter& painter, const std::vector<Point>& line, const LinePen& pen, int firstHalfStyle = -1,
               int secondHalfStyle = -1);

// The line as `width` shaded bands (3 to 5), near white at the upper left to
// the line colour at the lower right; `highlight`, when valid, takes the two
// outer bands.
void paintShadedLine(QPainter& painter, const std::vector<Point>& line, QColor colour, int width,
                     QColor highlight = QColor());

// An end symbol's strokes in the line's colour.
void paintEndSymbol(QPainter& painter, const std::vector<SymbolStroke>& strokes, QColor colour);

// The outline a line with its end symbols covers, for hits and repaints.
QPainterPath lineOutline(const std::vector<Point>& line, int halfWidth);

}  // namespace qm::diagram::links
