#include "scroll_bar_style.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QStyleOptionSlider>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace qm::diagram {
namespace {

constexpr QStyle::SubControls kDrawnParts =
    QStyle::SC_ScrollBarGroove | QStyle::SC_ScrollBarSlider | QStyle::SC_ScrollBarSubLine | QStyle::SC_ScrollBarAddLine;

// Everything the groove's pixels follow from: not the handle's place, nor the
// range it moves in.
struct GrooveKey {
    QSize size;
    QStyle::State state;
    QStyle::SubControls active;
    qint64 palette = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QPainter::RenderHints hints;
    bool operator==(const GrooveKey&) const = default;
};

// Over a style of the application's kind of its own (a proxy takes its base
// over, so never the application's instance).
class BandedScrollBarStyle : public QProxyStyle {
public:
    explicit BandedScrollBarStyle(QStyle* base)
        : QProxyStyle(base), grooveKept_(baseStyle()->name().compare("fusion", Qt::CaseInsensitive) == 0) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (control != CC_ScrollBar || painter == nullptr || option == nullptr) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // Bands across the bar's length: the painter fills a line along
        // it a pixel (a row, or a column) at a time.
        const QRect whole = option->rect;
        const bool across = whole.height() > whole.width();
        const int length = across ? whole.height() : whole.width();
        if (length <= kScrollBarBandPixels) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // The style sets clips of its own, in place of the painter's: the
        // bands are clips of the device.
        QPaintEngine* engine = painter->paintEngine();
        const QRegion device = engine != nullptr ? engine->systemClip() : QRegion();
        const QTransform toDevice = painter->deviceTransform();
        if (engine == nullptr || toDevice.type() > QTransform::TxTranslate) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRegion all = device.isEmpty() ? QRegion(toDevice.mapRect(whole)) : device;
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        const QImage* groove = bar != nullptr ? keptGroove(*bar, *painter, widget) : nullptr;
        if (groove == nullptr) {
            for (int at = 0; at < length; at += kScrollBarBandPixels) {
                const QRect band = bandAt(whole, at);
                drawInBand(control, option, painter, widget, *engine, all & toDevice.mapRect(band), band);
            }
            engine->setSystemClip(device);
            return;
        }
        // The groove as it was kept, then the handle and the buttons over
        // it in the style's own order, each only in the bands it reaches
        // (a pixel beyond its rectangle for the edges it draws outside).
        QStyleOptionSlider handle = *bar;
        handle.subControls = SC_ScrollBarSlider;
        QStyleOptionSlider buttons = *bar;
        buttons.subControls = SC_ScrollBarSubLine | SC_ScrollBarAddLine;
        const QRect handleReach = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget).adjusted(-2, -2, 2, 2);
        const QRect subLineReach = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSubLine, widget).adjusted(-2, -2, 2, 2);
        const QRect addLineReach = subControlRect(CC_ScrollBar, bar, SC_ScrollBarAddLine, widget).adjusted(-2, -2, 2, 2);
        for (int at = 0; at < length; at += kScrollBarBandPixels) {
            const QRect band = bandAt(whole, at);
            const QRegion clip = all & toDevice.mapRect(band);
            if (clip.isEmpty()) continue;
            engine->setSystemClip(clip);
            painter->save();
            painter->setClipRect(band, Qt::IntersectClip);
            painter->setCompositionMode(QPainter::CompositionMode_Source);
            painter->drawImage(whole.topLeft(), *groove);
            painter->restore();
            if (band.intersects(handleReach)) drawInBand(control, &handle, painter, widget, *engine, clip, band);
            if (band.intersects(subLineReach) || band.intersects(addLineReach))
                drawInBand(control, &buttons, painter, widget, *engine, clip, band);
        }
        engine->setSystemClip(device);
    }

    // A bar whose every pixel the style covers needs nothing of the window
    // drawn under it first (the frame and title of its window, its
    // container).
    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        if (qobject_cast<QScrollBar*>(widget) != nullptr)
            widget->setAttribute(Qt::WA_OpaquePaintEvent, coversEveryPixel(*widget));
    }
    void unpolish(QWidget* widget) override {
        if (qobject_cast<QScrollBar*>(widget) != nullptr) widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
        QProxyStyle::unpolish(widget);
    }

private:
    // The groove the style draws first covers the bar in opaque colours of
    // its own (whatever the palette's alpha), unless it is one that shows
    // only while the pointer is over it.
    bool coversEveryPixel(const QWidget& bar) const {
        return grooveKept_ && styleHint(SH_ScrollBar_Transient, nullptr, &bar) == 0;
    }

    static QRect bandAt(const QRect& whole, int at) {
        const bool across = whole.height() > whole.width();
        return across ? QRect(whole.left(), whole.top() + at, whole.width(), kScrollBarBandPixels)
                      : QRect(whole.left() + at, whole.top(), kScrollBarBandPixels, whole.height());
    }

    void drawInBand(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget,
                    QPaintEngine& engine, const QRegion& clip, const QRect& band) const {
        engine.setSystemClip(clip);
        painter->save();
        painter->setClipRect(band, Qt::IntersectClip);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        painter->restore();
    }

    // The groove of `bar` as the style draws it alone, kept for the next
    // paints of a bar of its size and look; none where the style's parts
    // might not add up to the bar it draws in one go, or where the device's
    // pixels are not of the kind the groove is kept in.
    const QImage* keptGroove(const QStyleOptionSlider& bar, QPainter& painter, const QWidget* widget) const {
        if (!grooveKept_ || (bar.subControls & kDrawnParts) != kDrawnParts) return nullptr;
        if (styleHint(SH_ScrollBar_Transient, &bar, widget) != 0) return nullptr;
        const QPaintDevice* target = painter.paintEngine()->paintDevice();
        if (target == nullptr || target->devType() != QInternal::Image) return nullptr;
        const QImage::Format format = static_cast<const QImage*>(target)->format();
        if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return nullptr;
        const GrooveKey key{bar.rect.size(), bar.state,        bar.activeSubControls, bar.palette.cacheKey(),
                            bar.direction,   painter.renderHints()};
        for (auto kept = grooves_.begin(); kept != grooves_.end(); ++kept)
            if (kept->first == key) {
                if (kept != grooves_.begin()) std::rotate(grooves_.begin(), kept, kept + 1);
                return &grooves_.front().second;
            }
        QImage image(bar.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter into(&image);
            into.setRenderHints(painter.renderHints());
            into.translate(-bar.rect.topLeft());
            QStyleOptionSlider alone = bar;
            alone.subControls = SC_ScrollBarGroove;
            QProxyStyle::drawComplexControl(CC_ScrollBar, &alone, &into, widget);
        }
        // Enough for the two bars of a window, each in the look it has and
        // the one it had before (the pointer over it and gone, say).
        if (grooves_.size() == kGroovesKept) grooves_.pop_back();
        grooves_.emplace(grooves_.begin(), key, std::move(image));
        return &grooves_.front().second;
    }

    static constexpr std::size_t kGroovesKept = 4;
    const bool grooveKept_;
    mutable std::vector<std::pair<GrooveKey, QImage>> grooves_;
};

}  // namespace

QStyle* bandedScrollBarStyle() {
    // One for each kind of style the application has had.
    static std::map<QString, QPointer<QStyle>> made;
    const QString kind = QApplication::style()->name();
    QPointer<QStyle>& style = made[kind];
    if (style.isNull()) {
        QStyle* base = QStyleFactory::create(kind);
        if (base == nullptr) return nullptr;
        style = new BandedScrollBarStyle(base);
        // Gone with the application, after its windows.
        style->setParent(qApp);
    }
    return style.data();
}

void drawScrollBarsInBands(QAbstractScrollArea& area) {
    // A style the factory cannot make leaves the bars the application's.
    QStyle* style = bandedScrollBarStyle();
    for (QScrollBar* bar : {area.verticalScrollBar(), area.horizontalScrollBar()})
        if (bar->style() != style) bar->setStyle(style);
}

}  // namespace qm::diagram
