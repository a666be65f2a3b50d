// Random edit sequences over a small model with composite keys and both kinds
// of relations, drawn in the main diagram and in a second model subset
// (whose tables come and go in the diagram edits): after every edit, committed or refused, every validate hook
// passes, no echo guard is left stored and undo then redo of the edit give
// the model back; undoing each seed's edits gives the model before them back
// and redoing them gives their end, and so does undoing and redoing the edits
// of every seed at the end. The walk of seeds 1 to 69 is kept as a table of
// its edits too (recorded_walk_seed_69.h), replayed draw by draw.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/model_subset.h"
#include "hooks/relations/relation.h"
#include "nbx/exception_handlers.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "random_edits.h"
#include "recorded_walk_seed_69.h"
#include "relation_fixture.h"

namespace {

using namespace relations_test;
namespace ex = nbx::NBXException;
using FK = ex::NBXFKReplaceException;
using nbx::diagrams::NBXDrawable;
using nbx::diagrams::NBXDrawableDomain;
using nbx::diagrams::NBXModelSubset;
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
        extra = m.create(type::model_subset, nullptr, "Extra");
        ASSERT_NE(extra, nullptr);
        ASSERT_TRUE(NBXModelSubset::addObject(extra, a));
        m.commit();
        ASSERT_TRUE(valid()) << last_report;
        fixture_depth = undoDepth();
    }
    void TearDown() override {
        ex::setExceptionHandler(ex::FKReplace, {});
        ex::setExceptionHandler(ex::MessageBox, {});
        NBXRelation::setAutoDeleteFKs(true);
    }

    // The next draw below n: from the seed's generator, or, while a recorded
    // walk is replayed, the next recorded draw (a recorded draw out of range
    // fails the replay, which then goes on with 0).
    std::size_t pick(std::size_t n) {
        if (!replaying) return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
        if (replay.empty()) {
            ADD_FAILURE() << "the edit draws more than its row records";
            return 0;
        }
        const std::size_t value = replay.front();
        replay.pop_front();
        EXPECT_LT(value, n) << "a recorded draw out of range";
        return value < n ? value : 0;
    }
    std::size_t dpick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(diagram_rng); }
    template <typename T>
    T* dany(const std::vector<T*>& from) {
        return from.empty() ? nullptr : from[dpick(from.size())];
    }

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

    // A drawable of one of the model's diagrams, top level or inside a box.
    opf::object* anyDrawable() {
        std::vector<opf::object*> subsets;
        opf::children_by_type(m.root(), subsets, type::model_subset);
        opf::object* diagram = dany(subsets)->child_at(type::diagram, 0);
        if (diagram == nullptr) return nullptr;
        std::vector<opf::object*> drawables;
        diagram->children(drawables, NBXDrawable::drawables_filter());
        opf::object* d = dany(drawables);
        if (d != nullptr && dpick(2) == 0) {
            std::vector<opf::object*> inside;
            d->children(inside, NBXDrawable::drawables_filter());
            if (opf::object* nested = dany(inside)) d = nested;
        }
        return d;
    }

    // The diagram edits: tables join and leave the second subset, notes and
    // shapes come and go, figures take other templates.
    void randomDiagramEdit() {
        opf::object* diagram = extra->child_at(type::diagram, 0);
        switch (dpick(5)) {
        case 0: edit("Attach Table", [&] { return NBXModelSubset::addObject(extra, dany(tables)); }); break;
        case 1: edit("Detach Table", [&] { return NBXModelSubset::removeObject(extra, dany(tables)); }); break;
        case 2:
            edit("Add Note", [&] {
                opf::object* owner = dpick(2) == 0 ? diagram : anyDrawable();
                return owner != nullptr && opf::framework::instance().create_object(
                                               dpick(2) == 0 ? type::diagram_note : type::rectangle, owner) != nullptr;
            });
            break;
        case 3:
            edit("Delete Drawable", [&] {
                opf::object* d = anyDrawable();
                return d != nullptr && opf::framework::instance().delete_object(d);
            });
            break;
        default:
            edit("Change Template", [&] {
                opf::object* d = anyDrawable();
                std::vector<opf::object*> templates;
                if (d != nullptr) opf::children_by_type(m.root(), templates, NBXDrawableDomain::domainType(d->type()));
                opf::object* chosen = dany(templates);
                return d != nullptr && chosen != nullptr && nbx::NBXObject::setInheritsFrom(d, chosen);
            });
            break;
        }
    }

    const char* randomName() {
        static const char* const names[] = {"A1", "B1", "C1", "Code", "ID", "Ref", "Wanted"};
        return names[pick(std::size(names))];
    }

    // The edits randomEdit draws from, by their draw.
    static constexpr std::string_view edit_kinds[] = {"Add Column",
                                                      "Add Column to PK",
                                                      "Remove Column from PK",
                                                      "Add Relation",
                                                      "Delete Relation",
                                                      "Change Relation Type",
                                                      "Change Parent Optionality",
                                                      "Rename Column",
                                                      "Delete Column",
                                                      "Change Datatype",
                                                      "Undo",
                                                      "Redo"};

    void randomEdit() {
        const std::vector<opf::object*> columns = allColumns();
        const std::vector<opf::object*> rels = allRelations();
        opf::object* col = any(columns);
        opf::object* rel = any(rels);
        last_kind = pick(std::size(edit_kinds));
        switch (last_kind) {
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
        case 10: undoAnEdit(); break;
        default:
            if (m.model().can_redo()) m.model().redo();
            break;
        }
    }

    // A diagram edit, or a relation added or deleted (its lines follow into
    // the diagrams), or an undo or redo.
    void randomMixedEdit() {
        switch (dpick(8)) {
        case 0:
            edit("Add Relation", [&] {
                opf::object* parent = dany(tables);
                opf::object* child = dany(tables);
                return primaryKey(parent) != nullptr &&
                       relation(parent, child, static_cast<std::int16_t>(1 + dpick(2))) != nullptr;
            });
            break;
        case 1: {
            opf::object* rel = dany(allRelations());
            edit("Delete Relation", [&] { return rel != nullptr && opf::framework::instance().delete_object(rel); });
            break;
        }
        case 2: undoAnEdit(); break;
        case 3:
            if (m.model().can_redo()) m.model().redo();
            break;
        default: randomDiagramEdit(); break;
        }
    }

    // Undoes the last edit, never the building of the fixture's model,
    // whose objects the edits name.
    void undoAnEdit() {
        if (undoDepth() > fixture_depth) m.model().undo();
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

    // Where a walk of edits starts: the undo depth and the model there. The
    // undos of a seed's walk can reach back into the walks of the seeds
    // before it; the walk then starts at the lowest model they reached.
    struct WalkStart {
        std::size_t depth;
        std::string bytes;
    };
    WalkStart walkStartHere() const { return {undoDepth(), fileBytes()}; }
    void lowerWalkStart(WalkStart& start) const {
        if (const std::size_t depth = undoDepth(); depth < start.depth) start = {depth, fileBytes()};
    }

    // Redoes what is left to redo; then undoing every edit after `start`
    // gives the model there and redoing them all gives the end, both valid.
    // Each seed checks its own walk this way and the test ends with the walk
    // of all the seeds, so the work stays linear in the number of seeds.
    ::testing::AssertionResult undoAllAndRedoAll(const WalkStart& start) {
        while (m.model().can_redo()) m.model().redo();
        const std::string end = fileBytes();
        for (std::size_t edits = undoDepth() - start.depth; edits > 0; --edits) m.model().undo();
        if (fileBytes() != start.bytes) return ::testing::AssertionFailure() << "undo all does not give the start";
        if (!valid()) return ::testing::AssertionFailure() << "after undo all:\n" << last_report;
        while (m.model().can_redo()) m.model().redo();
        if (fileBytes() != end) return ::testing::AssertionFailure() << "redo all does not give the end";
        if (!valid()) return ::testing::AssertionFailure() << "after redo all:\n" << last_report;
        return ::testing::AssertionSuccess();
    }

    // One random edit and the checks every edit passes.
    ::testing::AssertionResult checkedEdit(int step) {
        randomEdit();
        if (m.model().in_transaction()) return ::testing::AssertionFailure() << "a transaction left open";
        if (!valid())
            return ::testing::AssertionFailure() << "after step " << step << " (" << m.model().undo_name() << ")\n"
                                                 << last_report;
        if (const std::string left = guardsLeft(); !left.empty())
            return ::testing::AssertionFailure() << "after step " << step << ":\n" << left;
        if (!undoAndRedoReplayTheLastEdit())
            return ::testing::AssertionFailure() << "after step " << step << ": undo and redo do not replay it";
        return ::testing::AssertionSuccess();
    }

    // Whether FK columns that lose their last relation are deleted, drawn at
    // the start of each seed.
    void drawAutoDeleteFKs() { NBXRelation::setAutoDeleteFKs(pick(2) == 0); }

    std::mt19937 rng;
    std::mt19937 diagram_rng;
    bool replaying = false;
    std::deque<std::size_t> replay;
    std::size_t last_kind = 0;
    std::vector<opf::object*> tables;
    opf::object* extra = nullptr;
    std::size_t fixture_depth = 0;
};

TEST_F(RandomEdits, EveryEditLeavesAValidModelAndUndoAllGivesTheStart) {
    const WalkStart start = walkStartHere();
    const auto [first_seed, last_seed] = nbx_test::randomEditSeeds(1, 100);
    for (std::uint32_t seed = first_seed; seed <= last_seed; ++seed) {
        rng.seed(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        drawAutoDeleteFKs();
        WalkStart walk = walkStartHere();
        for (int step = 0; step < 40; ++step) {
            ASSERT_TRUE(checkedEdit(step));
            lowerWalkStart(walk);
        }
        ASSERT_TRUE(undoAllAndRedoAll(walk)) << "the seed's edits";
    }
    ASSERT_TRUE(undoAllAndRedoAll(start)) << "the edits of every seed";
}

// The walk of seeds 1 to 69 as the table of its edits: each row the draws of
// one edit (its column and relation, the kind of edit, what the edit draws
// and the answers to the FK questions it asks). Seed 69's Delete Column at
// step 3 deleted an FK column whose deletion migrated the key of another
// relation of the column again, and left that relation's FK index out of
// key order.
TEST_F(RandomEdits, TheRecordedWalkOfSeedsOneTo69LeavesAValidModelAtEveryEdit) {
    const WalkStart start = walkStartHere();
    replaying = true;
    std::uint32_t seed = 0;
    WalkStart walk = start;
    for (const recorded_walk::edit& row : recorded_walk::seed_69) {
        SCOPED_TRACE("seed " + std::to_string(row.seed) + " step " + std::to_string(row.step) + " (" + row.name + ")");
        if (row.seed != seed) {
            if (seed != 0) {
                ASSERT_TRUE(undoAllAndRedoAll(walk)) << "the seed's edits";
            }
            seed = row.seed;
            walk = walkStartHere();
        }
        replay.clear();
        for (const std::size_t draw : recorded_walk::draws(row.draws)) replay.push_back(draw);
        if (row.step < 0) {
            drawAutoDeleteFKs();
        } else {
            ASSERT_TRUE(checkedEdit(row.step));
            ASSERT_EQ(edit_kinds[last_kind], row.name) << "the draws make another edit than the row names";
            lowerWalkStart(walk);
        }
        ASSERT_TRUE(replay.empty()) << "the edit draws less than its row records";
    }
    ASSERT_EQ(seed, 69u);
    ASSERT_TRUE(undoAllAndRedoAll(walk)) << "the seed's edits";
    ASSERT_TRUE(undoAllAndRedoAll(start)) << "the edits of every seed";
}

TEST_F(RandomEdits, DiagramEditsKeepEveryDiagramValidAndUndoAllGivesTheStart) {
    const WalkStart start = walkStartHere();
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        diagram_rng.seed(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        WalkStart walk = walkStartHere();
        for (int step = 0; step < 40; ++step) {
            randomMixedEdit();
            ASSERT_FALSE(m.model().in_transaction());
            ASSERT_TRUE(valid()) << "after step " << step << " (" << m.model().undo_name() << ")\n" << last_report;
            ASSERT_TRUE(undoAndRedoReplayTheLastEdit()) << "after step " << step;
            lowerWalkStart(walk);
        }
        ASSERT_TRUE(undoAllAndRedoAll(walk)) << "the seed's edits";
    }
    ASSERT_TRUE(undoAllAndRedoAll(start)) << "the edits of every seed";
}

}  // namespace
