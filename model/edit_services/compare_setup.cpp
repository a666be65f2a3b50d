// The set-up of the data-modelling compare: the order in which types are
// compared and the rules that decide matches and differences.

#include <algorithm>

#include "edit_services/compare_exclude_rules.h"
#include "edit_services/compare_order_rules.h"
#include "edit_services/find_match_rules.h"
#include "edit_services/object_compare_rules.h"
#include "edit_services/property_compare_rules.h"
#include "hooks/columns/domain.h"
#include "hooks/tables/table_expression.h"
#include "nbx/compare.h"
#include "nbx/copier.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/filters_sorters.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/model.h"
#include "nbx/scripts.h"
#include "opf/compare.h"
#include "opf/compare_impl.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/property.h"

namespace nbx {
namespace {

using namespace compare_rules;

bool model_to_model_running = false;

// Sets the flag for the length of one comparison, also when it throws.
class running_flag {
public:
    explicit running_flag(bool on) { model_to_model_running = on; }
    ~running_flag() { model_to_model_running = false; }
    running_flag(const running_flag&) = delete;
    running_flag& operator=(const running_flag&) = delete;
};

constexpr std::uint32_t name = 1;
constexpr std::uint32_t not_null = 38;
constexpr std::uint32_t compare_setup_sql_ddl_with_owners = 268;
constexpr std::uint32_t auto_generated_by_key = 325;
constexpr std::uint32_t physical_order = 34;
constexpr std::uint32_t compare_setup_schema = 54;
constexpr std::uint32_t parent_table = 57;
constexpr std::uint32_t compare_setup_text = 167;
constexpr std::uint32_t referencing_names = 174;
constexpr std::uint32_t trigger_body = 176;
constexpr std::uint32_t sql_ddl = 191;
constexpr std::uint32_t condition = 196;
constexpr std::uint32_t body = 224;
constexpr std::uint32_t precision = 232;
constexpr std::uint32_t scale = 233;
constexpr std::uint32_t compare_setup_datatype = 236;
constexpr std::uint32_t parent_key = 309;
constexpr std::uint32_t parent_column = 323;
constexpr std::uint32_t child_column = 324;
constexpr std::uint32_t expression_value = 436;
constexpr std::uint32_t parent_table_name = 565;
constexpr std::uint32_t search_condition = 574;
constexpr std::uint32_t user_defined_view_sql = 609;
constexpr std::uint32_t return_code = 627;
constexpr std::uint32_t parameters = 629;
constexpr std::uint32_t fill_factor = 691;
constexpr std::uint32_t default_expression = 808;
constexpr std::uint32_t computed_value = 815;
constexpr std::uint32_t length = 874;

constexpr std::uint32_t attached_type = 261;

constexpr std::uint32_t compare_setup_logical_kind = 321;
constexpr std::uint32_t compare_setup_conceptual_kind = 322;

// The SQL expression types whose text and name compare as SQL text.
bool isSQLExpression(std::uint32_t type) {
    switch (type) {
    case 42:   // Expression Column
    case 69:   // Where
    case 70:   // Having
    case 71:   // Group By
    case 72:   // Order By
    case 307:  // Connect By
        return true;
    default: return tables::isSQLExpressionType(type);
    }
}

// The figures of model objects.
bool isModelObjectDrawable(std::uint32_t type) {
    switch (type) {
    case 127:
    case 129:
    case 131:
    case 133:
    case 135:
    case 137:
    case 142:
    case 144:
    case 146:
    case 148:
    case 150:
    case 266:
    case 323:
    case 325: return true;
    default: return false;
    }
}

// Drawables and shapes, listed by type and name: the figures of model
// objects, and the notes, lines and shapes drawn on their own.
bool isDrawableOrShape(std::uint32_t type) {
    if (isModelObjectDrawable(type)) return true;
    switch (type) {
    case 23:
    case 255:
    case 257:
    case 303: return true;
    default: return type >= 152 && type <= 162;
    }
}

// An attribute that is true, or absent where absence counts as true.
bool attributeOn(const opf::abstract_property* value, bool whenAbsent) {
    if (value == nullptr) return whenAbsent;
    const auto* flag = dynamic_cast<const opf::bool_property*>(value);
    return flag != nullptr && flag->value();
}

void forEach(std::initializer_list<std::uint32_t> types, std::initializer_list<std::uint32_t> properties,
             opf::compare& engine, const opf::property_compare_rule& rule) {
    for (const std::uint32_t t : types)
        for (const std::uint32_t p : properties) engine.set_property_compare_rule(t, p, rule);
}

}  // namespace

const std::vector<std::uint32_t>& NBXCompare::metaObjectOrder() {
    static const std::vector<std::uint32_t> order = {37, 9,  55, 97, 98, 15, 99, 96, 117, 124, 6,  7,  65,
                                                     11, 12, 14, 75, 41, 43, 42, 69, 70,  307, 72, 71, 63};
    return order;
}

bool NBXCompare::modelToModelCompareRunning() { return model_to_model_running; }

std::shared_ptr<opf::compare> NBXCompare::createCompare(const opf::model* left, const opf::model* right,
                                                        const opf::meta_types_filter& types, const Options& options,
                                                        NBXModelToDatabaseCompare* databaseMapping, IdMap* leftToRight,
                                                        IdMap* rightToLeft, const InstanceSelection* selection,
                                                        IdMap* datatypeIdMap, opf::compare* auxiliary,
                                                        opf::model* conversionModel) {
    if (left == nullptr || right == nullptr) return nullptr;
    opf::object* leftRoot = const_cast<opf::model*>(left)->as_object();
    opf::object* rightRoot = const_cast<opf::model*>(right)->as_object();
    std::shared_ptr<opf::compare> engine = opf::framework::instance().new_compare(leftRoot, rightRoot, types);
    if (!engine) return nullptr;
    defineRules(*engine, left, right, types, options, databaseMapping, leftToRight, rightToLeft, selection,
                datatypeIdMap, auxiliary, conversionModel);
    // The engine itself pairs what the id map pairs, also when it matches
    // objects again after later edits.
    if (auto* impl = dynamic_cast<opf::compare_impl*>(engine.get())) impl->set_known_pairs(leftToRight);
    const running_flag running(!options.compareWithDatabase);
    // The compare reads the text of every object's scripts, many of them the
    // same database script: one that no file and no plug-in has is looked
    // for once per compare, not once per object (the next compare looks
    // afresh).
    const NBXScriptLookupRun lookup_run;
    engine->compare_trees();
    return engine;
}

void NBXCompare::defineRules(opf::compare& engine, const opf::model* left, const opf::model* right,
                             const opf::meta_types_filter& types, const Options& options,
                             NBXModelToDatabaseCompare* databaseMapping, IdMap* leftToRight, IdMap* rightToLeft,
                             const InstanceSelection* selection, IdMap* datatypeIdMap, opf::compare* auxiliary,
                             opf::model* conversionModel) {
    const std::uint32_t l = NBXModel::databaseType(left);
    const std::uint32_t r = NBXModel::databaseType(right);
    opf::object* leftRoot = const_cast<opf::model*>(left)->as_object();
    opf::object* rightRoot = const_cast<opf::model*>(right)->as_object();
    const bool caseSensitive = options.caseSensitive;
    const bool normalise = options.normalizeSqlText;
    const bool database = options.compareWithDatabase;
    auto* impl = dynamic_cast<opf::compare_impl*>(&engine);

    engine.set_meta_object_order(metaObjectOrder());
    engine.set_property_node_filter_rule(NBXGenericAllowsPropertyFilter(options.localPropertiesOnly));
    if (database) {
        engine.set_object_node_filter_rule(NBXDefaultDBObjectNodeFilter(l));
        engine.set_object_get_children_rule(6, 7, NBXCompareGetChildrenInPhysicalLeafOrder());
        engine.set_object_exclude_rule(NBXObjectExcludeInDBCompare());
        engine.set_object_compare_rule(
            NBXDefaultDatabaseObjectCompareRule(caseSensitive, l, options.matchUsingOwners, databaseMapping));
        // Only what a database of the kind gives back is compared.
        if (impl != nullptr) impl->set_meta_filter(NBXDatabase::databaseRECompareMetaModelFilter(l, true).release());
        engine.set_property_exclude_rule(NBXDefaultDBPropertExclude());
    } else {
        if (leftToRight != nullptr)
            engine.set_object_find_match_rule(NBXDefaultObjectFindMatchRule(leftToRight, right));
        engine.set_object_compare_rule(
            NBXDefaultM2MObjectCompareRule(caseSensitive, l, options.matchUsingOwners, leftToRight));
        engine.set_object_node_filter_rule(NBXDefaultM2MObjectNodeFilter(selection));
        engine.set_object_exclude_rule(attached_type, NBXAttachedTypeExclude(auxiliary));
    }
    // A merge adds to the model only what belongs in a model of its kind.
    if (impl != nullptr)
        impl->set_left_insert_filter(
            NBXFiltersSorters::addMiscFilters(NBXModel::shouldBeInModelFilter(l), false, true, true).release());
    if (l != r) engine.set_set_property_rule(NBXDefaultDifferentModelTypesSetPropRule(l, r));

    for (const std::uint32_t t : {6u, 14u, 8u, 37u, 54u, 36u, 9u}) {
        if (t == 8)
            engine.set_object_find_match_rule(
                t, NBXObjectCompareSynonym(caseSensitive, options.matchUsingOwners, t, leftRoot, rightRoot));
        else
            engine.set_object_find_match_rule(
                t, NBXObjectFindMatchRule(caseSensitive, options.matchUsingOwners, t, leftRoot, rightRoot));
    }
    engine.set_object_find_match_rule(
        18, NBXObjectCompareFuncOrProc(caseSensitive, options.matchUsingOwners, 18, leftRoot, rightRoot));

    const NBXSQLTextCompareRule sqlText(normalise);
    for (const opf::meta_object* meta : opf::framework::instance().meta_model().meta_object_list()) {
        if (meta->is_abstract()) continue;
        const std::uint32_t t = meta->id();
        engine.set_property_compare_rule(t, name, NBXPropertyNameCompareRule(caseSensitive));
        if (database && meta->has_property(compare_setup_schema) && NBXDatabasePSQL::isPSQLDatabase(l))
            engine.set_property_compare_rule(t, compare_setup_schema, NBXComparePropertyDefaultValue("public"));
        if (columns::NBXDomain::isDomain(t)) engine.set_object_compare_rule(t, NBXObjectCompareDomain(caseSensitive));
        // Types whose values a database gives back resolved are compared by
        // their effective values.
        if (database && attributeOn(meta->find_attribute(meta_attr::solve_non_local_properties), false))
            for (const opf::meta_property* p : meta->all_properties())
                if (p != nullptr && attributeOn(p->find_attribute(meta_attr::solve_non_local_properties), true))
                    engine.add_effective_value_property(t, p->id());
        if (options.matchUsingOwners && meta->has_property(compare_setup_schema))
            engine.set_object_sorter_rule(t, NBXDbOwnerAndNameSorter());
        if (isSQLExpression(t)) {
            if (t == 42)
                engine.set_object_compare_rule(t, NBXObjectCompareExpressionColumn(caseSensitive, normalise));
            else
                engine.set_object_compare_rule(t, NBXObjectCompareSingletons());
            forEach({t}, {sql_ddl, name}, engine, sqlText);
        }
        if (isDrawableOrShape(t)) engine.set_object_sorter_rule(t, NBXDrawableSorter());
        if (isModelObjectDrawable(t)) {
            engine.set_object_compare_rule(t, NBXObjectCompareDrawable(caseSensitive));
            engine.set_object_exclude_rule(t, NBXDrawableExclude(types));
        }
    }

    // Object compare rules.
    engine.set_object_compare_rule(6, NBXObjectCompareTable(caseSensitive));
    engine.set_object_compare_rule(14, NBXObjectCompareByName(caseSensitive));
    engine.set_object_compare_rule(7, NBXObjectCompareColumn(caseSensitive, leftToRight));
    engine.set_object_compare_rule(260, NBXObjectCompareDisplayedChildType(caseSensitive, leftToRight));
    engine.set_object_compare_rule(25, NBXObjectCompareIndexMember(caseSensitive, leftToRight));
    engine.set_object_compare_rule(66, NBXObjectCompareReferencePair(caseSensitive, leftToRight));
    engine.set_object_compare_rule(43, NBXObjectCompareSelectFromRelations());
    for (const std::uint32_t t : {64u, 93u, 206u}) engine.set_object_compare_rule(t, NBXObjectCompareSingletons());
    engine.set_object_compare_rule(55,
                                   NBXObjectCompareTypes(leftRoot, rightRoot, leftToRight, rightToLeft, caseSensitive));
    engine.set_object_compare_rule(65, NBXObjectCompareKeyConstraints(caseSensitive, leftToRight, database));
    engine.set_object_compare_rule(11, NBXObjectCompareIndex(caseSensitive, leftToRight));
    engine.set_object_compare_rule(
        12, NBXObjectCompareRelation(caseSensitive, leftToRight, database, options.matchRelationsByContent));
    for (const std::uint32_t t : {47u, 46u})
        engine.set_object_compare_rule(
            t, NBXObjectCompareCheckConstraint(caseSensitive, leftToRight, database, normalise));
    for (const std::uint32_t t : {63u, 119u})
        engine.set_object_compare_rule(t, NBXObjectCompareViewColumn(caseSensitive, leftToRight));
    engine.set_object_compare_rule(41, NBXObjectCompareSelect());
    for (const std::uint32_t t : {300u, 302u}) engine.set_object_compare_rule(t, NBXObjectCompareSingletons());
    engine.set_object_compare_rule(268, NBXObjectFilterCompare());
    if (database) engine.set_object_compare_rule(48, NBXObjectCompareByPosIfGenName());

    // Property compare rules; a later registration for a key replaces an earlier one.
    for (const std::uint32_t p : {length, precision, scale})
        forEach({7, 63, 119, 55}, {p}, engine, NBXCompareDatatypeSizeProperty(p));
    const bool oneLogical = (l == compare_setup_logical_kind || l == compare_setup_conceptual_kind) !=
                            (r == compare_setup_logical_kind || r == compare_setup_conceptual_kind);
    if (oneLogical) {
        forEach({12}, {parent_table, parent_key}, engine, NBXCompareRelationParentProperty());
        forEach({66}, {parent_column, child_column}, engine, NBXCompareRelationParentProperty());
    }
    engine.set_property_compare_rule(6, name, NBXCompareTableName());
    const NBXCompareDatatypeName datatypeName(datatypeIdMap, database, conversionModel);
    forEach({7, 63, 55, 57}, {compare_setup_datatype}, engine, datatypeName);
    engine.set_property_compare_rule(206, default_expression, NBXCompareDefaultExpressions());
    engine.set_property_compare_rule(11, fill_factor, NBXCompareSQSFillFactor());
    if (NBXDatabaseOracle::isOracleDatabase(l))
        engine.set_property_compare_rule(119, compare_setup_datatype, datatypeName);
    if (NBXDatabaseOracle::isOracleDatabase(l) && database)
        forEach({36}, {136, 137, 138, 139, 140, 141, 142}, engine, NBXCompareNoModelValueSet());
    forEach({12, 11, 65, 46, 47, 48, 49, 64, 206}, {name}, engine,
            NBXCompareSystemGeneratedName(caseSensitive, database));
    engine.set_property_compare_rule(41, name, NBXPropertyCompareNoDiffRule());
    forEach({12, 76, 43, 77}, {parent_table_name}, engine, NBXParentRelationNameCompareRule(caseSensitive));
    forEach({55, 17, 18, 54}, {compare_setup_text}, engine, sqlText);
    engine.set_property_compare_rule(54, body, sqlText);
    forEach({18, 17}, {parameters}, engine, sqlText);
    engine.set_property_compare_rule(18, return_code, sqlText);
    forEach({13}, {referencing_names, trigger_body}, engine, sqlText);
    forEach({14, 75, 340}, {user_defined_view_sql}, engine, sqlText);
    forEach({47, 46}, {search_condition, condition}, engine, sqlText);
    engine.set_property_compare_rule(7, computed_value, NBXColumnComputedValue());
    engine.set_property_compare_rule(340, user_defined_view_sql, NBXSQLTextCompareRule(true));
    forEach({25}, {name, expression_value}, engine, sqlText);
    forEach({6, 14, 75, 11, 12, 76}, {physical_order}, engine, NBXComparePhysicalOrder(caseSensitive));
    if (database) {
        for (const std::uint32_t t : {206u, 47u, 46u})
            engine.set_post_property_set_rule(t, name, NBXCompareAlsoSetGenerateName());
        for (const std::uint32_t t : {7u, 63u, 119u, 25u, 42u})
            engine.set_object_sorter_rule(t, NBXObjectOrderSorter());
    }
    // Merged differences are pasted under the rules of copy and paste.
    NBXCopier::registerMergeRules(engine, leftToRight, rightToLeft);
    for (const std::uint32_t p : {name, compare_setup_datatype, length, precision, scale, scale, not_null})
        engine.add_effective_value_property(7, p);
    engine.add_effective_value_property(40, sql_ddl);
    if (database) {
        engine.set_object_exclude_rule(206, NBXDefaultConstraintExclude());
        engine.set_object_exclude_rule(47, NBXColumnCheckConstraintExclude());
        engine.set_object_exclude_rule(300, NBXFilterNotNullConstraint(l));
    }
    for (const std::uint32_t t : {42u, 40u, 185u, 69u, 70u, 71u, 72u, 307u})
        engine.set_property_exclude_rule(t, compare_setup_sql_ddl_with_owners, NBXGenericPropertExclude());
    for (const std::uint32_t t : {7u, 63u, 119u}) engine.set_object_dependency_rule(t, NBXColumnDependency());
    engine.set_property_node_filter_rule(11, auto_generated_by_key,
                                         NBXExcludePropertyNodeFilter(11, auto_generated_by_key));
}

}  // namespace nbx
