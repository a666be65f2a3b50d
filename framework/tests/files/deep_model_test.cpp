// Models as deep as objects may nest (max_object_depth): they save in both
// forms and open again with their history, a file one level deeper is
// refused on reading, and a tree made deeper behind the framework's back is
// not saved, since the file could never be opened.

#include <string>

#include <gtest/gtest.h>

#include "model_file_helpers.h"
#include "objects/object_impl.h"
#include "opf/transaction_object.h"
#include "small_stack.h"

namespace {

using namespace opf;
using opf_test::scratch_model;
using opf_test::files::bytes;
using opf_test::files::describe_model;
using opf_test::files::empty_model;
using opf_test::files::open_binary;
using opf_test::files::open_xml;
using opf_test::files::save_binary;
using opf_test::files::save_xml;
namespace type = opf_test::type;

// A chain of named tables from the root down to the deepest level, each the
// only child of the one before; answers the deepest.
object* deepest_chain(scratch_model& m) {
    transaction_object t(&m.model(), "Chain");
    object* last = &m.root();
    for (std::size_t level = 1; level <= max_object_depth; ++level) {
        last = framework::instance().create_object(type::table, last);
        if (last == nullptr) {
            ADD_FAILURE() << "level " << level << " refused";
            return nullptr;
        }
        opf_test::set_name(last, "T" + std::to_string(level));
    }
    EXPECT_TRUE(t.commit());
    return last;
}

object* at_depth(object* deepest, std::size_t depth) {
    for (std::size_t level = max_object_depth; level > depth; --level) deepest = deepest->owner();
    return deepest;
}

// On a quarter of the usual stack: the walks that recurse over the tree
// (deletion, both record forms, tear-down) stay far from the stack's end.
TEST(DeepModelTest, TheDeepestModelSavesAndReopensInBothFormsWithItsHistory) {
    opf_test::on_stack_of(opf_test::quarter_stack, [] {
        scratch_model m;
        object* deepest = deepest_chain(m);
        ASSERT_NE(deepest, nullptr);
        {
            // Half the chain deleted: the history keeps it, and undo puts it back.
            transaction_object t(&m.model(), "Delete");
            ASSERT_TRUE(framework::instance().delete_object(at_depth(deepest, max_object_depth / 2)));
            ASSERT_TRUE(t.commit());
        }
        for (const bool xml : {false, true}) {
            SCOPED_TRACE(xml ? "XML" : "binary");
            empty_model reopened;
            std::string reason;
            ASSERT_TRUE(xml ? open_xml(reopened.model(), save_xml(m.model(), true), &reason)
                            : open_binary(reopened.model(), save_binary(m.model(), true), &reason))
                << reason;
            EXPECT_EQ(describe_model(reopened.model()), describe_model(m.model()));

            reopened->undo();
            reopened->undo();
            EXPECT_FALSE(reopened->can_undo());
            EXPECT_FALSE(reopened->as_object()->has_children());
            reopened->redo();
            reopened->redo();
            EXPECT_EQ(describe_model(reopened.model()), describe_model(m.model()));
            reopened->undo();
            const object* back = reopened->find_object(deepest->id());
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->model(), &reopened.model());
        }
        // Written straight out, the deep tree gives the saved document's bytes.
        std::string text;
        ASSERT_TRUE(m->write_xml_text(text, true, 0, false));
        EXPECT_EQ(text, save_xml(m.model(), true));
    });
}

// Each file is the deepest model's with one column added below its deepest
// table. In the binary form that table's record ends the tree: its child
// count is the last field before the history record.
TEST(DeepModelTest, FilesOneLevelDeeperThanObjectsMayNestAreRefused) {
    scratch_model m;
    object* deepest = deepest_chain(m);
    ASSERT_NE(deepest, nullptr);
    const std::uint32_t extra_id = m->last_id() + 1;

    // The compact tree ends with the deepest record's empty lists and its
    // child count, then the history flag; the extra child's id is a step
    // from the deepest's.
    std::string binary = save_binary(m.model());
    ASSERT_EQ(binary.substr(binary.size() - 5), std::string(5, '\0'));  // no children, no history
    ASSERT_LT(extra_id - deepest->id(), 64u);
    binary.resize(binary.size() - 2);
    binary += bytes()
                  .u8(1)
                  .u8(2 * type::column)  // a step from 0
                  .u8(static_cast<std::uint8_t>(2 * (extra_id - deepest->id())))
                  .u8(0)
                  .u8(0)
                  .u8(0)
                  .u8(0)
                  .u8(0)
                  .u8(0)
                  .text();

    std::string xml = save_xml(m.model());
    const std::string deepest_tag =
        "<child id=\"" + std::to_string(deepest->id()) + "\" type=\"" + std::to_string(type::table) + "\">";
    const std::size_t at = xml.find(deepest_tag);
    ASSERT_NE(at, std::string::npos);
    xml.insert(at + deepest_tag.size(), "<childs><child id=\"" + std::to_string(extra_id) + "\" type=\"" +
                                            std::to_string(type::column) + "\"/></childs>");

    // The same depth in the object records earlier versions wrote.
    bytes records;
    records.raw(binary.substr(0, 24 + opf_test::files::meta_model_record_without_udps(m.model()).size()));
    records.u32(1).u32(0).u32(0).u32(0).u32(0).u32(1);
    for (std::uint32_t level = 1; level <= max_object_depth + 1; ++level)
        records.u32(type::table).u32(level + 1).u32(0).u32(0).u32(0).u32(0).u32(level <= max_object_depth ? 1 : 0);
    records.u8(0);

    for (const std::string* binary_form : {static_cast<const std::string*>(&binary), &records.text()}) {
        empty_model reopened;
        std::string reason;
        EXPECT_FALSE(open_binary(reopened.model(), *binary_form, &reason));
        EXPECT_NE(reason.find("nested more than " + std::to_string(max_object_depth) + " levels"), std::string::npos)
            << reason;
    }
    empty_model from_xml;
    std::string reason;
    EXPECT_FALSE(open_xml(from_xml.model(), xml, &reason));
    EXPECT_NE(reason.find("nested more than " + std::to_string(max_object_depth) + " levels"), std::string::npos)
        << reason;
}

TEST(DeepModelTest, ATreeMadeDeeperBehindTheFrameworksBackIsNotSaved) {
    scratch_model m;
    object* deepest = deepest_chain(m);
    ASSERT_NE(deepest, nullptr);
    object* too_deep = framework::instance().do_create_object(type::column, &m.model(), true);
    dynamic_cast<object_impl&>(*deepest).do_add_child(too_deep, 0);
    ASSERT_TRUE(m->is_modified());

    binary_output out;
    EXPECT_FALSE(m->write(out, true, 0, true, nullptr));
    EXPECT_TRUE(out.bytes().empty());
    xml_document doc = xml_document::create("model");
    EXPECT_FALSE(m->write(out, true, 0, true, doc.root()));
    EXPECT_EQ(doc.root()->first_child(), nullptr);
    EXPECT_TRUE(m->is_modified());  // nothing was saved
}

}  // namespace
