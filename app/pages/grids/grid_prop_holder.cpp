#include "grid_prop_holder.h"

#include <array>

#include "nbx/database.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace qm::pages::grids {
namespace {

constexpr std::uint32_t genericObjectType = 3;
constexpr std::uint32_t singletonHolderType = 111;
// A property that carries this attribute is kept off generated categories.
constexpr std::uint32_t notInPropertyGridAttribute = 1015;

constexpr std::uint32_t storageType = 199;
constexpr std::uint32_t physicalAttributesType = 200;
constexpr std::uint32_t segmentAttributesType = 201;
constexpr std::uint32_t defaultStorageType = 203;
constexpr std::uint32_t oracle8iType = 53;
constexpr std::uint32_t oracle9iType = 35;
constexpr std::uint32_t maxTrans = 148;

constexpr auto kStorageRows = std::to_array<std::uint32_t>({123, 124, 160, 161, 150, 792, 793, 122});
constexpr auto kPhysicalAttributeRows = std::to_array<std::uint32_t>({145, 146, 147});
constexpr auto kSegmentAttributeRows = std::to_array<std::uint32_t>({131, 127});
constexpr auto kDefaultStorageRows = std::to_array<std::uint32_t>({123, 124, 792, 793, 122});

const opf::meta_object* applicationType(std::uint32_t typeId) {
    return opf::framework::instance().meta_model().meta_object(typeId);
}

bool walkLevels(const selection& objects, const std::function<bool(const selection&)>& visit, int depth) {
    // Holders nest a few levels at most; a deeper chain is a damaged meta model.
    if (objects.empty() || objects.front() == nullptr || depth > 32) return false;
    const opf::meta_object* type = applicationType(objects.front()->type());
    if (type == nullptr) return false;
    for (const opf::meta_composition* composition : type->compositions()) {
        if (!isSingletonHolderType(composition->id())) continue;
        selection children;
        for (const opf::object* o : objects) opf::children_by_type(o, children, composition->id());
        if (children.empty()) continue;
        if (visit(children) || walkLevels(children, visit, depth + 1)) return true;
    }
    return false;
}

}  // namespace

bool isSingletonHolderType(std::uint32_t typeId) {
    const opf::meta_object* meta = applicationType(typeId);
    return meta != nullptr && (meta->id() == singletonHolderType || meta->inherits_from(singletonHolderType, true));
}

bool walkHolderLevels(const selection& objects, const std::function<bool(const selection&)>& visit) {
    return walkLevels(objects, visit, 0);
}

const GridPropRow& GridPropHolder::append(std::unique_ptr<GridPropRow> row) {
    rows_.push_back(std::move(row));
    const GridPropRow& added = *rows_.back();
    if (observer_ != nullptr) observer_->rowAdded(added);
    return added;
}

const GridPropRow& GridPropHolder::beginCategory(const std::string& caption, const selection& objects,
                                                 std::uint32_t typeId, const std::string& description) {
    auto row = std::make_unique<GridPropRow>();
    row->caption = caption;
    row->description = description;
    row->kind = GridPropRow::category;
    row->objects = objects;
    row->typeId = typeId;
    return append(std::move(row));
}

const GridPropRow& GridPropHolder::addProperty(std::uint32_t propertyId, const selection& objects) {
    auto row = std::make_unique<GridPropRow>();
    row->kind = GridPropRow::property;
    row->propertyId = propertyId;
    row->objects = objects;
    return append(std::move(row));
}

const GridPropRow& GridPropHolder::endCategory() {
    auto row = std::make_unique<GridPropRow>();
    row->kind = GridPropRow::categoryEnd;
    return append(std::move(row));
}

int GridPropHolder::indexOfProperty(std::uint32_t propertyId) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i]->kind == GridPropRow::property && rows_[i]->propertyId == propertyId) return static_cast<int>(i);
    return -1;
}

int GridPropHolder::findCategory(const std::string& caption) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i]->kind == GridPropRow::category && rows_[i]->caption == caption) return static_cast<int>(i);
    return -1;
}

int GridPropHolder::categoryEnd(int index) const {
    if (index < 0) return -1;
    int depth = 0;
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < rows_.size(); ++i) {
        if (rows_[i]->kind == GridPropRow::category) {
            ++depth;
        } else if (rows_[i]->kind == GridPropRow::categoryEnd) {
            if (depth == 0) return static_cast<int>(i);
            --depth;
        }
    }
    return -1;
}

void GridPropHolder::removeCategory(const std::string& caption) {
    const int first = findCategory(caption);
    if (first == -1) return;
    const int last = categoryEnd(first);
    if (last == -1) return;
    for (int i = first; i <= last; ++i) {
        if (observer_ != nullptr) observer_->rowRemoved(*rows_[static_cast<std::size_t>(i)]);
        rows_[static_cast<std::size_t>(i)].reset();
    }
    rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
}

void GridPropHolder::assignObjects(int index, const selection& objects) {
    if (index < 0) return;
    int depth = 0;
    for (std::size_t i = static_cast<std::size_t>(index); i < rows_.size(); ++i) {
        GridPropRow& row = *rows_[i];
        if (row.kind == GridPropRow::categoryEnd) {
            if (depth == 1) return;
            --depth;
            continue;
        }
        if (row.kind == GridPropRow::category) ++depth;
        selection previous = row.objects;
        row.objects = objects;
        if (observer_ != nullptr) observer_->rowObjectsChanged(row, previous);
    }
}

void GridPropHolder::build(const selection& objects, std::uint32_t typeId, const std::string& prefix) {
    if (objects.empty()) return;
    const opf::meta_object* type = applicationType(typeId);
    const std::string caption = prefix + (type != nullptr ? type->name() : std::string());
    if (const int existing = findCategory(caption); existing != -1) {
        assignObjects(existing, objects);
        return;
    }
    opf::object* first = nbx::NBXObjects::firstObj(objects);
    const opf::object* database = first != nullptr ? nbx::NBXModel::database(first->model()) : nullptr;
    const std::uint32_t databaseKind = database != nullptr ? database->type() : 0;
    beginCategory(caption, objects, typeId);
    const auto addAll = [&](const auto& ids) {
        for (const std::uint32_t id : ids) addProperty(id, objects);
    };
    switch (typeId) {
    case storageType: addAll(kStorageRows); break;
    case physicalAttributesType:
        addAll(kPhysicalAttributeRows);
        // Only the older releases still take MAXTRANS.
        if (databaseKind == oracle8iType || databaseKind == oracle9iType) addProperty(maxTrans, objects);
        break;
    case segmentAttributesType: addAll(kSegmentAttributeRows); break;
    case defaultStorageType: addAll(kDefaultStorageRows); break;
    default: {
        if (type == nullptr) break;
        const opf::meta_object* generic = applicationType(genericObjectType);
        const opf::meta_filter_ptr filter = nbx::NBXDatabase::databaseMetaFilter(databaseKind, true);
        for (const opf::meta_property* property : type->properties()) {
            if (filter != nullptr && !filter->evaluate(*property)) continue;
            if (generic != nullptr && generic->has_property(property->id())) continue;
            if (property->attribute_value(notInPropertyGridAttribute) != nullptr) continue;
            addProperty(property->id(), objects);
        }
        break;
    }
    }
    endCategory();
}

void GridPropHolder::addObjectCategory(const selection& objects, const std::string& prefix) {
    if (objects.empty() || objects.front() == nullptr) return;
    const std::uint32_t typeId = objects.front()->type();
    const opf::meta_object* type = applicationType(typeId);
    const std::string caption = prefix + (type != nullptr ? type->name() : std::string());
    if (const int existing = findCategory(caption); existing != -1) {
        assignObjects(existing, objects);
        return;
    }
    build(objects, typeId, {});
}

void GridPropHolder::addObjectProperties(const selection& objects, const std::string& prefix) {
    walkHolderLevels(objects, [&](const selection& children) {
        addObjectCategory(children, prefix);
        return false;
    });
}

}  // namespace qm::pages::grids
