// Which groups of controls the partitioning page shows and enables, per
// object, database and method, and the choices its combos offer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "partitioning_forms.h"
#include "partitioning_rules.h"

namespace qm::pages::partitioning {
namespace {

using G = Group;

PartitioningFacts mySqlTable(std::int16_t type, bool byQuantity = false) {
    PartitioningFacts f;
    f.family = DatabaseFamily::mySql;
    f.templateId = 1444;
    f.partitionable = true;
    f.tableDomain = f.table = true;
    f.partitionType = type;
    f.byQuantityChecked = byQuantity;
    f.canBeSubPartitioned = type == method::range || type == method::list;
    f.objectAllows = {385, 392};
    f.domainAllows = {387, 388, 648, 649, 650};
    return f;
}

PartitioningFacts oracleTable(std::int16_t type, bool byQuantity = false) {
    PartitioningFacts f;
    f.family = DatabaseFamily::oracle;
    f.templateId = 605;
    f.partitionable = true;
    f.tableDomain = f.table = true;
    f.partitionType = type;
    f.byQuantityChecked = byQuantity;
    f.canBeSubPartitioned = type == method::range;
    f.objectAllows = {385, 389, 390, 391};
    f.domainAllows = {387, 388, 649};
    return f;
}

PartitioningFacts oracleIndex(std::int16_t loc, std::int16_t type) {
    PartitioningFacts f = oracleTable(type, true);
    f.tableDomain = f.table = false;
    f.indexDomain = f.index = true;
    f.locality = loc;
    return f;
}

PartitioningFacts asTemplate(PartitioningFacts f) {
    f.partitionable = false;
    f.table = false;
    f.index = false;
    return f;
}

PartitioningFacts db2Table(int templateId) {
    PartitioningFacts f;
    f.family = DatabaseFamily::db2;
    f.templateId = templateId;
    f.partitionable = true;
    f.tableDomain = f.table = true;
    f.partitionType = method::range;
    f.objectAllows = {385};
    f.tableAllows = {893, 894, 895};
    f.tableOrViewAllows = {896};
    return f;
}

struct VisibilityCase {
    const char* name;
    PartitioningFacts facts;
    bool typeEnabled;
    bool localityEnabled;
    std::vector<Group> shown;    // every other group is hidden
    std::vector<Group> enabled;  // of those shown; the rest are disabled
};

std::vector<VisibilityCase> visibilityCases() {
    PartitioningFacts longColumn = oracleTable(method::range);
    longColumn.canBePartitioned = false;
    PartitioningFacts zOS = db2Table(1732);
    zOS.family = DatabaseFamily::db2zOS;
    PartitioningFacts indexOrganized = oracleIndex(locality::global, method::range);
    indexOrganized.indexOrganizedIndex = true;
    PartitioningFacts postgres = oracleTable(method::list);
    postgres.family = DatabaseFamily::postgreSql;
    postgres.canBeSubPartitioned = false;
    postgres.objectAllows = {385};
    return {
        {"mysql range: key column or expression, subpartitioning",
         mySqlTable(method::range), true, false,
         {G::keyColumn, G::subpartitionType, G::subpartitionQuantity, G::linear, G::subpartitionLinear,
          G::subpartitionExpression, G::byQuantity},
         {G::keyColumn, G::subpartitionType, G::subpartitionQuantity, G::linear, G::subpartitionLinear,
          G::subpartitionExpression, G::byQuantity}},
        {"mysql key: the key column lists, quantity once checked",
         mySqlTable(method::key, true), true, false,
         {G::keyColumn, G::keyLists, G::subpartitionQuantity, G::linear, G::subpartitionLinear,
          G::subpartitionExpression, G::quantity, G::byQuantity},
         {G::keyColumn, G::keyLists, G::subpartitionQuantity, G::linear, G::subpartitionLinear,
          G::subpartitionExpression, G::quantity, G::byQuantity}},
        {"mysql hash unchecked: no quantity edit",
         mySqlTable(method::hash, false), true, false,
         {G::keyColumn, G::subpartitionQuantity, G::linear, G::subpartitionLinear, G::subpartitionExpression,
          G::byQuantity},
         {G::keyColumn, G::subpartitionQuantity, G::linear, G::subpartitionLinear, G::subpartitionExpression,
          G::byQuantity}},
        {"mysql table template: no key column, lists or expressions",
         asTemplate(mySqlTable(method::range)), true, false,
         {G::subpartitionType, G::subpartitionQuantity, G::linear, G::subpartitionLinear, G::byQuantity},
         {G::subpartitionType, G::subpartitionQuantity, G::linear, G::subpartitionLinear, G::byQuantity}},
        {"oracle range table: key lists, subpartitioning, STORE IN and OVERFLOW",
         oracleTable(method::range), true, false,
         {G::keyColumn, G::keyLists, G::subpartitionType, G::subpartitionQuantity, G::subpartitionKeyLists,
          G::byQuantity, G::storeInLists, G::overflowLists},
         {G::keyColumn, G::keyLists, G::subpartitionType, G::subpartitionQuantity, G::subpartitionKeyLists,
          G::byQuantity, G::storeInLists, G::overflowLists}},
        {"oracle list table: no key lists",
         oracleTable(method::list), true, false,
         {G::keyColumn, G::subpartitionQuantity, G::byQuantity, G::storeInLists, G::overflowLists},
         {G::keyColumn, G::subpartitionQuantity, G::byQuantity, G::storeInLists, G::overflowLists}},
        {"oracle table with a LONG column: the type is disabled",
         longColumn, false, false,
         {G::keyColumn, G::keyLists, G::subpartitionType, G::subpartitionQuantity, G::subpartitionKeyLists,
          G::byQuantity, G::storeInLists, G::overflowLists},
         {G::keyColumn, G::keyLists, G::subpartitionType, G::subpartitionQuantity, G::subpartitionKeyLists,
          G::byQuantity, G::storeInLists, G::overflowLists}},
        {"oracle table template: only the domain's rows",
         asTemplate(oracleTable(method::range, true)), true, false,
         {G::subpartitionType, G::subpartitionQuantity, G::quantity, G::byQuantity},
         {G::subpartitionType, G::subpartitionQuantity, G::quantity, G::byQuantity}},
        {"oracle LOCAL hash index: key lists and quantity locked, hash clause shown",
         oracleIndex(locality::local, method::hash), false, true,
         {G::keyColumn, G::keyLists, G::subpartitionQuantity, G::hashClause, G::quantity, G::byQuantity,
          G::storeInLists, G::overflowLists},
         {G::subpartitionQuantity, G::hashClause, G::storeInLists, G::overflowLists}},
        {"oracle GLOBAL range index: its own partitioning",
         oracleIndex(locality::global, method::range), true, true,
         {G::keyColumn, G::keyLists, G::subpartitionType, G::subpartitionQuantity, G::subpartitionKeyLists,
          G::quantity, G::byQuantity, G::storeInLists, G::overflowLists},
         {G::keyColumn, G::keyLists, G::subpartitionType, G::subpartitionQuantity, G::subpartitionKeyLists,
          G::quantity, G::byQuantity, G::storeInLists, G::overflowLists}},
        {"oracle index without locality: the type waits for GLOBAL",
         oracleIndex(locality::none, method::none), false, true,
         {G::keyColumn, G::subpartitionQuantity, G::quantity, G::byQuantity, G::storeInLists, G::overflowLists},
         {G::keyColumn, G::subpartitionQuantity, G::quantity, G::byQuantity, G::storeInLists, G::overflowLists}},
        {"oracle index of an index-organized table: locality and type disabled",
         indexOrganized, false, false,
         {G::keyColumn, G::keyLists, G::subpartitionType, G::subpartitionQuantity, G::subpartitionKeyLists,
          G::quantity, G::byQuantity, G::storeInLists, G::overflowLists},
         {G::keyColumn, G::keyLists, G::subpartitionType, G::subpartitionQuantity, G::subpartitionKeyLists,
          G::quantity, G::byQuantity, G::storeInLists, G::overflowLists}},
        {"oracle LOCAL hash index template: no hash clause",
         asTemplate(oracleIndex(locality::local, method::hash)), false, true,
         {G::subpartitionQuantity, G::quantity, G::byQuantity},
         {G::subpartitionQuantity, G::quantity, G::byQuantity}},
        {"postgresql list table on the shared template",
         postgres, true, false,
         {G::keyColumn, G::subpartitionQuantity, G::byQuantity},
         {G::keyColumn, G::subpartitionQuantity, G::byQuantity}},
        {"db2 9 range table: table and database partitioning",
         db2Table(1570), true, false,
         {G::keyLists, G::db2TablespaceLists, G::cycle, G::distributeByHash, G::distributionLists, G::replication},
         {G::keyLists, G::db2TablespaceLists, G::cycle, G::distributeByHash, G::distributionLists, G::replication}},
        {"db2 before 9: database partitioning only",
         db2Table(1729), true, false,
         {G::distributeByHash, G::distributionLists, G::replication},
         {G::distributeByHash, G::distributionLists, G::replication}},
        {"db2 table template: no distribution key lists",
         asTemplate(db2Table(1570)), true, false,
         {G::db2TablespaceLists, G::cycle, G::distributeByHash, G::replication},
         {G::db2TablespaceLists, G::cycle, G::distributeByHash, G::replication}},
        {"db2 for z/OS: the method is fixed, the key lists stay",
         zOS, false, false,
         {G::keyLists},
         {G::keyLists}},
    };
}

std::string names(const std::vector<Group>& groups) {
    std::string out;
    for (Group g : groups) out += std::to_string(static_cast<int>(g)) + " ";
    return out;
}

TEST(PartitioningRules, EachObjectDatabaseAndMethodShowsAndEnablesItsGroups) {
    for (const VisibilityCase& c : visibilityCases()) {
        SCOPED_TRACE(c.name);
        const PartitioningVisibility v = visibilityFor(c.facts);
        EXPECT_EQ(v.typeEnabled, c.typeEnabled);
        EXPECT_EQ(v.localityEnabled, c.localityEnabled);
        std::vector<Group> shown, enabled;
        for (std::size_t i = 0; i < groupCount; ++i) {
            const GroupState& s = v.groups[i];
            if (s.shown) shown.push_back(static_cast<Group>(i));
            if (s.enabled) enabled.push_back(static_cast<Group>(i));
            EXPECT_TRUE(s.present || !s.shown) << "group " << i << " shown without its controls";
        }
        EXPECT_EQ(names(shown), names(c.shown));
        EXPECT_EQ(names(enabled), names(c.enabled));
    }
}

TEST(PartitioningRules, EveryGroupsControlsAreOnTheTemplatesThatShowIt) {
    // A group the rules may show must find each of its controls on the
    // template (Cycle alone lives only on DB2's).
    for (int templateId : {1444, 605, 1570, 1729, 1732}) {
        for (std::size_t i = 0; i < groupCount; ++i) {
            const Group g = static_cast<Group>(i);
            const std::vector<int> ids = controlsOf(g);
            bool any = false;
            for (int id : ids) any = any || formHas(templateId, id);
            if (!any) continue;
            for (int id : ids) {
                // Label 1699 and the z/OS template's lists stand alone.
                if (id == 1699 || (g == Group::db2TablespaceLists && id == 1545)) continue;
                EXPECT_TRUE(formHas(templateId, id)) << "template " << templateId << " group " << i << " id " << id;
            }
        }
    }
}

TEST(PartitioningRules, TheKeyColumnListKeysTheMethodsThatNameSeveralColumns) {
    struct Case {
        DatabaseFamily family;
        std::int16_t type;
        bool list;
    };
    const Case cases[] = {
        {DatabaseFamily::oracle, method::range, true},   {DatabaseFamily::oracle, method::hash, true},
        {DatabaseFamily::oracle, method::list, false},   {DatabaseFamily::postgreSql, method::range, true},
        {DatabaseFamily::mySql, method::key, true},      {DatabaseFamily::mySql, method::range, false},
        {DatabaseFamily::mySql, method::hash, false},    {DatabaseFamily::db2, method::range, true},
        {DatabaseFamily::db2zOS, method::range, true},   {DatabaseFamily::db2zOS, method::size, false},
        {DatabaseFamily::sqlServer, method::range, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(usesKeyColumnList(c.family, c.type), c.list) << static_cast<int>(c.family) << " " << c.type;
}

std::vector<std::string> texts(const std::vector<const char*>& choices) { return {choices.begin(), choices.end()}; }

TEST(PartitioningRules, TheTypeCombosOfferTheMethodsOfTheObjectAndDatabase) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        DatabaseFamily family;
        bool indexDomain;
        std::int16_t locality;
        V expected;
    };
    const Case cases[] = {
        {"mysql table", DatabaseFamily::mySql, false, 0, {"<None>", "RANGE", "LIST", "HASH", "KEY"}},
        {"oracle table", DatabaseFamily::oracle, false, 0, {"<None>", "RANGE", "LIST", "HASH"}},
        {"oracle GLOBAL index", DatabaseFamily::oracle, true, locality::global, {"RANGE", "HASH"}},
        {"oracle LOCAL index", DatabaseFamily::oracle, true, locality::local, {"RANGE", "LIST", "HASH"}},
        {"db2", DatabaseFamily::db2, false, 0, {"<None>", "RANGE"}},
        {"db2 for z/OS", DatabaseFamily::db2zOS, false, 0, {"<None>", "RANGE", "SIZE"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(partitionTypeChoices(c.family, c.indexDomain, c.locality)), c.expected) << c.name;

    EXPECT_EQ(texts(subpartitionTypeChoices(DatabaseFamily::mySql, false)), (V{"<None>", "HASH", "KEY"}));
    EXPECT_EQ(texts(subpartitionTypeChoices(DatabaseFamily::oracle, false)), (V{"<None>", "HASH", "LIST"}));
    EXPECT_EQ(texts(subpartitionTypeChoices(DatabaseFamily::oracle, true)), (V{"<None>", "HASH", "LIST", "RANGE"}));
    EXPECT_EQ(texts(localityChoices(true, true)), (V{"<None>", "GLOBAL", "LOCAL"}));
    EXPECT_EQ(texts(localityChoices(true, false)), (V{"<None>", "GLOBAL"}));
    EXPECT_EQ(texts(localityChoices(false, true)), (V{"<None>", "GLOBAL"}));
}

TEST(PartitioningRules, LocalityAndHashClauseTextsTranslate) {
    EXPECT_EQ(localityOfText("GLOBAL"), locality::global);
    EXPECT_EQ(localityOfText("LOCAL"), locality::local);
    EXPECT_EQ(localityOfText("<None>"), locality::none);
    EXPECT_EQ(localityOfText("global"), locality::none);
    EXPECT_EQ(hashClauseOf(true, true), 2);
    EXPECT_EQ(hashClauseOf(false, true), 1);
    EXPECT_EQ(hashClauseOf(false, false), 0);
}

TEST(PartitioningRules, TheMethodArrangesTheRows) {
    using R = std::vector<int>;
    struct Case {
        const char* name;
        DatabaseFamily family;
        std::int16_t type, subtype;
        bool localHash;
        R rows;
    };
    const Case cases[] = {
        {"mysql range, hash subpartitions", DatabaseFamily::mySql, method::range, method::hash, false,
         {1296, 1001, 1007, 1300}},
        {"mysql list, key subpartitions", DatabaseFamily::mySql, method::list, method::key, false,
         {1296, 1001, 1007, 1254}},
        {"mysql hash", DatabaseFamily::mySql, method::hash, 0, false, {1296, 1006}},
        {"mysql key", DatabaseFamily::mySql, method::key, 0, false, {1248, 1006}},
        {"oracle range, list subpartitions", DatabaseFamily::oracle, method::range, method::list, false,
         {1248, 1001, 1254}},
        {"oracle range, hash subpartitions", DatabaseFamily::oracle, method::range, method::hash, false,
         {1248, 1001, 1254, 1007, 1252}},
        {"oracle hash table", DatabaseFamily::oracle, method::hash, 0, false, {1248, 1006, 1252, 1255}},
        {"oracle LOCAL hash index", DatabaseFamily::oracle, method::hash, 0, true, {1248, 1006, 1309, 1252, 1255}},
        {"oracle list", DatabaseFamily::oracle, method::list, 0, false, {}},
        {"db2 range", DatabaseFamily::db2, method::range, 0, false, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(rowOrder(c.family, c.type, c.subtype, c.localHash), c.rows) << c.name;
}

}  // namespace
}  // namespace qm::pages::partitioning
