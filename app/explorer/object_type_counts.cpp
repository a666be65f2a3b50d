#include "object_type_counts.h"

#include <QHeaderView>
#include <map>

#include "images/icon_set.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"

namespace qm::explorer {
namespace {

constexpr std::uint32_t kSelect = 41;

bool isSingletonPropertyHolder(const opf::meta_object& meta) {
    return meta.id() == nbx::meta_type::singleton_property_holder ||
           meta.inherits_from(nbx::meta_type::singleton_property_holder, true);
}

}  // namespace

std::vector<ObjectTypeCount> countObjectTypes(opf::model* model, const opf::meta_filter* filter) {
    std::vector<ObjectTypeCount> counts;
    if (model == nullptr) return counts;
    const std::uint32_t kind = nbx::NBXModel::databaseType(model);
    const opf::object* root = model->as_object();
    std::map<std::uint32_t, int> byType;
    std::vector<opf::object*> objects;
    model->all_objects(objects);
    for (const opf::object* o : objects) {
        if (o == nullptr || o->type() == opf::meta_type::model || o->type() == kSelect || nbx::NBXObject::builtin(o))
            continue;
        const opf::object* owner = o->owner();
        if (owner == nullptr || (owner != root && owner->owner() != root)) continue;
        ++byType[o->type()];
    }
    const opf::meta_model& metaModel = model->meta_model();
    for (const auto& [type, count] : byType) {
        const opf::meta_object* meta = metaModel.meta_object(type);
        if (meta == nullptr || (filter != nullptr && !filter->evaluate(*meta)) || isSingletonPropertyHolder(*meta))
            continue;
        counts.push_back({type, QString::fromStdString(nbx::NBXDatabase::metaName(kind, *meta)), count});
    }
    return counts;
}

ObjectTypeCountList::ObjectTypeCountList(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("objectTypeCounts");
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    setSortingEnabled(true);
}

void ObjectTypeCountList::setColumns(const QString& countCaption) {
    setColumnCount(2);
    setHeaderLabels({"Object Type", countCaption});
    header()->resizeSection(0, 200);
    header()->resizeSection(1, 140);
    sortByColumn(0, Qt::AscendingOrder);
}

void ObjectTypeCountList::fillTypeCounts(opf::model* model, const opf::meta_filter* filter) {
    clear();
    QList<QTreeWidgetItem*> rows;
    for (const ObjectTypeCount& entry : countObjectTypes(model, filter)) {
        auto* row = new QTreeWidgetItem(QStringList{entry.label, QString::number(entry.count)});
        row->setIcon(0, shell::TypeIcon(entry.type, nullptr, 0));
        rows << row;
    }
    addTopLevelItems(rows);
    sortByColumn(0, Qt::AscendingOrder);
}

}  // namespace qm::explorer
