// A relation's ties beyond its two tables: a select-from relation observes
// the table or view its select reads and refuses to make a view read from
// itself; a relation's drawables leave the diagrams of the model subsets
// that no longer show both of its tables; Model Subsets names the subsets
// that hold both of its tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "damaged_model.h"
#include "hooks/diagrams/model_subset.h"
#include "hooks/relations/relation_base.h"
#include "nbx/exception_handlers.h"
#include "opf/framework.h"
#include "relation_fixture.h"

namespace {

using namespace relations_test;
using nbx::relations::NBXRelationBase;
namespace exc = nbx::NBXException;

constexpr std::uint32_t model_object = 36;
constexpr std::uint32_t model_subsets = 795;

std::vector<opf::object*> listed(const opf::object* o, std::uint32_t id) {
    std::vector<opf::object*> out;
    const opf::value_ref value = o->read_property(id);
    if (const opf::vector_property* vec = value.as_vector()) {
        for (const opf::abstract_property* e : vec->elements())
            out.push_back(static_cast<const opf::reference_property*>(e)->value());
    }
    return out;
}

// Records the cycles the host is shown while it lives.
struct cycle_host {
    cycle_host() {
        exc::setExceptionHandler(exc::RelIllegalCycle, [this](exc::exception_data& data) {
            if (auto* cycle = dynamic_cast<exc::NBXRelIllegalCycleException*>(&data)) paths.push_back(cycle->path());
            return 0;
        });
    }
    ~cycle_host() { exc::setExceptionHandler(exc::RelIllegalCycle, nullptr); }
    cycle_host(const cycle_host&) = delete;
    cycle_host& operator=(const cycle_host&) = delete;
    std::vector<std::vector<opf::object*>> paths;
};

class SelectFrom : public ::testing::Test, protected relation_model {
protected:
    void SetUp() override {
        source = table("T");
        first = view("V1");
        second = view("V2");
        reads_table = readFrom(first, source);
        reads_first = readFrom(second, first);
        ASSERT_NE(reads_table, nullptr);
        ASSERT_NE(reads_first, nullptr);
        m.commit();
    }
    opf::object* view(const std::string& name) {
        opf::object* v = m.create(type::view, nullptr, name);
        if (v != nullptr && v->child_at(type::select, 0) == nullptr) m.create(type::select, v);
        return v;
    }
    // A select-from of the view's select that reads the parent.
    opf::object* readFrom(opf::object* v, opf::object* parent) {
        opf::object* r = m.create(type::select_from, v->child_at(type::select, 0));
        if (r == nullptr || !m.set(r, prop::parent_table, opf::reference_property(parent))) return nullptr;
        return r;
    }
    opf::object *source = nullptr, *first = nullptr, *second = nullptr, *reads_table = nullptr, *reads_first = nullptr;
};

TEST_F(SelectFrom, ObservesAndIsListedByTheParentItReads) {
    EXPECT_EQ(NBXRelationBase::childTable(reads_table), first);
    EXPECT_EQ(listed(source, prop::parent_to_relations), std::vector<opf::object*>{reads_table});
    EXPECT_TRUE(source->is_attached(reads_table));

    opf::object* other = table("U");
    ASSERT_TRUE(m.set(reads_table, prop::parent_table, opf::reference_property(other)));
    m.commit();
    EXPECT_TRUE(listed(source, prop::parent_to_relations).empty());
    EXPECT_FALSE(source->is_attached(reads_table)) << "the old parent is no longer observed";
    EXPECT_EQ(listed(other, prop::parent_to_relations), std::vector<opf::object*>{reads_table});
    EXPECT_TRUE(other->is_attached(reads_table));

    m.begin();
    ASSERT_TRUE(reads_table->delete_property(prop::parent_table));
    m.commit();
    EXPECT_TRUE(listed(other, prop::parent_to_relations).empty());
    EXPECT_FALSE(other->is_attached(reads_table));
}

TEST_F(SelectFrom, AViewCannotReadFromItselfHoweverFarRound) {
    struct cycle_case {
        const char* what;
        opf::object* new_parent;
        std::vector<opf::object*> path;
    };
    const cycle_case cases[] = {
        {"the view itself", first, {}},
        {"a view that reads from it", second, {second}},
    };
    for (const cycle_case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = m.bytes();
        cycle_host host;
        m.begin();
        EXPECT_FALSE(reads_table->set_property(prop::parent_table, opf::reference_property(c.new_parent)));
        m.model().rollback_all_transactions();
        ASSERT_EQ(host.paths.size(), 1u) << "the host is told once";
        EXPECT_EQ(host.paths[0], c.path);
        EXPECT_EQ(m.bytes(), before);
        EXPECT_EQ(NBXRelationBase::parentTable(reads_table), source);
        EXPECT_TRUE(source->is_attached(reads_table));
    }
}

TEST_F(SelectFrom, GoesWithTheParentItReadsAndMovesToTheSelectOfAnotherView) {
    opf::object* third = view("V3");
    m.commit();
    ASSERT_TRUE(NBXRelationBase::changeChildTable(reads_table, third));
    EXPECT_EQ(reads_table->owner(), third->child_at(type::select, 0));
    EXPECT_EQ(NBXRelationBase::childTable(reads_table), third);

    const std::uint32_t id = reads_table->id();
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(source));
    m.commit();
    EXPECT_EQ(m.model().find_object(id), nullptr) << "a relation never outlives its parent";
}

// The views' lists may hold a cycle only when a damaged file brings it: V2's
// list names the select-from of V1 as if V2 were read by V1 while V1 is read
// by V2. The walk ends all the same and still finds a real cycle.
TEST_F(SelectFrom, ALoadedCycleDoesNotTrapTheWalk) {
    opf::object* third = view("V3");
    ASSERT_NE(readFrom(third, second), nullptr);
    m.commit();
    const nbx_test::damaged_model loaded(m.model(), [&](std::string& xml) {
        const std::size_t at = xml.find("<child id=\"" + std::to_string(second->id()) + "\"");
        ASSERT_NE(at, std::string::npos);
        ASSERT_NE(nbx_test::findValueElement(xml, prop::parent_to_relations, at).list_end, std::string::npos);
        nbx_test::appendReferences(xml, prop::parent_to_relations, {reads_table->id()}, at);
    });
    ASSERT_NE(loaded.get(), nullptr);
    opf::model& model = *loaded.get();
    ASSERT_EQ(listed(model.find_object(second->id()), prop::parent_to_relations).size(), 2u);
    opf::object* r = model.find_object(reads_table->id());
    opf::object* v3 = model.find_object(third->id());
    opf::object* fresh = loaded.table("T");
    ASSERT_NE(r, nullptr);
    ASSERT_NE(v3, nullptr);
    ASSERT_NE(fresh, nullptr);

    cycle_host host;
    model.begin_transaction("Read V3");
    EXPECT_FALSE(r->set_property(prop::parent_table, opf::reference_property(v3))) << "V3 reads V1 through V2";
    model.rollback_all_transactions();
    EXPECT_EQ(host.paths.size(), 1u);

    model.begin_transaction("Read T again");
    EXPECT_TRUE(r->set_property(prop::parent_table, opf::reference_property(fresh)));
    model.end_transaction();
}

// Subset "all" holds every table, so it shows R; subset "child only" holds
// the child table alone, and its diagram draws R by hand (a drawing left
// from before). The model's main subset holds every table as well.
class RelationSubsets : public ::testing::Test, protected relation_model {
protected:
    void SetUp() override {
        parent = table("P");
        keyColumn(parent, "ID");
        other = table("Q");
        child = table("C");
        r = relation(parent, child);
        main = m.root()->child_at(type::model_subset, 0);
        all = subset({parent, other, child});
        relations_only = subset({child});
        m.commit();
    }
    opf::object* subset(const std::vector<opf::object*>& tables) {
        opf::object* s = m.create(type::model_subset);
        for (opf::object* t : tables) EXPECT_TRUE(nbx::diagrams::NBXModelSubset::addObject(s, t));
        if (drawn(s) == 0) {
            opf::object* drawing = m.create(type::relation_graphics, s->child_at(type::diagram, 0));
            EXPECT_TRUE(m.set(drawing, model_object, opf::reference_property(r)));
        }
        return s;
    }
    static std::size_t drawn(const opf::object* s) {
        std::vector<opf::object*> diagrams;
        opf::children_by_type(s, diagrams, type::diagram);
        std::size_t count = 0;
        for (const opf::object* d : diagrams) count += d->num_children_of_type(type::relation_graphics);
        return count;
    }
    opf::object *parent = nullptr, *other = nullptr, *child = nullptr, *r = nullptr, *main = nullptr, *all = nullptr,
                *relations_only = nullptr;
};

TEST_F(RelationSubsets, ModelSubsetsNamesTheSubsetsThatHoldBothTables) {
    EXPECT_EQ(drawn(all), 1u) << "attaching both tables draws the relation";
    EXPECT_EQ(listed(r, model_subsets), (std::vector<opf::object*>{main, all}));
    m.begin();
    ASSERT_TRUE(nbx::diagrams::NBXModelSubset::removeObject(all, parent));
    m.commit();
    EXPECT_EQ(drawn(all), 0u) << "detaching a table takes the line out";
    EXPECT_EQ(listed(r, model_subsets), std::vector<opf::object*>{main});
}

TEST_F(RelationSubsets, ANewParentTakesTheDrawingOutOfSubsetsThatDoNotShowBothTablesAsOneUndoEntry) {
    const std::string before = fileBytes();
    ASSERT_TRUE(m.set(r, prop::parent_table, opf::reference_property(other)));
    m.commit();
    EXPECT_EQ(drawn(all), 1u) << "shows both tables: keeps the drawing";
    EXPECT_EQ(drawn(relations_only), 0u);
    m.model().undo();
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(RelationSubsets, MovingToAnotherChildTakesTheDrawingOutOfSubsetsThatDoNotShowBothTables) {
    const std::string before = fileBytes();
    ASSERT_TRUE(NBXRelationBase::changeChildTable(r, other));
    EXPECT_EQ(r->owner(), other);
    EXPECT_EQ(drawn(all), 1u);
    EXPECT_EQ(drawn(relations_only), 0u);
    EXPECT_EQ(childColumns(r).size(), 1u) << "the key migrates into the new child";
    m.model().undo();
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(RelationSubsets, LosingItsParentOrBeingDeletedTakesTheDrawingOutOfEverySubset) {
    m.begin();
    ASSERT_TRUE(r->delete_property(prop::parent_table));
    m.commit();
    EXPECT_EQ(drawn(all), 0u);
    EXPECT_EQ(drawn(relations_only), 0u);
    m.model().undo();
    ASSERT_EQ(drawn(all), 1u);

    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(r));
    m.commit();
    EXPECT_EQ(drawn(all), 0u);
    EXPECT_EQ(drawn(relations_only), 0u);
}

}  // namespace
