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
        if (!preview.isNull())
            painter->drawImage(QRect(entry.left() + m, entry.top() + m, a - 2 * m, a - 2 * m), preview);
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
    if (side == lastSide_) return;
    lastSide_ = side;
    doItemsLayout();
    emit previewSizeChanged();
}

}  // namespace qm::pages
