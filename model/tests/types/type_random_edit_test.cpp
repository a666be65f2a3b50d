// Random edits of Types and their users: after every committed edit every
// validate hook passes, undo and redo replay it exactly, and undoing a seed's
// edits, or those of every seed, gives the bytes before them.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "hooks/database_objects/type.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "random_edits.h"
#include "type_fixture.h"
#include "validate_invariant.h"

namespace {

using nbx::database_objects::NBXType;
namespace ids = nbx_test::type_ids;
namespace type = nbx::meta_type;

class TypeRandomEdits : public ::testing::Test {
protected:
    TypeRandomEdits() : t(type::oracle_11g) {
        t.column(t.table("T0"), "C0");
        t.m.commit();
    }

    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }

    template <class T>
    T* any(const std::vector<T*>& from) {
        return from.empty() ? nullptr : from[pick(from.size())];
    }

    std::vector<opf::object*> userTypes() const {
        std::vector<opf::object*> found;
        for (opf::object* o : t.m.root()->children()) {
            if (NBXType::isType(o) && NBXType::typeType(o) != NBXType::Scaler) found.push_back(o);
        }
        return found;
    }
    std::vector<opf::object*> datatypes() {
        std::vector<opf::object*> found = userTypes();
        for (const char* name : {"NUMBER", "VARCHAR2", "DATE", "CLOB"}) found.push_back(t.typeNamed(name));
        return found;
    }
    std::vector<opf::object*> columns() const {
        std::vector<opf::object*> found;
        for (opf::object* table : t.m.root()->children()) {
            if (table->type() != type::table) continue;
            for (opf::object* c : table->children())
                if (c->type() == type::column) found.push_back(c);
        }
        return found;
    }
    std::vector<opf::object*> attributes() const {
        std::vector<opf::object*> found;
        for (opf::object* u : userTypes())
            for (opf::object* a : u->children())
                if (a->type() == type::type_attribute) found.push_back(a);
        return found;
    }

    // One edit in a transaction of its own; a refused edit takes back only itself.
    void randomEdit(int step) {
        opf::model& m = t.m.model();
        m.begin_transaction("Edit " + std::to_string(step));
        bool done = true;
        opf::framework& fw = opf::framework::instance();
        switch (pick(9)) {
        case 0: {
            opf::object* u = fw.create_object(type::type, t.m.root());
            done = u != nullptr && u->set_property(1, opf::string_property("U" + std::to_string(++named_))) &&
                   u->set_property(ids::type_kind, opf::int_property(static_cast<std::int32_t>(2 + pick(6))));
            break;
        }
        case 1:
            if (opf::object* u = any(userTypes()))
                done = u->set_property(ids::type_kind, opf::int_property(static_cast<std::int32_t>(2 + pick(6))));
            break;
        case 2: {
            opf::object* u = any(userTypes());
            opf::object* super = any(userTypes());
            if (u != nullptr && super != nullptr && NBXType::typeType(u) == NBXType::Object &&
                NBXType::typeType(super) == NBXType::Object) {
                done = super->set_property(ids::final_type, opf::bool_property(false)) &&
                       u->set_property(ids::extends_type, opf::reference_property(super));
            }
            break;
        }
        case 3:
            if (opf::object* u = any(userTypes()); u != nullptr && NBXType::typeType(u) == NBXType::Object) {
                opf::object* a = fw.create_object(type::type_attribute, u);
                done = a != nullptr && a->set_property(1, opf::string_property("A" + std::to_string(step))) &&
                       a->set_property(ids::datatype, opf::reference_property(any(datatypes())));
            }
            break;
        case 4:
            if (opf::object* c = any(columns()))
                done = c->set_property(ids::datatype, opf::reference_property(any(datatypes())));
            break;
        case 5:
            if (opf::object* u = any(userTypes())) done = fw.delete_object(u);
            break;
        case 6:
            if (opf::object* a = any(attributes())) done = fw.delete_object(a);
            break;
        case 7: {
            opf::object* table = fw.create_object(type::table, t.m.root());
            done = table != nullptr && table->set_property(1, opf::string_property("T" + std::to_string(++named_))) &&
                   fw.create_object(type::column, table) != nullptr;
            break;
        }
        default:
            if (opf::object* u = any(userTypes()); u != nullptr && NBXType::allowsPropToBeSet(u, ids::datatype))
                done = u->set_property(ids::datatype, opf::reference_property(any(datatypes())));
            break;
        }
        if (!done && m.in_transaction()) m.rollback_all_transactions();
        if (m.in_transaction()) m.end_transaction();
    }

    bool undoAndRedoReplayTheLastEdit() {
        opf::model& m = t.m.model();
        if (!m.can_undo()) return true;
        const std::string now = t.m.bytes();
        m.undo();
        if (!m.can_redo()) return false;
        m.redo();
        return t.m.bytes() == now;
    }

    std::size_t undoDepth() const {
        opf::transaction_names names;
        t.m.model().undo_names(names, -1);
        return names.size();
    }

    nbx_test::type_model t;
    std::mt19937 rng;
    // The seeds edit one model, whose one schema holds one table (one Type)
    // of a name: each new one is named apart.
    int named_ = 0;
};

TEST_F(TypeRandomEdits, EveryEditLeavesAValidModelAndUndoAllGivesTheStart) {
    const std::string start = t.m.bytesWithoutIdCounter();
    const std::size_t built = undoDepth();
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        rng.seed(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string before = t.m.bytesWithoutIdCounter();
        const std::size_t done = undoDepth();
        for (int step = 0; step < 30; ++step) {
            randomEdit(step);
            std::string report;
            ASSERT_TRUE(nbx_test::allValidateHooksPass(t.m.model(), &report))
                << "after step " << step << " (" << t.m.model().undo_name() << ")\n"
                << report;
            ASSERT_TRUE(undoAndRedoReplayTheLastEdit()) << "after step " << step;
        }
        // Each seed undoes and redoes its own edits, the end all of them:
        // every edit is taken back twice, not once per later seed.
        ASSERT_TRUE(nbx_test::undoAllAndRedoAll(t.m, done, before)) << "the seed's edits";
    }
    ASSERT_TRUE(nbx_test::undoAllAndRedoAll(t.m, built, start)) << "the edits of every seed";
}

}  // namespace
