// A large logical model derived into physical Oracle, PostgreSQL and MySQL
// models and each of those derived back into a logical one, as the
// program's derive command does (the new database's "Convert Property"
// templates answer the conversion): every table, column, key and relation is
// paired through the recorded id maps with its counterpart of the same name,
// the columns take the family's types, and undoing the derivation gives the
// physical model back byte for byte.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/models/model_source.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_id_maps.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "plugin_test_model.h"
#include "tpx/script_evaluator.h"

namespace {

namespace type = nbx::meta_type;
using nbx::models::NBXModelSource;
using IdMap = nbx::NBXModelToModelCompare::IdMap;

constexpr std::size_t table_count = 500;
namespace derived_prop {
constexpr std::uint32_t name = 1;
constexpr std::uint32_t datatype = 236;
constexpr std::uint32_t id_map = 1274;
constexpr std::uint32_t reverse_id_map = 1275;
}  // namespace derived_prop

struct derive_case {
    std::uint32_t kind;
    const char* database;
    const char* name_type;  // what a logical "Var Chars(40)" becomes
};

// Closes the models derivations opened, the last opened first: the
// snapshots a link holds before the derived model, whose link would close
// them with it.
struct opened_models {
    ~opened_models() {
        for (auto m = models.rbegin(); m != models.rend(); ++m)
            if (*m != nullptr) (void)opf::framework::instance().delete_object((*m)->as_object());
    }
    void add_with_snapshots(opf::model* m, const opf::object* link) {
        models.push_back(m);
        models.push_back(NBXModelSource::prevTargetModel(link));
        models.push_back(NBXModelSource::prevSourceModel(link));
    }
    std::vector<opf::model*> models;
};

opf::object* onlyLink(opf::model* m) {
    std::vector<opf::object*> links;
    opf::children_by_type(m->as_object(), links, type::model_source);
    return links.size() == 1 ? links[0] : nullptr;
}

const IdMap* derivedLinkMap(const opf::object* link, std::uint32_t property) {
    const nbx::NBXObjectIdMap* map = link->read_property(property).as<nbx::NBXObjectIdMap>();
    return map != nullptr ? &map->idMap : nullptr;
}

std::string derivedObjectName(const opf::object* o) { return opf::value_of<std::string>(*o, derived_prop::name, ""); }

// The model file without its id counter (undo gives ids back but not the counter).
std::string bytesWithoutIdCounter(opf::model& m) {
    opf::binary_output out;
    if (!m.write(out, false, 0, false, nullptr)) return {};
    std::string file = out.take();
    if (file.size() > 20) file.replace(16, 4, 4, '\0');
    return file;
}

// MySQL names every primary key PRIMARY.
bool sameObjectName(const opf::object* o, const opf::object* other) {
    const std::string name = derivedObjectName(o);
    const std::string other_name = derivedObjectName(other);
    if (o->type() == type::key_constraint && (name == "PRIMARY" || other_name == "PRIMARY")) return true;
    return name == other_name;
}

// Whether the object is one of the test's tables ("T0", "T1", ...) or
// belongs to one. The objects every new model holds (its theme preview's)
// have logical names with blanks, which a physical model's naming rules
// change, and its name macros then rename the columns that migrated from
// them: their counterparts have other names.
bool ofTheTestsTables(const opf::object* o) {
    const opf::object* table = o->type() == type::table ? o : o->owner();
    if (table == nullptr || table->type() != type::table) return false;
    const std::string name = derivedObjectName(table);
    return name.size() > 1 && name[0] == 'T' && name.find_first_not_of("0123456789", 1) == std::string::npos;
}

// Every table, column, key and relation of the test's tables in `from` has a
// counterpart in `to` through the map: an object of its type and name.
// Answers how many were paired.
std::size_t expectObjectsPaired(opf::model& from, opf::model& to, const IdMap& map) {
    std::vector<opf::object*> objects;
    from.all_objects(objects);
    std::size_t paired = 0;
    for (const opf::object* o : objects) {
        const std::uint32_t t = o->type();
        if (t != type::table && t != type::column && t != type::key_constraint && t != type::relation) continue;
        if (!ofTheTestsTables(o)) continue;
        std::vector<std::uint32_t> counterparts;
        nbx::NBXModelToModelCompare::find(map, o->id(), counterparts);
        bool found = false;
        for (const std::uint32_t id : counterparts) {
            const opf::object* other = to.find_object(id);
            found = found || (other != nullptr && other->type() == t && sameObjectName(o, other));
        }
        EXPECT_TRUE(found) << "object " << o->id() << " of type " << t << " named " << derivedObjectName(o);
        if (found) ++paired;
    }
    return paired;
}

class LogicalDerivation : public ::testing::TestWithParam<derive_case> {
protected:
    void SetUp() override { tpx::installDomainScriptEvaluation(); }
    void TearDown() override { tpx::uninstallDomainScriptEvaluation(); }
};

TEST_P(LogicalDerivation, ToThePhysicalKindAndBackPairsEveryObject) {
    const derive_case& c = GetParam();
    plugin_test::plugin_model logical(type::logical, QM_PLUGIN_FOLDER);
    std::vector<opf::object*> names;
    opf::object* previous = nullptr;
    for (std::size_t i = 0; i < table_count; ++i) {
        opf::object* table = logical.create(type::table, nullptr, "T" + std::to_string(i));
        opf::object* id = logical.column(table, "ID" + std::to_string(i), "Integer");
        logical.set_bool(id, "Not Null", true);
        opf::object* name = logical.column(table, "NAME", "Var Chars");
        logical.set_int(name, "Datatype Length", 40);
        names.push_back(name);
        logical.key(table, "PK_T" + std::to_string(i), true, {id});
        if (previous != nullptr) logical.relation(table, previous, "FK_T" + std::to_string(i));
        previous = table;
    }
    logical.commit();
    const std::string logical_before = bytesWithoutIdCounter(logical.model());

    opened_models opened;
    // Logical to physical: the new model holds the link to its logical source.
    opf::model* physical = nbx::NBXModel::deriveModel(&logical.model(), true, c.kind, "/models/logical.qmm");
    ASSERT_NE(physical, nullptr) << c.database;
    const opf::object* link = onlyLink(physical);
    ASSERT_NE(link, nullptr);
    opened.add_with_snapshots(physical, link);
    EXPECT_EQ(nbx::NBXModel::databaseType(physical), c.kind);
    EXPECT_EQ(NBXModelSource::modelId(link), logical.model().model_id());
    EXPECT_EQ(bytesWithoutIdCounter(logical.model()), logical_before) << "the source is left as it was";
    ASSERT_NE(derivedLinkMap(link, derived_prop::id_map), nullptr);
    ASSERT_NE(derivedLinkMap(link, derived_prop::reverse_id_map), nullptr);
    EXPECT_GE(expectObjectsPaired(*physical, logical.model(), *derivedLinkMap(link, derived_prop::id_map)),
              table_count * 5 - 1);
    EXPECT_GE(expectObjectsPaired(logical.model(), *physical, *derivedLinkMap(link, derived_prop::reverse_id_map)),
              table_count * 5 - 1);
    // The columns took the family's types.
    for (const opf::object* name : names) {
        std::vector<std::uint32_t> counterparts;
        nbx::NBXModelToModelCompare::find(*derivedLinkMap(link, derived_prop::reverse_id_map), name->id(),
                                          counterparts);
        ASSERT_EQ(counterparts.size(), 1u);
        const opf::object* converted = physical->find_object(counterparts[0]);
        ASSERT_NE(converted, nullptr);
        std::string shown;
        EXPECT_TRUE(converted->get_property_as_string(derived_prop::datatype, shown));
        EXPECT_EQ(shown, c.name_type) << c.database;
    }

    // And back: the physical model owns the link that describes its new logical model.
    const std::string physical_before = bytesWithoutIdCounter(*physical);
    opf::model* back = nbx::NBXModel::deriveModel(physical, true, type::logical, "/models/physical.qmm");
    ASSERT_NE(back, nullptr);
    std::vector<opf::object*> physical_links;
    opf::children_by_type(physical->as_object(), physical_links, type::model_source);
    ASSERT_EQ(physical_links.size(), 2u);
    const opf::object* back_link = physical_links[1];
    opened.add_with_snapshots(back, back_link);
    EXPECT_EQ(nbx::NBXModel::databaseType(back), type::logical);
    EXPECT_EQ(NBXModelSource::modelId(back_link), back->model_id());
    EXPECT_GE(expectObjectsPaired(*physical, *back, *derivedLinkMap(back_link, derived_prop::id_map)),
              table_count * 5 - 1);
    EXPECT_GE(expectObjectsPaired(*back, *physical, *derivedLinkMap(back_link, derived_prop::reverse_id_map)),
              table_count * 5 - 1);
    // Undone, the derivation leaves the physical model as it was.
    ASSERT_EQ(physical->undo_name(), "Save Model Source Info");
    physical->undo();
    ASSERT_EQ(physical->undo_name(), "Create Model Source");
    physical->undo();
    EXPECT_FALSE(physical->can_undo());
    EXPECT_EQ(bytesWithoutIdCounter(*physical), physical_before);
}

INSTANTIATE_TEST_SUITE_P(Families, LogicalDerivation,
                         ::testing::Values(derive_case{359, "Oracle 19c", "VARCHAR2(40)"},
                                           derive_case{361, "PostgreSQL 13", "varchar(40)"},
                                           derive_case{357, "MySQL 8.0", "VARCHAR(40)"}));

}  // namespace
