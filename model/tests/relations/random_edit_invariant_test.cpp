// Random edit sequences over a small model with composite keys and both kinds
// of relations: after every edit, committed or refused, every validate hook
// passes, no echo guard is left stored and undo then redo of the edit give
// the model back; undoing everything gives the start back and redoing
// everything gives the end.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "hooks/relations/relation.h"
#include "nbx/exception_handlers.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "relation_fixture.h"

namespace {

using namespace relations_test;
namespace ex = nbx::NBXException;
using FK = ex::NBXFKReplaceException;
using nbx::relations::NBXRelation;

// Transient Booleans an object sets while it starts a change elsewhere.
constexpr std::uint32_t echo_guards[] = {
    59,    // column physical order being synced with logical
    327,   // originated column order change
    328,   // originated remove column
    329,   // originated add column
    430,   // removing column from key
    1233,  // temp parent column
};

class RandomEdits : public ::testing::Test, protected relation_model {
protected:
    void SetUp() override {
        ex::setExceptionHandler(ex::MessageBox, [](ex::exception_data&) { return 0; });
        ex::setExceptionHandler(ex::FKReplace, [this](ex::exception_data& data) {
            auto& question = dynamic_cast<FK&>(data);
            constexpr std::int32_t answers[] = {FK::replaceExisting, FK::renameOther, FK::renameMigrating, FK::cancel,
                                                FK::useExisting};
            const std::int32_t answer = answers[pick(std::size(answers))];
            question.setNewName(question.wantedName() + "_" + std::to_string(pick(100)));
            question.setDeleteOld(pick(2) == 0);
            return answer;
        });
        // Composite keys, an identifying chain and a non-identifying fan;
        // relations get automatic FK indexes.
        ASSERT_TRUE(m.set(m.root(), prop::auto_create_fks, opf::bool_property(true)));
        opf::object* a = table("A");
        keyColumn(a, "A1");
        keyColumn(a, "A2");
        column(a, "Note");
        opf::object* b = table("B");
        keyColumn(b, "B1");
        opf::object* c = table("C");
        keyColumn(c, "C1");
        column(c, "Code");
        opf::object* d = table("D");
        column(d, "ID");
        tables = {a, b, c, d};
        relation(a, b, 2);
        relation(b, c, 2);
        relation(a, d, 1);
        relation(c, d, 1);
        m.commit();
        ASSERT_TRUE(valid()) << last_report;
    }
    void TearDown() override {
        ex::setExceptionHandler(ex::FKReplace, {});
        ex::setExceptionHandler(ex::MessageBox, {});
        NBXRelation::setAutoDeleteFKs(true);
    }

    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }

    template <typename T>
    T* any(const std::vector<T*>& from) {
        return from.empty() ? nullptr : from[pick(from.size())];
    }

    std::vector<opf::object*> allColumns() const {
        std::vector<opf::object*> out;
        for (opf::object* t : tables) opf::children_by_type(t, out, type::column);
        return out;
    }
    std::vector<opf::object*> allRelations() const {
        std::vector<opf::object*> out;
        for (opf::object* t : tables) opf::children_by_type(t, out, type::relation);
        return out;
    }

    // One user edit in a transaction of its own; a refused edit rolls back.
    void edit(const char* name, const std::function<bool()>& change) {
        m.model().begin_transaction(name);
        if (change()) {
            m.model().end_transaction();
        } else {
            m.model().rollback_all_transactions();
        }
    }

    const char* randomName() {
        static const char* const names[] = {"A1", "B1", "C1", "Code", "ID", "Ref", "Wanted"};
        return names[pick(std::size(names))];
    }

    void randomEdit() {
        const std::vector<opf::object*> columns = allColumns();
        const std::vector<opf::object*> rels = allRelations();
        opf::object* col = any(columns);
        opf::object* rel = any(rels);
        switch (pick(12)) {
        case 0:
            edit("Add Column", [&] {
                // One draw after the other: as arguments of one call their order would be the
                // compiler's choice, and so would the path the edits take.
                const std::string name = randomName();
                opf::object* table = any(tables);
                return column(table, name) != nullptr;
            });
            break;
        case 1: (void)NBXTableOrViewColumn::setIsPk(col, true); break;
        case 2: (void)NBXTableOrViewColumn::setIsPk(col, false); break;
        case 3:
            edit("Add Relation", [&] {
                opf::object* parent = any(tables);
                opf::object* child = any(tables);
                return primaryKey(parent) != nullptr &&
                       relation(parent, child, static_cast<std::int16_t>(1 + pick(2))) != nullptr;
            });
            break;
        case 4:
            edit("Delete Relation", [&] { return rel != nullptr && opf::framework::instance().delete_object(rel); });
            break;
        case 5:
            edit("Change Relation Type", [&] {
                return rel != nullptr && rel->set_property(prop::relation_type,
                                                           opf::short_property(static_cast<std::int16_t>(1 + pick(2))));
            });
            break;
        case 6:
            edit("Change Parent Optionality", [&] {
                return rel != nullptr && rel->set_property(prop::parent_optionality,
                                                           opf::short_property(static_cast<std::int16_t>(pick(2))));
            });
            break;
        case 7:
            edit("Rename Column", [&] {
                if (col == nullptr) return false;
                if (NBXTableOrViewColumn::isFK(col))
                    return NBXTableOrViewColumn::renameFKChildColumn(col, randomName());
                return col->set_property(prop::name, opf::string_property(randomName()));
            });
            break;
        case 8:
            edit("Delete Column", [&] { return col != nullptr && opf::framework::instance().delete_object(col); });
            break;
        case 9:
            edit("Change Datatype", [&] {
                const std::uint32_t count = m.root()->num_children_of_type(55);
                opf::object* datatype = m.root()->child_at(55, static_cast<std::uint32_t>(pick(count > 8 ? 8 : count)));
                return col != nullptr && datatype != nullptr &&
                       col->set_property(prop::datatype, opf::reference_property(datatype));
            });
            break;
        case 10:
            if (m.model().can_undo()) m.model().undo();
            break;
        default:
            if (m.model().can_redo()) m.model().redo();
            break;
        }
    }

    std::string guardsLeft() const {
        std::vector<opf::object*> objects;
        m.model().all_objects(objects);
        std::string found;
        for (const opf::object* o : objects) {
            for (const std::uint32_t guard : echo_guards) {
                if (o->has_local_property(guard))
                    found += "object " + std::to_string(o->id()) + " keeps " + std::to_string(guard) + "\n";
            }
        }
        return found;
    }

    // Undo then redo of the last edit give the model back as it is, and
    // neither replay adds anything to the history.
    bool undoAndRedoReplayTheLastEdit() {
        if (!m.model().can_undo()) return true;
        const std::string now = fileBytes();
        const std::uint32_t recorded = m.model().history_size();
        m.model().undo();
        if (!m.model().can_redo()) return false;
        m.model().redo();
        return m.model().history_size() == recorded && fileBytes() == now;
    }

    // The number of transactions that undo can take back.
    std::size_t undoDepth() const {
        opf::transaction_names names;
        m.model().undo_names(names, -1);
        return names.size();
    }

    std::mt19937 rng;
    std::vector<opf::object*> tables;
};

TEST_F(RandomEdits, EveryEditLeavesAValidModelAndUndoAllGivesTheStart) {
    const std::string start = fileBytes();
    const std::size_t built = undoDepth();
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        rng.seed(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        NBXRelation::setAutoDeleteFKs(pick(2) == 0);
        for (int step = 0; step < 40; ++step) {
            randomEdit();
            ASSERT_FALSE(m.model().in_transaction());
            ASSERT_TRUE(valid()) << "after step " << step << " (" << m.model().undo_name() << ")\n" << last_report;
            ASSERT_EQ(guardsLeft(), "") << "after step " << step;
            ASSERT_TRUE(undoAndRedoReplayTheLastEdit()) << "after step " << step;
        }
        while (m.model().can_redo()) m.model().redo();
        const std::string end = fileBytes();
        for (std::size_t edits = undoDepth() - built; edits > 0; --edits) m.model().undo();
        ASSERT_TRUE(fileBytes() == start) << "undo all gives the start";
        ASSERT_TRUE(valid()) << last_report;
        while (m.model().can_redo()) m.model().redo();
        ASSERT_TRUE(fileBytes() == end) << "redo all gives the end";
        ASSERT_TRUE(valid()) << last_report;
    }
}

}  // namespace
