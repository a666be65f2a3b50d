// The order of a forward run's texts with the selection's sorts: children
// dropped before parents and created after them, the tables of a cycle
// without their foreign keys and their relations afterwards, views dropped
// in the order of what they select from.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/schema_gen_options.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"
#include "stub_generation_fixture.h"

namespace dbf_test {
namespace {

using order_texts = std::vector<std::string>;

class GenerationOrder : public GenerationModel {
protected:
    // A view selecting from the source.
    opf::object* view_over(const std::string& name, opf::object* source) {
        opf::object* v = m().create(type::view, nullptr, name);
        opf::object* select = m().create(type::select, v);
        opf::object* from = m().create(type::select_from, select);
        EXPECT_NE(from, nullptr);
        EXPECT_TRUE(m().set(from, parent_table_property, opf::reference_property(source)));
        selected.insert(v);
        return v;
    }
    std::ptrdiff_t position(const order_texts& out, const std::string& line) const {
        const auto found = std::find(out.begin(), out.end(), line);
        EXPECT_NE(found, out.end()) << line;
        return found - out.begin();
    }
};

TEST_F(GenerationOrder, ChildrenAreDroppedBeforeParentsAndCreatedAfterThem) {
    option("Drop Tables", true);
    option("Drop Views", true);
    option("Create Views", true);
    option("Generate FK", true);
    option("Alphabetical Table Create Order", false);
    opf::object* parent = table("Parent");
    opf::object* child = table("Child");
    opf::object* grandchild = table("Grandchild");
    relation(child, parent, "ParentChild");
    relation(grandchild, child, "ChildGrandchild");
    view_over("Above", parent);
    ASSERT_TRUE(run());
    // Views follow tables in the plug-in's order, so they are dropped first.
    EXPECT_EQ(lines(), (order_texts{"drop:View:Above", "drop:Table:Grandchild", "drop:Table:Child", "drop:Table:Parent",
                                    "create:Table:Parent", "create:Table:Child", "create:Table:Grandchild",
                                    "create:View:Above"}));
    EXPECT_EQ(context.ranges[0], 3 * 1 + 3 * 5 + 1 + 3);
    EXPECT_EQ(context.advanced, context.ranges[0]);
}

// The selection breaks the cycle at the tables its order lists as in a
// cycle: those are written without foreign keys, and their relations, as
// ALTER statements, after every table.
TEST_F(GenerationOrder, TablesOfACycleGoWithoutForeignKeysAndTheirRelationsFollowWithAlter) {
    option("Drop Tables", true);
    option("Generate FK", true);
    option("Alphabetical Table Create Order", false);
    option("Generate FK With Alter", false);
    opf::object* a = table("A");
    opf::object* b = table("B");
    opf::object* c = table("C");
    relation(b, a, "AB");
    relation(a, b, "BA");
    relation(c, a, "AC");
    ASSERT_TRUE(run());
    const order_texts out = lines();
    // Each table's lines: where it is created, and whether without foreign keys.
    std::map<std::string, std::pair<std::ptrdiff_t, bool>> created;
    std::ptrdiff_t last_table = -1;
    order_texts relations;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::string& line = out[i];
        if (line.rfind("create:Table:", 0) == 0) {
            const std::string rest = line.substr(13);
            const bool without_fk = rest.size() > 5 && rest.substr(rest.size() - 5) == " nofk";
            created[without_fk ? rest.substr(0, rest.size() - 5) : rest] = {static_cast<std::ptrdiff_t>(i), without_fk};
            last_table = static_cast<std::ptrdiff_t>(i);
        } else if (line.rfind("create:Relation:", 0) == 0) {
            EXPECT_GT(static_cast<std::ptrdiff_t>(i), last_table) << line;
            relations.push_back(line);
        }
    }
    ASSERT_EQ(created.size(), 3u) << testing::PrintToString(out);
    // A table written with its foreign keys comes after its parents.
    const std::map<std::string, std::vector<std::string>> parents = {{"A", {"B"}}, {"B", {"A"}}, {"C", {"A"}}};
    order_texts expected_relations;
    std::size_t cycle_tables = 0;
    for (const auto& [name, where] : created) {
        if (where.second) {
            ++cycle_tables;
            for (const std::string& parent : parents.at(name))
                expected_relations.push_back("create:Relation:" + parent + name + " asalter");
            continue;
        }
        for (const std::string& parent : parents.at(name))
            EXPECT_LT(created.at(parent).first, where.first) << name << " before its parent " << parent;
    }
    EXPECT_GE(cycle_tables, 1u);
    EXPECT_FALSE(created.at("C").second);
    std::sort(relations.begin(), relations.end());
    EXPECT_EQ(relations, expected_relations);
    // The foreign keys of the cycle's tables are dropped before any table.
    for (std::size_t i = 0; i < cycle_tables; ++i) EXPECT_EQ(out[i].rfind("drop:Relation:", 0), 0u) << out[i];
    EXPECT_EQ(out[cycle_tables], "drop:Table:C");
    // The switches were rolled back.
    EXPECT_TRUE(nbx::NBXSchemaGenOptionSet::createFkConstraint(options));
    EXPECT_FALSE(nbx::NBXSchemaGenOptionSet::fkConstraintAsAlter(options));
    // Drops 3 x 1, creates 3 x 5, the relations of each cycle table 2.
    EXPECT_EQ(context.ranges[0], static_cast<long>(3 + 15 + 2 * cycle_tables));
    EXPECT_EQ(context.advanced, context.ranges[0]);
}

TEST_F(GenerationOrder, ViewsAreDroppedBeforeTheViewsTheySelectFromNotByName) {
    option("Drop Views", true);
    option("Create Views", true);
    opf::object* base = table("Base");
    opf::object* alpha = view_over("Alpha", base);
    view_over("Zulu", alpha);
    ASSERT_TRUE(run());
    EXPECT_EQ(lines(), (order_texts{"drop:View:Zulu", "drop:View:Alpha", "create:Table:Base", "create:View:Alpha",
                                    "create:View:Zulu"}));
}

}  // namespace
}  // namespace dbf_test
