// FK column renames: a renamed parent column renames the FK columns that
// show its name, and asks the host when the child table already has an
// ordinary column of the wanted name. Without a host nothing is deleted.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "hooks/relations/relation.h"
#include "nbx/exception_handlers.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "relation_fixture.h"

namespace {

using namespace relations_test;
namespace ex = nbx::NBXException;
using FK = ex::NBXFKReplaceException;

// Makes an edit as its column is about to be deleted: a change that the
// deletion sets off elsewhere while the column is on its way out.
class edit_on_pre_delete final : public opf::observer {
public:
    edit_on_pre_delete(opf::object* column, std::function<bool()> edit) : column_(column), edit_(std::move(edit)) {
        const bool attached = column_->attach(this);
        (void)attached;
    }
    ~edit_on_pre_delete() override {
        if (column_->is_attached(this)) column_->detach(this);
    }
    edit_on_pre_delete(const edit_on_pre_delete&) = delete;
    edit_on_pre_delete& operator=(const edit_on_pre_delete&) = delete;

    bool notify(opf::subject&, const opf::message& msg) override {
        if (msg.kind() != opf::message_kind::obj_pre_delete || !msg.flag_a() || msg.object() != column_) return true;
        return edit_();
    }

private:
    opf::object* column_;
    std::function<bool()> edit_;
};

class FKRename : public ::testing::Test, protected relation_model {
protected:
    void SetUp() override {
        parent = table("P");
        id = keyColumn(parent, "ID");
        child = table("C");
        r = relation(parent, child);
        other = column(child, "Wanted");
        m.commit();
        fk = NBXTableOrViewRelation::childColumnFromParentColumn(r, id);
        ex::setExceptionHandler(ex::MessageBox, [this](ex::exception_data& data) {
            warnings.push_back(dynamic_cast<ex::NBXMessageBoxException&>(data).text());
            return 0;
        });
    }
    void TearDown() override {
        ex::setExceptionHandler(ex::FKReplace, {});
        ex::setExceptionHandler(ex::MessageBox, {});
        EXPECT_TRUE(valid()) << last_report;
    }

    bool renameParent(const std::string& name) {
        const bool done = m.set(id, prop::name, opf::string_property(name));
        m.commit();
        return done;
    }

    // The user renames the FK column, as its property page does: one
    // transaction, rolled back when the rename is refused.
    bool renameFK(const std::string& name) {
        m.model().begin_transaction("Rename Column");
        const bool done = NBXTableOrViewColumn::renameFKChildColumn(fk, name);
        if (done) {
            m.model().end_transaction();
        } else {
            m.model().rollback_all_transactions();
        }
        return done;
    }

    opf::object *parent = nullptr, *id = nullptr, *child = nullptr, *r = nullptr, *other = nullptr, *fk = nullptr;
    std::vector<std::string> warnings;
};

TEST_F(FKRename, TheFKColumnFollowsItsParentsName) {
    ASSERT_TRUE(renameParent("Key"));
    EXPECT_EQ(opf::object_name(fk), "Key");
    EXPECT_FALSE(fk->has_local_property(prop::name));
}

TEST_F(FKRename, ARolenameStays) {
    ASSERT_TRUE(m.set(fk, prop::name, opf::string_property("Owner")));
    m.commit();
    ASSERT_TRUE(renameParent("Key"));
    EXPECT_EQ(opf::object_name(fk), "Owner");
}

TEST_F(FKRename, ALocalNameEqualToTheNewParentNameIsDropped) {
    ASSERT_TRUE(m.set(fk, prop::name, opf::string_property("KEY")));
    m.commit();
    ASSERT_TRUE(renameParent("Key"));
    EXPECT_FALSE(fk->has_local_property(prop::name));
    EXPECT_EQ(opf::object_name(fk), "Key");
}

// Without a host handler the question has no answer: the ordinary column
// keeps its data and the rename is refused with the reason.
TEST_F(FKRename, WithoutAHandlerNothingIsDeletedAndTheRenameIsRefused) {
    const std::string before = fileBytes();
    EXPECT_FALSE(renameFK("Wanted"));
    EXPECT_TRUE(fileBytes() == before);
    EXPECT_EQ(other->state(), opf::state_normal);
    EXPECT_EQ(opf::object_name(fk), "ID");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find("already has a column named Wanted"), std::string::npos) << warnings.front();
}

// The model's unique-name rule for columns asks the host on a clash, and
// without a host refuses it; an FK column stands for the same thing as a
// like-named column of its table, so a name it holds is no clash, nor is a
// name the FK column itself takes while it inherits its own.
TEST_F(FKRename, AnFKColumnSharesItsNameWhereAnOrdinaryColumnDoesNot) {
    opf::object* note = column(child, "Note");
    m.commit();
    struct rename_case {
        const char* what;
        opf::object* renamed;
        const char* name;
        bool allowed;
    };
    const rename_case cases[] = {
        {"an ordinary column takes the FK column's name", other, "ID", true},
        {"an ordinary column takes another ordinary column's name", note, "Wanted", false},
        {"the FK column, inheriting its name, takes an ordinary column's", fk, "Note", true},
        {"the FK column, inheriting its name, is given none", fk, "", true},
    };
    for (const rename_case& c : cases) {
        SCOPED_TRACE(c.what);
        warnings.clear();
        const std::string before = fileBytes();
        m.model().begin_transaction("Rename Column");
        const bool done = c.renamed->set_property(prop::name, opf::string_property(c.name));
        if (done)
            m.model().end_transaction();
        else
            m.model().rollback_all_transactions();
        EXPECT_EQ(done, c.allowed);
        EXPECT_EQ(warnings, std::vector<std::string>{}) << "no warning of an empty name";
        if (!done) {
            EXPECT_TRUE(fileBytes() == before);
            continue;
        }
        EXPECT_TRUE(valid()) << last_report;
        m.model().undo();
        EXPECT_TRUE(fileBytes() == before);
    }
}

TEST_F(FKRename, EveryAnswerOfTheRenameQuestion) {
    struct answer_case {
        const char* what;
        std::int32_t answer;
        bool delete_old;
        bool rename_succeeds;
        bool other_kept;
        const char* other_name;  // when kept
        const char* fk_name;     // the name the FK column of the pair shows
        bool old_fk_kept;
        bool fk_is_other;  // the other column became the FK column
    };
    const answer_case cases[] = {
        {"replace", FK::replaceExisting, false, true, false, "", "Wanted", true, false},
        {"rename the other", FK::renameOther, false, true, true, "Moved", "Wanted", true, false},
        {"rolename", FK::renameMigrating, false, true, true, "Wanted", "Role", true, false},
        {"cancel", FK::cancel, false, false, true, "Wanted", "ID", true, false},
        {"use existing, keep old", FK::useExisting, false, true, true, "Wanted", "Wanted", true, true},
        {"use existing, delete old", FK::useExisting, true, true, true, "Wanted", "Wanted", false, true},
    };
    for (const answer_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<FK> asked;
        ex::setExceptionHandler(ex::FKReplace, [&](ex::exception_data& data) {
            auto& question = dynamic_cast<FK&>(data);
            asked.emplace(question);
            if (c.answer == FK::renameOther) question.setNewName("Moved");
            if (c.answer == FK::renameMigrating) question.setNewName("Role");
            question.setDeleteOld(c.delete_old);
            return c.answer;
        });
        const std::string before = fileBytes();
        EXPECT_EQ(renameFK("Wanted"), c.rename_succeeds);
        ASSERT_TRUE(asked.has_value());
        EXPECT_EQ(asked->childTable(), "C");
        EXPECT_EQ(asked->parentTable(), "P");
        EXPECT_EQ(asked->columnName(), "ID");
        EXPECT_EQ(asked->wantedName(), "Wanted");
        EXPECT_TRUE(asked->replaceIsDefault());
        EXPECT_TRUE(asked->offerDeleteOld());

        EXPECT_EQ(other->state() == opf::state_normal, c.other_kept);
        if (c.other_kept) {
            EXPECT_EQ(opf::object_name(other), c.other_name);
        }
        opf::object* now = NBXTableOrViewRelation::childColumnFromParentColumn(r, id);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(opf::object_name(now), c.fk_name);
        EXPECT_EQ(now == other, c.fk_is_other);
        EXPECT_TRUE(now->inherits_from(id, false));
        EXPECT_EQ(fk->state() == opf::state_normal, c.old_fk_kept);
        if (c.fk_is_other && c.old_fk_kept) {
            EXPECT_FALSE(NBXTableOrViewColumn::isFK(fk));
        }
        EXPECT_TRUE(valid()) << last_report;

        if (!c.rename_succeeds) {
            EXPECT_TRUE(fileBytes() == before) << "a refused rename changes nothing";
            continue;
        }
        const std::string after = fileBytes();
        m.model().undo();
        EXPECT_TRUE(fileBytes() == before) << "one undo restores the model";
        ASSERT_TRUE(m.model().can_redo());
        m.model().redo();
        EXPECT_TRUE(fileBytes() == after) << "redo replays the answer";
        m.model().undo();
        EXPECT_TRUE(fileBytes() == before);
    }
}

// The old FK column that the user keeps is a column of their own now: it
// keeps the name and datatype it showed while it inherited them.
TEST_F(FKRename, UseExistingKeepOldLeavesTheOldColumnWithTheNameItShowed) {
    const std::string shown_name = opf::object_name(fk);
    const opf::object* shown_datatype = opf::value_of<opf::object*>(*fk, prop::datatype, nullptr);
    ex::setExceptionHandler(ex::FKReplace, [](ex::exception_data& data) {
        dynamic_cast<FK&>(data).setDeleteOld(false);
        return FK::useExisting;
    });
    ASSERT_TRUE(renameFK("Wanted"));
    ASSERT_EQ(fk->state(), opf::state_normal);
    EXPECT_FALSE(NBXTableOrViewColumn::isFK(fk));
    EXPECT_EQ(opf::object_name(fk), shown_name);
    EXPECT_TRUE(fk->has_local_property(prop::name));
    EXPECT_EQ(opf::value_of<opf::object*>(*fk, prop::datatype, nullptr), shown_datatype);
    EXPECT_FALSE(fk->inherits_from(id, true));
}

TEST_F(FKRename, AColumnThatIsAlreadyAnFKElsewhereIsReusedSilently) {
    opf::object* q = table("Q");
    opf::object* q_key = keyColumn(q, "Wanted");
    opf::object* rq = relation(q, child);
    m.commit();
    ASSERT_EQ(NBXTableOrViewRelation::childColumnFromParentColumn(rq, q_key), other) << "unified by name";
    bool asked = false;
    ex::setExceptionHandler(ex::FKReplace, [&](ex::exception_data&) {
        asked = true;
        return FK::cancel;
    });
    ASSERT_TRUE(renameFK("Wanted"));
    EXPECT_FALSE(asked);
    EXPECT_EQ(NBXTableOrViewRelation::childColumnFromParentColumn(r, id), other);
    EXPECT_NE(fk->state(), opf::state_normal) << "the old FK column goes while auto delete is on";
}

}  // namespace

namespace {

// A column of the child table that is being deleted when the parent column
// takes its name is no rival of the FK column: the rename asks no question
// and leaves the pair its own column, whatever the host would answer. (A
// deletion sets off such a rename when the parent column loses the relation
// it took its name from; the column on its way out then reads the same
// name.)
TEST_F(FKRename, AColumnOnItsWayOutIsNoRivalOfTheRenamedFKColumn) {
    const std::int32_t answers[] = {FK::replaceExisting, FK::renameOther, FK::renameMigrating, FK::useExisting,
                                    FK::cancel};
    const std::string before = fileBytes();
    for (const std::int32_t answer : answers) {
        SCOPED_TRACE("answer " + std::to_string(answer));
        int asked = 0;
        ex::setExceptionHandler(ex::FKReplace, [&](ex::exception_data&) {
            ++asked;
            return answer;
        });
        {
            const edit_on_pre_delete rename(
                other, [&] { return id->set_property(prop::name, opf::string_property("Wanted")); });
            m.begin();
            ASSERT_TRUE(opf::framework::instance().delete_object(other));
            m.commit();
        }
        EXPECT_EQ(asked, 0) << "a question about a column that is being deleted";
        EXPECT_EQ(childColumns(r), std::vector<opf::object*>{fk});
        EXPECT_EQ(columnsOf(child), std::vector<opf::object*>{fk});
        EXPECT_EQ(opf::object_name(fk), "Wanted");
        EXPECT_TRUE(valid()) << last_report;
        m.model().undo();
        EXPECT_TRUE(fileBytes() == before) << "one undo restores the model";
    }
}

}  // namespace
