// SQL Server objects: where tables and indexes are stored (which dataspace
// properties they may name and the model defaults they show), one default
// filegroup per kind and one default full-text catalog, full-text change
// tracking, and the completeness sentences of assemblies, full-text
// indexes, partition functions and partition schemes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/database_objects/sqs_assembly.h"
#include "hooks/database_objects/sqs_dataspace_user.h"
#include "hooks/database_objects/sqs_filegroup.h"
#include "hooks/database_objects/sqs_fulltext_catalog.h"
#include "hooks/database_objects/sqs_fulltext_index.h"
#include "hooks/database_objects/sqs_partition_function.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

namespace type = nbx::meta_type;
using nbx::NBXObject;
using namespace nbx::database_objects;

constexpr std::uint32_t sql_server_2005 = 169;
constexpr std::uint32_t sql_server_2012 = 306;
constexpr std::uint32_t sqs_objects_test_oracle_11g = 62;

constexpr std::uint32_t partitioning_key_column = 385;
constexpr std::uint32_t boundary_side = 701;
constexpr std::uint32_t boundary_values = 702;
constexpr std::uint32_t scheme_function = 703;
constexpr std::uint32_t scheme_filegroups = 705;
constexpr std::uint32_t specifiers = 713;
constexpr std::uint32_t as_default = 729;
constexpr std::uint32_t catalog_filegroup = 733;
constexpr std::uint32_t default_filegroup = 734;
constexpr std::uint32_t default_catalog = 735;
constexpr std::uint32_t change_tracking = 731;
constexpr std::uint32_t no_population = 732;
constexpr std::uint32_t key_index = 736;
constexpr std::uint32_t dataspace = 737;
constexpr std::uint32_t textimage = 738;
constexpr std::uint32_t is_default = 755;
constexpr std::uint32_t contains_filestream = 756;
constexpr std::uint32_t filestream_dataspace = 757;
constexpr std::uint32_t use_default = 758;
constexpr std::uint32_t use_default_textimage = 759;
constexpr std::uint32_t default_filestream_filegroup = 1234;
constexpr std::uint32_t datatype = 236;

struct sqs_model : nbx_test::kind_model {
    explicit sqs_model(std::uint32_t kind = sql_server_2012) : kind_model(kind) {
        table = m.create(type::table, nullptr, "T");
        column = m.create(type::column, table, "C");
        m.commit();
    }
    bool setBool(opf::object* o, std::uint32_t id, bool v) { return m.set(o, id, opf::bool_property(v)); }
    bool setRef(opf::object* o, std::uint32_t id, opf::object* target) {
        return m.set(o, id, opf::reference_property(target));
    }
    opf::object* filegroup(const char* name, bool filestream = false) {
        opf::object* fg = m.create(type::filegroup, nullptr, name);
        if (filestream) {
            EXPECT_TRUE(setBool(fg, contains_filestream, true));
        }
        return fg;
    }
    opf::object* root() const { return m.root(); }
    // A new model names its PRIMARY filegroup as the default.
    bool dropModelDefaultFilegroup() {
        m.begin();
        return root()->delete_property(default_filegroup);
    }
    opf::object* table = nullptr;
    opf::object* column = nullptr;
};

TEST(SQSDataspaceUser, TypeTestCoversTheElevenStorageUsers) {
    for (const std::uint32_t t : {type::table, type::materialized_view, type::table_template,
                                  type::materialized_view_template, type::internal_table, type::type_table, type::index,
                                  type::view, type::index_template, type::view_template, type::internal_view}) {
        EXPECT_TRUE(NBXSQSDataspaceUser::isSQSDataspaceUser(t)) << t;
    }
    for (const std::uint32_t t : {type::column, type::filegroup, type::partition_scheme, type::tablespace})
        EXPECT_FALSE(NBXSQSDataspaceUser::isSQSDataspaceUser(t)) << t;
}

TEST(SQSDataspaceUser, UnsetPlacementUsesTheDefaultAndShowsTheModelsFilegroup) {
    sqs_model s;
    ASSERT_TRUE(s.dropModelDefaultFilegroup());
    EXPECT_EQ(NBXSQSDataspaceUser::dataspace(s.table), nullptr);
    EXPECT_TRUE(NBXObject::boolProp(s.table, use_default, false));
    EXPECT_TRUE(NBXObject::boolProp(s.table, use_default_textimage, false));
    // Shown as the quoted word default while no filegroup is named, also
    // where the object's text is read; there is still no value.
    EXPECT_EQ(NBXSQSDataspaceUser::displayText(s.table, dataspace, "", nullptr), "\"default\"");
    std::string shown_default;
    EXPECT_FALSE(s.table->get_property_as_string(dataspace, shown_default));
    EXPECT_EQ(shown_default, "\"default\"");
    EXPECT_FALSE(s.table->read_property_as_string(dataspace, shown_default));
    EXPECT_EQ(shown_default, "\"default\"");
    // An object told not to use the default shows nothing.
    ASSERT_TRUE(s.setBool(s.table, use_default, false));
    EXPECT_FALSE(s.table->get_property_as_string(dataspace, shown_default));
    EXPECT_EQ(shown_default, "");
    s.m.begin();
    ASSERT_TRUE(s.table->delete_property(use_default));
    opf::object* primary = s.filegroup("FG1");
    ASSERT_TRUE(s.setRef(s.root(), default_filegroup, primary));
    EXPECT_EQ(NBXSQSDataspaceUser::dataspace(s.table), primary);
    const opf::reference_property shown(primary);
    EXPECT_EQ(NBXSQSDataspaceUser::displayText(s.table, dataspace, "FG1", &shown), "FG1");
    std::string text;
    ASSERT_TRUE(s.table->get_property_as_string(dataspace, text));
    EXPECT_EQ(text, "FG1");
    EXPECT_FALSE(s.table->has_local_property(dataspace)) << "shown, never stored";
}

TEST(SQSDataspaceUser, DataspaceAndItsDefaultFlagExcludeEachOther) {
    sqs_model s;
    opf::object* fg = s.filegroup("FG");
    ASSERT_TRUE(s.setBool(s.table, use_default, true));
    ASSERT_TRUE(s.setRef(s.table, dataspace, fg));
    EXPECT_FALSE(s.table->has_local_property(use_default));
    EXPECT_FALSE(s.table->has_property(use_default)) << "a table naming a filegroup uses no default";
    ASSERT_TRUE(s.setBool(s.table, use_default, true));
    EXPECT_FALSE(s.table->has_local_property(dataspace));
}

TEST(SQSDataspaceUser, APartitionSchemeKeepsTheKeyColumnAndTakesTheTextImageFilegroup) {
    struct row {
        std::uint32_t kind;
        bool scheme;
        bool key_column_kept;
    };
    for (const row r : {row{sql_server_2012, false, false}, row{sql_server_2012, true, true},
                        row{sqs_objects_test_oracle_11g, false, true}}) {
        sqs_model s(r.kind);
        opf::object* place = r.scheme ? s.m.create(type::partition_scheme, nullptr, "PS") : s.filegroup("FG");
        ASSERT_NE(place, nullptr);
        ASSERT_TRUE(s.setRef(s.table, partitioning_key_column, s.column));
        ASSERT_TRUE(s.setRef(s.table, dataspace, place)) << r.kind;
        EXPECT_EQ(s.table->has_local_property(partitioning_key_column), r.key_column_kept)
            << r.kind << (r.scheme ? " scheme" : " filegroup");
        EXPECT_EQ(NBXSQSDataspaceUser::allowsPropToBeSet(s.table, partitioning_key_column), r.key_column_kept);
    }
}

TEST(SQSDataspaceUser, TextImageAndFilestreamPlacementsFollowWhatTheObjectHolds) {
    sqs_model s;
    EXPECT_FALSE(NBXSQSDataspaceUser::allowsPropToBeSet(s.table, textimage)) << "no large-value column";
    ASSERT_TRUE(s.setType(s.column, "text"));
    EXPECT_TRUE(NBXSQSDataspaceUser::allowsPropToBeSet(s.table, textimage));
    opf::object* index = s.m.create(type::index, s.table, "IX");
    EXPECT_FALSE(NBXSQSDataspaceUser::allowsPropToBeSet(index, textimage)) << "an index never";
    EXPECT_FALSE(NBXSQSDataspaceUser::allowsPropToBeSet(index, filestream_dataspace)) << "not clustered";
    ASSERT_TRUE(s.setBool(index, 689, true));
    EXPECT_TRUE(NBXSQSDataspaceUser::allowsPropToBeSet(index, filestream_dataspace));
    EXPECT_FALSE(NBXSQSDataspaceUser::allowsPropToBeSet(s.table, filestream_dataspace)) << "no FILESTREAM column";
    ASSERT_TRUE(s.setBool(s.column, 761, true));
    EXPECT_TRUE(NBXSQSDataspaceUser::allowsPropToBeSet(s.table, filestream_dataspace));
    sqs_model old(sql_server_2005);
    EXPECT_FALSE(NBXSQSDataspaceUser::allowsPropToBeSet(old.table, filestream_dataspace)) << "before 2008";
}

// The table blocks its TEXTIMAGE filegroup exactly while none of its columns
// holds large values, as columns come, change their datatype and go.
TEST(SQSDataspaceUser, TheTextImageBlockFollowsTheLargeValueColumnsOfTheTable) {
    sqs_model s;
    EXPECT_TRUE(s.table->is_not_inheritable(textimage)) << "one int column";
    std::vector<opf::object*> more;
    for (const char* name : {"A", "B", "D"}) more.push_back(s.m.create(type::column, s.table, name));
    s.m.commit();
    EXPECT_TRUE(s.table->is_not_inheritable(textimage)) << "plain columns added";
    ASSERT_TRUE(s.setType(more[1], "text"));
    EXPECT_FALSE(s.table->is_not_inheritable(textimage)) << "a text column";
    opf::object* late = s.m.create(type::column, s.table, "E");
    s.m.commit();
    ASSERT_TRUE(s.setType(late, "int"));
    ASSERT_TRUE(s.setType(more[0], "int"));
    EXPECT_FALSE(s.table->is_not_inheritable(textimage)) << "the text column is still there";
    ASSERT_TRUE(s.setType(more[1], "int"));
    EXPECT_TRUE(s.table->is_not_inheritable(textimage)) << "the last large-value column became an int";
    ASSERT_TRUE(s.setType(late, "ntext"));
    EXPECT_FALSE(s.table->is_not_inheritable(textimage)) << "a blocked table opens for a large-value column";
}

TEST(SQSFilegroup, OneDefaultPerKindNamedOnTheModel) {
    sqs_model s;
    opf::object* a = s.filegroup("A");
    opf::object* b = s.filegroup("B");
    opf::object* fs1 = s.filegroup("FS1", true);
    opf::object* fs2 = s.filegroup("FS2", true);
    ASSERT_TRUE(s.setBool(a, is_default, true));
    ASSERT_TRUE(s.setBool(fs1, is_default, true));
    ASSERT_TRUE(s.setBool(fs2, is_default, true));
    EXPECT_FALSE(fs1->has_local_property(is_default)) << "only the other FILESTREAM filegroups are unmarked";
    EXPECT_TRUE(a->has_local_property(is_default));
    EXPECT_EQ(NBXObject::referenceProp(s.root(), default_filestream_filegroup), fs2);
    EXPECT_EQ(NBXObject::referenceProp(s.root(), default_filegroup), a);
    ASSERT_TRUE(s.setBool(b, is_default, false));
    EXPECT_EQ(NBXObject::referenceProp(s.root(), default_filegroup), a) << "another filegroup changes nothing";
    ASSERT_TRUE(s.setBool(a, is_default, false));
    EXPECT_FALSE(s.root()->has_local_property(default_filegroup));
}

TEST(SQSFilegroup, BecomingFilestreamLeavesTheDefaultOfTheOtherKindNamed) {
    sqs_model s;
    opf::object* a = s.filegroup("A");
    ASSERT_TRUE(s.setBool(a, is_default, true));
    ASSERT_TRUE(s.setBool(a, contains_filestream, true));
    EXPECT_FALSE(a->has_local_property(is_default));
    EXPECT_EQ(NBXObject::referenceProp(s.root(), default_filegroup), a);
    EXPECT_FALSE(s.root()->has_local_property(default_filestream_filegroup));
}

TEST(SQSFilegroup, MarkingADefaultUndoesAsOneChange) {
    sqs_model s;
    opf::object* a = s.filegroup("A");
    opf::object* b = s.filegroup("B");
    ASSERT_TRUE(s.setBool(a, is_default, true));
    s.m.commit();
    const std::string before = s.m.bytes();
    ASSERT_TRUE(s.setBool(b, is_default, true));
    s.m.commit();
    EXPECT_FALSE(a->has_local_property(is_default));
    s.m.model().undo();
    EXPECT_EQ(s.m.bytes(), before);
}

TEST(SQSFulltextCatalog, OneDefaultCatalogAndTheDefaultFilegroupShown) {
    sqs_model s;
    opf::object* c1 = s.m.create(type::full_text_catalog, nullptr, "C1");
    opf::object* c2 = s.m.create(type::full_text_catalog, nullptr, "C2");
    ASSERT_TRUE(s.setBool(c1, as_default, true));
    ASSERT_TRUE(s.setBool(c2, as_default, true));
    EXPECT_FALSE(c1->has_local_property(as_default));
    EXPECT_EQ(NBXObject::referenceProp(s.root(), default_catalog), c2);
    ASSERT_TRUE(s.dropModelDefaultFilegroup());
    ASSERT_TRUE(s.setBool(c2, as_default, false));
    EXPECT_EQ(NBXObject::referenceProp(s.root(), default_catalog), c2) << "unmarking changes nothing else";
    EXPECT_EQ(NBXObject::referenceProp(c1, catalog_filegroup), nullptr);
    opf::object* fg = s.filegroup("FG");
    ASSERT_TRUE(s.setRef(s.root(), default_filegroup, fg));
    EXPECT_EQ(NBXObject::referenceProp(c1, catalog_filegroup), fg);
}

TEST(SQSFulltextIndex, NoPopulationOnlyWithChangeTrackingOff) {
    sqs_model s;
    opf::object* ft = s.m.create(type::full_text_index, s.table);
    ASSERT_NE(ft, nullptr);
    EXPECT_EQ(opf::object_name(ft), "Full Text");
    EXPECT_EQ(NBXSQSFulltextIndex::changeTracking(ft), NBXSQSFulltextIndex::AUTO);
    std::string text;
    ASSERT_TRUE(ft->get_property_as_string(change_tracking, text));
    EXPECT_EQ(text, "AUTO");
    EXPECT_FALSE(NBXSQSFulltextIndex::allowsPropToBeSet(ft, no_population)) << "change tracking reads AUTO";
    ASSERT_TRUE(s.m.set(ft, change_tracking, opf::short_property(NBXSQSFulltextIndex::OFF)));
    EXPECT_TRUE(NBXSQSFulltextIndex::allowsPropToBeSet(ft, no_population));
    ASSERT_TRUE(s.setBool(ft, no_population, true));
    ASSERT_TRUE(s.m.set(ft, change_tracking, opf::short_property(NBXSQSFulltextIndex::MANUAL)));
    EXPECT_FALSE(ft->has_local_property(no_population));
}

TEST(SQSPartitionFunction, BoundariesAreLeftUnlessSetRight) {
    sqs_model s;
    opf::object* pf = s.m.create(type::partition_function, nullptr, "PF");
    EXPECT_FALSE(NBXObject::boolProp(pf, boundary_side, true));
    ASSERT_TRUE(s.setBool(pf, boundary_side, true));
    EXPECT_TRUE(NBXObject::boolProp(pf, boundary_side, false));
}

// Completeness: every failed check adds its line when a text is given; without
// one the first failure ends the check.
TEST(SQSCompleteness, SentencesPerTypeInOrder) {
    sqs_model s;
    struct row {
        std::uint32_t type;
        const char* name;
        const char* lines;
    };
    const row rows[] = {
        {type::assembly, "A", "Assembly A has not been assigned any specifiers or bits."},
        {type::partition_function, "PF",
         "Partition Function PF does not have any boundary values\n"
         "Partition Function PF has not been assigned an input parameter type."},
        {type::partition_scheme, "PS",
         "Partition Scheme PS has not been assigned a partition function.\n"
         "Partition Scheme PS has not been assigned any filegroups"},
    };
    for (const row& r : rows) {
        opf::object* o = s.m.create(r.type, nullptr, r.name);
        ASSERT_NE(o, nullptr) << r.name;
        std::string text = "earlier";
        EXPECT_FALSE(NBXObject::isComplete(o, &text, false)) << r.name;
        EXPECT_EQ(text, std::string("earlier\n") + r.lines);
        EXPECT_FALSE(NBXObject::isComplete(o, nullptr, false));
    }
    opf::object* ft = s.m.create(type::full_text_index, s.table);
    std::string text;
    EXPECT_FALSE(NBXObject::isComplete(ft, &text, false));
    EXPECT_EQ(text,
              "Full Text Index T.Full Text does not have any index members.\n"
              "Full Text Index T.Full Text has not been assigned a key index.");
}

TEST(SQSCompleteness, FilledObjectsAreComplete) {
    sqs_model s;
    opf::object* fg = s.filegroup("FG");
    opf::object* pf = s.m.create(type::partition_function, nullptr, "PF");
    opf::vector_property values;
    values.push_back(new opf::string_property("10"));
    ASSERT_TRUE(s.m.set(pf, boundary_values, values));
    ASSERT_TRUE(s.m.set(pf, datatype, opf::reference_property(s.typeNamed("int"))));
    EXPECT_TRUE(NBXSQSPartitionFunction::isComplete(pf, nullptr));
    opf::object* ps = s.m.create(type::partition_scheme, nullptr, "PS");
    ASSERT_TRUE(s.setRef(ps, scheme_function, pf));
    opf::vector_property groups;
    groups.push_back(new opf::reference_property(fg));
    ASSERT_TRUE(s.m.set(ps, scheme_filegroups, groups));
    EXPECT_TRUE(NBXSQSPartitionScheme::isComplete(ps, nullptr));
    EXPECT_EQ(NBXSQSPartitionScheme::filegroupPosition(ps, fg), 0u);
    EXPECT_EQ(NBXSQSPartitionScheme::filegroupPosition(ps, s.table), static_cast<std::uint32_t>(-1));
    opf::object* assembly = s.m.create(type::assembly, nullptr, "A");
    opf::vector_property bits;
    bits.push_back(new opf::string_property("0x4D5A"));
    ASSERT_TRUE(s.m.set(assembly, specifiers, bits));
    EXPECT_TRUE(NBXSQSAssembly::isComplete(assembly, nullptr));
    opf::object* ft = s.m.create(type::full_text_index, s.table);
    opf::object* ix = s.m.create(type::index, s.table, "IX");
    ASSERT_TRUE(s.setRef(ft, key_index, ix));
    ASSERT_NE(s.m.create(type::index_member, ft), nullptr);
    EXPECT_TRUE(NBXSQSFulltextIndex::isComplete(ft, nullptr));
}

}  // namespace
