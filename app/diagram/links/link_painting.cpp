#include "link_painting.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygon>
#include <algorithm>

#include "line_routes.h"

namespace qm::diagram::links {

namespace {

QPolygon polygonOf(const std::vector<Point>& points) {
    QPolygon out;
    out.reserve(static_cast<int>(points.size()));
    for (const Point& p : points) out << QPoint(p.x, p.y);
    return out;
}

QPen penOf(QColor colour, int width, int style) {
    QPen pen(colour);
    pen.setStyle(qtPenStyle(style));
    pen.setWidth(style == 0 ? std::max(width, 1) : 1);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

}  // namespace

Qt::PenStyle qtPenStyle(int style) {
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    default: return Qt::SolidLine;
    }
}

PreparedStrokes prepareLine(const std::vector<Point>& line, const LinePen& pen, int firstHalfStyle,
                            int secondHalfStyle) {
    PreparedStrokes out;
    if (line.size() < 2) return out;
    const auto stroke = [&](const QPen& p, const std::vector<Point>& points) {
        out.push_back({PreparedStroke::Kind::Polyline, p, Qt::NoBrush, polygonOf(points)});
    };
    if (firstHalfStyle == -1 && secondHalfStyle == -1) {
        stroke(penOf(pen.colour, pen.width, pen.style), line);
    } else {
        const LineHalves halves = splitLineHalves(line);
        const QPen base = penOf(pen.colour, pen.width, pen.style);
        stroke(firstHalfStyle == -1 ? base : penOf(pen.colour, pen.width, firstHalfStyle), halves.first);
        stroke(secondHalfStyle == -1 ? base : penOf(pen.colour, pen.width, secondHalfStyle), halves.second);
    }
    return out;
}

PreparedStrokes prepareEndSymbol(const std::vector<SymbolStroke>& strokes, QColor colour) {
    PreparedStrokes out;
    const QPen line(colour, 0, Qt::SolidLine);
    const QPen thin(colour, 1, Qt::SolidLine);
    for (const SymbolStroke& s : strokes) {
        if (s.kind == SymbolStroke::Kind::Line) {
            out.push_back({PreparedStroke::Kind::Line, line, Qt::NoBrush, polygonOf(s.points)});
            continue;
        }
        QBrush brush = Qt::NoBrush;
        switch (s.fill) {
        case SymbolFill::LineColour: brush = QBrush(colour); break;
        case SymbolFill::White: brush = QBrush(Qt::white); break;
        case SymbolFill::Black: brush = QBrush(Qt::black); break;
        case SymbolFill::None: break;
        }
        out.push_back({s.kind == SymbolStroke::Kind::Ellipse ? PreparedStroke::Kind::Ellipse
                                                              : PreparedStroke::Kind::Polygon,
                       s.thinOutline ? thin : line, brush, polygonOf(s.points)});
    }
    return out;
}

void paintPrepared(QPainter& painter, const PreparedStrokes& strokes) { paintPrepared(painter, {&strokes}); }

void paintPrepared(QPainter& painter, std::initializer_list<const PreparedStrokes*> lists) {
    if (std::all_of(lists.begin(), lists.end(), [](const PreparedStrokes* l) { return l->empty(); })) return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // Each stroke sets the pen it draws with, and the brush where it fills.
    for (const PreparedStrokes* list : lists) {
        for (const PreparedStroke& s : *list) {
            painter.setPen(s.pen);
            switch (s.kind) {
            case PreparedStroke::Kind::Polyline: painter.drawPolyline(s.points); break;
            case PreparedStroke::Kind::Line: painter.drawLine(s.points.point(0), s.points.point(1)); break;
            case PreparedStroke::Kind::Ellipse:
                painter.setBrush(s.brush);
                painter.drawEllipse(QRect(s.points.point(0), s.points.point(1)));
                break;
            case PreparedStroke::Kind::Polygon:
                painter.setBrush(s.brush);
                painter.drawPolygon(s.points);
                break;
            }
        }
    }
    painter.restore();
}

void paintLine(QPainter& painter, const std::vector<Point>& line, const LinePen& pen, int firstHalfStyle,
               int secondHalfStyle) {
    paintPrepared(painter, prepareLine(line, pen, firstHalfStyle, secondHalfStyle));
}

void paintShadedLine(QPainter& painter, const std::vector<Point>& line, QColor colour, int width, QColor highlight) {
    if (line.size() < 2) return;
    const int n = bandCount(width);
    std::vector<QPen> pens;
    const auto rgb = bandColours({static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                                  static_cast<std::uint8_t>(colour.blue())},
                                 n);
    for (const Rgb& c : rgb) pens.emplace_back(QColor(c.r, c.g, c.b), 1);
    if (highlight.isValid()) {
        pens.front() = QPen(highlight, 1);
        pens.back() = QPen(highlight, 1);
    }
    const std::vector<int> offsets = bandOffsets(n);
    const int lowest = offsets.front();
    const int highest = offsets.back();
    // A route point where a horizontal and a vertical run meet.
    const auto isBend = [&](std::size_t i) {
        if (i == 0 || i + 1 >= line.size()) return false;
        const Point a = line[i - 1], c = line[i], b = line[i + 1];
        const bool inHorizontal = a.y == c.y && a.x != c.x;
        const bool outHorizontal = b.y == c.y && b.x != c.x;
        return inHorizontal != outHorizontal;
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (std::size_t i = 1; i < line.size(); ++i) {
        const Point a = line[i - 1];
        const Point b = line[i];
        const bool vertical = a.x == b.x;
        // The bands stop short of the squares at the bends, which are
        // painted below, pixel by pixel.
        int low = vertical ? std::min(a.y, b.y) : std::min(a.x, b.x);
        int high = vertical ? std::max(a.y, b.y) : std::max(a.x, b.x);
        const bool aLow = (vertical ? a.y : a.x) <= (vertical ? b.y : b.x);
        if (isBend(i - 1)) (aLow ? low : high) = aLow ? low + highest + 1 : high + lowest - 1;
        if (isBend(i)) (aLow ? high : low) = aLow ? high + lowest - 1 : low + highest + 1;
        if (low > high) continue;
        for (int k = 0; k < n; ++k) {
            const int o = offsets[static_cast<std::size_t>(k)];
            painter.setPen(bandPen(pens, k));
            // The light side left of vertical runs and above horizontal ones.
            if (vertical) {
                painter.drawLine(QPoint(a.x + o, low), QPoint(a.x + o, high));
            } else {
                painter.drawLine(QPoint(low, a.y + o), QPoint(high, a.y + o));
            }
        }
    }
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        if (!isBend(i)) continue;
        const Point c = line[i];
        const Point prev = line[i - 1];
        const Point next = line[i + 1];
        const Point h = prev.y == c.y ? prev : next;  // the horizontal run's far end
        const Point v = prev.y == c.y ? next : prev;  // the vertical run's far end
        const int hx = h.x < c.x ? -1 : 1;            // the horizontal run lies west (-1) or east of the bend
        const int vy = v.y > c.y ? 1 : -1;            // the vertical run lies south (1) or north of it
        for (int ku = 0; ku < n; ++ku) {
            for (int kv = 0; kv < n; ++kv) {
                const int u = offsets[static_cast<std::size_t>(ku)];
                const int w = offsets[static_cast<std::size_t>(kv)];
                // The diagonal from the inner to the outer corner of the bend
                // splits the square; on it, a bend west and south goes to the
                // horizontal run, one east and north to the vertical run.
                const int side = u * vy - w * hx;
                const bool horizontal = side == 0 ? (hx < 0 && vy > 0) : ((side > 0) == (hx * vy > 0));
                painter.setPen(bandPen(pens, horizontal ? kv : ku));
                painter.drawPoint(c.x + u, c.y + w);
            }
        }
    }
    painter.restore();
}

void paintEndSymbol(QPainter& painter, const std::vector<SymbolStroke>& strokes, QColor colour) {
    paintPrepared(painter, prepareEndSymbol(strokes, colour));
}

QPainterPath lineOutline(const std::vector<Point>& line, int halfWidth) {
    QPainterPath path;
    if (line.empty()) return path;
    path.moveTo(line.front().x, line.front().y);
    for (std::size_t i = 1; i < line.size(); ++i) path.lineTo(line[i].x, line[i].y);
    QPainterPathStroker stroker;
    stroker.setWidth(2 * halfWidth);
    return stroker.createStroke(path);
}

}  // namespace qm::diagram::links
