// The record of one object and its sub-tree, in both forms: its exact
// layout, what is persisted, how a record is read back, and how damaged
// records are refused.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_file_helpers.h"
#include "objects/object_impl.h"
#include "opf/io_reference_manager.h"
#include "opf/transaction_object.h"
#include "opf/xml_document.h"

namespace {

using namespace opf;
using opf_test::scratch_model;
using opf_test::files::bytes;
using opf_test::files::empty_model;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

object_impl& impl(object* o) { return *dynamic_cast<object_impl*>(o); }

std::string record_of(object* o) {
    binary_output out;
    EXPECT_TRUE(impl(o).write(out, nullptr));
    return out.take();
}

xml_element* child_named(const xml_element* e, const char* name) { return get_xml_elem(e, name); }

std::string object_record_test_text_of(const xml_element* e) {
    std::string text;
    get_xml_text(e, text, false);
    return text;
}

std::uint32_t object_record_test_attribute_of(const xml_element* e, const char* name) {
    std::uint32_t v = 0;
    get_xml_att(e, name, v);
    return v;
}

// Reads a record into the root of an empty model and resolves it.
struct record_reader {
    empty_model m;
    io_reference_manager refs;
    std::string reason;

    bool read_binary(const std::string& record) {
        binary_input in(std::string_view{record});
        return read(in, nullptr);
    }
    bool read_xml(const std::string& text) {
        std::string error;
        xml_document doc = xml_document::parse(text, error);
        EXPECT_TRUE(doc) << error;
        binary_input unused(nullptr, 0);
        return read(unused, doc.root());
    }
    object* find(std::uint32_t id) { return m->find_object(id); }

private:
    bool read(binary_input& in, const xml_element* element) {
        if (!impl(m->as_object()).read(in, refs, element, &reason)) return false;
        refs.resolve(m.model());
        return true;
    }
};

struct ObjectRecordTest : ::testing::Test {
    scratch_model m;
};

TEST_F(ObjectRecordTest, AnEmptyObjectIsItsIdAndFiveZeroCounts) {
    object* table = m.create(type::table);
    EXPECT_EQ(record_of(table), bytes().u32(table->id()).u32(0).u32(0).u32(0).u32(0).u32(0).text());

    xml_document doc = xml_document::create("child");
    binary_output unused;
    impl(table).write(unused, doc.root());
    EXPECT_EQ(object_record_test_attribute_of(doc.root(), "id"), table->id());
    EXPECT_EQ(doc.root()->first_child(), nullptr) << "no empty lists are written";
}

// One object with every part of the record, written field by field.
struct full_record {
    object* table;
    object* other;
    object* column;
};

full_record make_full_record(scratch_model& m) {
    object* table = m.create(type::table);
    object* other = m.create(type::table);
    object* column = m.create(type::column, table);
    transaction_object t(&m.model(), "Fill");
    EXPECT_TRUE(table->set_property(prop::width, int_property(7)));
    EXPECT_TRUE(table->set_property(prop::comment, string_property("hi")));
    EXPECT_TRUE(table->set_property(prop::scratch, string_property("not saved")));
    EXPECT_TRUE(table->set_not_inheritable(prop::comment, true));
    EXPECT_TRUE(table->add_inherits_from(other));
    EXPECT_TRUE(table->add_observer(other));
    EXPECT_TRUE(t.commit());
    return {table, other, column};
}

TEST_F(ObjectRecordTest, BinaryRecordHoldsEveryPartInTheTableOrder) {
    const full_record r = make_full_record(m);
    const std::string expected = bytes()
                                     .u32(r.table->id())
                                     .u32(2)  // values, ascending; the non-persistent one left out
                                     .u32(prop::comment)
                                     .u32(datatype::string)
                                     .str("hi")
                                     .u32(prop::width)
                                     .u32(datatype::integer)
                                     .i32(7)
                                     .u32(1)
                                     .u32(prop::comment)  // not-inheritable marks
                                     .u32(1)
                                     .u32(r.other->id())  // inherits-from entries
                                     .u32(1)
                                     .u32(r.other->id())  // observers
                                     .u32(1)
                                     .u32(type::column)  // one child, its meta type
                                     .u32(r.column->id())
                                     .u32(0)
                                     .u32(0)
                                     .u32(0)
                                     .u32(0)
                                     .u32(0)
                                     .text();
    EXPECT_EQ(record_of(r.table), expected);
}

TEST_F(ObjectRecordTest, XmlRecordHoldsEveryPartUnderItsNames) {
    const full_record r = make_full_record(m);
    xml_document doc = xml_document::create("model");
    binary_output unused;
    impl(r.table).write(unused, doc.root());
    const xml_element* e = doc.root();

    EXPECT_EQ(object_record_test_attribute_of(e, "id"), r.table->id());
    std::vector<xml_element*> props;
    get_child_elems_by_name(child_named(e, "props"), "prop", props);
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(object_record_test_attribute_of(props[0], "id"), prop::comment);
    EXPECT_EQ(object_record_test_text_of(child_named(props[0], "datatype")), "6");
    EXPECT_EQ(object_record_test_text_of(child_named(props[0], "value")), "hi");
    EXPECT_EQ(object_record_test_attribute_of(props[1], "id"), prop::width);
    // Lists of ids are the ids as the list's text.
    EXPECT_EQ(object_record_test_text_of(child_named(e, "not_inh_props")), "101");
    EXPECT_EQ(object_record_test_text_of(child_named(e, "inherits")), std::to_string(r.other->id()));
    EXPECT_EQ(object_record_test_text_of(child_named(e, "observers")), std::to_string(r.other->id()));
    const xml_element* child = child_named(child_named(e, "childs"), "child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(object_record_test_attribute_of(child, "type"), type::column);
    EXPECT_EQ(object_record_test_attribute_of(child, "id"), r.column->id());
}

TEST_F(ObjectRecordTest, ValuesOfUndeclaredPropertiesAreNotWritten) {
    object* table = m.create(type::table);
    delete impl(table).do_set_property(prop::length, new long_property(5));  // a column's property
    EXPECT_EQ(record_of(table), bytes().u32(table->id()).u32(0).u32(0).u32(0).u32(0).u32(0).text());
}

TEST_F(ObjectRecordTest, ARecordReadsBackIntoTheSameTree) {
    const full_record r = make_full_record(m);
    record_reader from_binary;
    // The root record of the scratch model holds the whole tree.
    ASSERT_TRUE(from_binary.read_binary(record_of(m->as_object()))) << from_binary.reason;
    object* table = from_binary.find(r.table->id());
    ASSERT_NE(table, nullptr);
    delete impl(r.table).do_take_property(prop::scratch);  // the one value the record leaves out
    EXPECT_EQ(opf_test::files::describe_model(from_binary.m.model()), opf_test::files::describe_model(m.model()));
    EXPECT_FALSE(table->has_local_property(prop::scratch));
    EXPECT_EQ(table->state(), state_normal);
    EXPECT_EQ(from_binary.m->history_size(), 0u) << "reading records nothing";
}

TEST(ObjectRecordReadTest, ChildrenOfTwoTypesGoToTheirTypeGroupsInFileOrder) {
    record_reader r;
    ASSERT_TRUE(r.read_xml(R"(<model id="1"><childs>
        <child type="11" id="5"/><child type="10" id="3"/><child type="11" id="4"/><child type="10" id="6"/>
        </childs></model>)"))
        << r.reason;
    std::vector<std::uint32_t> order;
    for (const object* child : r.m->as_object()->children()) order.push_back(child->id());
    EXPECT_EQ(order, (std::vector<std::uint32_t>{3, 6, 5, 4}));
    EXPECT_EQ(r.find(4)->owner(), r.m->as_object());
}

TEST(ObjectRecordReadTest, AReferenceToALaterChildResolvesWithOneBackReference) {
    record_reader r;
    ASSERT_TRUE(r.read_xml(R"(<model id="1"><childs>
        <child type="11" id="3"><props><prop id="104"><datatype>8</datatype><value>6</value></prop></props></child>
        <child type="11" id="4"><childs><child type="12" id="6"/></childs></child>
        </childs></model>)"))
        << r.reason;
    const auto buddy = r.find(3)->get_property(prop::buddy);
    ASSERT_TRUE(buddy);
    EXPECT_EQ(dynamic_cast<reference_property&>(*buddy).value(), r.find(6));
    EXPECT_EQ(r.find(6)->referencing_objects(), std::vector<object*>{r.find(3)});
}

// Lists of ids in both forms: the ids as the list's text, separated by
// blanks, and an element per id, as files were written before.
TEST(ObjectRecordReadTest, ListsOfIdsReadTheSameInEitherForm) {
    const std::string as_text = R"(<model id="1"><childs>
        <child type="11" id="3"><not_inh_props>104 101
          103</not_inh_props><inherits> 5	4 </inherits><observers>5 4</observers></child>
        <child type="11" id="4"/><child type="11" id="5"/></childs></model>)";
    const std::string as_elements = R"(<model id="1"><childs>
        <child type="11" id="3"><not_inh_props>
            <not_inh_prop>104</not_inh_prop><not_inh_prop>101</not_inh_prop><not_inh_prop>103</not_inh_prop>
          </not_inh_props>
          <inherits><inherit>5</inherit><inherit>4</inherit></inherits>
          <observers><observer>5</observer><observer>4</observer></observers></child>
        <child type="11" id="4"/><child type="11" id="5"/></childs></model>)";
    for (const std::string& text : {as_text, as_elements}) {
        record_reader r;
        ASSERT_TRUE(r.read_xml(text)) << r.reason;
        object* table = r.find(3);
        EXPECT_EQ(table->not_inheritable_properties(), (std::vector<std::uint32_t>{101, 103, 104}));
        EXPECT_EQ(table->inherits_from_list(type::table), (std::vector<object*>{r.find(5), r.find(4)}));
        EXPECT_EQ(impl(table).observer_ids(), (std::vector<std::uint32_t>{4, 5}));
    }
    record_reader empty_lists;
    ASSERT_TRUE(empty_lists.read_xml(R"(<model id="1"><not_inh_props/><inherits> </inherits></model>)"))
        << empty_lists.reason;
    EXPECT_TRUE(empty_lists.m->as_object()->not_inheritable_properties().empty());
}

// The links are put in order of their objects' ids before they are made:
// ids close together are counted into place, ids spread wide are compared.
// Either way an object that comes later in the file with a lower id keeps
// its own links in file order.
TEST(ObjectRecordReadTest, LinksOfObjectsOutOfIdOrderKeepTheirFileOrder) {
    for (const std::uint32_t first_id : {9u, 3000000000u}) {
        SCOPED_TRACE(first_id);
        const std::string first = std::to_string(first_id);
        record_reader r;
        ASSERT_TRUE(r.read_xml(R"(<model id="1"><childs>
            <child type="11" id=")" +
                               first + R"("><inherits>5 4</inherits><observers>5 4</observers></child>
            <child type="11" id="3"><inherits>4 5</inherits><observers>4</observers></child>
            <child type="11" id="4"/><child type="11" id="5"/></childs></model>)"))
            << r.reason;
        EXPECT_EQ(r.find(first_id)->inherits_from_list(type::table), (std::vector<object*>{r.find(5), r.find(4)}));
        EXPECT_EQ(r.find(3)->inherits_from_list(type::table), (std::vector<object*>{r.find(4), r.find(5)}));
        EXPECT_EQ(impl(r.find(first_id)).observer_ids(), (std::vector<std::uint32_t>{4, 5}));
        EXPECT_EQ(impl(r.find(3)).observer_ids(), (std::vector<std::uint32_t>{4}));
        EXPECT_EQ(r.find(4)->inheriting_objects().size(), 2u);
    }
}

// Each referenced object lists its referencing objects once per reference
// (a holder naming it in two values and twice in a list counts three times),
// whether the ids lie close together (counted into groups) or far apart
// (compared); a reference to an object the file lacks lists nobody; and the
// listed references let go one by one as their values go.
TEST(ObjectRecordReadTest, ReferencedObjectsListEachReferenceOnce) {
    const auto reference = [](std::uint32_t id) {
        return "<datatype>8</datatype><value>" + std::to_string(id) + "</value>";
    };
    for (const std::uint32_t target_id : {9u, 3000000000u}) {
        SCOPED_TRACE(target_id);
        const std::string text = R"(<model id="1"><childs><child type="11" id="3"><props><prop id="104">)" +
                                 reference(target_id) + R"(</prop><prop id="103"><datatype>1</datatype><value><elem>)" +
                                 reference(target_id) + "</elem><elem>" + reference(target_id) +
                                 R"(</elem></value></prop></props></child>
            <child type="11" id="4"><props><prop id="104">)" +
                                 reference(target_id) + R"(</prop></props></child>
            <child type="11" id="5"><props><prop id="104">)" +
                                 reference(6) + R"(</prop></props></child>
            <child type="11" id="7"><props><prop id="104">)" +
                                 reference(97) + R"(</prop></props></child>
            <child type="11" id="6"/><child type="11" id=")" +
                                 std::to_string(target_id) + R"("/></childs></model>)";
        record_reader r;
        ASSERT_TRUE(r.read_xml(text)) << r.reason;
        object* target = r.find(target_id);
        ASSERT_NE(target, nullptr);
        // In id order.
        const std::vector<object*> both{r.find(3), r.find(4)};
        EXPECT_EQ(target->referencing_objects(), both);
        EXPECT_EQ(impl(target).referencing_count(), 4u);
        EXPECT_EQ(r.find(6)->referencing_objects(), std::vector<object*>{r.find(5)});
        EXPECT_TRUE(r.find(7)->referencing_objects().empty());
        EXPECT_TRUE(r.find(3)->referencing_objects().empty());

        transaction_object t(&r.m.model(), "Let go");
        EXPECT_TRUE(r.find(3)->delete_vecprop_element(prop::tags, 0));
        EXPECT_EQ(impl(target).referencing_count(), 3u);
        EXPECT_TRUE(r.find(3)->delete_property(prop::tags));
        EXPECT_TRUE(r.find(4)->delete_property(prop::buddy));
        EXPECT_EQ(target->referencing_objects(), std::vector<object*>{r.find(3)});
        EXPECT_TRUE(r.find(3)->delete_property(prop::buddy));
        EXPECT_TRUE(target->referencing_objects().empty());
        EXPECT_EQ(impl(target).referencing_count(), 0u);
        EXPECT_TRUE(t.commit());
    }
}

TEST(ObjectRecordReadTest, LinksToObjectsNotInTheFileAreDropped) {
    record_reader r;
    ASSERT_TRUE(r.read_xml(R"(<model id="1"><childs>
        <child type="11" id="3"><inherits><inherit>99</inherit><inherit>4</inherit></inherits>
          <observers><observer>98</observer><observer>4</observer></observers>
          <props><prop id="104"><datatype>8</datatype><value>97</value></prop></props></child>
        <child type="11" id="4"/></childs></model>)"))
        << r.reason;
    object* table = r.find(3);
    EXPECT_EQ(table->inherits_from_list(type::table), std::vector<object*>{r.find(4)});
    EXPECT_TRUE(table->is_attached(static_cast<observer*>(r.find(4))));
    EXPECT_EQ(impl(table).observer_ids(), (std::vector<std::uint32_t>{4}));
    EXPECT_EQ(dynamic_cast<reference_property&>(*table->get_property(prop::buddy)).value(), nullptr);
}

// Damaged records: each is refused with a reason, and closing the model
// afterwards frees what was read.
struct damaged_record {
    const char* what;
    std::string record;
};

std::string leaf(std::uint32_t id) { return bytes().u32(id).u32(0).u32(0).u32(0).u32(0).u32(0).text(); }

std::string with_children(std::uint32_t id, const std::vector<std::pair<std::uint32_t, std::string>>& children) {
    bytes b;
    b.u32(id).u32(0).u32(0).u32(0).u32(0).u32(static_cast<std::uint32_t>(children.size()));
    for (const auto& [type, record] : children) b.u32(type).raw(record);
    return b.text();
}

std::string nested(int depth) {
    std::string record = leaf(3 + static_cast<std::uint32_t>(depth));
    for (int level = depth; level-- > 0;)
        record = with_children(3 + static_cast<std::uint32_t>(level), {{type::table, record}});
    return with_children(1, {{type::table, record}});
}

TEST(ObjectRecordReadTest, DamagedBinaryRecordsAreRefused) {
    const std::vector<damaged_record> cases = {
        {"a second object with the same id", with_children(1, {{type::table, leaf(3)}, {type::table, leaf(3)}})},
        {"a child with the model's id", with_children(1, {{type::table, leaf(1)}})},
        {"id 0", with_children(1, {{type::table, leaf(0)}})},
        {"id 0xFFFFFFFF", with_children(1, {{type::table, leaf(0xFFFFFFFFu)}})},
        {"an unknown child meta type", with_children(1, {{9999, leaf(3)}})},
        {"an abstract child meta type", with_children(1, {{type::annotated, leaf(3)}})},
        {"an unknown child meta type after a run of a known one",
         with_children(1, {{type::table, leaf(3)}, {type::table, leaf(4)}, {9999, leaf(5)}})},
        {"an abstract child meta type after a run of a concrete one",
         with_children(1, {{type::table, leaf(3)}, {type::table, leaf(4)}, {type::annotated, leaf(5)}})},
        {"an unknown datatype code", bytes().u32(1).u32(1).u32(prop::width).u32(77).i32(0).text()},
        {"the same property twice",
         bytes().u32(1).u32(2).u32(1).u32(datatype::integer).i32(1).u32(1).u32(datatype::integer).i32(2).text()},
        {"a child count beyond the bytes left", bytes().u32(1).u32(0).u32(0).u32(0).u32(0).u32(0x40000000).text()},
        {"a string length beyond the bytes left", bytes().u32(1).u32(1).u32(1).u32(datatype::string).u32(1000).text()},
        {"nesting deeper than any model", nested(1001)},
    };
    for (const damaged_record& c : cases) {
        record_reader r;
        EXPECT_FALSE(r.read_binary(c.record)) << c.what;
        EXPECT_FALSE(r.reason.empty()) << c.what;
    }
}

// Children of one type mostly come in long runs; whatever came before, a
// child of a type that makes a model of its own (a Library) is one, and the
// others are plain objects.
TEST(ObjectRecordReadTest, EachChildIsMadeAsItsOwnTypeWhateverRunItFollows) {
    struct run_case {
        const char* what;
        std::vector<std::uint32_t> types;  // the children's types, ids from 3 up
    };
    const run_case cases[] = {
        {"a Library after a run of tables", {type::table, type::table, meta_type::library, type::table}},
        {"two Libraries in a row", {type::table, meta_type::library, meta_type::library, type::table}},
        {"tables after a Library", {meta_type::library, type::table, type::table}},
        {"a run of another plain type", {type::table, type::table, type::container, type::container}},
    };
    for (const run_case& c : cases) {
        std::vector<std::pair<std::uint32_t, std::string>> children;
        for (std::size_t i = 0; i < c.types.size(); ++i)
            children.emplace_back(c.types[i], leaf(3 + static_cast<std::uint32_t>(i)));
        record_reader r;
        ASSERT_TRUE(r.read_binary(with_children(1, children))) << c.what << ": " << r.reason;
        for (std::size_t i = 0; i < c.types.size(); ++i) {
            const object* child = r.find(3 + static_cast<std::uint32_t>(i));
            ASSERT_NE(child, nullptr) << c.what << ", child " << i;
            EXPECT_EQ(child->type(), c.types[i]) << c.what << ", child " << i;
            EXPECT_EQ(dynamic_cast<const model*>(child) != nullptr, c.types[i] == meta_type::library)
                << c.what << ", child " << i;
        }
    }
}

TEST(ObjectRecordReadTest, EveryCutOfAValidRecordIsRefused) {
    scratch_model source;
    make_full_record(source);
    const std::string record = record_of(source->as_object());
    for (std::size_t length = 0; length < record.size(); ++length) {
        record_reader r;
        EXPECT_FALSE(r.read_binary(record.substr(0, length))) << "cut at " << length;
    }
}

TEST(ObjectRecordReadTest, DamagedXmlRecordsAreRefused) {
    const std::vector<damaged_record> cases = {
        {"a prop without datatype", R"(<model id="1"><props><prop id="1"><value>x</value></prop></props></model>)"},
        {"a prop without value", R"(<model id="1"><props><prop id="1"><datatype>6</datatype></prop></props></model>)"},
        {"an unknown datatype code",
         R"(<model id="1"><props><prop id="1"><datatype>77</datatype><value>x</value></prop></props></model>)"},
        {"a child without type", R"(<model id="1"><childs><child id="3"/></childs></model>)"},
        {"a child without id", R"(<model id="1"><childs><child type="11"/></childs></model>)"},
        {"a mark without text", R"(<model id="1"><not_inh_props><not_inh_prop/></not_inh_props></model>)"},
        {"a list of marks with a word in it", R"(<model id="1"><not_inh_props>101 x</not_inh_props></model>)"},
        {"a list of marks with a sign", R"(<model id="1"><not_inh_props>+101</not_inh_props></model>)"},
        {"an inherits-from id beyond 32 bits", R"(<model id="1"><inherits>4294967296</inherits></model>)"},
        {"an observer id with a comma", R"(<model id="1"><observers>3,4</observers></model>)"},
    };
    for (const damaged_record& c : cases) {
        record_reader r;
        EXPECT_FALSE(r.read_xml(c.record)) << c.what;
        EXPECT_FALSE(r.reason.empty()) << c.what;
    }
}

}  // namespace
