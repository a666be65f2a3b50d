#include "page_factory.h"

#include <array>
#include <map>

#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/drawables.h"
#include "nbx/grants.h"
#include "nbx/index_edits.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/partitioning.h"
#include "nbx/templates.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "page_ids.h"

namespace qm::pages {
namespace {

// One rule's templates, by family, in the order of DatabaseFamily up to
// PostgreSQL, then the value of every other database.
struct RuleRow {
    std::array<int, 6> byFamily;  // MySQL, SQL Server, Oracle, DB2, DB2 z/OS, PostgreSQL
    int other;
    int logical;  // 0: as other
    int ctree;    // 0: as other
};

const std::map<TemplateRule, RuleRow>& ruleTable() {
    static const std::map<TemplateRule, RuleRow> rows{
        {TemplateRule::table, {{1640, 1494, 546, 618, 1736, 1737}, 1543, 1784, 0}},
        {TemplateRule::column, {{1441, 1481, 1598, 1568, 1730, 1765}, 548, 1786, 1803}},
        {TemplateRule::view, {{1447, 1495, 1545, 1576, 1750, 1764}, 574, 0, 1804}},
        {TemplateRule::index, {{1449, 1550, 562, 1569, 1733, 1739}, 562, 0, 0}},
        {TemplateRule::indexMember, {{1492, 1492, 1492, 1492, 1492, 1740}, 1492, 0, 0}},
        {TemplateRule::indexMembers, {{561, 1450, 561, 1450, 561, 561}, 561, 0, 0}},
        {TemplateRule::key, {{1448, 1488, 1544, 590, 590, 1747}, 590, 1785, 0}},
        {TemplateRule::synonym, {{241, 1496, 241, 1728, 1757, 241}, 241, 0, 0}},
        {TemplateRule::schema, {{1431, 1540, 1555, 1431, 1431, 1431}, 1431, 0, 0}},
        {TemplateRule::sequence, {{239, 1802, 239, 1727, 1727, 1743}, 239, 0, 0}},
        {TemplateRule::tablespace, {{1442, 608, 608, 1723, 1735, 331}, 608, 0, 0}},
        {TemplateRule::type, {{585, 1482, 1483, 328, 1763, 1738}, 585, 0, 0}},
        {TemplateRule::materializedView, {{600, 600, 600, 1577, 1751, 1810}, 600, 0, 0}},
        {TemplateRule::partition, {{606, 606, 606, 1575, 1734, 1811}, 606, 0, 0}},
        // DB2's partitioning template depends on its version (below).
        {TemplateRule::partitioning, {{1444, 605, 605, 1729, 1732, 605}, 605, 0, 0}},
        {TemplateRule::param, {{1744, 1744, 1744, 1744, 1760, 1744}, 1744, 0, 0}},
    };
    return rows;
}

// 1254 Type of a relation, and its value for a many-to-many relation.
constexpr std::uint32_t relationTypeProperty = 1254;
constexpr std::int16_t manyToMany = 4;

// The texts of routines beside the body: a package's body, MySQL's
// parameter list and a function's result.
constexpr std::uint32_t packageBodyProperty = 224;
constexpr std::uint32_t mySqlParametersProperty = 629;
constexpr std::uint32_t ruleCommandProperty = 1018;
constexpr std::uint32_t returnCodeProperty = 627;

// The template of a procedure's, function's or package's general page.
int routineDialogFor(std::uint32_t type, std::uint32_t db) {
    if (type == nbx::meta_type::package) return 234;
    const bool function = type == nbx::meta_type::function;
    switch (databaseFamily(db)) {
    case DatabaseFamily::sqlServer: return function ? 1541 : 1499;
    case DatabaseFamily::postgreSql: return function ? 1745 : 234;
    case DatabaseFamily::db2zOS: return function ? 1759 : 1761;
    default: return 234;
    }
}

// The SQL text page of a select's clause or of an expression column: the
// plan names the type it edits as its child type, and the tab the type as
// the database names it.
void addExpressionPage(std::vector<PageSpec>& out, const opf::object* first, std::uint32_t type, std::uint32_t db) {
    const std::string caption = first->model() != nullptr ? nbx::NBXModel::metaNameObj(first->model(), type, db) : "";
    out.push_back({"CnubixSelectExpressionPP", 573, QString::fromStdString(caption), 0, 0, type});
}

// What the common pages of a type may be switched off by its row.
struct CommonFlags {
    bool definition = true;
    bool note = true;
    bool reset = true;
    bool usedBy = false;
};

void add(std::vector<PageSpec>& out, const char* pageClass, int dialogId, const char* caption,
         std::uint32_t propertyId = 0) {
    out.push_back({pageClass, dialogId, QString::fromUtf8(caption), propertyId});
}

bool isTableOrView(std::uint32_t type) {
    return type == nbx::meta_type::table || type == nbx::meta_type::view || type == nbx::meta_type::materialized_view;
}

// A template type itself (not an object inside a template).
bool isTemplate(const opf::object* o) {
    return nbx::columns::NBXDomainTypes::isDomainOrOwnedByDomain(o) &&
           !nbx::columns::NBXDomainTypes::isDomainOrOwnedByDomain(o->owner());
}

// The trigger page's template: SQL Server's by the owner (a table or view,
// else the database), DB2's, PostgreSQL's, or the one of every other database.
int triggerDialogFor(const opf::object* first, std::uint32_t db) {
    switch (databaseFamily(db)) {
    case DatabaseFamily::sqlServer: {
        const opf::object* owner = first != nullptr ? first->owner() : nullptr;
        return owner != nullptr && isTableOrView(owner->type()) ? 1497 : 1498;
    }
    case DatabaseFamily::db2: return 1722;
    case DatabaseFamily::postgreSql: return 1741;
    default: return 233;
    }
}

// The check constraint page's template: by the level of the check and the database.
int checkConstraintDialogFor(std::uint32_t type, std::uint32_t db) {
    const DatabaseFamily family = databaseFamily(db);
    const bool columnLevel =
        type == nbx::meta_type::column_check_constraint || type == nbx::meta_type::column_check_constraint_template;
    if (!columnLevel) return family == DatabaseFamily::postgreSql ? 1749 : 1434;
    if (family == DatabaseFamily::sqlServer) return type == nbx::meta_type::column_check_constraint ? 1486 : 1487;
    return family == DatabaseFamily::postgreSql ? 1748 : 240;
}

// The pages of one type of the selection (`count` objects of it, `types`
// types in all).
void addTypePages(std::vector<PageSpec>& out, CommonFlags& flags, std::uint32_t type, std::size_t count,
                  std::size_t types, const opf::object* first, std::uint32_t db) {
    const bool oneType = types == 1;
    const bool single = oneType && count == 1;
    const DatabaseFamily family = databaseFamily(db);
    switch (type) {
    case 1:
        if (!single) return;
        add(out, "CnubixModelGeneralPP", 553, "Model");
        add(out, "CnubixModelNamingPP", 551, "Naming");
        add(out, "CnubixModelDatabasePP", 550, "Type");
        add(out, "CnubixModelNotationPP", 552, "Notation");
        return;
    case nbx::meta_type::graphics_theme:
        if (single) add(out, "CPPDiagramTheme", 1439, "Theme");
        return;
    case nbx::meta_type::table:
    case nbx::meta_type::table_template:
        if (!oneType) return;
        add(out, "CPPTable", templateFor(TemplateRule::table, db), "Table");
        if (family == DatabaseFamily::mySql)
            add(out, "CPPMySQLTablePhysical", 601, "Physical");
        else if (family == DatabaseFamily::db2)
            add(out, "CPPDB2TablePhysical", 1571, "Physical");
        else if (family == DatabaseFamily::oracle)
            add(out, "CPPOracleTablePhysicalPP", 599, "Physical");
        if ((nbx::NBXDatabase::supportsPartitioning(db) || family == DatabaseFamily::db2) && count == 1)
            add(out, "COracleTablePartitionPP", templateFor(TemplateRule::partitioning, db), "Partitioning");
        return;
    case nbx::meta_type::column:
    case nbx::meta_type::column_template:
        if (oneType) add(out, "CPPColumn", templateFor(TemplateRule::column, db), "Column");
        return;
    case nbx::meta_type::type_attribute:
    case nbx::meta_type::type_attribute_template:
        if (oneType) add(out, "CPPAttribute", 586, "Attribute");
        return;
    case nbx::meta_type::key_constraint:
        if (!single) return;
        add(out, "CnubixKeyPP", templateFor(TemplateRule::key, db), "Key");
        add(out, "CnubixConstraintMembersPP", 591, "Members");
        return;
    case 73:
    case 206:
        // A Default Template, and a Default object (SQL Server's own templates for each).
        if (single)
            add(out, "CPPDefaultDomain",
                family != DatabaseFamily::sqlServer ? 1485 : (type == 73 ? 1581 : 1567), "Default");
        return;
    case 64:
    case 207:
        if (!single) return;
        add(out, "CnubixLobStoragePP", 597, "Lob Storage");
        add(out, "CPPOracleLobStoragePhysProps", 601, "Physical");
        return;
    case 38:
        if (single) add(out, "CPPValidValue", 1432, "Valid Value");
        return;
    case 44:
        if (single) add(out, "CPPValidValueList", 1433, "Valid Value List");
        return;
    case nbx::meta_type::not_null_constraint:
        if (single) add(out, "CPPNotNullConstraint", 1780, "Not Null");
        return;
    case nbx::meta_type::table_check_constraint:
    case nbx::meta_type::column_check_constraint:
    case nbx::meta_type::table_check_constraint_template:
    case nbx::meta_type::column_check_constraint_template:
        // Several constraints of one type share the page: its edits change all of them.
        if (oneType) add(out, "CnubixCheckConstraintPP", checkConstraintDialogFor(type, db), "Check Constraint");
        return;
    case nbx::meta_type::pgsql_rule:
        if (!single) return;
        add(out, "CPPPSQLRule", 1742, "Rule");
        // The rule's command: the body page triggers have, without a template.
        add(out, "CnubixTriggerBodyPP", dialog::sql, "Command", ruleCommandProperty);
        return;
    case nbx::meta_type::param:
        if (single) add(out, "CPPFunctionParam", templateFor(TemplateRule::param, db), "Param");
        return;
    case 11:
    case 96:
        if (!oneType) return;
        if (count == 1) {
            add(out, "CPPIndexGeneral", templateFor(TemplateRule::index, db), "Index");
            // An Oracle object-id index's one member is the object id.
            if (first->type() == 11 &&
                !(family == DatabaseFamily::oracle && nbx::NBXIndexEdits::isObjectIdIndex(first)))
                add(out, "CnubixIndexMembersPP", templateFor(TemplateRule::indexMembers, db), "Members");
        }
        if (family == DatabaseFamily::sqlServer)
            add(out, "CPPSQSIndexPhysical", 601, "Physical");
        else if (family == DatabaseFamily::oracle)
            add(out, "COracleIndexPhysicalPP", 601, "Physical");
        if (count == 1 && family == DatabaseFamily::oracle)
            add(out, "COracleTablePartitionPP", templateFor(TemplateRule::partitioning, db), "Partitioning");
        return;
    case nbx::meta_type::index_member:
        if (single) add(out, "CPPIndexMember", templateFor(TemplateRule::indexMember, db), "Index Member");
        return;
    case nbx::meta_type::full_text_index:
        if (!single) return;
        add(out, "CPPSQSFulltextIndex", 1493, "Fulltext Index");
        // The columns of a full-text index, on the members page's plain form.
        add(out, "CnubixIndexMembersPP", 561, "Members");
        return;
    case nbx::meta_type::role:
    case nbx::meta_type::user:
    case nbx::meta_type::role_template:
    case nbx::meta_type::user_template:
        // The role and user page's template follows the database and the first object.
        if (!oneType) return;
        add(out, "CPPRole", roleTemplateFor(db, first), "");
        add(out, "CPPUserPrivs", 1797, "Privileges");
        return;
    case nbx::meta_type::schema:
        if (!single) return;
        add(out, "CPPSchema", templateFor(TemplateRule::schema, db), "Schema");
        if (family == DatabaseFamily::sqlServer)
            add(out, "CnubixSQLTextPP", dialog::textPage, "Element", property::sqlBody);
        flags.usedBy = true;
        return;
    case nbx::meta_type::view:
    case 98:
    case 222:
        if (single) add(out, "CnubixViewPP", templateFor(TemplateRule::view, db), "View");
        return;
    case nbx::meta_type::select: {
        if (!single) return;
        add(out, "CnubixSelectColumnsPP", 571, "Select");
        add(out, "CnubixSelectFromPP", 569, "From");
        // One page per clause, named as the database names the clause.
        for (const std::uint32_t clause : {nbx::meta_type::where, nbx::meta_type::connect_by, nbx::meta_type::group_by,
                                           nbx::meta_type::having, nbx::meta_type::order_by})
            if (clause != nbx::meta_type::connect_by || family == DatabaseFamily::oracle)
                addExpressionPage(out, first, clause, db);
        return;
    }
    case nbx::meta_type::expression_column:
        if (!single) return;
        add(out, "CnubixSelectColumnPP", 576, "Column");
        addExpressionPage(out, first, type, db);
        return;
    case nbx::meta_type::select_from:
        if (single) add(out, "CnubixSelectFromRelationPP", 575, "From");
        return;
    case nbx::meta_type::relation:
    case nbx::meta_type::view_relation:
    case nbx::meta_type::relation_template:
    case nbx::meta_type::view_relation_template:
    case nbx::meta_type::ref_relation: {
        if (!oneType) return;
        add(out, "CnubixRelationGeneralPP", relationGeneralDialogFor(type, db), "Relation");
        // A many-to-many relation has neither integrity nor migration of its own.
        if (nbx::NBXObject::shortProp(first, relationTypeProperty, 1) == manyToMany) return;
        add(out, "CnubixRelationIntegrityPP",
            relationIntegrityDialogFor(
                nbx::NBXModel::notation(first->model() != nullptr ? first->model()->as_object() : first)),
            "Integrity");
        if (type != nbx::meta_type::ref_relation) add(out, "CnubixRelationMigratePP", 564, "Migrate");
        return;
    }
    case nbx::meta_type::materialized_view:
    case 117:
        if (oneType)
            add(out, "CPPMView", templateFor(TemplateRule::materializedView, db),
                family == DatabaseFamily::db2 || family == DatabaseFamily::db2zOS ? "Materialized Query"
                : family == DatabaseFamily::postgreSql                             ? "View"
                                                                                   : "Materialized View");
        // How its rows are stored, as a table's are.
        if (oneType && family != DatabaseFamily::db2 && family != DatabaseFamily::db2zOS)
            add(out, "CPPOracleTablePhysicalPP", 599, "Physical");
        // A DB2 materialized query table is organised and stored as a table is.
        if (oneType && family == DatabaseFamily::db2) add(out, "CPPDB2TablePhysical", 1571, "Physical");
        // Oracle's refresh clause, of one materialized view or template.
        if (single && family == DatabaseFamily::oracle) add(out, "CPPMViewRefresh", 615, "Refresh");
        return;
    case nbx::meta_type::materialized_view_log:
    case nbx::meta_type::materialized_view_log_template:
        if (!single) return;
        add(out, "CPPMViewLog", 1424, "Materialized View Log");
        add(out, "CPPMViewLogPhysicalPP", 601, "Physical");
        return;
    case nbx::meta_type::view_column:
    case 119:
        if (oneType) add(out, "CnubixViewColumnPP", 595, "Column");
        return;
    case nbx::meta_type::sequence:
    case nbx::meta_type::sequence_template:
    case nbx::meta_type::pgsql_sequence:
    case nbx::meta_type::pgsql_sequence_template:
        if (single) add(out, "CnubixOracleSequencePP", templateFor(TemplateRule::sequence, db), "Sequence");
        return;
    case nbx::meta_type::synonym:
    case nbx::meta_type::synonym_template: {
        if (!oneType) return;
        // The tab names the object as the database does ("Alias" on DB2).
        const std::string kind =
            first->model() != nullptr ? nbx::NBXModel::metaNameObj(first->model(), type, db) : std::string();
        add(out, "CnubixSynonymPP", templateFor(TemplateRule::synonym, db), kind.c_str());
        return;
    }
    case nbx::meta_type::type:
        if (!oneType) return;
        add(out, "CPPType", templateFor(TemplateRule::type, db), "Type");
        // An Oracle object Type's body.
        if (single && family == DatabaseFamily::oracle)
            add(out, "CnubixSQLTextPP", dialog::textPage, "Body", property::sqlBody);
        return;
    case nbx::meta_type::cluster:
        if (oneType) add(out, "CnubixOracleClusterPP", 603, "Cluster");
        if (single) add(out, "CClusterPhysPropsPP", 601, "Physical");
        return;
    case nbx::meta_type::cluster_index:
        if (oneType) add(out, "CnubixOracleClusterIndexPP", 604, "Index");
        if (single) add(out, "CClusterIndexPhysicalPP", 601, "Physical");
        return;
    case nbx::meta_type::cluster_column:
        if (oneType) add(out, "CnubixOracleClusterColumnPP", 602, "Column");
        return;
    case nbx::meta_type::procedure:
    case nbx::meta_type::function:
    case nbx::meta_type::package: {
        if (!oneType) return;
        // The page's tab shows the routine's kind as the database names it.
        const std::string kind =
            first->model() != nullptr ? nbx::NBXModel::metaNameObj(first->model(), type, db) : std::string();
        add(out, "CnubixProcedurePP", routineDialogFor(type, db), kind.c_str());
        if (count != 1) return;
        if (type == nbx::meta_type::package) {
            add(out, "CnubixSQLTextPP", dialog::textPage, "Package", property::sqlBody);
            add(out, "CnubixSQLTextPP", dialog::textPage, "Body", packageBodyProperty);
            return;
        }
        add(out, "CnubixSQLTextPP", dialog::textPage, "Body", property::sqlBody);
        if (family != DatabaseFamily::mySql) return;
        add(out, "CnubixSQLTextPP", dialog::textPage, "Parameters", mySqlParametersProperty);
        if (type == nbx::meta_type::function)
            add(out, "CnubixSQLTextPP", dialog::textPage, "Return Code", returnCodeProperty);
        return;
    }
    case nbx::meta_type::trigger:
        add(out, "CPPTrigger", triggerDialogFor(first, db), "Trigger");
        // A PostgreSQL trigger runs a function: it has no body of its own.
        if (family != DatabaseFamily::postgreSql) add(out, "CnubixTriggerBodyPP", dialog::sql, "Body", 176);
        return;
    case 40:
        add(out, "CnubixTableExpressionPP", 573, "Expression");
        flags.definition = false;
        flags.reset = false;
        return;
    case 255:
    case 256:
        if (!oneType) return;
        add(out, "CPPRTFText", 1766, "Diagram Note");
        flags.definition = false;
        flags.note = false;
        return;
    case 302:
        if (single) add(out, "CPPTypeTable", dialog::typeTable, "Type Table");
        return;
    case nbx::meta_type::diagram:
    case nbx::meta_type::diagram_template:
        if (!oneType) return;
        add(out, "CnubixModelViewPP", 547, "Diagram");
        // The relations' page is named as relations are in the model.
        out.push_back({"CPPModelViewDisplayOptions", 1755,
                       QString::fromStdString(nbx::NBXModel::metaNameObj(first->model(), 12, 0))});
        add(out, "CPPModelViewCategory", 1426, "Header");
        if (type == nbx::meta_type::diagram) add(out, "CnubixDiagramThemePickerPP", 1566, "Theme");
        add(out, "CPPModelViewGrid", dialog::modelViewGrid, "Grid");
        return;
    case nbx::meta_type::model_subset:
        if (oneType) add(out, "CPPModelSubset", 1767, "Model Subset");
        return;
    case nbx::meta_type::explorer_list:
    case nbx::meta_type::explorer_list_template:
        if (oneType) add(out, "CPPExplorerCat", 1771, "Explorer List");
        return;
    case nbx::meta_type::category:
        if (oneType) add(out, "CPPSubcat", 1783, "Category");
        return;
    case 264:
    case 265:
        if (oneType) add(out, "CPPDisplayedContents", 1768, "Perspective");
        return;
    case nbx::meta_type::dimension:
        if (single) add(out, "CPPDB2Dimension", 1572, "Dimension");
        return;
    case nbx::meta_type::key_sequence:
        if (single) add(out, "CPPDB2KeySequence", 1573, "Key Sequence");
        return;
    case nbx::meta_type::partitioning_key_column:
        if (oneType) add(out, "CPPPartitioningKeyColumn", 1574, "Partitioning Key Column");
        return;
    case nbx::meta_type::partition:
    case nbx::meta_type::subpartition:
        if (single)
            add(out, "CPPPartition",
                partitionTemplateFor(db, type == nbx::meta_type::subpartition,
                                     nbx::NBXPartitioning::partitionType(first->owner()),
                                     nbx::NBXPartitioning::subpartitionType(first->owner())),
                type == nbx::meta_type::subpartition ? "Subpartition" : "Partition");
        // The physical page: of every partition but DB2 for z/OS's, of MySQL's subpartitions.
        if (single && (type == nbx::meta_type::partition ? family != DatabaseFamily::db2zOS
                                                         : family == DatabaseFamily::mySql))
            add(out, "CPPOraclePartitionPhysProps", 610, "Physical");
        return;
    case 95:
        if (single) add(out, "CPPOracleDatafile", 611, "Datafile");
        return;
    case 175:
        if (single) add(out, "CPPMySQLLogfileGroup", 1443, "Logfile Group");
        return;
    case 236:
        if (single) add(out, "CPPDB2zOSDatabase", 1756, "Database");
        return;
    case 225:  // a DB2 tablespace's Container
        if (single) add(out, "CPPDB2TablespaceContainer", 1724, "Container");
        return;
    case 226:  // a DB2 tablespace's Database Partition Range
        if (single) add(out, "CPPDB2TablespacePartitionRange", 1725, "Partiition Range");
        return;
    case 345:
    case 346:
        if (single) add(out, "CPPOracleProfile", 1808, "Profile");
        return;
    case 37:
    case 26:
        if (oneType) add(out, "CPPTablespace", templateFor(TemplateRule::tablespace, db), "Tablespace");
        return;
    case 192:
        if (oneType) add(out, "CPPSQSFilegroup", 1489, "Filegroup");
        return;
    case 187:
        if (oneType) add(out, "CPPSQSPartitionScheme", 1453, "Partition Scheme");
        return;
    case 186:
        if (single) add(out, "CPPSQSPartitionFunction", 1452, "Partition Function");
        return;
    case 188:
        if (single) add(out, "CPPSQSAssembly", 1484, "Assembly");
        return;
    case 191:
        if (single) add(out, "CPPSQSFulltextCatalog", 1491, "Fulltext Catalog");
        return;
    case 19:   // Bufferpool
    case 224:  // Database Partition Group
    case 231:  // Security Policy
    case 234:  // Security Label
    case 237:  // Catalog
    case 242:  // Language
        // A name only; the tab shows the type's name as the database calls it.
        if (single && first->model() != nullptr)
            add(out, "CPPNameOnly", 1726, nbx::NBXModel::metaNameObj(first->model(), type, db).c_str());
        return;
    case 238:
        if (single) add(out, "CPPNewStyle", 1762, "Storage Group");
        return;
    case 320:  // Model Source
        if (oneType) add(out, "CPPModelSource", 1792, "Model Source");
        return;
    case 339:
        if (single) add(out, "CPPUserDefIcon", 1805, "Icon");
        return;
    case nbx::meta_type::script:
        if (oneType) add(out, "CnubixScriptPP", 594, "Script");
        return;
    case 340:  // XML Schema Collection
        if (single) add(out, "CnubixSQLTextPP", 1807, "Expression", property::selectSql);
        return;
    case nbx::meta_type::schema_gen_option_set:
        if (single) add(out, "CnubixSchemaGenOptionsPP", 592, "Schema Gen Options");
        return;
    case 49999:
        if (!single) return;
        add(out, "UDPScratchPP", 221, "User Defined Property");
        flags.usedBy = true;
        return;
    default: return;
    }
}

bool isDrawable(const opf::object* o) { return nbx::diagrams::NBXDrawableTypes::isDrawable(o); }
bool isGraphicsTemplate(const opf::object* o) {
    return nbx::diagrams::NBXDrawableDomainTypes::isDrawableDomain(o, true);
}
bool isDiagramNoteOrTemplate(const opf::object* o) { return o->type() == 255 || o->type() == 256; }

// The Graphics, Text and Image pages of the first graphics template
// (`templates`) or drawable of the objects that has a Graphics page.
void addDrawablePages(std::vector<PageSpec>& out, const selection& objects, bool templates) {
    for (const opf::object* o : objects) {
        if (templates ? !isGraphicsTemplate(o) : !isDrawable(o)) continue;
        if (isDiagramNoteOrTemplate(o)) return;  // the note's own page serves it
        const int dialogId = graphicsDialogFor(o->type());
        if (dialogId == 0) continue;
        if (dialogId == 581) {
            add(out, "CnubixTextPP", 582, "Text");
            add(out, "CnubixDrawingPP", 581, "Graphics");
        } else if (dialogId == 1558) {
            add(out, "CPPImageDrawable", 1558, "Image");
        } else {
            add(out, "CnubixDrawingPP", dialogId, "Graphics");
        }
        return;
    }
}

}  // namespace

int graphicsDialogFor(std::uint32_t type) {
    switch (type) {
    case 126:
    case 127:
    case 130:
    case 131:
    case 134:
    case 135:
    case 266: return 185;
    case 144:
    case 145:
    case 146:
    case 147:
    case 148:
    case 149:
    case 150:
    case 151:
    case 257:
    case 303:
    case 304:
    case 323: return 583;
    case 128:
    case 129:
    case 132:
    case 133:
    case 136:
    case 137: return 187;
    case 143: return 1428;
    case 152:
    case 155:
    case 158:
    case 159: return 580;
    case 153:
    case 154:
    case 156:
    case 157: return 186;
    case 160: return 581;
    case 161: return 1558;
    case 162: return 0;
    case 267: return 1769;
    default: return 1427;
    }
}

DatabaseFamily databaseFamily(std::uint32_t db) {
    if (nbx::NBXDatabaseMySQL::isMySQLDatabase(db)) return DatabaseFamily::mySql;
    if (nbx::NBXDatabaseSQLServer::isSQLServerDatabase(db)) return DatabaseFamily::sqlServer;
    if (nbx::NBXDatabaseOracle::isOracleDatabase(db)) return DatabaseFamily::oracle;
    if (nbx::NBXDatabaseDB2zOS::isDB2zOSDatabase(db)) return DatabaseFamily::db2zOS;
    if (nbx::NBXDatabaseDB2::isDB2Database(db)) return DatabaseFamily::db2;
    if (nbx::NBXDatabasePSQL::isPSQLDatabase(db)) return DatabaseFamily::postgreSql;
    if (nbx::NBXDatabaseLogical::isLogicalDatabase(db)) return DatabaseFamily::logical;
    if (nbx::NBXDatabaseCtree::isCtreeDatabase(db)) return DatabaseFamily::ctree;
    return DatabaseFamily::other;
}

int relationGeneralDialogFor(std::uint32_t type, std::uint32_t db) {
    if (type == nbx::meta_type::ref_relation) return 613;
    if (nbx::NBXDatabasePSQL::isPSQLDatabase(db)) return 1746;
    if (type == nbx::meta_type::relation_template || type == nbx::meta_type::view_relation_template) return 614;
    return 563;
}

int relationIntegrityDialogFor(int notation) {
    switch (notation) {
    case 0: return 565;
    case 3: return 1779;
    default: return 1429;
    }
}

int roleTemplateFor(std::uint32_t db, const opf::object* first) {
    const bool user = nbx::NBXGrants::isUser(first);
    switch (databaseFamily(db)) {
    case DatabaseFamily::oracle: return user ? 1796 : 1795;
    case DatabaseFamily::sqlServer: return user ? 1798 : 1799;
    case DatabaseFamily::postgreSql: return 1800;
    case DatabaseFamily::mySql: return user ? 1801 : 1795;
    default: return 1795;
    }
}

int partitionTemplateFor(std::uint32_t db, bool subpartition, std::int16_t ownerType, std::int16_t ownerSubtype) {
    if (subpartition) return 1445;
    // An Oracle partition of a RANGE-HASH owner holds its subpartitions' tablespaces.
    if (databaseFamily(db) == DatabaseFamily::oracle && ownerType == 1 && ownerSubtype == 3) return 1446;
    return templateFor(TemplateRule::partition, db);
}

int templateFor(TemplateRule rule, std::uint32_t db) {
    const RuleRow& row = ruleTable().at(rule);
    const DatabaseFamily family = databaseFamily(db);
    if (rule == TemplateRule::partitioning && family == DatabaseFamily::db2)
        return nbx::NBXDatabaseDB2::is9(db) ? 1570 : 1729;
    switch (family) {
    case DatabaseFamily::mySql: return row.byFamily[0];
    case DatabaseFamily::sqlServer: return row.byFamily[1];
    case DatabaseFamily::oracle: return row.byFamily[2];
    case DatabaseFamily::db2: return row.byFamily[3];
    case DatabaseFamily::db2zOS: return row.byFamily[4];
    case DatabaseFamily::postgreSql: return row.byFamily[5];
    case DatabaseFamily::logical: return row.logical != 0 ? row.logical : row.other;
    case DatabaseFamily::ctree: return row.ctree != 0 ? row.ctree : row.other;
    case DatabaseFamily::other: return row.other;
    }
    return row.other;
}

std::vector<PageSpec> planPages(const selection& objects, bool childrenMode, std::uint32_t childType) {
    std::vector<PageSpec> out;
    if (objects.empty() || objects.front() == nullptr) return out;
    const opf::object* first = objects.front();
    if (childrenMode) {
        // No caption of the plan's: the page's tab shows the child type's name.
        add(out, "CObjectChildrenPropsPP", dialog::children, "");
        out.back().ownerType = first->type();
        out.back().childType = childType;
        return out;
    }
    // An overflow segment has its storage page and nothing else.
    if (objects.size() == 1 && first->type() == nbx::meta_type::overflow_storage) {
        add(out, "CPPOracleSegmentAttributes", 601, "Physical");
        return out;
    }
    const std::uint32_t db = nbx::NBXObject::databaseType(first);
    std::map<std::uint32_t, std::size_t> counts;
    std::size_t drawables = 0;
    for (const opf::object* o : objects) {
        if (nbx::diagrams::NBXDrawableTypes::isDrawable(o) && o->type() != 255)
            ++drawables;
        else
            ++counts[o->type()];
    }
    const std::size_t types = counts.size();
    CommonFlags flags;
    addDrawablePages(out, objects, true);
    for (const auto& [type, count] : counts) addTypePages(out, flags, type, count, types, first, db);

    const bool single = types == 1 && counts.begin()->second == 1;
    if (types == 1) {
        const opf::meta_object* meta = nbx::NBXObject::metaObject(first);
        if (meta != nullptr) {
            if (flags.definition && meta->has_property(property::definition))
                add(out, "CPPRTFText", dialog::richText, "Definition", property::definition);
            if (meta->has_property(property::comment))
                add(out, "CPPComment", dialog::comment, "Comment", property::comment);
            if (flags.note && meta->has_property(property::note))
                add(out, "CPPNote", dialog::note, "Note", property::note);
        }
    }
    if (single && !nbx::NBXDatabaseLogical::isLogicalDatabase(db)) {
        for (const opf::object* o : objects)
            if (nbx::NBXObject::isSQLObject(o)) {
                add(out, "CnubixSQLPP", dialog::sql, "SQL");
                break;
            }
    }
    // A table's column too: its keys, indexes, relations and views refer to it.
    if (!flags.usedBy && single &&
        (isTableOrView(first->type()) || isTemplate(first) || first->type() == nbx::meta_type::column))
        flags.usedBy = true;
    if (single) add(out, "CPPRevisions", dialog::revisions, "Revisions");
    if (flags.usedBy) add(out, "CPPUsedBy", dialog::usedBy, "Used By");
    addDrawablePages(out, objects, false);
    if (flags.reset && (types == 1 || (types == 0 && drawables == 1)))
        add(out, "ResetPropertiesPP", dialog::reset, "Reset");
    if (single || objects.size() == 1) add(out, "CPPModelObjectLinks", dialog::links, "Links");
    if (single && (first->type() == nbx::meta_type::view || first->type() == nbx::meta_type::materialized_view) &&
        nbx::NBXObject::boolProp(first, property::userDefinedView, false))
        add(out, "CnubixSQLTextPP", dialog::textPage, "Select SQL", property::selectSql);
    return out;
}

}  // namespace qm::pages
