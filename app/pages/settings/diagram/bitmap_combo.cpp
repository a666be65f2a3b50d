#include "bitmap_combo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace qm::pages::settings {
namespace {

// Where each kind draws its picture and its text, from the item's top left.
struct ItemPlaces {
    QPoint picture;
    QPoint text;
};

ItemPlaces placesOf(int kind, const QPixmap& picture) {
    switch (kind) {
    case bitmapTypeImage: return {QPoint(3, 1), QPoint(22, 2)};
    case bitmapPicture: return {QPoint(2, 1), QPoint(picture.width() + 5, 3)};
    default: return {QPoint(), QPoint(3, 3)};
    }
}

QPixmap pictureOf(const QModelIndex& index, int kind) {
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (kind == bitmapPicture) return decoration.value<QPixmap>();
    if (kind == bitmapTypeImage) return decoration.value<QIcon>().pixmap(16, 16);
    return {};
}

}  // namespace

void CnubixBitmapCombo::install(QComboBox& combo) {
    combo.setItemDelegate(new CnubixBitmapCombo(&combo));
    // Items of several heights: the list asks each item its own.
    if (auto* list = qobject_cast<QListView*>(combo.view())) list->setUniformItemSizes(false);
}

QSize CnubixBitmapCombo::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int kind = index.data(bitmapKindRole).toInt();
    const QPixmap picture = pictureOf(index, kind);
    const ItemPlaces places = placesOf(kind, picture);
    const int textWidth = option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
    const int height = kind == bitmapPicture && !picture.isNull() ? picture.height() + 2 : itemSide;
    return {std::max(itemSide, places.text.x() + textWidth + 3), height};
}

void CnubixBitmapCombo::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!index.isValid()) return;
    const QPalette& colours = option.palette;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->save();
    painter->fillRect(option.rect, selected ? colours.highlight() : colours.base());
    if (selected && (option.state & QStyle::State_HasFocus) != 0) {
        QStyleOptionFocusRect focus;
        focus.rect = option.rect;
        focus.state = option.state;
        focus.backgroundColor = colours.highlight().color();
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter);
    }
    const int kind = index.data(bitmapKindRole).toInt();
    const QPixmap picture = pictureOf(index, kind);
    const ItemPlaces places = placesOf(kind, picture);
    if (!picture.isNull()) painter->drawPixmap(option.rect.topLeft() + places.picture, picture);
    painter->setPen(selected ? colours.highlightedText().color() : colours.text().color());
    painter->setFont(option.font);
    const QRect textRect(option.rect.topLeft() + places.text, option.rect.bottomRight());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

}  // namespace qm::pages::settings
