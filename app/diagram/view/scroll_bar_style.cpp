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
#include <map>

namespace qm::diagram {
namespace {

// Over a style of the application's kind of its own (a proxy takes its base
// over, so never the application's instance).
class BandedScrollBarStyle : public QProxyStyle {
public:
    explicit BandedScrollBarStyle(QStyle* base) : QProxyStyle(base) {}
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
        for (int at = 0; at < length; at += kScrollBarBandPixels) {
            const QRect band = across ? QRect(whole.left(), whole.top() + at, whole.width(), kScrollBarBandPixels)
                                      : QRect(whole.left() + at, whole.top(), kScrollBarBandPixels, whole.height());
            engine->setSystemClip(all & toDevice.mapRect(band));
            painter->save();
            painter->setClipRect(band, Qt::IntersectClip);
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            painter->restore();
        }
        engine->setSystemClip(device);
    }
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
