#include "expression_edit.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "widgets/sql_edit/sql_edit.h"

namespace qm::widgets {
namespace {
constexpr int kInsertedRole = Qt::UserRole + 1;
}

ExpressionEdit::ExpressionEdit(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setChildrenCollapsible(false);
    tree_ = new QTreeWidget(splitter_);
    tree_->setHeaderLabel(QStringLiteral("Available Columns"));
    tree_->header()->setVisible(true);
    tree_->setRootIsDecorated(true);
    editor_ = new CnubixSQLEdit(splitter_);
    splitter_->addWidget(tree_);
    splitter_->addWidget(editor_);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 2);
    layout->addWidget(splitter_, 1);
    refusal_ = new QLabel(this);
    refusal_->setWordWrap(true);
    refusal_->setTextFormat(Qt::PlainText);
    refusal_->setStyleSheet(QStringLiteral("color: #b00020;"));
    refusal_->hide();
    layout->addWidget(refusal_);
    setMinimumHeight(140);

    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { insertColumn(item); });
    connect(editor_, &CnubixSQLEdit::editStarted, this, &ExpressionEdit::editStarted);
    // Going from the editor to the tree (a double click there) keeps the
    // edit going; only leaving the two of them ends it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const bool wasHere = old != nullptr && (old == this || isAncestorOf(old));
        const bool isHere = now != nullptr && (now == this || isAncestorOf(now));
        if (wasHere && !isHere) emit focusLost();
    });
}

void ExpressionEdit::setLanguage(const QString& name) {
    if (languageSet_) return;
    languageSet_ = true;
    editor_->setLanguage(name);
}

void ExpressionEdit::setColumns(const std::vector<Column>& columns) {
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    addItems(nullptr, columns);
    tree_->setUpdatesEnabled(true);
}

void ExpressionEdit::addItems(QTreeWidgetItem* parent, const std::vector<Column>& columns) {
    for (const Column& column : columns) {
        auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
        item->setText(0, column.name);
        item->setData(0, kInsertedRole, column.inserted);
        if (!column.children.empty()) {
            addItems(item, column.children);
            item->setExpanded(true);
        }
    }
}

void ExpressionEdit::showText(const QString& text) {
    if (editor_->text() == text) return;
    editor_->setScript(text.toUtf8());
    editor_->setModified(false);
}

QString ExpressionEdit::text() const { return editor_->text(); }

bool ExpressionEdit::isModified() const { return editor_->isModified(); }

void ExpressionEdit::markApplied() {
    editor_->setModified(false);
    showRefusal(QString());
}

void ExpressionEdit::showRefusal(const QString& why) {
    refusal_->setText(why);
    refusal_->setVisible(!why.isEmpty());
}

QString ExpressionEdit::refusal() const { return refusal_->text(); }

void ExpressionEdit::insertColumn(QTreeWidgetItem* item) {
    if (item == nullptr) return;
    const QString inserted = item->data(0, kInsertedRole).toString();
    if (inserted.isEmpty()) return;
    int line = 0;
    int index = 0;
    editor_->getCursorPosition(&line, &index);
    editor_->insertAt(inserted, line, index);
    editor_->setCursorPosition(line, index + static_cast<int>(inserted.size()));
    editor_->setModified(true);
    emit editStarted();
    editor_->setFocus(Qt::OtherFocusReason);
}

}  // namespace qm::widgets
