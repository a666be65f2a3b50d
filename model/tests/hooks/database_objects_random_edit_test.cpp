// Random edits of the database objects of four families: Types and the
// columns that use them, partitions and subpartitions, triggers, sequences,
// tablespaces with their datafiles, users, roles and their privileges. Each
// edit is a transaction of its own; after every commit every validate hook
// passes, undo and redo replay the edit exactly, and undoing them all gives
// the starting bytes. The values set are any a property page could offer:
// every property the object's rules allow at that moment, chosen at random.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "hooks/database_objects/user_or_role_domain.h"
#include "kind_model.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "random_edits.h"
#include "validate_invariant.h"

namespace {

namespace type = nbx::meta_type;
using nbx::database_objects::NBXUserOrRoleDomain;

constexpr std::uint32_t datatype = 236;
constexpr std::uint32_t type_kind = 227;
constexpr std::uint32_t built_in = 471;
constexpr std::uint32_t tablespace_reference = 131;
constexpr std::uint32_t first_user_defined_property = 50000;

// The objects the edits work on, by the owner they live under.
struct edited_type {
    std::uint32_t type;
    bool under_table;
};
constexpr edited_type edited_types[] = {
    {type::type, false},       {type::column, true},    {type::partition, true},
    {type::trigger, true},     {type::sequence, false}, {type::pgsql_sequence, false},
    {type::tablespace, false}, {type::user, false},     {type::role, false},
};

class DatabaseObjectRandomEdits : public ::testing::TestWithParam<std::uint32_t> {
protected:
    DatabaseObjectRandomEdits() : k(GetParam()) {
        table = k.m.create(type::table, nullptr, "T0");
        k.m.create(type::column, table, "C0");
        // Grantees from the start, where the family has them, so that the
        // privilege edits have someone to grant to.
        const opf::meta_filter_ptr held = nbx::NBXModel::shouldBeInModelFilter(GetParam());
        for (const std::uint32_t grantee : {type::user, type::role}) {
            const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(grantee);
            if (meta != nullptr && held->evaluate(*meta)) k.m.create(grantee, nullptr, "G" + std::to_string(grantee));
        }
        k.m.commit();
    }

    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }
    bool coin() { return pick(2) == 1; }

    std::vector<opf::object*> objectsOf(std::uint32_t t) const {
        std::vector<opf::object*> found;
        std::vector<opf::object*> all;
        k.m.model().all_objects(all);
        for (opf::object* o : all)
            if (o != nullptr && o->state() == opf::state_normal && o->type() == t) found.push_back(o);
        return found;
    }
    opf::object* any(std::uint32_t t) {
        const std::vector<opf::object*> found = objectsOf(t);
        return found.empty() ? nullptr : found[pick(found.size())];
    }
    // A Type the user made: the built-in ones are not shown to be edited.
    opf::object* anyUserType() {
        std::vector<opf::object*> found = objectsOf(type::type);
        std::erase_if(found, [](const opf::object* t) { return opf::value_of<bool>(*t, built_in, false); });
        return found.empty() ? nullptr : found[pick(found.size())];
    }
    opf::object* anyEdited() {
        const edited_type& e = edited_types[pick(std::size(edited_types))];
        opf::object* o = e.type == type::type ? anyUserType() : any(e.type);
        if (o == nullptr && e.type == type::partition) o = any(type::subpartition);
        return o;
    }

    // A new object of an edited type (refused where the family has none).
    bool make(int step) {
        const edited_type& e = edited_types[pick(std::size(edited_types))];
        opf::object* owner = e.under_table ? table : k.m.root();
        last = "make a " + std::to_string(e.type);
        opf::object* o = opf::framework::instance().create_object(e.type, owner);
        if (o == nullptr) return false;
        return o->set_property(1, opf::string_property("N" + std::to_string(step)));
    }
    bool makeSubpartition(int step) {
        opf::object* partition = any(type::partition);
        if (partition == nullptr) return true;
        opf::object* o = opf::framework::instance().create_object(type::subpartition, partition);
        return o != nullptr && o->set_property(1, opf::string_property("S" + std::to_string(step)));
    }
    bool makeDatafile(int step) {
        opf::object* tablespace = any(type::tablespace);
        if (tablespace == nullptr) return true;
        opf::object* o = opf::framework::instance().create_object(type::datafile, tablespace);
        return o != nullptr && o->set_property(1, opf::string_property("F" + std::to_string(step)));
    }
    bool remove() {
        opf::object* o = anyEdited();
        if (o == nullptr || (o->type() == type::column && table->num_children_of_type(type::column) < 2)) return true;
        last = "delete " + describe(o);
        return opf::framework::instance().delete_object(o);
    }

    // A value of the property's datatype from the few a user would type.
    std::unique_ptr<opf::abstract_property> valueFor(const opf::meta_property& p, int step) {
        namespace dt = opf::datatype;
        const std::int32_t small[] = {0, 1, 2, 3, 4, 5, 20, 8192, -1};
        const std::int32_t n = small[pick(std::size(small))];
        switch (p.datatype()) {
        case dt::boolean: return std::make_unique<opf::bool_property>(coin());
        case dt::short_int: return std::make_unique<opf::short_property>(static_cast<std::int16_t>(n));
        case dt::integer: return std::make_unique<opf::int_property>(n);
        case dt::long_int: return std::make_unique<opf::long_property>(opf::long_int(n));
        case dt::long_long: return std::make_unique<opf::long_long_property>(n);
        case dt::real: return std::make_unique<opf::double_property>(n * 1.5);
        case dt::string: return std::make_unique<opf::string_property>("v" + std::to_string(step));
        case dt::object_reference: {
            // A property page offers objects of the kind the property names:
            // a datatype is a Type, a tablespace a tablespace; other
            // references are left to the edits that make them.
            opf::object* target = p.id() == datatype               ? any(type::type)
                                  : p.id() == tablespace_reference ? any(type::tablespace)
                                                                   : nullptr;
            if (target == nullptr) return nullptr;
            return std::make_unique<opf::reference_property>(target);
        }
        default: return nullptr;
        }
    }

    // As a property page would: a property the object's rules allow now.
    bool setAnyProperty(int step) {
        opf::object* o = anyEdited();
        if (o == nullptr) return true;
        const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(o->type());
        if (meta == nullptr) return true;
        std::vector<const opf::meta_property*> allowed;
        for (const opf::meta_property* p : meta->all_properties())
            if (p->id() > 1 && p->id() < first_user_defined_property && nbx::NBXObject::allowsPropToBeSet(o, p->id()))
                allowed.push_back(p);
        if (allowed.empty()) return true;
        const opf::meta_property& p = *allowed[pick(allowed.size())];
        if (coin() && o->has_local_property(p.id())) {
            last = "delete " + std::to_string(p.id()) + " of " + describe(o);
            return o->delete_property(p.id());
        }
        const std::unique_ptr<opf::abstract_property> value = valueFor(p, step);
        if (value == nullptr) return true;
        std::string text;
        value->to_string(text);
        if (const auto* ref = dynamic_cast<const opf::reference_property*>(value.get())) text = describe(ref->value());
        last = "set " + std::to_string(p.id()) + " of " + describe(o) + " to " + text;
        return o->set_property(p.id(), *value);
    }

    static std::string describe(const opf::object* o) {
        return o == nullptr ? std::string("none") : std::to_string(o->type()) + "#" + std::to_string(o->id());
    }

    // A column, or a Type, takes a datatype: a built-in one or a user's.
    bool typeSomething() {
        opf::object* user = coin() ? any(type::column) : anyUserType();
        opf::object* target = any(type::type);
        if (user == nullptr || target == nullptr || !nbx::NBXObject::allowsPropToBeSet(user, datatype)) return true;
        last = "type " + describe(user) + " by " + describe(target);
        return user->set_property(datatype, opf::reference_property(target));
    }
    bool changeTypeKind() {
        opf::object* t = anyUserType();
        if (t == nullptr || !nbx::NBXObject::allowsPropToBeSet(t, type_kind)) return true;
        const auto kind = static_cast<std::int32_t>(2 + pick(6));
        last = "kind of " + describe(t) + " to " + std::to_string(kind);
        return t->set_property(type_kind, opf::int_property(kind));
    }
    bool grantEverything() {
        opf::object* grantee = coin() ? any(type::user) : any(type::role);
        if (grantee == nullptr) return true;
        switch (pick(6)) {
        case 5: {
            const auto offered = nbx::NBXDatabase::objPrivs(GetParam(), type::table);
            if (offered.empty()) return true;
            const auto privilege_kind = static_cast<std::int32_t>(offered[pick(offered.size())].kind);
            return NBXUserOrRoleDomain::addObjPriv(grantee, privilege_kind, table, coin()) != nullptr;
        }
        case 0: return NBXUserOrRoleDomain::setIsAllSysPrivs(grantee);
        case 1: return NBXUserOrRoleDomain::setIsAllSysPrivsWithAdmin(grantee, coin());
        case 2: return NBXUserOrRoleDomain::setIsAllObjPrivs(grantee, table);
        case 3: return NBXUserOrRoleDomain::removeAllObjPrivs(grantee, table);
        default: return NBXUserOrRoleDomain::setIsAllObjPrivsState(grantee, table, static_cast<std::int16_t>(pick(3)));
        }
    }

    std::vector<std::function<bool(int)>> edits() {
        return {
            [this](int s) { return make(s); },
            [this](int s) { return make(s); },
            [this](int s) { return makeSubpartition(s); },
            [this](int s) { return makeDatafile(s); },
            [this](int) { return remove(); },
            [this](int s) { return setAnyProperty(s); },
            [this](int s) { return setAnyProperty(s); },
            [this](int s) { return setAnyProperty(s); },
            [this](int s) { return setAnyProperty(s); },
            [this](int) { return typeSomething(); },
            [this](int) { return changeTypeKind(); },
            [this](int) { return grantEverything(); },
            [this](int) { return grantEverything(); },
        };
    }

    nbx_test::kind_model k;
    opf::object* table = nullptr;
    std::mt19937 rng;
    std::string last;  // what the last edit did, for a failure's report
};

TEST_P(DatabaseObjectRandomEdits, EveryEditLeavesAValidModelAndUndoAllGivesTheStart) {
    const std::vector<std::function<bool(int)>> list = edits();
    const std::string start = k.m.bytesWithoutIdCounter();
    const std::size_t built = nbx_test::undoDepth(k.m);
    std::set<std::uint32_t> seen;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        rng.seed(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string before = k.m.bytesWithoutIdCounter();
        const std::size_t done = nbx_test::undoDepth(k.m);
        for (int step = 0; step < 40; ++step) {
            last = "other";
            nbx_test::runEditAlone(k.m, "Edit " + std::to_string(step), [&] { return list[pick(list.size())](step); });
            std::string report;
            ASSERT_TRUE(nbx_test::allValidateHooksPass(k.m.model(), &report))
                << "after step " << step << " (" << last << ")\n"
                << report;
            ASSERT_TRUE(nbx_test::undoAndRedoReplayTheLastEdit(k.m)) << "after step " << step;
            for (const std::uint32_t t : {type::partition, type::subpartition, type::trigger, type::sequence,
                                          type::pgsql_sequence, type::tablespace, type::datafile, type::user,
                                          type::role, type::object_privilege, type::system_privilege})
                if (!objectsOf(t).empty()) seen.insert(t);
        }
        // Each seed undoes and redoes its own edits, the end all of them:
        // every edit is taken back twice, not once per later seed.
        ASSERT_TRUE(nbx_test::undoAllAndRedoAll(k.m, done, before)) << "the seed's edits";
    }
    ASSERT_TRUE(nbx_test::undoAllAndRedoAll(k.m, built, start)) << "the edits of every seed";
    // What the edits reached in each family, so that the walk above is known to
    // have gone through these objects.
    const std::set<std::uint32_t> expected =
        GetParam() == type::oracle_11g
            ? std::set<std::uint32_t>{type::partition,        type::subpartition,    type::trigger, type::sequence,
                                      type::tablespace,       type::datafile,        type::user,    type::role,
                                      type::object_privilege, type::system_privilege}
        : GetParam() == type::postgresql_9_3
            ? std::set<std::uint32_t>{type::trigger, type::pgsql_sequence, type::tablespace, type::role}
            : std::set<std::uint32_t>{type::trigger, type::tablespace, type::user};
    for (const std::uint32_t t : expected) EXPECT_TRUE(seen.count(t)) << "no object of type " << t << " was edited";
}

INSTANTIATE_TEST_SUITE_P(Families, DatabaseObjectRandomEdits,
                         ::testing::Values(type::oracle_11g, type::postgresql_9_3, type::db2_luw_9_7, type::mysql_5_7));

}  // namespace
