// Random edit sequences over two tables with composite keys and their
// indexes: after every committed edit every validate hook passes and no
// guard property is left stored; undoing every edit gives the start back.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "keys_fixture.h"
#include "nbx/exception_handlers.h"
#include "opf/framework.h"
#include "opf/model.h"

namespace keys_test {
namespace {

// The transient guards an object sets while it starts a change elsewhere.
constexpr std::uint32_t guards[] = {327, 328, 329, 430};

class edit_sequence {
public:
    edit_sequence(nbx_test::object_test_model& m, std::uint32_t seed) : m_(m), random_(seed) {}

    // A table with its columns; answers the columns.
    std::vector<opf::object*> addTable(const std::string& name, int columns) {
        opf::object* t = m_.create(type::table, nullptr, name);
        tables_.push_back(t);
        std::vector<opf::object*> out;
        for (int i = 0; i < columns; ++i) out.push_back(m_.create(type::column, t, name + std::to_string(i + 1)));
        return out;
    }

    // One random edit in its own transaction; a refused edit rolls back.
    std::string step() {
        opf::object* t = pick(tables_);
        const std::vector<opf::object*> columns = childrenOf(t, type::column);
        const std::vector<opf::object*> keys = childrenOf(t, type::key_constraint);
        const std::vector<opf::object*> indexes = childrenOf(t, type::index);
        opf::object* column = pick(columns);
        opf::object* k = pick(keys);
        opf::object* index = pick(indexes);
        const std::uint32_t position = below(4);
        auto& fw = opf::framework::instance();
        m_.begin();
        switch (below(14)) {
        case 0:
            if (k != nullptr && column != nullptr) (void)NBXKeyConstraint::addColumn(k, column);
            return "add a key column";
        case 1:
            if (k != nullptr) (void)NBXKeyConstraint::removeColumn(k, pick(columnsOf(k)));
            return "remove a key column";
        case 2:
            if (k != nullptr) (void)NBXKeyConstraint::changeColumnPosition(k, pick(columnsOf(k)), position);
            return "move a key column";
        case 3:
            if (index != nullptr && index->num_children_of_type(type::index_member) != 0) {
                opf::object* member = pick(childrenOf(index, type::index_member));
                (void)index->set_child_order(member, position % index->num_children_of_type(type::index_member));
            }
            return "move an index member";
        case 4: (void)fw.create_object(type::column, t); return "create a column";
        case 5:
            if (column != nullptr) (void)fw.delete_object(column);
            return "delete a column";
        case 6:
            if (k != nullptr) {
                (void)NBXKeyConstraint::setType(k, NBXKeyConstraint::type(k) == NBXKeyConstraint::Primary
                                                       ? NBXKeyConstraint::Unique
                                                       : NBXKeyConstraint::Primary);
            }
            return "change a key's type";
        case 7:
            if (k != nullptr) (void)k->set_property(name, opf::string_property("K" + std::to_string(below(100))));
            return "rename a key";
        case 8:
            if (index != nullptr) {
                (void)(index->has_local_property(dont_sync_key_member_order)
                           ? index->delete_property(dont_sync_key_member_order)
                           : index->set_property(dont_sync_key_member_order, opf::bool_property(true)));
            }
            return "toggle an index's own member order";
        case 9:
            if (k != nullptr) (void)k->delete_property(key_index);
            return "take a key's index away";
        case 10:
            if (opf::object* added = fw.create_object(type::key_constraint, t); added != nullptr && column != nullptr) {
                (void)NBXKeyConstraint::addColumn(added, column);
            }
            return "create a key";
        case 11:
            if (k != nullptr) (void)fw.delete_object(k);
            return "delete a key";
        case 12:
            if (opf::object* added = fw.create_object(type::index, t); added != nullptr && column != nullptr) {
                (void)NBXIndex::addColumn(added, column);
            }
            return "create an index";
        default:
            if (index != nullptr && column != nullptr && NBXIndex::usesColumn(index, column) == nullptr) {
                (void)NBXIndex::addColumn(index, column);
            }
            return "add an index member";
        }
    }

private:
    std::uint32_t below(std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random_); }

    opf::object* pick(const std::vector<opf::object*>& from) {
        return from.empty() ? nullptr : from[below(static_cast<std::uint32_t>(from.size()))];
    }

    static std::vector<opf::object*> childrenOf(const opf::object* o, std::uint32_t child_type) {
        std::vector<opf::object*> out;
        const std::size_t count = o->num_children_of_type(child_type);
        for (std::size_t i = 0; i < count; ++i) out.push_back(o->child_at(child_type, static_cast<std::uint32_t>(i)));
        return out;
    }

    static std::vector<opf::object*> columnsOf(const opf::object* k) {
        std::vector<opf::object*> out;
        NBXKeyConstraint::columns(k, out);
        return out;
    }

    nbx_test::object_test_model& m_;
    std::mt19937 random_;
    std::vector<opf::object*> tables_;
};

std::string guardsLeftStored(opf::model& model) {
    std::vector<opf::object*> objects;
    model.all_objects(objects);
    std::string found;
    for (const opf::object* o : objects) {
        for (const std::uint32_t guard : guards) {
            if (o->has_local_property(guard)) found += " " + std::to_string(o->id()) + ":" + std::to_string(guard);
        }
    }
    return found;
}

bool compositeKey(nbx_test::object_test_model& m, NBXKeyConstraint::TYPE kind, std::vector<opf::object*> columns) {
    opf::object* k = m.create(type::key_constraint, columns.front()->owner());
    if (k == nullptr || !m.set(k, key_type, opf::short_property(kind))) return false;
    for (opf::object* column : columns) {
        if (!NBXKeyConstraint::addColumn(k, column)) return false;
    }
    return true;
}

TEST(KeysRandomEdits, EveryCommitKeepsTheKeyAndIndexInvariantsAndUndoGivesTheStartBack) {
    // The question before a generated index goes is answered No, so that
    // deletions of key indexes are refused as the user would refuse them.
    nbx::NBXException::setExceptionHandler(nbx::NBXException::YesNoCancel,
                                           [](nbx::NBXException::exception_data&) { return 0; });
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        nbx_test::object_test_model m;
        if (seed % 2 == 0) {
            ASSERT_NE(m.useDatabase(oracle), nullptr);  // indexes may keep their own member order
        }
        edit_sequence edits(m, seed);
        // Composite keys on both tables, and plain indexes beside them.
        const std::vector<opf::object*> p = edits.addTable("P", 5);
        const std::vector<opf::object*> c = edits.addTable("C", 5);
        ASSERT_TRUE(compositeKey(m, NBXKeyConstraint::Primary, {p[0], p[1]}));
        ASSERT_TRUE(compositeKey(m, NBXKeyConstraint::Unique, {p[2], p[3]}));
        ASSERT_TRUE(compositeKey(m, NBXKeyConstraint::Primary, {c[0], c[1], c[2]}));
        opf::object* plain = m.create(type::index, c[0]->owner());
        ASSERT_NE(NBXIndex::addColumn(plain, c[3]), nullptr);
        ASSERT_NE(NBXIndex::addColumn(plain, c[0]), nullptr);
        m.commit();
        std::string report;
        ASSERT_TRUE(nbx_test::allValidateHooksPass(m.model(), &report)) << report;
        const std::string start = m.bytes();
        int committed = 0;
        for (int i = 0; i < 60; ++i) {
            const std::uint32_t history_before = m.model().history_size();
            const std::string edit = edits.step();
            m.commit();
            if (m.model().history_size() != history_before) ++committed;
            std::string report;
            ASSERT_TRUE(nbx_test::allValidateHooksPass(m.model(), &report))
                << "after step " << i << ", " << edit << ":\n"
                << report;
            ASSERT_EQ(guardsLeftStored(m.model()), "") << "after step " << i << ", " << edit;
        }
        for (int i = 0; i < committed; ++i) m.model().undo();
        EXPECT_TRUE(sameModelBytes(m.bytes(), start)) << "undoing every edit gives the start back";
    }
    nbx::NBXException::setExceptionHandler(nbx::NBXException::YesNoCancel, {});
}

}  // namespace
}  // namespace keys_test
