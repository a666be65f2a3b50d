// Foreign-key columns of a file that name relations the file does not hold:
// the list the program repairs after opening a model names exactly those
// whose relations are all gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "damaged_model.h"
#include "hooks/columns/column.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "object_test_model.h"
#include "opf/model.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

using nbx::columns::NBXColumn;
namespace type = nbx::meta_type;

constexpr std::uint32_t missing_relation_relations = 306;
constexpr std::uint32_t missing_relation_parent_column = 323;
constexpr std::uint32_t missing_relation_child_column = 324;

class MissingRelations : public ::testing::Test {
protected:
    nbx_test::object_test_model m;
    opf::object* parent = m.create(type::table, nullptr, "P");
    opf::object* id = m.create(type::column, parent, "ID");
    opf::object* child = m.create(type::table, nullptr, "C");

    // A column of C fed by one relation from P.ID per entry.
    opf::object* foreignKey(const std::string& name, std::vector<opf::object*>& made, int relationCount) {
        opf::object* column = m.create(type::column, child, name);
        for (int i = 0; i < relationCount; ++i) {
            opf::object* relation = m.create(type::relation, child);
            opf::object* pair = m.create(type::member, relation);
            EXPECT_TRUE(m.set(pair, missing_relation_parent_column, opf::reference_property(id)));
            EXPECT_TRUE(m.set(pair, missing_relation_child_column, opf::reference_property(column)));
            // The pair's child column lists the relation.
            made.push_back(relation);
        }
        m.commit();
        std::vector<opf::object*> listed;
        nbx::getObjectVectorPropValue(column, missing_relation_relations, listed);
        EXPECT_EQ(listed, std::vector<opf::object*>(made.end() - relationCount, made.end()));
        return column;
    }

    static std::vector<std::string> listedNames() {
        std::vector<std::string> names;
        for (const opf::object* column : NBXColumn::cols_to_delete()) names.push_back(opf::object_name(column));
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(MissingRelations, OnlyColumnsWhoseRelationsAreAllGoneAreListed) {
    std::vector<opf::object*> lost;  // relations the file will no longer name
    std::vector<opf::object*> kept;
    (void)foreignKey("HEALTHY", kept, 1);
    (void)foreignKey("ORPHAN", lost, 1);
    std::vector<opf::object*> second;
    (void)foreignKey("HALF", second, 2);
    (void)foreignKey("BOTH_GONE", lost, 2);
    (void)m.create(type::column, child, "PLAIN");
    m.commit();
    lost.push_back(second.front());

    // The file lacks the lost relations; their columns still name them.
    const nbx_test::damaged_model read(m.model(), [&](std::string& xml) {
        for (const opf::object* relation : lost) ASSERT_TRUE(nbx_test::eraseObjectElement(xml, relation->id()));
    });
    ASSERT_NE(read.get(), nullptr);

    EXPECT_EQ(NBXColumn::collectColsToDelete(*read.get()), 2u);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"BOTH_GONE", "ORPHAN"}));

    // A sound model empties the list: nothing of the damaged one stays in it.
    EXPECT_EQ(NBXColumn::collectColsToDelete(m.model()), 0u);
    EXPECT_TRUE(NBXColumn::cols_to_delete().empty());
}

}  // namespace
