// The version filter over the real meta model: which database kinds see a
// type, a property or a containment rule, as the version attributes of the
// type definitions say. Each case lists every kind that sees the element;
// every other kind must not.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "catalog/kind_table.h"
#include "domain_framework.h"
#include "nbx/database.h"
#include "opf/framework.h"
#include "opf/meta_model.h"

namespace nbx {
namespace {

using kinds = std::set<std::uint32_t>;

kinds operator+(kinds a, const kinds& b) {
    a.insert(b.begin(), b.end());
    return a;
}

const kinds filter_oracle{53, 35, 61, 62, 343, 358, 359};
const kinds filter_mysql{166, 167, 305, 196, 357};
const kinds odbc{168};
const kinds filter_sql_server{197, 169, 170, 306, 348, 349, 350, 351, 276, 254};
const kinds db2_luw{210, 211, 212, 213, 252, 347};
const kinds db2_zos{228, 229, 230};
const kinds filter_access{214, 215, 277};
const kinds postgresql{216, 217, 250, 275, 342, 352, 353, 354, 355, 356, 360, 361};
const kinds logical{321, 322};  // Conceptual sees exactly what Logical sees
const kinds ctree{337};
const kinds every_kind = filter_oracle + filter_mysql + odbc + filter_sql_server + db2_luw + db2_zos + filter_access +
                         postgresql + logical + ctree;

kinds filter_all_but(const kinds& left_out) {
    kinds k = every_kind;
    for (std::uint32_t kind : left_out) k.erase(kind);
    return k;
}

// SQL Server 2005 and the versions built on it: 2008 to 2019, Azure (on 2008)
// and Compact 3.5 (on 2005), but not SQL Server 2000, the family's first.
const kinds sql_server_2005_on{169, 170, 306, 348, 349, 350, 351, 276, 254};

struct element {
    std::uint32_t type;
    std::uint32_t property = 0;  // 0: the type itself (or the rule below)
    std::uint32_t child = 0;     // non-zero: the type's containment rule of this child type
};

std::string describe(const element& e) {
    std::string text = "type " + std::to_string(e.type);
    if (e.property) text += " property " + std::to_string(e.property);
    if (e.child) text += " child " + std::to_string(e.child);
    return text;
}

// What the filter answers for the element of the real meta model.
bool passes(const opf::meta_filter& filter, const element& e) {
    const opf::meta_object* type = nbx_test::domain_framework().meta_model().meta_object(e.type);
    if (type == nullptr) throw std::logic_error("no type " + describe(e));
    if (e.property) {
        const opf::meta_property* property = type->property(e.property);
        if (property == nullptr) throw std::logic_error("no such property: " + describe(e));
        return filter.evaluate(*property);
    }
    if (e.child) {
        const opf::meta_composition* rule = type->child_type(e.child);
        if (rule == nullptr) throw std::logic_error("no such child type: " + describe(e));
        return filter.evaluate(*rule);
    }
    return filter.evaluate(*type);
}

struct membership_case {
    element what;
    kinds seen_by;
    const char* attributes;  // what the definitions set, and why the kinds follow
};

TEST(VersionFilter, KindsSeeWhatTheVersionAttributesSay) {
    const membership_case cases[] = {
        // The family rule: the first version attribute set on the element, walking down the chain of
        // predecessors, decides; without one a Database Object exists everywhere.
        {{6}, every_kind, "Table: +1006"},
        {{9}, filter_all_but(logical), "Schema: +1006 -2300"},
        {{1, 1160}, filter_all_but(logical), "Connection DB Type: +1006 -2300, every version but Logical"},
        {{1, 796}, filter_oracle, "Default Temp Tablespace: +1501 alone, Oracle 8i and later only"},
        {{112, 768}, {62, 343, 358, 359}, "INVISIBLE: +1504, Oracle 11g on"},
        {{15, 1402}, {343, 358, 359}, "Increment By Default: +1505, Oracle 12c on"},
        {{15, 600}, filter_mysql, "Unsigned: +1600"},
        {{26, 631}, {167, 305, 196, 357}, "EXTENT_SIZE: +1601, MySQL 5.1 on (5.7 is 1602, 5.5 is 1603)"},
        {{12, 753}, odbc, "Catalog of a relation: +1700"},
        {{13, 744}, sql_server_2005_on, "Execute As of a trigger: +1800 without 1006, not SQL Server 2000"},
        {{1, 734}, filter_sql_server, "Default Filegroup: +1802, SQL Server 2000 and every version built on it"},
        {{1, 735},
         {169, 170, 306, 348, 349, 350, 351},
         "Default Full Text Catalog: +1800 -1804 -1805, neither Compact 3.5 nor Azure"},
        {{15, 1237}, {170, 306, 348, 349, 350, 351, 276}, "Is Column Set: +1801, 2008 on with Azure, not Compact"},
        {{60, 1400}, {349, 350, 351}, "Use CREATE OR ALTER Syntax: +1808, SQL Server 2016 on, not Azure"},
        {{11, 688}, sql_server_2005_on + db2_luw, "Included Columns: +1800 +1900"},
        {{8, 135},
         filter_oracle + sql_server_2005_on + db2_luw,
         "Referenced Object of a synonym: +1501 +1800 +1900 -2200"},
        {{1, 966}, db2_luw, "Default Page Size: +1900"},
        {{15, 856}, {213, 252, 347}, "Inline Length: +1903, DB2 LUW 9.5 on"},
        {{1, 951}, db2_zos, "Default Bufferpool: +2200"},
        {{17, 1084}, {230}, "Debug Mode of a procedure: +2202, DB2 9 for z/OS"},
        {{96, 1035}, filter_access, "Initial Size of an index template: +2000"},
        {{6, 1227}, postgresql, "Inheritence Parents: +2101"},
        {{13, 1393}, {342, 352, 353, 354, 355, 356, 360, 361}, "Is Constraint of a trigger: +2105, PostgreSQL 9.3 on"},
        {{3, 1267}, logical, "Logical Only: +2300"},
        {{17, 1340}, ctree, "Import of a procedure: +2400"},
        {{194}, {169, 170, 306, 348, 349, 350, 351}, "Full Text Index: +1800 -1804 -1805, not a Database Object"},
        // Family restrictions set the first-version attribute of every other family false. SQL Server's
        // is 1800 (2005), so SQL Server 2000 (1802), which sees Database Objects, still sees a
        // restricted type, and the versions built on 2005 do not.
        {{77}, filter_oracle + kinds{197}, "REF Relation: restricted to Oracle, a Database Object through its bases"},
        {{178}, {167, 305, 196, 357, 197}, "Table Partition Expression: restricted to MySQL 5.1 on, +1601"},
        {{105, 0, 77}, filter_oracle + kinds{197}, "the REF Relation rule of Table Or View: restricted to Oracle"},
        {{105, 0, 194}, {169, 170, 306, 348, 349, 350, 351}, "the Full Text Index rule: restricted to SQL Server"},
        // A rule restricted to DB2 z/OS answers, where it sets nothing, its child type's attributes: the
        // partition type's +1601, +1902 and +2109 make it visible again in MySQL 5.1, DB2 LUW 9 and
        // PostgreSQL 10 on.
        {{37, 0, 48},
         kinds{228, 229, 230, 167, 305, 196, 357, 212, 213, 252, 347, 355, 356, 360, 361},
         "the Partition rule of Tablespace: restricted to DB2 z/OS"},
    };
    nbx_test::domain_framework();
    for (const membership_case& c : cases) {
        for (const catalog::kind_row& row : catalog::kindRows()) {
            const opf::meta_filter_ptr filter = NBXDatabase::databaseMetaFilter1(row.kind);
            EXPECT_EQ(passes(*filter, c.what), c.seen_by.count(row.kind) == 1)
                << describe(c.what) << " in kind " << row.kind << " (" << c.attributes << ")";
        }
    }
}

struct internal_case {
    element what;
    bool member;            // databaseMetaFilter1, in every kind
    bool with_internal;     // databaseMetaFilter (kind, false)
    bool without_internal;  // databaseMetaFilter (kind, true)
    const char* attributes;
};

// The version types and deprecated properties: the membership filter ignores
// 4 and 15; the full filter always drops deprecated elements, and internal
// ones when asked.
TEST(VersionFilter, InternalAndDeprecatedElementsInEveryKind) {
    const internal_case cases[] = {
        {{62}, true, true, false, "Oracle 11g: internal, a Database Object through Generic Database"},
        {{15, 682}, true, false, false, "Deprecated Column Default: +15 +1006"},
        {{25, 64}, true, false, false, "Descending of an index member: +4 +15 +1006"},
        {{6}, true, true, true, "Table"},
    };
    nbx_test::domain_framework();
    for (const internal_case& c : cases) {
        for (const catalog::kind_row& row : catalog::kindRows()) {
            EXPECT_EQ(passes(*NBXDatabase::databaseMetaFilter1(row.kind), c.what), c.member)
                << describe(c.what) << " in kind " << row.kind << " (" << c.attributes << ")";
            EXPECT_EQ(passes(*NBXDatabase::databaseMetaFilter(row.kind, false), c.what), c.with_internal)
                << describe(c.what) << " in kind " << row.kind << " (" << c.attributes << ")";
            EXPECT_EQ(passes(*NBXDatabase::databaseMetaFilter(row.kind, true), c.what), c.without_internal)
                << describe(c.what) << " in kind " << row.kind << " (" << c.attributes << ")";
        }
    }
    EXPECT_FALSE(NBXDatabase::supportsObjectType(62, 62));  // a version type is internal
    EXPECT_TRUE(NBXDatabase::supportsObjectType(62, 6));
    EXPECT_FALSE(NBXDatabase::supportsObjectProperty(62, 34, 231));  // Deprecated Datatype Length
}

}  // namespace
}  // namespace nbx
