#include "results/find_output.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <unordered_set>

#include "application/nubix_singleton.h"
#include "opf/model.h"
#include "opf/object.h"

namespace qm::shell {
namespace {

constexpr int kObjectIdRole = Qt::UserRole + 1;

}  // namespace

FindOutput::FindOutput(const QStringList& headers, QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(static_cast<int>(headers.size()));
    setHeaderLabels(headers);
    setRootIsDecorated(false);
    setUniformRowHeights(true);  // a search may list thousands of lines
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &FindOutput::selectionStep);
}

void FindOutput::startLines(const opf::model* model) {
    emptying_ = true;
    clear();
    emptying_ = false;
    source_ = model;
    emit linesChanged();
}

void FindOutput::selectionStep() {
    if (emptying_) return;
    // Only the current model's objects can be shown.
    if (source_ == nullptr || source_ != nubixSingleton::instance().currentModel()) return;
    // In line order, whatever order the user picked them in; one walk over the lines.
    bool any = false;
    std::vector<opf::object*> objects;
    std::unordered_set<const opf::object*> seen;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        const QTreeWidgetItem* line = topLevelItem(row);
        if (!line->isSelected()) continue;
        any = true;
        opf::object* object = objectOf(line, source_);
        if (object != nullptr && seen.insert(object).second) objects.push_back(object);
    }
    if (any) emit objectsChosen(objects);
}

void FindOutput::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    const int count = topLevelItemCount();
    if (count == 0) return;
    const int at = currentItem() != nullptr ? indexOfTopLevelItem(currentItem()) : -1;
    const int next = std::clamp(event->key() == Qt::Key_Up ? at - 1 : at + 1, 0, count - 1);
    QTreeWidgetItem* line = topLevelItem(next);
    {
        const QSignalBlocker quiet(this);  // one selection step for the whole move
        clearSelection();
        setCurrentItem(line, 0, QItemSelectionModel::NoUpdate);
        line->setSelected(true);
    }
    viewport()->update();
    scrollToItem(line);
    selectionStep();
}

QString FindOutput::outputText() const {
    QString out;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        const QTreeWidgetItem* line = topLevelItem(row);
        out += line->text(0);
        if (!line->isFirstColumnSpanned())
            for (int column = 1; column < columnCount(); ++column)
                out += line->text(column).isEmpty() ? QString("   ") : ":  " + line->text(column);
        out += "\r\n";
    }
    return out;
}

void FindOutput::addNote(const QString& text) {
    auto* line = new QTreeWidgetItem({text});
    addTopLevelItem(line);
    line->setFirstColumnSpanned(true);
}

void FindOutput::addLine(const QStringList& texts, const opf::object* object) {
    auto* line = new QTreeWidgetItem(texts);
    if (object != nullptr) line->setData(0, kObjectIdRole, QVariant::fromValue<quint32>(object->id()));
    addTopLevelItem(line);
}

void FindOutput::linesAdded() {
    // The columns before the last are as wide as their texts.
    for (int column = 0; column + 1 < columnCount(); ++column) resizeColumnToContents(column);
    const int last = columnCount() - 1;
    lastColumnNeeds_ = last >= 0 ? std::max(sizeHintForColumn(last), header()->sectionSizeHint(last)) + 3 : 0;
    fitLastColumn();
    emit listed(topLevelItemCount());
    emit linesChanged();
}

void FindOutput::fitLastColumn() {
    const int last = columnCount() - 1;
    if (last < 0) return;
    // The last column takes the rest of the width, or as much as its longest
    // text needs, the list then scrolling sideways: no line is cut.
    int before = 0;
    for (int column = 0; column < last; ++column) before += columnWidth(column);
    const bool fits = before + lastColumnNeeds_ <= viewport()->width();
    header()->setStretchLastSection(fits);
    if (!fits) setColumnWidth(last, lastColumnNeeds_);
}

void FindOutput::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    fitLastColumn();
}

opf::object* FindOutput::objectOf(const QTreeWidgetItem* line, const opf::model* model) const {
    if (line == nullptr || model == nullptr || model != source_) return nullptr;
    const QVariant id = line->data(0, kObjectIdRole);
    if (!id.isValid()) return nullptr;
    opf::object* object = model->find_object(id.value<quint32>());
    return object != nullptr && object->state() == opf::state_normal ? object : nullptr;
}

}  // namespace qm::shell
