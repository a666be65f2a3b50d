// Which objects a database kind generates: the "Generate" flag, the Type
// kinds each product can create, the SQL Server objects generated as types,
// defaults and rules of their own, and the one PostgreSQL column check
// constraint generated for a chain of inherited constraints.

#include <algorithm>
#include <vector>

#include "catalog/catalog_ids.h"
#include "catalog/object_queries.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx {
namespace {

using namespace catalog;

bool generate_as_type(const opf::object* o) {
    const std::int16_t as = generateAs(o);
    return as == 1 || as == 2;
}

bool declares_generate(const opf::object* o) {
    const opf::meta_object* meta = opf::meta_type_of(o);
    return meta != nullptr && meta->has_property(catalog_property::generate);
}

// The constraints whose answer is being computed. A chain of deep-inheritance
// parents that leads back onto it is a cycle: no constraint of a cycle stands
// for the others, so the constraint that met it answers for itself (two
// constraints that would name each other would otherwise both be dropped).
struct check_walk {
    std::vector<const opf::object*> path;
    bool cycle = false;
};

opf::object* generated_check_constraint(opf::object* constraint, check_walk& walk) {
    if (std::find(walk.path.begin(), walk.path.end(), constraint) != walk.path.end()) {
        walk.cycle = true;
        return nullptr;
    }
    opf::object* column = constraint->owner();
    if (column == nullptr) return nullptr;
    if (!isTableOrMViewColumn(column)) return constraint;
    opf::object* table = column->owner();
    if (table == nullptr) return nullptr;

    std::vector<opf::object*> parents;
    getObjectVectorPropValue(constraint, catalog_property::deep_inheritance_parents, parents);
    const bool deep_dependent =
        constraint->has_local_property(catalog_property::deep_inheritance_parents) && !parents.empty();
    if (deep_dependent) {
        walk.path.push_back(constraint);
        opf::object* generated = nullptr;
        for (opf::object* parent : parents) {
            if (parent == nullptr) continue;
            generated = generated_check_constraint(parent, walk);
            if (generated != nullptr || walk.cycle) break;
        }
        walk.path.pop_back();
        if (walk.cycle) generated = nullptr;
        if (generated != nullptr) return generated;
        return generateToDb(constraint) && generateToDb(column) ? constraint : nullptr;
    }
    if (!generateToDb(constraint) || !generateToDb(column)) return nullptr;
    switch (table->type()) {
    case meta_type::table:
    case meta_type::materialized_view:
    case meta_type::internal_table:
    case meta_type::type_table:
    case meta_type::column:
    case meta_type::column_template:
    case meta_type::mview_column: return generateToDb(table) ? constraint : nullptr;
    case meta_type::materialized_view_template: return nullptr;
    default: return constraint;
    }
}

}  // namespace

bool NBXDatabase::canGenerateObject(std::uint32_t kind, const opf::object* o) {
    if (o == nullptr) return false;
    if (declares_generate(o) && !generateToDb(o)) return false;
    if (NBXDatabaseSQLServer::isSQLServerDatabase(kind)) return NBXDatabaseSQLServer::canGenerateObject(kind, o);
    if (NBXDatabasePSQL::isPSQLDatabase(kind))
        return !(o->type() == meta_type::column_template && !o->has_local_property(catalog_property::generate));
    if (o->type() == meta_type::type) return canGenerateType(kind, o);
    return true;
}

bool NBXDatabase::canGenerateType(std::uint32_t kind, const opf::object* type) {
    if (NBXDatabaseSQLServer::isSQLServerDatabase(kind)) return NBXDatabaseSQLServer::canGenerateObject(kind, type);
    if (type == nullptr || type->type() != meta_type::type) return false;
    switch (typeKind(type)) {
    case scalar_type: return true;
    case object_type: return supportsCompositeType(kind);
    case varray_type: return supportsArrayTypes(kind);
    case table_type: return supportsTableTypes(kind);
    case alias_type: return supportsAliasTypes(kind) && generate_as_type(type);
    case enum_type:
    case external_type: return NBXDatabasePSQL::isPSQLDatabase(kind);
    default: return false;
    }
}

bool NBXDatabase::objectIsGeneratedToDb(std::uint32_t kind, const opf::object* o) {
    if (o == nullptr || !NBXDatabasePSQL::isPSQLDatabase(kind) || o->type() != meta_type::column_check_constraint)
        return true;
    return NBXDatabasePSQL::generatedCheckConstraint(const_cast<opf::object*>(o)) == o;
}

bool NBXDatabaseSQLServer::canGenerateObject(std::uint32_t kind, const opf::object* o) {
    if (o == nullptr) return false;
    switch (o->type()) {
    case meta_type::type:
        switch (typeKind(o)) {
        case scalar_type:
        case external_type: return true;
        case table_type: return isSQLServer2008(kind);
        case alias_type: return generate_as_type(o);
        default: return false;
        }
    case meta_type::default_template: return boolProp(o, catalog_property::generate_as_default, false);
    case meta_type::column_check_constraint_template: return boolProp(o, catalog_property::generate_as_rule, false);
    default: return true;
    }
}

opf::object* NBXDatabasePSQL::generatedCheckConstraint(opf::object* constraint) {
    if (constraint == nullptr) return nullptr;
    check_walk walk;
    return generated_check_constraint(constraint, walk);
}

}  // namespace nbx
