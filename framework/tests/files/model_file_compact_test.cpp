// The compact forms of a model file's tree: the binary tree that holds each
// set of not-inheritable marks once and its numbers in as few bytes as they
// need, and the XML tree whose records name their set of marks. Both read
// back as the model that was saved, files of the forms before still read,
// and a damaged compact tree is refused with a reason.

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "files/compact_numbers.h"
#include "model_file_helpers.h"
#include "opf/transaction_object.h"
#include "opf/xml_document.h"

namespace {

using namespace opf;
using opf_test::scratch_model;
using opf_test::files::bytes;
using opf_test::files::describe_model;
using opf_test::files::empty_model;
using opf_test::files::open_binary;
using opf_test::files::open_xml;
using opf_test::files::open_xml_tree;
using opf_test::files::save_binary;
using opf_test::files::save_xml;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

// Tables whose columns carry the same marks, with values of every plain
// datatype, a vector holding references, inherits-from entries and
// observers: what the compact forms number and shrink.
void fill_alike(scratch_model& m) {
    object* base = m.create(type::table, nullptr, "Base");
    std::vector<object*> tables;
    for (int t = 0; t < 4; ++t) tables.push_back(m.create(type::table, nullptr, "T" + std::to_string(t)));
    transaction_object transaction(&m.model(), "Alike");
    for (object* table : tables) {
        EXPECT_TRUE(table->set_property(prop::width, int_property(-70000)));
        EXPECT_TRUE(table->set_property(prop::ratio, double_property(-0.25)));
        EXPECT_TRUE(table->set_property(prop::flag, bool_property(true)));
        EXPECT_TRUE(table->set_property(prop::big, long_long_property(-(1LL << 40))));
        EXPECT_TRUE(table->set_property(prop::buddy, reference_property(base)));
        EXPECT_TRUE(table->append_vecprop_element(prop::tags, reference_property(base)));
        EXPECT_TRUE(table->append_vecprop_element(prop::tags, string_property("")));
        EXPECT_TRUE(table->append_vecprop_element(prop::tags, int_property(7)));
        EXPECT_TRUE(table->set_not_inheritable(prop::local_note, true));
        EXPECT_TRUE(table->set_not_inheritable(prop::comment, true));
        EXPECT_TRUE(table->add_inherits_from(base));
        EXPECT_TRUE(base->add_observer(table));
    }
    EXPECT_TRUE(tables[0]->set_not_inheritable(prop::ratio, true));  // a second set
    EXPECT_TRUE(transaction.commit());
}

// The offset of the tree in a binary file: after the header (24 bytes) and
// the meta model record.
std::size_t tree_offset(scratch_model& m) {
    return 24 + opf_test::files::meta_model_record_without_udps(m.model()).size();
}

TEST(CompactModelFile, BinaryTreeReadsBackAsTheModelSavedWithHistory) {
    scratch_model m;
    fill_alike(m);
    const std::string file = save_binary(m.model(), true);
    EXPECT_EQ(opf_test::files::u32_at(file, tree_offset(m)), 0xFFFFFFFFu) << "the compact tree's marker";
    empty_model reopened;
    std::string reason;
    ASSERT_TRUE(open_binary(reopened.model(), file, &reason)) << reason;
    EXPECT_EQ(describe_model(reopened.model()), describe_model(m.model()));
    EXPECT_EQ(reopened->history_size(), m->history_size());
    // A file read and saved again reads and saves to the same bytes.
    const std::string again = save_binary(reopened.model(), true);
    empty_model second;
    ASSERT_TRUE(open_binary(second.model(), again, &reason)) << reason;
    EXPECT_EQ(save_binary(second.model(), true), again);
}

// A NaN with a payload, as a damaged or foreign file may hold: the binary
// file and the XML file written from what was read must read into models
// that save the same bytes (the XML text can only say "nan").
TEST(CompactModelFile, ANaNWithAPayloadReadsAlikeFromBothForms) {
    for (const std::uint64_t bits : {0xFFFFFFDBB8F8DA72ull, 0x7FF0000000000001ull}) {
        SCOPED_TRACE(bits);
        scratch_model m;
        object* table = m.create(type::table, nullptr, "T");
        transaction_object transaction(&m.model(), "NaN");
        ASSERT_TRUE(table->set_property(prop::ratio, double_property(std::bit_cast<double>(bits))));
        ASSERT_TRUE(transaction.commit());
        empty_model from_binary;
        std::string reason;
        ASSERT_TRUE(open_binary(from_binary.model(), save_binary(m.model()), &reason)) << reason;
        empty_model from_xml;
        ASSERT_TRUE(open_xml(from_xml.model(), save_xml(from_binary.model()), &reason)) << reason;
        EXPECT_EQ(save_binary(from_xml.model()), save_binary(from_binary.model()));
    }
}

TEST(CompactModelFile, BinaryTreeHoldsEachSetOfMarksOnceAndSmallNumbersInAByte) {
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    {
        transaction_object transaction(&m.model(), "Marks");
        EXPECT_TRUE(table->set_not_inheritable(prop::local_note, true));
        EXPECT_TRUE(table->set_not_inheritable(prop::comment, true));
        EXPECT_TRUE(transaction.commit());
    }
    const std::string tree = save_binary(m.model()).substr(tree_offset(m));
    const std::string expected = bytes()
                                     .u32(0xFFFFFFFFu)
                                     .u8(1)     // form
                                     .u8(1)     // one set of marks
                                     .u8(2)     // of two ids, as steps folded
                                     .u8(0xCA)  // 101 folded, 202, in two bytes
                                     .u8(1)
                                     .u8(2 * (prop::local_note - prop::comment))
                                     .u8(2)                                           // root id 1, a step of 1 from 0
                                     .u8(0)                                           // no values
                                     .u8(0)                                           // no marks
                                     .u8(0)                                           // no inherits-from entries
                                     .u8(0)                                           // no observers
                                     .u8(1)                                           // one child
                                     .u8(static_cast<std::uint8_t>(2 * type::table))  // step from 0
                                     .u8(static_cast<std::uint8_t>(2 * (table->id() - 1)))
                                     .u8(1)                      // one value: the name
                                     .u8(2 * property_id::name)  // its id as a step from 0
                                     .u8(2 * datatype::string)   // compact string
                                     .u8(1)
                                     .raw("T")
                                     .u8(1)  // the first set of marks
                                     .u8(0)
                                     .u8(0)
                                     .u8(0)
                                     .u8(0)  // no history
                                     .text();
    EXPECT_EQ(tree, expected);
}

// A tree in the form every earlier version wrote: fixed four-byte numbers,
// each record listing its marks.
TEST(CompactModelFile, TheTreeOfEarlierFilesStillReads) {
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    {
        transaction_object transaction(&m.model(), "Marks");
        EXPECT_TRUE(table->set_not_inheritable(prop::local_note, true));
        EXPECT_TRUE(transaction.commit());
    }
    const std::string file = save_binary(m.model());
    const std::string earlier = file.substr(0, tree_offset(m)) + bytes()
                                                                     .u32(1)  // the model's own object
                                                                     .u32(0)
                                                                     .u32(0)
                                                                     .u32(0)
                                                                     .u32(0)
                                                                     .u32(1)
                                                                     .u32(type::table)
                                                                     .u32(table->id())
                                                                     .u32(1)
                                                                     .u32(property_id::name)
                                                                     .u32(datatype::string)
                                                                     .str("T")
                                                                     .u32(1)
                                                                     .u32(prop::local_note)
                                                                     .u32(0)
                                                                     .u32(0)
                                                                     .u32(0)
                                                                     .u8(0)
                                                                     .text();
    empty_model from_earlier;
    std::string reason;
    ASSERT_TRUE(open_binary(from_earlier.model(), earlier, &reason)) << reason;
    EXPECT_EQ(describe_model(from_earlier.model()), describe_model(m.model()));
    EXPECT_EQ(save_binary(from_earlier.model()), file) << "saved again, in the compact form";
}

// Ids far apart, up or down, take steps wider than 32 bits once folded: a
// file of the earlier form with such ids saves in the compact form and reads
// back as it was.
TEST(CompactModelFile, StepsAcrossTheWholeRangeOfIdsReadBack) {
    constexpr std::uint32_t far_id = 0xFFFFFFF0u;
    constexpr std::uint32_t largest_mark = 0xFFFFFFFFu;
    scratch_model m;
    const std::string header = save_binary(m.model()).substr(0, tree_offset(m));
    const auto table_record = [](bytes& b, std::uint32_t id, const char* name) -> bytes& {
        return b.u32(type::table).u32(id).u32(1).u32(property_id::name).u32(datatype::string).str(name);
    };
    bytes tree;
    tree.u32(1).u32(0).u32(0).u32(0).u32(0).u32(2);  // the model's own object, two children
    table_record(tree, far_id, "Far").u32(3).u32(0).u32(1).u32(largest_mark).u32(0).u32(0).u32(0);
    table_record(tree, 2, "Near").u32(0).u32(0).u32(0).u32(0);
    const std::string earlier = header + tree.u8(0).text();

    empty_model from_earlier;
    std::string reason;
    ASSERT_TRUE(open_binary(from_earlier.model(), earlier, &reason)) << reason;
    const std::string compact = save_binary(from_earlier.model());
    empty_model reopened;
    ASSERT_TRUE(open_binary(reopened.model(), compact, &reason)) << reason;
    EXPECT_EQ(describe_model(reopened.model()), describe_model(from_earlier.model()));
    EXPECT_EQ(save_binary(reopened.model()), compact);
}

// A record may hold references in a value its object's type does not save
// (a file written elsewhere): the value goes with exactly the links it left,
// wherever it stands among the record's values and in either form of the
// tree, and the references around it still find their objects.
TEST(CompactModelFile, AValueTheTypeDoesNotSaveGoesWithItsReferencesOnly) {
    constexpr std::uint32_t first_id = 2;
    constexpr std::uint32_t second_id = 3;
    // Each value of the first table: its property and the ids its references name.
    struct value {
        std::uint32_t property;
        bool in_vector;
        std::vector<std::uint32_t> ids;
    };
    const value buddy{prop::buddy, false, {second_id}};
    const value left_out{prop::scratch, true, {second_id, first_id}};
    const value tags{prop::tags, true, {second_id}};
    const std::vector<std::pair<const char*, std::vector<value>>> orders = {
        {"between the others", {buddy, left_out, tags}},
        {"first", {left_out, buddy, tags}},
        {"last", {buddy, tags, left_out}},
    };
    scratch_model m;
    const std::string header = save_binary(m.model()).substr(0, tree_offset(m));
    for (const auto& [where, values] : orders) {
        // The earlier form: fixed four-byte numbers.
        bytes earlier;
        earlier.u32(1).u32(0).u32(0).u32(0).u32(0).u32(2);  // the model's own object, two children
        earlier.u32(type::table).u32(first_id).u32(static_cast<std::uint32_t>(values.size()));
        for (const value& v : values) {
            earlier.u32(v.property);
            if (v.in_vector) {
                earlier.u32(datatype::vector).u32(static_cast<std::uint32_t>(v.ids.size()));
                for (const std::uint32_t id : v.ids) earlier.u32(datatype::object_reference).u32(id);
            } else {
                earlier.u32(datatype::object_reference).u32(v.ids[0]);
            }
        }
        earlier.u32(0).u32(0).u32(0).u32(0);
        earlier.u32(type::table).u32(second_id).u32(0).u32(0).u32(0).u32(0).u32(0);

        // The compact form: steps, and each property's references from the record's id.
        binary_output compact;
        const auto number = [&](std::uint64_t n) { compact::write_number(compact, n); };
        compact.write_uint32(0xFFFFFFFFu);
        const auto numbers = [&](std::initializer_list<std::uint64_t> all) {
            for (const std::uint64_t n : all) number(n);
        };
        numbers({1, 0});                             // the form, no sets of marks
        numbers({compact::fold(1), 0, 0, 0, 0, 2});  // the model's own object, two children
        numbers({compact::fold(type::table), compact::fold(first_id - 1), values.size()});
        std::uint32_t property = 0;
        for (const value& v : values) {
            compact::write_step(compact, property, v.property);
            property = v.property;
            std::uint32_t base = first_id;
            const auto reference = [&](std::uint32_t id) {
                number(compact::fold(std::int64_t{id} - std::int64_t{base}) + 1);
                base = id;
            };
            if (v.in_vector) {
                numbers({std::uint64_t{datatype::vector} * 2, v.ids.size()});
                for (const std::uint32_t id : v.ids) {
                    number(datatype::object_reference);
                    reference(id);
                }
            } else {
                number(std::uint64_t{datatype::object_reference} * 2);
                reference(v.ids[0]);
            }
        }
        numbers({0, 0, 0, 0});  // no marks, parents, observers or children
        numbers({compact::fold(0), compact::fold(second_id - first_id), 0, 0, 0, 0, 0});

        for (const auto& [form, tree] :
             {std::pair<const char*, std::string>{"earlier form", earlier.text()}, {"compact form", compact.take()}}) {
            SCOPED_TRACE(std::string(form) + ", the value left out " + where);
            empty_model read;
            std::string reason;
            ASSERT_TRUE(open_binary(read.model(), header + tree + bytes().u8(0).text(), &reason)) << reason;
            object* first = read->find_object(first_id);
            object* second = read->find_object(second_id);
            ASSERT_NE(first, nullptr);
            ASSERT_NE(second, nullptr);
            EXPECT_FALSE(first->has_local_property(prop::scratch));
            const auto kept_buddy = first->get_property(prop::buddy);
            ASSERT_NE(kept_buddy, nullptr);
            ASSERT_NE(kept_buddy->as_reference(), nullptr);
            EXPECT_EQ(kept_buddy->as_reference()->value(), second);
            const auto kept_tags = std::dynamic_pointer_cast<const vector_property>(first->get_property(prop::tags));
            ASSERT_NE(kept_tags, nullptr);
            ASSERT_EQ(kept_tags->elements().size(), 1u);
            ASSERT_NE(kept_tags->elements()[0]->as_reference(), nullptr);
            EXPECT_EQ(kept_tags->elements()[0]->as_reference()->value(), second);
            EXPECT_EQ(second->referencing_objects(), std::vector<object*>{first});
            EXPECT_TRUE(first->referencing_objects().empty()) << "the value left out referred to the first table";
        }
    }
}

// Every cut of a compact file, and bytes changed where they name forms,
// sets and lengths, are refused with a reason and leave the model empty.
TEST(CompactModelFile, ADamagedBinaryTreeIsRefusedWithAReason) {
    scratch_model m;
    fill_alike(m);
    const std::string file = save_binary(m.model());
    const std::size_t tree = tree_offset(m);
    for (std::size_t size = tree; size + 1 < file.size(); ++size) {
        empty_model reopened;
        std::string reason;
        EXPECT_FALSE(open_binary(reopened.model(), file.substr(0, size), &reason)) << size;
        EXPECT_FALSE(reason.empty()) << size;
        EXPECT_FALSE(reopened->as_object()->has_children()) << size;
    }
    struct damage {
        std::size_t offset;
        char byte;
        const char* reason;
    };
    for (const damage d : {damage{tree + 4, 2, "form 2"}, damage{tree + 5, 0, ""}, damage{tree + 4, '\xFF', ""}}) {
        std::string damaged = file;
        damaged[d.offset] = d.byte;
        empty_model reopened;
        std::string reason;
        EXPECT_FALSE(open_binary(reopened.model(), damaged, &reason)) << d.offset;
        EXPECT_NE(reason.find(d.reason), std::string::npos) << reason;
    }
}

// Counts of the sets of marks that claim more than the file holds, or run
// past its end, each with the rest of the file after it: refused with a
// reason before any room is made for them.
TEST(CompactModelFile, ACountBeyondTheFileIsRefusedWithAReason) {
    scratch_model m;
    fill_alike(m);
    const std::string file = save_binary(m.model());
    const std::size_t sets = tree_offset(m) + 5;  // after the marker and the form
    ASSERT_EQ(file[sets], 2);                     // the two sets of fill_alike
    struct damage {
        const char* name;
        std::size_t offset;  // where the count stands
        std::string count;   // what it is replaced with
        bool rest_follows;   // the rest of the file after it, or nothing
    };
    const std::string largest("\xFF\xFF\xFF\xFF\x0F", 5);
    const std::string too_wide("\x80\x80\x80\x80\x80\x01", 6);
    const std::string running_on("\x80\x80\x80", 3);
    for (const damage& d : {damage{"a huge count of sets", sets, largest, true},
                            damage{"a huge count of ids in a set", sets + 1, largest, true},
                            damage{"a count of sets wider than 32 bits", sets, too_wide, true},
                            damage{"a count of sets running past the end", sets, running_on, false},
                            damage{"a count of ids running past the end", sets + 1, running_on, false}}) {
        const std::string damaged =
            file.substr(0, d.offset) + d.count + (d.rest_follows ? file.substr(d.offset + 1) : std::string());
        empty_model reopened;
        std::string reason;
        EXPECT_FALSE(open_binary(reopened.model(), damaged, &reason)) << d.name;
        EXPECT_NE(reason.find("sets of not-inheritable marks are damaged"), std::string::npos)
            << d.name << ": " << reason;
        EXPECT_FALSE(reopened->as_object()->has_children()) << d.name;
    }
}

TEST(CompactModelFile, AnObjectNamingASetTheFileDoesNotHoldIsRefused) {
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    {
        transaction_object transaction(&m.model(), "Marks");
        EXPECT_TRUE(table->set_not_inheritable(prop::local_note, true));
        EXPECT_TRUE(transaction.commit());
    }
    std::string file = save_binary(m.model());
    // The table's set number is the byte before its three empty lists and
    // the history flag.
    file[file.size() - 5] = 2;
    empty_model reopened;
    std::string reason;
    EXPECT_FALSE(open_binary(reopened.model(), file, &reason));
    EXPECT_NE(reason.find("set of marks 2"), std::string::npos) << reason;

    std::string text = save_xml(m.model());
    const std::string named = "not_inh_set=\"1\"";
    ASSERT_NE(text.find(named), std::string::npos);
    text.replace(text.find(named), named.size(), "not_inh_set=\"2\"");
    for (const bool tree : {false, true}) {
        empty_model from_xml;
        reason.clear();
        EXPECT_FALSE(tree ? open_xml_tree(from_xml.model(), text, &reason) : open_xml(from_xml.model(), text, &reason));
        EXPECT_NE(reason.find("not-inheritable marks \"2\""), std::string::npos) << reason;
    }
}

TEST(CompactModelFile, XmlTreeNamesEachSetOfMarksAndReadsBackInBothReaders) {
    scratch_model m;
    fill_alike(m);
    const std::string text = save_xml(m.model(), true);
    EXPECT_EQ(count_of(text, "<not_inh_sets>"), 1u);
    EXPECT_EQ(count_of(text, "<set>"), 2u) << "two distinct sets";
    EXPECT_EQ(count_of(text, "not_inh_set=\"1\""), 3u);
    EXPECT_EQ(count_of(text, "not_inh_set=\"2\""), 1u);
    EXPECT_EQ(count_of(text, "<not_inh_props>"), 0u);
    EXPECT_EQ(count_of(text, "<prop "), 0u);
    EXPECT_NE(text.find("<v p=\"1\" t=\"6\">Base</v>"), std::string::npos) << "a value as its own element";
    EXPECT_NE(text.find("<v p=\"1\">T0</v>"), std::string::npos) << "the datatype of the name before";
    for (const bool tree : {false, true}) {
        empty_model reopened;
        std::string reason;
        ASSERT_TRUE(tree ? open_xml_tree(reopened.model(), text, &reason) : open_xml(reopened.model(), text, &reason))
            << reason;
        EXPECT_EQ(describe_model(reopened.model()), describe_model(m.model()));
        EXPECT_EQ(save_xml(reopened.model()), save_xml(m.model()));
    }
}

// Objects read from a file share the set of marks their records name and
// take their watchers all at once; each then changes, goes and comes back
// by undo on its own, as objects built by hand do.
TEST(CompactModelFile, ObjectsReadSharingASetAndWatchersChangeAlone) {
    scratch_model m;
    fill_alike(m);
    std::vector<object*> made;
    m.root().children(made);
    ASSERT_EQ(made.size(), 5u);  // Base, T0 to T3
    const std::uint32_t base_id = made[0]->id();
    const std::uint32_t first_id = made[2]->id();   // T1, whose set T2 and T3 share
    const std::uint32_t second_id = made[3]->id();  // T2
    enum class form { binary, xml_stream, xml_tree };
    for (const form f : {form::binary, form::xml_stream, form::xml_tree}) {
        SCOPED_TRACE(static_cast<int>(f));
        empty_model reopened;
        std::string reason;
        const bool read = f == form::binary       ? open_binary(reopened.model(), save_binary(m.model()), &reason)
                          : f == form::xml_stream ? open_xml(reopened.model(), save_xml(m.model()), &reason)
                                                  : open_xml_tree(reopened.model(), save_xml(m.model()), &reason);
        ASSERT_TRUE(read) << reason;
        const std::string saved = save_binary(reopened.model());
        object* base = reopened->find_object(base_id);
        object* first = reopened->find_object(first_id);
        object* second = reopened->find_object(second_id);
        ASSERT_TRUE(base && first && second);
        EXPECT_EQ(base->observers().size(), 4u);

        {
            transaction_object unmark(&reopened.model(), "Unmark");
            EXPECT_TRUE(first->set_not_inheritable(prop::comment, false));
            EXPECT_TRUE(unmark.commit());
        }
        EXPECT_FALSE(first->is_not_inheritable(prop::comment));
        EXPECT_TRUE(second->is_not_inheritable(prop::comment));
        EXPECT_TRUE(second->is_not_inheritable(prop::local_note));
        {
            transaction_object remove(&reopened.model(), "Delete");
            EXPECT_TRUE(framework::instance().delete_object_in_transaction(second));
            EXPECT_TRUE(remove.commit());
        }
        EXPECT_EQ(base->observers().size(), 3u);
        EXPECT_TRUE(base->is_attached(first));

        reopened->undo();
        ASSERT_EQ(reopened->find_object(second_id), second);
        EXPECT_EQ(base->observers().size(), 4u);
        EXPECT_TRUE(base->is_attached(second));
        reopened->undo();
        EXPECT_TRUE(first->is_not_inheritable(prop::comment));
        EXPECT_FALSE(reopened->can_undo());
        EXPECT_EQ(save_binary(reopened.model()), saved);
    }
}

// The sets after the model's own record: the stream reader hands the text
// to the tree reader, which finds elements wherever they stand; and a file
// listing each record's marks, as earlier versions wrote it, reads the same.
TEST(CompactModelFile, XmlSetsAnywhereAndListedMarksReadTheSame) {
    scratch_model m;
    fill_alike(m);
    const std::string text = save_xml(m.model());
    const std::string sets_end = "</not_inh_sets>";
    const std::size_t sets_start = text.find("<not_inh_sets>");
    ASSERT_NE(sets_start, std::string::npos);
    const std::size_t sets_size = text.find(sets_end) + sets_end.size() - sets_start;
    std::string moved = text;
    moved.erase(sets_start, sets_size);
    moved.insert(moved.rfind("</model>"), text.substr(sets_start, sets_size));

    std::string error;
    const xml_document document = xml_document::parse(text, error);
    ASSERT_TRUE(document) << error;
    std::vector<std::string> set_texts;
    std::vector<xml_element*> items;
    get_child_elems_by_name(get_xml_elem(document.root(), "not_inh_sets"), "set", items);
    for (const xml_element* item : items) {
        std::string ids;
        get_xml_text(item, ids, false);
        set_texts.push_back(ids);
    }

    // Each record's marks listed instead of named.
    std::string listed = text;
    for (std::size_t n = 1; n <= set_texts.size(); ++n) {
        const std::string attribute = " not_inh_set=\"" + std::to_string(n) + "\"";
        for (std::size_t at = listed.find(attribute); at != std::string::npos; at = listed.find(attribute)) {
            listed.erase(at, attribute.size());
            const std::size_t content = listed.find('>', at) + 1;
            listed.insert(content, "<not_inh_props>" + set_texts[n - 1] + "</not_inh_props>");
        }
    }
    listed.erase(listed.find("<not_inh_sets>"), sets_size);

    for (const std::string& form : {moved, listed}) {
        empty_model reopened;
        std::string reason;
        ASSERT_TRUE(open_xml(reopened.model(), form, &reason)) << reason;
        EXPECT_EQ(describe_model(reopened.model()), describe_model(m.model()));
    }
}

// Model files are written with no white space between tags; files with a
// line end before every tag, indented or not (as earlier versions wrote
// them), or with bare line feeds, read as the same model in both readers,
// texts of white space of their own included, and save again as the file
// written now.
TEST(CompactModelFile, XmlFilesOfEveryLayoutReadAsTheSameModel) {
    scratch_model m;
    fill_alike(m);
    {
        transaction_object t(&m.model(), "Texts of white space");
        object* table = m->as_object()->child_at(type::table, 1);
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(table->set_property(prop::comment, string_property("\n  ")));
        EXPECT_TRUE(table->set_property(prop::local_note, string_property(" two\r\nlines ")));
        EXPECT_TRUE(t.commit());
    }
    // Written as saved (the count of transactions since, which the file
    // holds, back to 0), as a model read from a file has it.
    std::string flat;
    ASSERT_TRUE(m->write_xml_text(flat, true, -1, true));
    EXPECT_EQ(flat.find("?>"), flat.find("?><model")) << "no white space after the declaration";
    EXPECT_EQ(flat.find("\r\n"), flat.size() - 2) << "one line end of ours, at the end";
    EXPECT_EQ(flat.substr(flat.size() - 10), "</model>\r\n");
    std::string error;
    const xml_document document = xml_document::parse(flat, error);
    ASSERT_TRUE(document) << error;
    std::string line_feeds = document.serialize(false, xml_layout::unindented);
    const struct {
        const char* what;
        std::string text;
    } layouts[] = {
        {"flat", flat},
        {"a line per tag", document.serialize(true, xml_layout::unindented)},
        {"indented", document.serialize(true, xml_layout::indented)},
        {"bare line feeds", line_feeds},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.what);
        for (const bool tree : {false, true}) {
            empty_model reopened;
            std::string reason;
            ASSERT_TRUE(tree ? open_xml_tree(reopened.model(), layout.text, &reason)
                             : open_xml(reopened.model(), layout.text, &reason))
                << reason;
            EXPECT_EQ(describe_model(reopened.model()), describe_model(m.model()));
            EXPECT_EQ(reopened->history_size(), m->history_size());
            std::string again;
            ASSERT_TRUE(reopened->write_xml_text(again, true, -1, false));
            EXPECT_EQ(again.size(), flat.size());
            EXPECT_TRUE(again == flat) << "saved again, the file written now";
        }
    }
}

}  // namespace

namespace {

struct value_case {
    const char* what;
    std::string element;  // in place of the first table's name
    bool read;
    std::string reason_part;
};

// A value element read as the text is parsed answers as the tree reader
// does: from its text alone, built whole when it holds more, refused alike.
TEST(CompactModelFile, XmlValueElementsReadAsFromTheTree) {
    scratch_model m;
    fill_alike(m);
    const std::string text = save_xml(m.model());
    const std::string name = "<v p=\"1\">T0</v>";
    ASSERT_NE(text.find(name), std::string::npos);
    const std::vector<value_case> cases{
        {"as written", name, true, ""},
        {"escaped", "<v escapes=\"1\" p=\"1\" t=\"6\">T\\x41</v>", true, ""},
        {"empty", "<v p=\"1\" t=\"6\"/>", true, ""},
        {"text and an element", "<v p=\"1\" t=\"6\">T<x>y</x>z</v>", false,
         "the element \"v\" holds the element \"x\" where its text belongs"},
        {"an attribute of its own", "<v p=\"1\" q=\"2\" t=\"6\">T0</v>", true, ""},
        {"an attribute of its own first", "<v a=\"2\" p=\"1\" t=\"6\">T0</v>", true, ""},
        {"attributes whose names start as the known ones", "<v p=\"1\" pp=\"3\" t=\"6\" tt=\"9\">T0</v>", true, ""},
        {"the datatype before the property", "<v t=\"6\" p=\"1\">T0</v>", true, ""},
        {"a property id of leading zeros", "<v p=\"0000000001\" t=\"6\">T0</v>", true, ""},
        {"no property id", "<v t=\"6\">T0</v>", true, ""},
        {"a property id that is no number", "<v p=\"x\" t=\"6\">T0</v>", false,
         "the attribute \"p\" of the element \"v\" is \"x\", not a whole number from 0 to 4294967295"},
        {"a datatype code of blanks", "<v p=\"1\" t=\" \">T0</v>", false,
         "the attribute \"t\" of the element \"v\" is \" \", not a whole number"},
        {"unknown datatype", "<v p=\"1\" t=\"77\">T0</v>", false, "datatype code 77"},
        {"its own datatype", "<v p=\"1\" t=\"6\">T0</v>", true, ""},
        {"no datatype, none before", "<v p=\"1\" t=\"6\">T0</v><v p=\"999\">x</v>", false, "has no datatype"},
        {"a value twice", name + name, false, "appears twice"},
        {"a damaged escape", "<v escapes=\"1\" p=\"1\" t=\"6\">\\q</v>", false, ""},
    };
    for (const value_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string edited = text;
        edited.replace(edited.find(name), name.size(), c.element);
        empty_model streamed;
        empty_model from_tree;
        std::string stream_reason;
        std::string tree_reason;
        const bool stream_read = open_xml(streamed.model(), edited, &stream_reason);
        const bool tree_read = open_xml_tree(from_tree.model(), edited, &tree_reason);
        EXPECT_EQ(stream_read, c.read) << stream_reason;
        EXPECT_EQ(tree_read, c.read) << tree_reason;
        EXPECT_EQ(stream_reason, tree_reason);
        EXPECT_NE(stream_reason.find(c.reason_part), std::string::npos) << stream_reason;
        EXPECT_EQ(describe_model(streamed.model()), describe_model(from_tree.model()));
    }
}

}  // namespace
