#include "theme_previews.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "core/canvas_model.h"
#include "diagram_view.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace qm::pages {
namespace {

constexpr std::uint32_t kPreviewGraphicsTheme = 610;
constexpr int kMaxSide = 220;
constexpr int kSampleExtent = 440;
constexpr int kFullScale = 80;
constexpr int kThemeRole = Qt::UserRole + 1;
constexpr int kPreviewRole = Qt::UserRole + 2;

opf::object* firstChild(const opf::object* owner, std::uint32_t type) {
    std::vector<opf::object*> found;
    nbx::NBXObject::childObjs(owner, found, type);
    return found.empty() ? nullptr : found.front();
}

// Draws the entry's picture inside its frame.
class ThemeEntryDelegate : public QStyledItemDelegate {
public:
    explicit ThemeEntryDelegate(CnubixThemeListCtrl& list) : QStyledItemDelegate(&list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        const int side = list_.entrySide();
        return {side, side};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int m = list_.frameWidth();
        const int a = list_.entrySide() - m;
        const QRect entry(option.rect.topLeft(), QSize(a, option.rect.height()));
        painter->save();
        const QImage preview = index.data(kPreviewRole).value<QImage>();
        // The picture is copied from its top left, as large as the frame leaves room for.
        if (!preview.isNull())
            painter->drawImage(QPoint(entry.left() + m, entry.top() + m), preview, QRect(0, 0, a - 2 * m, a - 2 * m));
        if (m > 0) {
            const auto* theme = static_cast<const opf::object*>(index.data(kThemeRole).value<void*>());
            QPen pen(theme != nullptr && theme == list_.currentTheme() ? QColor(255, 0, 0) : QColor(150, 150, 150));
            pen.setWidth(m);
            pen.setJoinStyle(Qt::MiterJoin);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            const qreal half = m / 2.0;
            painter->drawRect(QRectF(entry.left() + half, entry.top() + half, a - m, a - m));
        }
        painter->restore();
    }

private:
    CnubixThemeListCtrl& list_;
};

}  // namespace

opf::object* themeSampleDiagram(const opf::model* m) {
    if (m == nullptr) return nullptr;
    const opf::object* subset = firstChild(const_cast<opf::model*>(m)->as_object(), nbx::meta_type::internal_model_subset);
    return subset != nullptr ? firstChild(subset, nbx::meta_type::diagram) : nullptr;
}

QImage renderThemePreview(opf::model* m, opf::object* theme, int side) {
    opf::object* sample = themeSampleDiagram(m);
    if (sample == nullptr || theme == nullptr || side <= 0 || m->in_transaction()) return {};
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    const bool switched = opf::value_of<opf::object*>(*sample, kPreviewGraphicsTheme) != theme;
    // The theme is switched inside a change that is always rolled back, so
    // that the picture leaves no trace in the model.
    if (switched) {
        m->begin_transaction("Switch Theme");
        if (!sample->set_property(kPreviewGraphicsTheme, opf::reference_property(theme))) {
            if (m->in_transaction()) m->rollback_transaction();
            return {};
        }
    }
    {
        diagram::CnubixView view(sample, {});
        view.canvas().layoutPendingBoxes();
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        view.canvas().render(&painter, QRectF(0, 0, side, side), QRectF(0, 0, kSampleExtent, kSampleExtent));
    }
    if (switched && m->in_transaction()) m->rollback_transaction();
    return picture;
}

CnubixThemeListCtrl::CnubixThemeListCtrl(QWidget* parent) : QListWidget(parent) {
    setObjectName("themeList");
    setItemDelegate(new ThemeEntryDelegate(*this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

int CnubixThemeListCtrl::entrySide() const { return std::min(viewport()->width(), kMaxSide); }

int CnubixThemeListCtrl::previewScale() const {
    const double x = std::min(viewport()->width(), kMaxSide) / double(kMaxSide);
    return static_cast<int>(x * kFullScale);
}

int CnubixThemeListCtrl::previewSide() const { return previewScale() * kSampleExtent / (2 * kFullScale); }

void CnubixThemeListCtrl::setCurrentTheme(const opf::object* theme) {
    if (current_ == theme) return;
    current_ = theme;
    viewport()->update();
}

void CnubixThemeListCtrl::addTheme(const QString& name, opf::object* theme, const QImage& preview) {
    auto* entry = new QListWidgetItem(name, this);
    entry->setData(kThemeRole, QVariant::fromValue<void*>(theme));
    if (!preview.isNull()) entry->setData(kPreviewRole, preview);
    entry->setToolTip(name.toHtmlEscaped());
}

opf::object* CnubixThemeListCtrl::themeAt(int row) const {
    const QListWidgetItem* entry = item(row);
    return entry != nullptr ? static_cast<opf::object*>(entry->data(kThemeRole).value<void*>()) : nullptr;
}

void CnubixThemeListCtrl::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    const int side = entrySide();
    if (side != lastSide_) {
        lastSide_ = side;
        doItemsLayout();
    }
    // The pictures are drawn again only when their scale changes, not at every pixel of a resize.
    const int scale = previewScale();
    if (scale == lastScale_) return;
    lastScale_ = scale;
    emit previewSizeChanged();
}

}  // namespace qm::pages
