#include "laid_out_text.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace qm::diagram::rows {

namespace {

// The flags a layout is made for; any other goes to the painter as it is.
constexpr int kLaidOutFlags = Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignTop | Qt::AlignVCenter |
                              Qt::TextDontClip | Qt::TextWordWrap;
// Beside the glyphs of each character, what a layout keeps for itself.
constexpr qint64 kLayoutBytes = 640;
constexpr qint64 kBytesPerCharacter = 48;

// The text as the painter lays it out: a carriage return and a tab are
// blanks, a line feed ends a line.
QString asLaidOut(QString text) {
    for (QChar& c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
    }
    return text;
}

}  // namespace

LaidOutTexts& LaidOutTexts::instance() {
    static LaidOutTexts texts;
    // The layouts go with the application, before the process's statics.
    static const bool cleared = [] {
        if (QCoreApplication::instance() != nullptr) qAddPostRoutine([] { texts.clear(); });
        return true;
    }();
    (void)cleared;
    return texts;
}

bool LaidOutTexts::Key::operator==(const Key& other) const {
    return flags == other.flags && width == other.width && height == other.height && elide == other.elide &&
           atBaseline == other.atBaseline &&
           direction == other.direction && dpiX == other.dpiX && dpiY == other.dpiY && text == other.text && font == other.font;
}

std::size_t LaidOutTexts::KeyHash::operator()(const Key& key) const {
    std::size_t h = qHash(key.text);
    h = h * 1099511628211ULL ^ qHash(key.font);
    h = h * 1099511628211ULL ^ static_cast<std::size_t>(key.flags);
    h = h * 1099511628211ULL ^ static_cast<std::size_t>(key.width) << 16 ^ static_cast<std::size_t>(key.height);
    h = h * 1099511628211ULL ^ static_cast<std::size_t>(key.dpiX) << 8 ^ static_cast<std::size_t>(key.dpiY);
    h = h * 1099511628211ULL ^ static_cast<std::size_t>(key.direction);
    h = key.atBaseline ? h * 1099511628211ULL ^ 0x5bd1e995 : h;
    return key.elide ? ~h : h;
}

bool LaidOutTexts::canLayOut(const QPainter& painter, int flags, const QString& text) {
    const QPaintDevice* device = painter.device();
    if (device == nullptr || device->devType() == QInternal::Printer) return false;
    // Right to left the alignment turns round as the painter draws.
    if ((flags & ~kLaidOutFlags) != 0 || painter.layoutDirection() == Qt::RightToLeft) return false;
    // A text of several length variants picks the one that fits as it is drawn.
    return !text.contains(QChar(ushort(0x9c)));
}

void LaidOutTexts::draw(QPainter& painter, const QRect& rect, int flags, const QString& text, bool elide) {
    if (text.isEmpty() || painter.pen().style() == Qt::NoPen) return;
    if (!enabled_ || !canLayOut(painter, flags, text)) {
        painter.drawText(rect, flags,
                         elide ? painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width()) : text);
        return;
    }
    const QPaintDevice* device = painter.device();
    Key key{text,         painter.font(), painter.layoutDirection(), device->logicalDpiX(), device->logicalDpiY(),
            flags,        rect.width(),   rect.height(),             elide};
    drawKept(painter, std::move(key), rect, flags);
}

void LaidOutTexts::drawAt(QPainter& painter, QPoint baseline, const QString& text) {
    if (text.isEmpty() || painter.pen().style() == Qt::NoPen) return;
    // Line breaks and tabs the painter handles itself on a line drawn from
    // a point, and the lines through or under it, drawn for each run of one
    // script apart, end a pixel elsewhere than the layout's.
    const QFont& font = painter.font();
    const bool plain = !font.underline() && !font.strikeOut() && !font.overline() &&
                       std::none_of(text.begin(), text.end(), [](QChar c) {
                           return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') ||
                                  c == QChar::LineSeparator;
                       });
    if (!enabled_ || !plain || !canLayOut(painter, Qt::AlignLeft, text)) {
        painter.drawText(baseline, text);
        return;
    }
    const QPaintDevice* device = painter.device();
    Key key{text, painter.font(), painter.layoutDirection(), device->logicalDpiX(), device->logicalDpiY(), 0, 0, 0,
            false};
    key.atBaseline = true;
    drawKept(painter, std::move(key), QRect(baseline, QSize()), 0);
}

void LaidOutTexts::drawKept(QPainter& painter, Key key, const QRect& rect, int flags) {
    const Layout* laidOut = kept_.find(key);
    if (laidOut == nullptr) {
        ++made_;
        const qint64 bytes = kLayoutBytes + kBytesPerCharacter * key.text.size();
        Layout made = layOut(key);
        laidOut = &kept_.insert(std::move(key), std::move(made), bytes);
    }
    drawLayout(painter, rect, flags, *laidOut);
}

LaidOutTexts::Layout LaidOutTexts::layOut(const Key& key) {
    // As the painter lays a text out in a rectangle: the lines one below
    // the other, each on a whole unit, as high as the font's ascent and
    // descent with its leading between them.
    Layout entry;
    const QString shown = asLaidOut(
        key.elide ? QFontMetrics(key.font).elidedText(key.text, Qt::ElideRight, key.width) : key.text);
    if (shown.isEmpty()) return entry;
    auto layout = std::make_unique<QTextLayout>(shown, key.font);
    QTextOption option = layout->textOption();
    // The direction the painter gives: left to right, or found from the text.
    option.setTextDirection(key.direction);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    const bool wrap = (key.flags & Qt::TextWordWrap) != 0;
    const bool dontClip = (key.flags & Qt::TextDontClip) != 0;
    const qreal lineWidth = wrap ? std::max<qreal>(0, key.width) : 0x01000000;
    const qreal leading = QFontMetricsF(key.font).leading();
    qreal height = -leading;
    qreal width = 0;
    layout->beginLayout();
    if (key.atBaseline) {
        // One line whose baseline stands on the point the painter is given.
        QTextLine line = layout->createLine();
        if (line.isValid()) {
            line.setLineWidth(0x01000000);
            line.setPosition(QPointF(0, -line.ascent()));
        }
        layout->endLayout();
        entry.layout = std::move(layout);
        return entry;
    }
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid()) break;
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        if (!dontClip && height >= key.height) break;
    }
    layout->endLayout();
    if ((key.flags & Qt::AlignVCenter) != 0) entry.yOffset = (key.height - height) / 2;
    const qreal xOffset = (key.flags & Qt::AlignHCenter) != 0 ? (key.width - width) / 2 : 0;
    // Cut to the rectangle only when the text reaches out of it.
    entry.clip = !dontClip && !QRectF(0, 0, key.width, key.height).contains(QRectF(xOffset, entry.yOffset, width, height));
    entry.layout = std::move(layout);
    return entry;
}

void LaidOutTexts::drawLayout(QPainter& painter, const QRect& rect, int flags, const Layout& entry) {
    if (entry.layout == nullptr) return;
    const QRectF r(rect);
    if (entry.clip) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
    }
    for (int i = 0; i < entry.layout->lineCount(); ++i) {
        const QTextLine line = entry.layout->lineAt(i);
        const qreal xOffset = (flags & Qt::AlignHCenter) != 0 ? (r.width() - line.horizontalAdvance()) / 2 : 0;
        line.draw(&painter, QPointF(r.x() + xOffset, r.y() + entry.yOffset));
    }
    if (entry.clip) painter.restore();
}

}  // namespace qm::diagram::rows
