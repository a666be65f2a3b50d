#include "emf_paint_device.h"

#include <QFile>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace qm::diagram::exporting {
namespace {

// Record types of the format.
enum : std::uint32_t {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_EOF = 14,
    EMR_SETBKMODE = 18,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
};
constexpr std::uint32_t kStockNullBrush = 0x80000000u | 5u;
constexpr std::uint32_t kStockNullPen = 0x80000000u | 8u;
constexpr std::uint32_t kTransparent = 1;
constexpr std::uint32_t kTextBaseline = 24;
constexpr std::uint32_t kSrcCopy = 0x00CC0020u;
constexpr int kDotsPerInch = 96;
// The handles the records use: pen, brush and font, selected in turn.
constexpr std::uint32_t kPenHandle = 1;
constexpr std::uint32_t kBrushHandle = 2;
constexpr std::uint32_t kFontHandle = 3;
constexpr std::uint16_t kHandleCount = 4;  // the three and the reserved index 0

std::uint32_t colorRef(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

// A gradient draws in one colour, halfway between its ends; any other brush
// in its own.
QColor solidColorOf(const QBrush& brush) {
    if (const QGradient* gradient = brush.gradient(); gradient != nullptr && !gradient->stops().isEmpty()) {
        const QColor from = gradient->stops().front().second;
        const QColor to = gradient->stops().back().second;
        return QColor((from.red() + to.red()) / 2, (from.green() + to.green()) / 2, (from.blue() + to.blue()) / 2);
    }
    return brush.color();
}

// One record, built field by field in the format's little-endian order.
class Record {
public:
    explicit Record(std::uint32_t type) {
        u32(type);
        u32(0);  // size, filled in by bytes()
    }
    Record& u32(std::uint32_t v) {
        char b[4];
        qToLittleEndian(v, b);
        data_.append(b, 4);
        return *this;
    }
    Record& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    Record& u16(std::uint16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        data_.append(b, 2);
        return *this;
    }
    Record& u8(std::uint8_t v) {
        data_.append(static_cast<char>(v));
        return *this;
    }
    Record& f32(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return u32(bits);
    }
    Record& rect(const QRect& r) { return i32(r.left()).i32(r.top()).i32(r.right()).i32(r.bottom()); }
    Record& raw(const QByteArray& bytes) {
        data_.append(bytes);
        return *this;
    }
    Record& padTo4() {
        while (data_.size() % 4 != 0) data_.append('\0');
        return *this;
    }
    // The fields without the record's type and size (a structure inside another record).
    QByteArray fields() const { return data_.mid(8); }
    QByteArray bytes() {
        padTo4();
        qToLittleEndian(static_cast<std::uint32_t>(data_.size()), data_.data() + 4);
        return data_;
    }

private:
    QByteArray data_;
};

}  // namespace

class EmfPaintEngine : public QPaintEngine {
public:
    EmfPaintEngine(QString path, QSize size)
        : QPaintEngine(QPaintEngine::AllFeatures), path_(std::move(path)), size_(size) {}

    bool written() const { return written_; }
    const QString& error() const { return error_; }

    bool begin(QPaintDevice*) override {
        records_.clear();
        recordCount_ = 0;
        bounds_ = QRect();
        written_ = false;
        error_.clear();
        penMade_ = brushMade_ = fontSelected_ = false;
        add(Record(EMR_SETBKMODE).u32(kTransparent));
        add(Record(EMR_SETTEXTALIGN).u32(kTextBaseline));
        selectPen(QPen(Qt::black));
        selectBrush(QBrush(Qt::NoBrush));
        return true;
    }

    bool end() override {
        add(Record(EMR_EOF).u32(0).u32(16).u32(20));
        QByteArray file = header();
        file.append(records_);
        QFile out(path_);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            error_ = out.errorString();
            return false;
        }
        written_ = out.write(file) == file.size() && out.flush();
        if (!written_) error_ = out.errorString();
        out.close();
        return written_;
    }

    void updateState(const QPaintEngineState& state) override {
        const QPaintEngine::DirtyFlags flags = state.state();
        if (flags & DirtyTransform) transform_ = state.transform();
        if (flags & DirtyPen) pen_ = state.pen();
        if (flags & DirtyBrush) brush_ = state.brush();
        if (flags & DirtyFont) font_ = state.font();
    }

    void drawPath(const QPainterPath& path) override {
        const QList<QPolygonF> polygons = path.toSubpathPolygons(transform_);
        const bool fill = brush_.style() != Qt::NoBrush;
        for (const QPolygonF& polygon : polygons) {
            const bool closed = polygon.size() > 2 && polygon.isClosed();
            drawVertices(polygon, fill && closed);
        }
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPolygonF polygon;
        polygon.reserve(count);
        for (int i = 0; i < count; ++i) polygon << transform_.map(points[i]);
        drawVertices(polygon, mode != PolylineMode && brush_.style() != Qt::NoBrush, mode != PolylineMode);
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QString text = item.text();
        if (text.isEmpty()) return;
        const QPoint at = transform_.map(p).toPoint();
        const qreal scale = std::sqrt(std::abs(transform_.determinant()));
        const QFont font = item.font();
        const qreal pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * kDotsPerInch / 72.0;
        selectFont(font, static_cast<int>(std::lround(pixels * scale)));
        add(Record(EMR_SETTEXTCOLOR).u32(colorRef(pen_.color())));
        const int n = static_cast<int>(text.size());
        const int advance = static_cast<int>(std::lround(item.width() * scale / std::max(1, n)));
        const QRect box(at.x(), at.y() - static_cast<int>(pixels * scale), static_cast<int>(item.width() * scale) + 1,
                        static_cast<int>(pixels * scale * 1.3) + 1);
        note(box);
        const int stringOffset = 76;
        const int stringBytes = (n * 2 + 3) / 4 * 4;
        Record r(EMR_EXTTEXTOUTW);
        r.rect(box).u32(1).f32(0).f32(0);  // compatible graphics mode, no scaling
        r.i32(at.x()).i32(at.y()).u32(static_cast<std::uint32_t>(n)).u32(stringOffset).u32(0).rect(QRect());
        r.u32(static_cast<std::uint32_t>(stringOffset + stringBytes));
        for (QChar c : text) r.u16(c.unicode());
        r.padTo4();
        for (int i = 0; i < n; ++i) r.i32(advance);
        add(r);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override {
        const QImage part = image.copy(sr.toRect()).convertToFormat(QImage::Format_RGB32);
        if (part.isNull()) return;
        const QRect target = transform_.mapRect(r).toRect();
        note(target);
        const int w = part.width();
        const int h = part.height();
        // The bitmap's header: 32 bits a pixel, rows bottom-up, uncompressed.
        Record bmi(0);
        bmi.u32(40).i32(w).i32(h).u16(1).u16(32).u32(0).u32(static_cast<std::uint32_t>(w * h * 4)).i32(0).i32(0);
        bmi.u32(0).u32(0);
        const QByteArray info = bmi.fields();
        QByteArray bits;
        bits.reserve(w * h * 4);
        for (int y = h - 1; y >= 0; --y) bits.append(reinterpret_cast<const char*>(part.constScanLine(y)), w * 4);
        const int headerSize = 80;
        Record rec(EMR_STRETCHDIBITS);
        rec.rect(target).i32(target.left()).i32(target.top()).i32(0).i32(0).i32(w).i32(h);
        rec.u32(headerSize).u32(static_cast<std::uint32_t>(info.size()));
        rec.u32(static_cast<std::uint32_t>(headerSize + info.size())).u32(static_cast<std::uint32_t>(bits.size()));
        rec.u32(0).u32(kSrcCopy).i32(target.width()).i32(target.height());
        rec.raw(info).raw(bits);
        add(rec);
    }

    Type type() const override { return QPaintEngine::User; }

private:
    void add(Record record) {
        records_.append(record.bytes());
        ++recordCount_;
    }

    void note(const QRect& r) { bounds_ |= r.intersected(QRect(QPoint(0, 0), size_)); }

    void selectPen(const QPen& pen) {
        if (pen.style() == Qt::NoPen) {
            add(Record(EMR_SELECTOBJECT).u32(kStockNullPen));
        } else {
            const qreal scale = std::sqrt(std::abs(transform_.determinant()));
            const int width = pen.isCosmetic() ? std::max(1, static_cast<int>(pen.widthF()))
                                               : std::max(1, static_cast<int>(std::lround(pen.widthF() * scale)));
            const std::uint32_t style = pen.style() == Qt::DashLine ? 1 : pen.style() == Qt::DotLine ? 2 : 0;
            add(Record(EMR_SELECTOBJECT).u32(kStockNullPen));
            if (std::exchange(penMade_, true)) add(Record(EMR_DELETEOBJECT).u32(kPenHandle));
            add(Record(EMR_CREATEPEN)
                    .u32(kPenHandle)
                    .u32(style)
                    .i32(width)
                    .i32(0)
                    .u32(colorRef(solidColorOf(pen.brush()))));
            add(Record(EMR_SELECTOBJECT).u32(kPenHandle));
        }
        selectedPen_ = pen;
    }

    void selectBrush(const QBrush& brush) {
        if (brush.style() == Qt::NoBrush) {
            add(Record(EMR_SELECTOBJECT).u32(kStockNullBrush));
        } else {
            add(Record(EMR_SELECTOBJECT).u32(kStockNullBrush));
            if (std::exchange(brushMade_, true)) add(Record(EMR_DELETEOBJECT).u32(kBrushHandle));
            add(Record(EMR_CREATEBRUSHINDIRECT).u32(kBrushHandle).u32(0).u32(colorRef(solidColorOf(brush))).u32(0));
            add(Record(EMR_SELECTOBJECT).u32(kBrushHandle));
        }
        selectedBrush_ = brush;
    }

    void selectFont(const QFont& font, int pixels) {
        if (fontSelected_ && font == selectedFont_ && pixels == selectedFontPixels_) return;
        if (fontSelected_) add(Record(EMR_DELETEOBJECT).u32(kFontHandle));
        Record r(EMR_EXTCREATEFONTINDIRECTW);
        r.u32(kFontHandle).i32(-std::max(1, pixels)).i32(0).i32(0).i32(0);
        r.i32(font.bold() ? 700 : 400).u8(font.italic() ? 1 : 0).u8(font.underline() ? 1 : 0);
        r.u8(font.strikeOut() ? 1 : 0).u8(1).u8(0).u8(0).u8(0).u8(0);
        const QString face = font.family().left(31);
        for (int i = 0; i < 32; ++i) r.u16(i < face.size() ? face.at(i).unicode() : 0);
        add(r);
        add(Record(EMR_SELECTOBJECT).u32(kFontHandle));
        fontSelected_ = true;
        selectedFont_ = font;
        selectedFontPixels_ = pixels;
    }

    void drawVertices(const QPolygonF& polygon, bool fill, bool closed = false) {
        if (polygon.size() < 2) return;
        if (pen_ != selectedPen_) selectPen(pen_);
        const QBrush wanted = fill ? brush_ : QBrush(Qt::NoBrush);
        if (wanted != selectedBrush_) selectBrush(wanted);
        QPolygon points = polygon.toPolygon();
        if (closed && !fill && points.front() != points.back()) points << points.front();
        const QRect box = points.boundingRect();
        note(box);
        Record r(fill ? EMR_POLYGON : EMR_POLYLINE);
        r.rect(box).u32(static_cast<std::uint32_t>(points.size()));
        for (const QPoint& pt : points) r.i32(pt.x()).i32(pt.y());
        add(r);
    }

    QByteArray header() const {
        const QRect bounds = bounds_.isNull() ? QRect(0, 0, 1, 1) : bounds_;
        // The frame in hundredths of a millimetre.
        const auto hmm = [](int pixels) {
            return static_cast<std::int32_t>(std::lround(pixels * 2540.0 / kDotsPerInch));
        };
        const int referenceWidth = std::max(1, size_.width());
        const int referenceHeight = std::max(1, size_.height());
        Record h(EMR_HEADER);
        h.rect(bounds);
        h.i32(0).i32(0).i32(hmm(size_.width())).i32(hmm(size_.height()));
        h.u32(0x464D4520u).u32(0x10000u);
        const int headerSize = 108;
        h.u32(static_cast<std::uint32_t>(headerSize + records_.size()));
        h.u32(static_cast<std::uint32_t>(recordCount_ + 1));
        h.u16(kHandleCount).u16(0);
        h.u32(0).u32(0).u32(0);
        h.i32(referenceWidth).i32(referenceHeight);
        h.i32(std::max(1, hmm(referenceWidth) / 100)).i32(std::max(1, hmm(referenceHeight) / 100));
        h.u32(0).u32(0).u32(0);
        h.i32(hmm(referenceWidth) * 10).i32(hmm(referenceHeight) * 10);
        return h.bytes();
    }

    QString path_;
    QSize size_;
    QByteArray records_;
    int recordCount_ = 0;
    QRect bounds_;
    QTransform transform_;
    QPen pen_;
    QBrush brush_;
    QFont font_;
    QPen selectedPen_{Qt::NoPen};
    QBrush selectedBrush_{Qt::NoBrush};
    QFont selectedFont_;
    int selectedFontPixels_ = 0;
    bool fontSelected_ = false;
    bool penMade_ = false;
    bool brushMade_ = false;
    bool written_ = false;
    QString error_;
};

EmfPaintDevice::EmfPaintDevice(const QString& path, QSize size)
    : size_(size), engine_(std::make_unique<EmfPaintEngine>(path, size)) {}

EmfPaintDevice::~EmfPaintDevice() = default;

QPaintEngine* EmfPaintDevice::paintEngine() const { return engine_.get(); }

bool EmfPaintDevice::written() const { return engine_->written(); }

QString EmfPaintDevice::error() const { return engine_->error(); }

int EmfPaintDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    case PdmWidthMM: return static_cast<int>(std::lround(size_.width() * 25.4 / kDotsPerInch));
    case PdmHeightMM: return static_cast<int>(std::lround(size_.height() * 25.4 / kDotsPerInch));
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return kDotsPerInch;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    default: return 0;
    }
}

}  // namespace qm::diagram::exporting
