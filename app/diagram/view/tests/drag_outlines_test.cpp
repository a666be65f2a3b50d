// The block of where symbols dragged out of a diagram stood may come from
// another program: whatever it holds, it is read back exactly or refused as
// a whole, never half read.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QRectF>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "drag_outlines.h"

namespace qm::diagram::testing {
namespace {

QByteArray blockOf(const std::function<void(QDataStream&)>& write) {
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out.setByteOrder(QDataStream::LittleEndian);
    write(out);
    return block;
}

TEST(DraggedSymbolsBlock, IsReadBackExactlyOrRefusedWhole) {
    DraggedSymbols symbols;
    symbols.canvas = "42:7f00";
    symbols.start = {120.5, 80};
    symbols.bounds = {QRectF(100, 60, 180, 90), QRectF(400, 60, 150, 70)};
    const QByteArray good = writeDraggedSymbols(symbols);
    const auto back = readDraggedSymbols(good);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->canvas, symbols.canvas);
    EXPECT_EQ(back->start, symbols.start);
    EXPECT_EQ(back->bounds, symbols.bounds);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::string name;
        QByteArray block;
    };
    const std::vector<Case> refused{
        {"empty", {}},
        {"cut short", good.left(good.size() - 3)},
        {"another version",
         blockOf([](QDataStream& out) { out << quint32(2) << QString("x") << QPointF(1, 1) << quint32(0); })},
        {"no symbols",
         blockOf([](QDataStream& out) { out << quint32(1) << QString("x") << QPointF(1, 1) << quint32(0); })},
        {"a count far beyond its bytes",
         blockOf([](QDataStream& out) { out << quint32(1) << QString("x") << QPointF(1, 1) << quint32(4000000000u); })},
        {"a bound that is not a number", blockOf([nan](QDataStream& out) {
             out << quint32(1) << QString("x") << QPointF(1, 1) << quint32(1) << QRectF(nan, 0, 10, 10);
         })},
        {"a start that is not a number", blockOf([nan](QDataStream& out) {
             out << quint32(1) << QString("x") << QPointF(nan, 1) << quint32(1) << QRectF(0, 0, 10, 10);
         })},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(readDraggedSymbols(c.block).has_value());
    }
}

}  // namespace
}  // namespace qm::diagram::testing
