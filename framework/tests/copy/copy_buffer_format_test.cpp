// The byte form of the copy buffer, checked field by field against its
// layout: the header, records with values of several datatypes, a child, a
// reference and an inherits-from link, and the user values.

#include <filesystem>

#include <gtest/gtest.h>

#include "copier_test_helpers.h"
#include "model_file_helpers.h"

namespace {

using namespace opf_test;
using namespace opf_test::copying;
using opf::object;

// A table with a name, an Integer, a vector of an Integer and a reference,
// and a reference; its column with a Long; a view inheriting from the table
// with a not-inheritable mark.
struct golden_fixture {
    scratch_model m;
    object* box = nullptr;
    object* table = nullptr;
    object* column = nullptr;
    object* view = nullptr;
    std::shared_ptr<opf::copier> c;

    golden_fixture() {
        opf::transaction_object t(&m.model(), "Build");
        box = source_model::make(type::container, &m.root(), "");
        table = source_model::make(type::table, box, "T");
        column = source_model::make(type::column, table, "C");
        view = source_model::make(type::view, box, "V");
        EXPECT_TRUE(table->set_property(prop::width, opf::int_property(7)));
        opf::vector_property tags;
        tags.push_back(new opf::int_property(12));
        tags.push_back(new opf::reference_property(column));
        EXPECT_TRUE(table->set_property(prop::tags, tags));
        EXPECT_TRUE(table->set_property(prop::buddy, opf::reference_property(column)));
        EXPECT_TRUE(column->set_property(prop::length, opf::long_property(9)));
        EXPECT_TRUE(view->add_inherits_from(table));
        EXPECT_TRUE(view->set_not_inheritable(prop::width, true));
        EXPECT_TRUE(t.commit());

        c = opf::framework::instance().new_copier(&m.model());
        c->set_type_order({type::table, type::view});
        c->set_database_type(5);
        c->copy(table, true);
        c->copy(view, true);
        c->add_user_value(99);
    }
};

TEST(CopyBufferFormatTest, GoldenBytesFollowTheLayoutFieldByField) {
    golden_fixture f;
    byte_builder e;
    e.guid(f.m->model_id()).u32(5);             // source model id, database type
    e.u32(2).u32(type::table).u32(type::view);  // type order
    e.u32(2);                                   // top records
    e.head(f.table, f.box->id(), 0, true);
    e.u32(4);  // local values, ascending id
    e.string_value(opf::property_id::name, "T");
    e.u32(prop::width).u32(opf::datatype::integer).u32(7);
    e.u32(prop::tags).u32(opf::datatype::vector).u32(2);
    e.u32(opf::datatype::integer).u32(12).u32(opf::datatype::object_reference).u32(f.column->id());
    e.u32(prop::buddy).u32(opf::datatype::object_reference).u32(f.column->id());
    e.u32(1);  // children
    e.head(f.column, f.table->id(), 0, false);
    e.u32(2).string_value(opf::property_id::name, "C");
    e.u32(prop::length).u32(opf::datatype::long_int).u32(9);
    e.u32(0).u32(0).u32(0).u32(0);  // column: children, links, effective, marks
    e.u32(0).u32(0).u32(0);         // table: links, effective, marks
    e.head(f.view, f.box->id(), 0, true);
    e.u32(1).string_value(opf::property_id::name, "V");
    e.u32(0);                     // children
    e.u32(1).u32(f.table->id());  // inherits from
    e.u32(0);                     // effective values
    e.u32(1).u32(prop::width);    // not-inheritable marks
    e.u32(1).u32(99);             // user values
    EXPECT_EQ(bytes_of(*f.c), e.out.bytes());
}

TEST(CopyBufferFormatTest, ReadingAndWritingAgainGivesTheSameBytes) {
    golden_fixture f;
    const std::string bytes = bytes_of(*f.c);
    scratch_model other;
    auto received = opf::framework::instance().new_copier(&other.model());
    received->add_user_value(1);
    opf::binary_input in(std::string_view{bytes});
    ASSERT_TRUE(received->read(in));
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(received->source_model_id(), f.m->model_id());
    EXPECT_EQ(received->database_type(), 5u);
    std::vector<std::uint32_t> values;
    received->user_values(values);
    EXPECT_EQ(values, (std::vector<std::uint32_t>{1, 99})) << "values read are appended";
    std::vector<opf::selected_object> selected;
    received->selected_objects(selected);
    EXPECT_EQ(selected, (std::vector<opf::selected_object>{{type::table, f.table->id()}, {type::view, f.view->id()}}));

    auto again = opf::framework::instance().new_copier(&other.model());
    opf::binary_input second(std::string_view{bytes});
    ASSERT_TRUE(again->read(second));
    EXPECT_EQ(bytes_of(*again), bytes);
}

TEST(CopyBufferFormatTest, SizesOfTheSmallestBuffers) {
    scratch_model m;
    auto c = opf::framework::instance().new_copier(&m.model());
    EXPECT_EQ(bytes_of(*c).size(), 32u) << "GUID, database type and three zero counts";

    object* bare = nullptr;
    {
        opf::transaction_object t(&m.model(), "Bare");
        bare = opf::framework::instance().create_object(type::table, &m.root());
        EXPECT_TRUE(t.commit());
    }
    ASSERT_TRUE(c->copy(bare, true));
    const std::string bytes = bytes_of(*c);
    ASSERT_EQ(bytes.size(), 32u + 37u) << "a record without values, children, links or marks";
    // The record follows the GUID, database type, type order count and top record count.
    EXPECT_EQ(bytes[28 + 16], 1) << "the selected flag is one byte";
    EXPECT_EQ(bytes.substr(28 + 17, 4), std::string(4, '\0')) << "the value count follows at offset 17";
}

TEST(CopyBufferFormatTest, AVectorOfTwoIntegersIsSixNumbers) {
    scratch_model m;
    object* t = nullptr;
    {
        opf::transaction_object tr(&m.model(), "Vector");
        t = opf::framework::instance().create_object(type::table, &m.root());
        opf::vector_property tags;
        tags.push_back(new opf::int_property(12));
        tags.push_back(new opf::int_property(7));
        EXPECT_TRUE(t->set_property(prop::tags, tags));
        EXPECT_TRUE(tr.commit());
    }
    auto c = opf::framework::instance().new_copier(&m.model());
    ASSERT_TRUE(c->copy(t, true));
    byte_builder value;
    value.u32(1).u32(prop::tags).u32(1).u32(2).u32(4).u32(12).u32(4).u32(7);
    const std::string bytes = bytes_of(*c);
    EXPECT_EQ(bytes.substr(28 + 17, value.out.size()), value.out.bytes());
}

// Seeds of the copy buffer fuzz target: written when QM_FUZZ_CORPUS names a folder.
TEST(CopyBufferFormatTest, WritesFuzzSeedsWhenAsked) {
    const char* root = std::getenv("QM_FUZZ_CORPUS");
    if (root == nullptr || *root == '\0') GTEST_SKIP() << "QM_FUZZ_CORPUS is not set";
    const std::filesystem::path folder = std::filesystem::path(root) / "copy_buffer";
    std::filesystem::create_directories(folder);
    golden_fixture f;
    opf_test::files::write_seed(folder, "golden", bytes_of(*f.c), f.m->model_id());
    source_model source;
    const auto seed = [&](const std::string& name, const std::string& bytes) {
        opf_test::files::write_seed(folder, name, bytes, source.m->model_id());
    };
    auto whole = opf::framework::instance().new_copier(&source.m.model());
    whole->add_effective_property(type::view, prop::comment);
    whole->copy(source.box, true);
    seed("box", bytes_of(*whole));
    seed("empty", bytes_of(*opf::framework::instance().new_copier(&source.m.model())));
}

}  // namespace
