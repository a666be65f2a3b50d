#include "nbx/filters_sorters.h"

#include <algorithm>

#include "filters/kept_reference_places.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::NBXFiltersSorters {
namespace {

namespace type = meta_type;

constexpr std::uint32_t attached_objects = 75;
constexpr std::uint32_t generate = 76;
constexpr std::uint32_t not_displayed = 77;
constexpr std::uint32_t schema = 54;
constexpr std::uint32_t tablespace = 131;
constexpr std::uint32_t catalog = 753;
constexpr std::uint32_t built_in = 471;
constexpr std::uint32_t logical_only = 1267;
constexpr std::uint32_t column_pk_non_pk_order = 225;

std::vector<const opf::object*> sortedByAddress(const std::vector<opf::object*>& objects) {
    std::vector<const opf::object*> sorted(objects.begin(), objects.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

bool holds(const std::vector<const opf::object*>& sorted, const opf::object* o) {
    return std::binary_search(sorted.begin(), sorted.end(), o);
}

// The objects a subset attaches are its tables and views; anything else a
// subset holds comes with them.
bool isAttachableTableOrView(std::uint32_t t) {
    return t == type::table || t == type::internal_table || t == type::materialized_view || t == type::type_table ||
           views::NBXViewOrMView::isViewOrMView(t);
}

bool typeHasProperty(const opf::object* o, std::uint32_t property_id) {
    const opf::meta_object* meta = NBXObject::metaObject(o);
    return meta != nullptr && meta->has_property(property_id);
}

// Keeps an object of a type without the reference, or whose reference is one
// of the allowed objects.
bool leftOutByReference(const opf::object* o, std::uint32_t property_id,
                        const std::vector<const opf::object*>& allowed) {
    if (!typeHasProperty(o, property_id)) return false;
    const opf::object* referenced = NBXObject::referenceProp(o, property_id);
    return referenced == nullptr || !holds(allowed, referenced);
}

std::string dbOwnerName(const opf::object* o) {
    std::string owner;
    if (!NBXObject::dbOwner(o, owner)) owner.clear();
    return owner;
}

bool isLogicalOrConceptual(std::uint32_t kind) { return kind == type::logical || kind == type::conceptual; }

// The key of an object for a caching sorter, made once.
template <class MakeKey>
const std::string& cachedKey(std::map<const opf::object*, std::string>& keys, const opf::object* o, MakeKey make) {
    auto found = keys.find(o);
    if (found == keys.end()) found = keys.emplace(o, make(o)).first;
    return found->second;
}

opf::meta_filter_ptr without(opf::meta_filter_ptr filter, std::uint32_t attribute) {
    opf::meta_filter_ptr leaveOut = opf::negate(opf::factor(attribute, opf::bool_property(true)));
    if (!filter) return leaveOut;
    return opf::both(std::move(filter), std::move(leaveOut));
}

}  // namespace

ObjectsInModelset::ObjectsInModelset(const opf::object* subset) : subset_(subset) {
    if (subset == nullptr) return;
    std::vector<opf::object*> attached;
    for (std::uint32_t i = 0; i < subset->num_children_of_type(type::attached_type); ++i) {
        getObjectVectorPropValue(subset->child_at(type::attached_type, i), attached_objects, attached);
    }
    attached_ = sortedByAddress(attached);
}

bool ObjectsInModelset::do_it(const opf::object* o) const {
    if (subset_ == nullptr || o == nullptr) return false;
    return isAttachableTableOrView(o->type()) && !holds(attached_, o);
}

ObjectsInCurrentSelection::ObjectsInCurrentSelection() : selected_(sortedByAddress(NBXModel::currentSelection())) {}

bool ObjectsInCurrentSelection::do_it(const opf::object* o) const {
    if (o == nullptr || o->owner() == nullptr || o->owner()->type() != opf::meta_type::model) return false;
    return !holds(selected_, o);
}

ObjectsByDbOwners::ObjectsByDbOwners(const std::vector<opf::object*>& owners) : owners_(sortedByAddress(owners)) {}

bool ObjectsByDbOwners::do_it(const opf::object* o) const {
    return o != nullptr && leftOutByReference(o, schema, owners_);
}

ObjectsByTablespaces::ObjectsByTablespaces(const std::vector<opf::object*>& tablespaces)
    : tablespaces_(sortedByAddress(tablespaces)) {}

bool ObjectsByTablespaces::do_it(const opf::object* o) const {
    return o != nullptr && leftOutByReference(o, tablespace, tablespaces_);
}

ObjectByTypeNameDbOwner::ObjectByTypeNameDbOwner(std::uint32_t type, std::string name, std::string owner)
    : type_(type), name_(std::move(name)), owner_(std::move(owner)) {}

bool ObjectByTypeNameDbOwner::do_it(const opf::object* o) const {
    if (o == nullptr || o->type() != type_) return true;
    return !opf::equals_no_case(opf::object_name(o), name_) || !opf::equals_no_case(dbOwnerName(o), owner_);
}

ObjectByTypeNameDbOwnerDbCatalog::ObjectByTypeNameDbOwnerDbCatalog(std::uint32_t type, std::string name,
                                                                   std::string owner, std::string catalog_name)
    : ObjectByTypeNameDbOwner(type, std::move(name), std::move(owner)), catalog_(std::move(catalog_name)) {}

bool ObjectByTypeNameDbOwnerDbCatalog::do_it(const opf::object* o) const {
    return ObjectByTypeNameDbOwner::do_it(o) || !opf::equals_no_case(NBXObject::stringProp(o, catalog), catalog_);
}

void CanBeConvertedFilter::setDatabases(std::uint32_t from, std::uint32_t to, bool skipBuiltInTypes) {
    from_ = from;
    to_ = to;
    skipBuiltInTypes_ = skipBuiltInTypes;
}

bool CanBeConvertedFilter::do_it(const opf::object* o) const {
    if (o == nullptr) return false;
    if (skipBuiltInTypes_ && o->type() == type::type && NBXObject::boolProp(o, built_in, false)) return true;
    return isLogicalOrConceptual(from_) && !isLogicalOrConceptual(to_) && NBXObject::boolProp(o, logical_only, false);
}

bool BuiltinObjectsOnly::do_it(const opf::object* o) const {
    return o == nullptr || o->type() != type_ || !NBXObject::boolProp(o, built_in, false);
}

bool filterByDisplayedGeneratedAndType::do_it(const opf::object* o) const {
    if (o == nullptr || o->type() != type_) return true;
    return NBXObject::boolProp(o, not_displayed, false) || !NBXObject::boolProp(o, generate, true);
}

bool ObjectsByDisplayedAndType::do_it(const opf::object* o) const {
    return o == nullptr || o->type() != type_ || NBXObject::boolProp(o, not_displayed, false);
}

bool udp_property_meta_filter::evaluate(const opf::meta_composition&) const { return false; }
bool udp_property_meta_filter::evaluate(const opf::meta_property& property) const { return property.is_user_defined(); }
bool udp_property_meta_filter::evaluate(const opf::meta_object&) const { return false; }

bool SortByTypeName::do_it(const opf::object* a, const opf::object* b) const {
    const auto typeName = [this](const opf::object* o) -> const std::string& {
        auto found = typeNames_.find(o->type());
        if (found == typeNames_.end()) {
            const opf::meta_object* meta = NBXObject::metaObject(o);
            found = typeNames_.emplace(o->type(), meta != nullptr ? meta->name() : std::string()).first;
        }
        return found->second;
    };
    const std::string& aType = typeName(a);
    const std::string& bType = typeName(b);
    if (aType != bType) return aType < bType;
    return opf::object_name(a) < opf::object_name(b);
}

bool DBOwnerAndNameSorter::do_it(const opf::object* a, const opf::object* b) const {
    const auto key = [](const opf::object* o) { return dbOwnerName(o) + "." + opf::object_name(o); };
    const std::string& aKey = cachedKey(keys_, a, key);
    return opf::compare_no_case(aKey, cachedKey(keys_, b, key)) < 0;
}

bool QualifiedNameSorter::do_it(const opf::object* a, const opf::object* b) const {
    const auto key = [this](const opf::object* o) {
        return ownerFirst_ ? NBXObject::qualifiedName(o, withOwner_, true)
                           : NBXObject::leafNameFirstQualifiedName(o, withOwner_);
    };
    const std::string& aKey = cachedKey(keys_, a, key);
    return opf::compare_no_case(aKey, cachedKey(keys_, b, key)) < 0;
}

// Positions are unsigned: a column missing from the list (not_found) goes
// after every listed one.
bool pk_non_pk_sort_order::do_it(const opf::object* a, const opf::object* b) const {
    const auto position = [](const opf::object* column) {
        const opf::object* owner = column != nullptr ? column->owner() : nullptr;
        return owner != nullptr ? filters::keptReferencePlace(owner, column_pk_non_pk_order, column) : opf::not_found;
    };
    return position(a) < position(b);
}

bool owner_string_sort_name_no_case::operator()(const std::string& a, const std::string& b) const {
    return opf::compare_no_case(a, b) < 0;
}

opf::meta_filter_ptr addMiscFilters(opf::meta_filter_ptr base, bool keepScripts, bool keepGraphics,
                                    bool keepTemplates) {
    opf::meta_filter_ptr filter = std::move(base);
    if (!keepScripts) {
        filter = without(std::move(filter), meta_attr::vb_script_evaluation);
        filter = without(std::move(filter), meta_attr::is_database_script);
        filter = without(std::move(filter), meta_attr::scripts_explorer_object);
    }
    if (!keepGraphics) {
        filter = without(std::move(filter), meta_attr::object_or_property_is_graphics_related);
        filter = without(std::move(filter), meta_attr::drawable_template_explorer_object);
    }
    if (keepTemplates) return filter;
    if (keepGraphics) filter = without(std::move(filter), meta_attr::drawable_template_explorer_object);
    // A template-explorer type stays only when it is a model-explorer type too.
    opf::meta_filter_ptr explorerTypes =
        opf::either(opf::factor(meta_attr::model_explorer_object, opf::bool_property(true)),
                    opf::negate(opf::factor(meta_attr::template_explorer_object, opf::bool_property(true))));
    filter = filter ? opf::both(std::move(filter), std::move(explorerTypes)) : std::move(explorerTypes);
    return without(std::move(filter), meta_attr::object_or_property_is_template_related);
}

}  // namespace nbx::NBXFiltersSorters
