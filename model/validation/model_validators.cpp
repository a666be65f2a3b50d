#include "nbx/model_validators.h"

#include <algorithm>

#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "validation/held_object_checks.h"
#include "validation/object_checks.h"
#include "validation/postgresql_checks.h"
#include "validation/relation_column_checks.h"

namespace nbx {

namespace {

constexpr std::uint32_t validators_logical_kind = 321;
constexpr std::uint32_t validators_conceptual_kind = 322;

constexpr int general = 0;
constexpr int tables_category = 100;
constexpr int views_category = 200;
constexpr int relationships_category = 300;
constexpr int columns_category = 400;
constexpr int keys_category = 500;
constexpr int indexes_category = 600;

// The checks ticked when a dialog opens; a PostgreSQL model's check of the
// names the server refuses too.
const std::vector<int> start_selection = {3, 5, 103, 104, 203, 204, 205, 302, 405, 501, 601};

// The physical name, or the logical one in a logical model.
const char* named(bool logical, const char* physical, const char* logical_name) {
    return logical ? logical_name : physical;
}

}  // namespace

bool NBXModelValidators::isLogicalModel(const opf::model* m) {
    if (m == nullptr || NBXModel::database(m) == nullptr) return false;
    const std::uint32_t kind = NBXModel::databaseType(m);
    return kind == validators_logical_kind || kind == validators_conceptual_kind;
}

NBXModelValidators::NBXModelValidators(opf::model* m) {
    const bool logical = isLogicalModel(m);
    categories_ = {general, tables_category};
    if (!logical) categories_.push_back(views_category);
    categories_.insert(categories_.end(), {relationships_category, columns_category, keys_category});
    if (!logical) categories_.push_back(indexes_category);
    initializeValidators(m);
    selected_ = start_selection;
    if (validator(6) != nullptr) selected_.insert(selected_.begin() + 2, 6);
}

NBXModelValidators::~NBXModelValidators() = default;

std::string NBXModelValidators::categoryName(int category) const {
    switch (category) {
    case general: return "General";
    case tables_category: return NBXModel::metaNameObj(model_, meta_type::table, NBXModel::databaseType(model_));
    case views_category: return "View";
    case relationships_category: return "Relationship";
    case columns_category: return NBXModel::metaNameObj(model_, meta_type::column, NBXModel::databaseType(model_));
    case keys_category: return "Key";
    case indexes_category: return "Index";
    default: return {};
    }
}

std::uint32_t NBXModelValidators::categoryType(int category) const {
    switch (category) {
    case tables_category: return meta_type::table;
    case views_category: return meta_type::view;
    case relationships_category: return meta_type::relation;
    case columns_category: return meta_type::column;
    case keys_category: return meta_type::key_constraint;
    case indexes_category: return meta_type::index;
    default: return 0;
    }
}

bool NBXModelValidators::isCategory(int id) { return id % 100 == 0; }

std::vector<int> NBXModelValidators::categoryReports(int category) {
    switch (category) {
    // 6 is a PostgreSQL model's alone.
    case general: return {1, 2, 3, 4, 5, 6};
    case tables_category: return {101, 102, 103, 104, 105, 106};
    case views_category: return {201, 202, 203, 204, 205};
    case relationships_category: return {301, 302, 303};
    // 402 is listed so that the check a physical model has can be chosen and
    // run; a logical model has none and the dialog skips it.
    case columns_category: return {404, 401, 403, 405, 402};
    // No index check but 601 exists: a second id here would stand for a check
    // nobody can run.
    case keys_category: return {501};
    case indexes_category: return {601};
    default: return {};
    }
}

std::vector<NBXModelValidator*> NBXModelValidators::validators() const {
    std::vector<NBXModelValidator*> out;
    out.reserve(validators_.size());
    for (const auto& check : validators_) out.push_back(check.get());
    return out;
}

NBXModelValidator* NBXModelValidators::validator(int id) const {
    for (const auto& check : validators_) {
        if (check->id() == id) return check.get();
    }
    return nullptr;
}

void NBXModelValidators::setSelectedValidators(const std::vector<int>& ids) {
    if (&ids != &selected_) selected_ = ids;
}

bool NBXModelValidators::validatorIsSelected(int id) const {
    return std::find(selected_.begin(), selected_.end(), id) != selected_.end();
}

bool NBXModelValidators::categoryIsSelected(int category) const {
    const std::vector<int> reports = categoryReports(category);
    return std::any_of(reports.begin(), reports.end(), [this](int id) { return validatorIsSelected(id); });
}

void NBXModelValidators::initializeValidators(opf::model* m) {
    using namespace validation;
    model_ = m;
    const bool logical = isLogicalModel(m);
    const std::vector<std::uint32_t> tables = {meta_type::table};
    const std::vector<std::uint32_t> views = {meta_type::view, meta_type::materialized_view};
    auto add = [this](std::unique_ptr<NBXModelValidator> check) { validators_.push_back(std::move(check)); };

    add(std::make_unique<NBXObjectWithDefaultName>());
    add(std::make_unique<NBXIncompleteObject>());
    add(std::make_unique<NBXNonStandardNameObject>());
    add(std::make_unique<NBXTablesInNoModelSubset>(
        named(logical, "Tables/Views not part of any Model Subset", "Entities not part of any Model Subset")));
    // A logical model is written by no database.
    if (!logical) add(std::make_unique<NBXObjectsDatabaseCannotHold>());
    if (m != nullptr && NBXDatabasePSQL::isPSQLDatabase(NBXModel::databaseType(m)))
        add(std::make_unique<NBXPostgreSQLRefusedNames>());
    add(std::make_unique<NBXObjectsNoComments>(
        101, named(logical, "Tables With No Comment", "Entities With No Definition"), tables));
    add(std::make_unique<NBXObjectsNoPK>(102, named(logical, "Tables With No PK", "Entities with No PK"), tables));
    add(std::make_unique<NBXObjectsNoColumns>(
        103, named(logical, "Tables With No Columns", "Entities with No Attributes"), tables));
    add(std::make_unique<NBXDuplicateObjects>(104, named(logical, "Duplicate Tables", "Duplicate Entities"),
                                              meta_type::table, true, true));
    add(std::make_unique<NBXObjectNoChildrenType>(105, named(logical, "Tables With No Keys", "Entities With No Keys"),
                                                  tables, std::vector<std::uint32_t>{meta_type::key_constraint}));
    if (!logical) {
        add(std::make_unique<NBXObjectNoChildrenType>(106, "Tables With No Indexes", tables,
                                                      std::vector<std::uint32_t>{meta_type::index}));
        add(std::make_unique<NBXObjectsNoComments>(201, "Views With No Comment", views));
        add(std::make_unique<NBXObjectsNoPK>(202, "Views With No PK", views));
        add(std::make_unique<NBXObjectsNoColumns>(203, "Views With No Columns", views));
        add(std::make_unique<NBXDuplicateObjects>(204, "Duplicate Views", meta_type::view, true, true));
        add(std::make_unique<NBXDuplicateObjects>(205, "Duplicate Materialized Views", meta_type::materialized_view,
                                                  true, true));
    }
    add(std::make_unique<NBXRecursiveRelWithNoRolename>(named(logical, "Recursive Relations Without A Rolenamed Column",
                                                              "Recursive Relations Without A Rolenamed Attribute")));
    add(std::make_unique<NBXRelsNoMigratedColumns>(
        named(logical, "Relationships Without Migrated Columns", "Relationships Without Migrated Attributes")));
    if (!logical) add(std::make_unique<NBXRelsWithNoFKIndex>());
    add(std::make_unique<NBXFKColumnsWithMismatchedDatatype>(named(
        logical, "Foreign Key Columns With Mismatched Datatype", "Foreign Key Attributes With Mismatched Datatype")));
    if (!logical) add(std::make_unique<NBXColumnsWithPrecisionHigherThanMaxLength>());
    add(std::make_unique<NBXFKColumnsWithLocallyDefinedDatatype>(
        named(logical, "Columns With Locally Defined Datatype", "Attributes With Locally Defined Datatype")));
    add(std::make_unique<NBXColumnsWithNoComment>(
        named(logical, "Columns With No Comment", "Attributes With No Definition")));
    add(std::make_unique<NBXColumnsDefaultNotValidValue>(named(logical,
                                                               "Columns with a Default that is not a Valid Value",
                                                               "Attributes with a Default that is not a Valid Value")));
    add(std::make_unique<NBXKeysWithNoColumns>(named(logical, "Keys With No Columns", "Keys With No Attributes")));
    if (!logical) add(std::make_unique<NBXIndexesWithNoColumns>());
}

}  // namespace nbx
