#include "results/find_output.h"

#include <QHeaderView>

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
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* line) {
        // Only the current model's objects can be shown.
        if (source_ != nubixSingleton::instance().currentModel()) return;
        if (opf::object* object = objectOf(line, source_)) emit objectChosen(object);
    });
}

void FindOutput::startLines(const opf::model* model) {
    clear();
    source_ = model;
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
    // The columns before the last are as wide as their texts; the last takes the rest.
    for (int column = 0; column + 1 < columnCount(); ++column) resizeColumnToContents(column);
    emit listed(topLevelItemCount());
}

opf::object* FindOutput::objectOf(const QTreeWidgetItem* line, const opf::model* model) const {
    if (line == nullptr || model == nullptr || model != source_) return nullptr;
    const QVariant id = line->data(0, kObjectIdRole);
    if (!id.isValid()) return nullptr;
    opf::object* object = model->find_object(id.value<quint32>());
    return object != nullptr && object->state() == opf::state_normal ? object : nullptr;
}

}  // namespace qm::shell
