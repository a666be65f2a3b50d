#pragma once
// The texts of the rows, laid out once and drawn again from that layout.
//
// Laying a text out (breaking it into lines, shaping its glyphs) costs far
// more than drawing its glyphs, and the layout of a text in a rectangle
// depends on the text, the font, the rectangle's size and the flags alone,
// never on the zoom the painter draws it at: the glyphs are placed in the
// diagram's units and the painter's transform maps them. So a row drawn at a
// zoom it was never drawn at before draws the glyphs of a layout it already
// has, as a row drawn again at any zoom does.
//
//   LaidOutTexts::instance().draw(painter, rect, Qt::AlignLeft | Qt::AlignVCenter, text);
//
// draws exactly what painter.drawText(rect, flags, text) draws. A layout is
// found by what it was made of, so a text that changed (a rename, another
// font) finds none and is laid out anew; the layouts share one budget of
// memory and the ones drawn longest ago go first.

#include <QFont>
#include <QRect>
#include <QString>
#include <QTextLayout>
#include <cstdint>
#include <memory>

#include "core/kept_within_budget.h"

class QPainter;

namespace qm::diagram::rows {

class LaidOutTexts {
public:
    static LaidOutTexts& instance();

    // As painter.drawText(rect, flags, text); with `elide` the text is first
    // cut to the rectangle's width with an ellipsis at its right, as the
    // painter's font metrics' elidedText gives it.
    void draw(QPainter& painter, const QRect& rect, int flags, const QString& text, bool elide = false);
    // As painter.drawText(baseline, text): one line from the point on its baseline.
    void drawAt(QPainter& painter, QPoint baseline, const QString& text);

    int count() const { return kept_.count(); }
    qint64 used() const { return kept_.used(); }
    qint64 budget() const { return kept_.budget(); }
    void setBudget(qint64 bytes) { kept_.setBudget(bytes); }
    void clear() { kept_.clear(); }
    // Off: every text is drawn by the painter as it stands, and no layout
    // is made or used (to compare the two).
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // How many layouts were made: a draw that found one makes none.
    std::uint64_t layoutsMade() const { return made_; }

private:
    struct Key {
        QString text;
        QFont font;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        int dpiX = 0;
        int dpiY = 0;
        int flags = 0;
        int width = 0;
        int height = 0;
        bool elide = false;
        bool atBaseline = false;  // laid out from a point on its baseline, not in a rectangle
        bool operator==(const Key& other) const;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Layout {
        std::unique_ptr<QTextLayout> layout;  // null: nothing to draw
        qreal yOffset = 0;
        bool clip = false;
    };

    static bool canLayOut(const QPainter& painter, int flags, const QString& text);
    void drawKept(QPainter& painter, Key key, const QRect& rect, int flags);
    static Layout layOut(const Key& key);
    static void drawLayout(QPainter& painter, const QRect& rect, int flags, const Layout& laidOut);

    KeptWithinBudget<Key, Layout, KeyHash> kept_{qint64(64) * 1024 * 1024};
    std::uint64_t made_ = 0;
    bool enabled_ = true;
};

}  // namespace qm::diagram::rows
