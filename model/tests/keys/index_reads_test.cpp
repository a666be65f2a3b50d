// What an index reads without storing it: the name, Generate and CLUSTERED
// its key gives it, the schema of its table, the member order it keeps and
// its filter expression, found or not found, each as the index's own read
// hook makes it.

#include <string>

#include "keys_fixture.h"

namespace keys_test::index_reads {
namespace {

constexpr std::uint32_t schema_property = 54;
constexpr std::uint32_t generate = 76;
constexpr std::uint32_t enable = 197;
constexpr std::uint32_t where_filter_expression = 810;

std::string readText(const opf::object* o, std::uint32_t property) {
    std::string text;
    const opf::value_ref value = o->read_property(property);
    if (value) value->to_string(text);
    return text;
}

TEST_F(KeysTest, AnIndexReadsWhatItsKeyAndTableGiveIt) {
    opf::object* schema = m.create(type::schema, nullptr, "S");
    ASSERT_NE(schema, nullptr);
    ASSERT_TRUE(m.set(table, schema_property, opf::reference_property(schema)));
    opf::object* pk = key(NBXKeyConstraint::Primary, {a}, "PK_T");
    opf::object* ak = key(NBXKeyConstraint::Unique, {b}, "AK_T");
    ASSERT_TRUE(m.set(ak, enable, opf::bool_property(false)));
    opf::object* plain = plainIndex({c});
    ASSERT_TRUE(m.set(plain, where_filter_expression, opf::string_property("C > 0")));
    opf::object* pk_index = NBXKeyConstraint::index(pk);
    opf::object* ak_index = NBXKeyConstraint::index(ak);
    ASSERT_NE(pk_index, nullptr);
    ASSERT_NE(ak_index, nullptr);
    m.commit();
    struct read_case {
        const char* what;
        const opf::object* index;
        std::uint32_t property;
        std::string text;
    };
    // The default database is SQL Server: a primary-key index is clustered
    // unless another index of its table is.
    for (const read_case& each : {
             read_case{"the key's name", pk_index, name, "PK_T"},
             read_case{"the other key's name", ak_index, name, "AK_T"},
             read_case{"Generate of an enabled key", pk_index, generate, "True"},
             read_case{"Generate of a disabled key", ak_index, generate, "False"},
             read_case{"CLUSTERED of the primary key", pk_index, clustered, "True"},
             read_case{"CLUSTERED of a plain index", plain, clustered, "False"},
             read_case{"the designator", pk_index, designator, "C,P"},
             read_case{"the member order that follows the key", pk_index, dont_sync_key_member_order, "False"},
             read_case{"the filter expression", plain, where_filter_expression, "C > 0"},
             read_case{"no filter expression", pk_index, where_filter_expression, ""},
         }) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(readText(each.index, each.property), each.text);
    }
    for (const opf::object* index : {pk_index, ak_index, plain})
        EXPECT_EQ(nbx::NBXObject::referenceProp(index, schema_property), schema) << "the table's schema";
    expectValid();
}

}  // namespace
}  // namespace keys_test::index_reads
