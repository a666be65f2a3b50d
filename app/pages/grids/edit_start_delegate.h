#pragma once
// The cell editors of a page's grid: the page hears when one opens,
// whatever opened it (a double click, a key typed into the cell, F2), so
// that it can tell the sheet an edit is in progress.

#include <QStyledItemDelegate>
#include <functional>
#include <utility>

namespace qm::pages::grids {

class EditStartDelegate : public QStyledItemDelegate {
public:
    EditStartDelegate(QObject* parent, std::function<void()> opened)
        : QStyledItemDelegate(parent), opened_(std::move(opened)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor != nullptr) opened_();
        return editor;
    }

private:
    std::function<void()> opened_;
};

}  // namespace qm::pages::grids
