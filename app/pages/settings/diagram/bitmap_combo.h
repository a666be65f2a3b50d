#pragma once
// The icon list of the Graphics page draws its items itself: "New..." as a
// text, "default" as the picture of the symbol's object type and its text,
// and every icon of the model at its own size beside its name. Text and
// type items are 18 pixels high, an icon's item is the icon's height and 2,
// so large icons are shown whole, not squeezed into a row.

#include <QStyledItemDelegate>

class QComboBox;

namespace qm::pages::settings {

// What an item of the icon list is (kept in the item under `bitmapKindRole`).
enum BitmapItemKind : int { bitmapTextOnly = 1, bitmapTypeImage = 2, bitmapPicture = 3 };
inline constexpr int bitmapKindRole = Qt::UserRole + 1;

class CnubixBitmapCombo : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int itemSide = 18;

    // The list draws its items through a CnubixBitmapCombo from now on.
    static void install(QComboBox& combo);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    using QStyledItemDelegate::QStyledItemDelegate;
};

}  // namespace qm::pages::settings
