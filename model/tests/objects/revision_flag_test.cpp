// Where an object's "Auto Create Revisions" flag comes from: the object
// itself, a template, a file, a paste, an undo; and that a flag gone
// (deleted, rolled back, its model closed) logs nothing and is not counted
// any more. The log asks the count of held flags before it reads one, so
// each way a flag enters or leaves an object is tried here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "nbx/copier.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/binary_io.h"
#include "opf/copier.h"
#include "opf/framework.h"
#include "opf/held_value_census.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/template_take.h"
#include "opf/xml_document.h"

namespace revision_flag_test {
namespace {

using nbx::NBXObject;
namespace type = nbx::meta_type;
constexpr std::uint32_t auto_create_revisions = 1188;
constexpr std::uint32_t comment = 39;
constexpr std::uint32_t change_description = 1189;

bool flagCounted() { return opf::held_value_census::may_be_held(auto_create_revisions); }

std::size_t revisionCount(const opf::object* o) { return o->num_children_of_type(type::revision); }

// Whether a change of the object's comment, in a transaction of its own,
// adds a revision to it.
bool logsAChange(opf::object* o) {
    static int changes = 0;
    opf::model& m = *o->model();
    const bool opened = !m.in_transaction();
    if (opened) m.begin_transaction("Change");
    const std::size_t before = revisionCount(o);
    const bool set = o->set_property(comment, opf::string_property("change " + std::to_string(++changes)));
    const bool logged = revisionCount(o) > before;
    if (opened) m.end_transaction();
    return set && logged;
}

opf::object* childNamed(const opf::object* owner, std::uint32_t t, std::string_view name) {
    std::vector<opf::object*> children;
    opf::children_by_type(owner, children, t);
    for (opf::object* child : children)
        if (NBXObject::stringProp(child, 1) == name) return child;
    return nullptr;
}

TEST(RevisionFlag, LogsWhereverTheObjectFindsTheFlag) {
    enum class held_by { table, column, column_template, default_column_template };
    struct case_t {
        const char* name;
        held_by where;
        bool table_logs;
        bool column_logs;
    };
    const case_t cases[] = {
        {"on the table", held_by::table, true, false},
        {"on the column", held_by::column, false, true},
        {"on the column's own template", held_by::column_template, false, true},
        {"on the model's default column template", held_by::default_column_template, false, true},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        {
            nbx_test::object_test_model m;
            opf::object* table = m.create(type::table, nullptr, "T");
            opf::object* column = m.create(type::column, table, "C");
            opf::object* own_template = m.create(type::column_template, nullptr, "CT");
            ASSERT_NE(column, nullptr);
            ASSERT_NE(own_template, nullptr);
            opf::object* default_template = nbx::NBXModel::defaultDomain(&m.model(), type::column_template);
            ASSERT_NE(default_template, nullptr);
            ASSERT_EQ(column->inherits_from_at(0), default_template);
            m.commit();
            EXPECT_FALSE(flagCounted()) << "no object holds the flag yet";

            opf::object* holder = table;
            switch (c.where) {
            case held_by::table: break;
            case held_by::column: holder = column; break;
            case held_by::column_template:
                m.begin();
                ASSERT_TRUE(NBXObject::setInheritsFrom(column, own_template));
                holder = own_template;
                break;
            case held_by::default_column_template: holder = default_template; break;
            }
            ASSERT_TRUE(m.set(holder, auto_create_revisions, opf::bool_property(true)));
            m.commit();
            EXPECT_TRUE(flagCounted());
            EXPECT_EQ(column->inherits_from_at(0), c.where == held_by::column_template ? own_template : default_template);
            EXPECT_EQ(logsAChange(table), c.table_logs);
            EXPECT_EQ(logsAChange(column), c.column_logs);
        }
        EXPECT_FALSE(flagCounted()) << "the model closed with its flag";
    }
}

// Columns take their template through a recorded take, replayed for the
// columns made after it: a take recorded before a flag was set must log,
// once replayed, what the hooks log with the flag. Both ways give the same
// revisions.
std::vector<std::string> revisionsOfColumnsMadeAfterTheFlag(bool replay) {
    opf::set_template_replay(replay);
    std::vector<std::string> texts;
    {
        nbx_test::object_test_model m;
        opf::object* table = m.create(type::table, nullptr, "T");
        m.create(type::column, table, "C1");
        m.create(type::column, table, "C2");
        m.commit();
        m.set(table, auto_create_revisions, opf::bool_property(true));
        m.set(nbx::NBXModel::defaultDomain(&m.model(), type::column_template), auto_create_revisions,
              opf::bool_property(true));
        m.commit();
        for (const char* name : {"C3", "C4"}) {
            opf::object* column = m.create(type::column, table, name);
            m.commit();
            if (column == nullptr) return {};
            texts.push_back(name + std::string(": ") + std::to_string(revisionCount(column)));
        }
        std::vector<opf::object*> logged;
        opf::children_by_type(table, logged, type::revision);
        for (const opf::object* r : logged) texts.push_back(NBXObject::stringProp(r, change_description));
    }
    opf::set_template_replay(true);
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST(RevisionFlag, ATakeRecordedBeforeTheFlagWasSetLogsAsTheHooksDo) {
    const std::vector<std::string> by_hooks = revisionsOfColumnsMadeAfterTheFlag(false);
    const std::uint64_t replays_before = opf::template_replays();
    ASSERT_FALSE(by_hooks.empty());
    for (const char* expected : {"C3: 1", "C4: 1", "Column C3 added.", "Column C4 added."})
        EXPECT_NE(std::find(by_hooks.begin(), by_hooks.end(), expected), by_hooks.end()) << expected;
    EXPECT_EQ(revisionsOfColumnsMadeAfterTheFlag(true), by_hooks);
    EXPECT_GT(opf::template_replays(), replays_before) << "some take was replayed";
}

TEST(RevisionFlag, ADeletedFlagLogsNothingUntilItsDeletionIsUndone) {
    {
        nbx_test::object_test_model m;
        opf::object* table = m.create(type::table, nullptr, "T");
        ASSERT_TRUE(m.set(table, auto_create_revisions, opf::bool_property(true)));
        m.commit();
        m.begin();
        ASSERT_TRUE(table->delete_property(auto_create_revisions));
        m.commit();
        EXPECT_FALSE(flagCounted());
        EXPECT_FALSE(logsAChange(table));

        m.model().undo();  // the change
        m.model().undo();  // the deletion of the flag
        EXPECT_TRUE(flagCounted());
        EXPECT_TRUE(logsAChange(table));
        m.model().undo();  // that change
        m.model().undo();  // the flag set
        EXPECT_FALSE(flagCounted());
        m.model().redo();
        EXPECT_TRUE(flagCounted());
        EXPECT_TRUE(logsAChange(table));
    }
    EXPECT_FALSE(flagCounted());
}

TEST(RevisionFlag, ARolledBackTransactionTakesItsFlagChangesBack) {
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    m.commit();

    m.begin();
    ASSERT_TRUE(table->set_property(auto_create_revisions, opf::bool_property(true)));
    m.model().rollback_transaction();
    EXPECT_FALSE(flagCounted());
    EXPECT_FALSE(logsAChange(table));

    ASSERT_TRUE(m.set(table, auto_create_revisions, opf::bool_property(true)));
    m.commit();
    m.begin();
    ASSERT_TRUE(table->delete_property(auto_create_revisions));
    m.model().rollback_transaction();
    EXPECT_TRUE(flagCounted());
    EXPECT_TRUE(logsAChange(table)) << "the flag is back";
}

// A model opened from a file: the flag of one table comes with it, and the
// model it was written from is closed first.
TEST(RevisionFlag, AFlagReadFromAFileLogs) {
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        std::string bytes;
        opf::xml_document document = opf::xml_document::create("model");
        {
            nbx_test::object_test_model written;
            opf::object* logging = written.create(type::table, nullptr, "Logging");
            ASSERT_NE(written.create(type::table, nullptr, "Quiet"), nullptr);
            ASSERT_TRUE(written.set(logging, auto_create_revisions, opf::bool_property(true)));
            written.commit();
            opf::binary_output out;
            ASSERT_TRUE(written.model().write(out, false, 0, false, xml ? document.root() : nullptr));
            bytes = out.take();
        }
        ASSERT_FALSE(flagCounted());

        opf::framework& fw = opf::framework::instance();
        opf::object* root = fw.do_create_object(opf::meta_type::model, nullptr, false);
        ASSERT_NE(root, nullptr);
        std::string reason;
        bool read = false;
        if (xml) {
            std::string error;
            const opf::xml_document parsed = opf::xml_document::parse(document.serialize(true), error);
            ASSERT_TRUE(parsed) << error;
            opf::binary_input none(nullptr, 0);
            read = root->model()->read(none, parsed.root(), &reason);
        } else {
            opf::binary_input in(std::string_view{bytes});
            read = root->model()->read(in, nullptr, &reason);
        }
        EXPECT_TRUE(read) << reason;
        EXPECT_TRUE(flagCounted());
        opf::object* logging = childNamed(root, type::table, "Logging");
        opf::object* quiet = childNamed(root, type::table, "Quiet");
        EXPECT_TRUE(logging != nullptr && logsAChange(logging));
        EXPECT_TRUE(quiet != nullptr && !logsAChange(quiet));
        EXPECT_TRUE(fw.delete_object(root));
        EXPECT_FALSE(flagCounted());
    }
}

TEST(RevisionFlag, APastedCopyKeepsTheFlag) {
    nbx_test::object_test_model target;
    opf::object* pasted_table = nullptr;
    {
        nbx_test::object_test_model source;
        opf::object* table = source.create(type::table, nullptr, "T");
        ASSERT_TRUE(source.set(table, auto_create_revisions, opf::bool_property(true)));
        source.commit();
        const std::shared_ptr<opf::copier> copier = nbx::NBXCopier::createCopier(&source.model());
        ASSERT_NE(copier, nullptr);
        ASSERT_TRUE(copier->copy(table, true));
        std::vector<opf::object*> pasted;
        ASSERT_TRUE(copier->paste(&target.model(), {target.root()}, &pasted));
        ASSERT_EQ(pasted.size(), 1u);
        pasted_table = pasted[0];
        target.commit();
    }
    EXPECT_TRUE(flagCounted()) << "the source closed; the pasted copy holds the flag";
    EXPECT_TRUE(logsAChange(pasted_table));
}

// A deleted object is kept for undo with its values: its flag stays counted
// (the log reads, and finds a deleted object logs nothing), and the object
// restored by the undo logs again.
TEST(RevisionFlag, AnObjectDeletedWithItsFlagLogsAgainWhenTheDeletionIsUndone) {
    {
        nbx_test::object_test_model m;
        opf::object* table = m.create(type::table, nullptr, "T");
        opf::object* other = m.create(type::table, nullptr, "U");
        ASSERT_TRUE(m.set(table, auto_create_revisions, opf::bool_property(true)));
        m.commit();
        m.begin();
        ASSERT_TRUE(opf::framework::instance().delete_object(table));
        m.commit();
        EXPECT_FALSE(logsAChange(other));

        m.model().undo();  // the change of the other table
        m.model().undo();  // the deletion
        opf::object* restored = childNamed(m.root(), type::table, "T");
        ASSERT_NE(restored, nullptr);
        EXPECT_TRUE(flagCounted());
        EXPECT_TRUE(logsAChange(restored));
    }
    EXPECT_FALSE(flagCounted()) << "the undo list went with its model";
}

}  // namespace
}  // namespace revision_flag_test
