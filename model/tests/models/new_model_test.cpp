// New models: what a model of each database kind holds when it is created
// (a golden dump per kind), the fall-back kind, the notation of the user's
// settings, the explorer lists, option sets and templates per kind (and the
// templates after a change of database), and a new model of
// every kind read back unchanged from both file forms.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "model_test_support.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx {
namespace {

using nbx_test::model_handle;

constexpr std::uint32_t new_model_name_property = 1;

// Sets the kind of new models for the life of a test.
class default_kind {
public:
    explicit default_kind(std::uint32_t kind) : saved_(NBXModel::m_defaultDatabaseType) {
        NBXModel::m_defaultDatabaseType = kind;
    }
    ~default_kind() { NBXModel::m_defaultDatabaseType = saved_; }
    default_kind(const default_kind&) = delete;
    default_kind& operator=(const default_kind&) = delete;

private:
    std::uint32_t saved_;
};

model_handle new_model_of(std::uint32_t kind) {
    const default_kind k(kind);
    return nbx_test::new_model();
}

// Every database kind the meta model has a concrete version class for.
std::vector<std::uint32_t> every_kind() {
    std::vector<std::uint32_t> kinds;
    for (const opf::meta_object* t : nbx_test::domain_framework().meta_model().meta_object_list())
        if (NBXDatabase::isDatabaseObject(t->id()) && !t->is_abstract()) kinds.push_back(t->id());
    return kinds;
}

std::string golden_path(std::uint32_t kind) {
    return std::string(NBX_NEW_MODEL_GOLDEN_DIR) + "/new_model_" + std::to_string(kind) + ".txt";
}

// --- golden dumps --------------------------------------------------------------------

class NewModelDump : public ::testing::TestWithParam<std::uint32_t> {};

// The whole tree of a new model, ids and values included. Set
// QM_UPDATE_GOLDEN=1 to write the files afresh after a deliberate change,
// and review the difference.
TEST_P(NewModelDump, MatchesTheGoldenDumpOfItsKind) {
    const model_handle m = new_model_of(GetParam());
    ASSERT_NE(m, nullptr);
    const std::string dump = nbx_test::describe_tree(*m->as_object());
    if (std::getenv("QM_UPDATE_GOLDEN") != nullptr) nbx_test::write_file(golden_path(GetParam()), dump);
    ASSERT_TRUE(std::filesystem::exists(golden_path(GetParam()))) << golden_path(GetParam());
    EXPECT_EQ(dump, nbx_test::read_file(golden_path(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NewModelDump, ::testing::Values(62u, 306u, 321u, 166u, 168u, 210u, 228u, 361u));

// --- the kind ---------------------------------------------------------------------------

TEST(NewModel, AValueThatIsNoDatabaseKindGivesOracle11g) {
    const model_handle fallback = new_model_of(99999);
    const model_handle oracle = new_model_of(62);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(NBXModel::databaseType(fallback.get()), 62u);
    EXPECT_EQ(nbx_test::describe_tree(*fallback->as_object()), nbx_test::describe_tree(*oracle->as_object()));
}

TEST(NewModel, HasTheDatabaseObjectOneBuiltInTypePerCatalogDatatypeAndTheScriptTree) {
    const model_handle m = new_model_of(306);
    ASSERT_NE(m, nullptr);
    opf::object* root = m->as_object();
    const opf::object* database = NBXModel::database(m.get());
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->type(), 306u);
    const opf::vector_property catalog = NBXDatabase::databaseDatatypes(306);
    std::vector<opf::object*> types;
    opf::children_by_type(root, types, meta_type::type);
    EXPECT_EQ(types.size(), catalog.size());
    for (const opf::object* t : types) {
        EXPECT_TRUE(opf::value_of<bool>(*t, 471, false)) << "built in";
        EXPECT_TRUE(opf::value_of<bool>(*t, 77, false)) << "not displayed";
        EXPECT_TRUE(opf::value_of<bool>(*t, 90, false)) << "cannot be deleted";
    }
    const opf::object* scripts = opf::child_by_name(root, "Scripts", meta_type::script_category, true);
    ASSERT_NE(scripts, nullptr);
    EXPECT_NE(opf::child_by_name(scripts, "User Defined", meta_type::script_category, true), nullptr);
    EXPECT_NE(opf::child_by_name(scripts, "GlobalNamespace", meta_type::script, true), nullptr);
    for (const std::uint32_t type : {15u, 97u, 73u, 99u, 190u, 189u, 278u, 108u, 98u, 78u, 96u, 124u, 171u, 264u})
        EXPECT_NE(NBXModel::defaultDomain(m.get(), type), nullptr) << "default template of " << type;
}

TEST(NewModel, CreateAndSetDatabaseWithTheModelsOwnKindChangesNothing) {
    const model_handle m = new_model_of(62);
    opf::object* database = NBXModel::database(m.get());
    const std::uint32_t history = m->history_size();
    EXPECT_EQ(NBXModel::createAndSetDatabase(m.get(), 62), database);
    EXPECT_EQ(m->history_size(), history);
}

// --- the templates of the types only some kinds have --------------------------------------

// The template types that only some database kinds have; a model holds one
// built-in template of each its kind has, and none of the others.
constexpr std::uint32_t kind_template_types[] = {79, 26, 117, 122, 181, 207, 233, 333, 335, 341, 346};
// The root property that names each, in the same order.
constexpr std::uint32_t kind_template_properties[] = {96, 103, 101, 379, 654, 832, 1027, 1296, 1298, 1354, 1372};

struct kind_templates_case {
    std::uint32_t kind;
    std::vector<std::uint32_t> templates;
};

// Oracle has them all but the PostgreSQL sequence; PostgreSQL its own
// sequence, materialized views, tablespaces and roles, but no synonyms and
// no users; SQL Server sequences, synonyms, users and roles; DB2
// materialized views, tablespaces, sequences and synonyms; MySQL users;
// logical and ODBC models none.
const std::vector<kind_templates_case>& kind_templates_cases() {
    static const std::vector<kind_templates_case> cases = {
        {62, {79, 26, 117, 122, 181, 207, 333, 335, 341, 346}},
        {306, {181, 333, 335, 341}},
        {361, {79, 26, 117, 233, 333}},
        {210, {79, 26, 117, 181, 341}},
        {228, {79, 26, 117, 181, 341}},
        {166, {335}},
        {168, {}},
        {meta_type::logical, {}},
    };
    return cases;
}

const std::vector<std::uint32_t>& templates_of_kind(std::uint32_t kind) {
    for (const kind_templates_case& c : kind_templates_cases())
        if (c.kind == kind) return c.templates;
    static const std::vector<std::uint32_t> none;
    ADD_FAILURE() << "no expectation for kind " << kind;
    return none;
}

// Exactly one built-in template of each type the kind has, named by its
// root property, and no object at all of the types it lacks.
void expect_templates_of_kind(const opf::model& m, std::uint32_t kind) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    const opf::object* root = const_cast<opf::model&>(m).as_object();
    const std::vector<std::uint32_t>& wanted = templates_of_kind(kind);
    for (std::size_t i = 0; i < std::size(kind_template_types); ++i) {
        const std::uint32_t type = kind_template_types[i];
        const bool held = std::find(wanted.begin(), wanted.end(), type) != wanted.end();
        ASSERT_EQ(root->num_children_of_type(type), held ? 1u : 0u) << "templates of type " << type;
        const opf::object* named = opf::value_of<opf::object*>(*root, kind_template_properties[i], nullptr);
        if (!held) {
            EXPECT_EQ(named, nullptr) << "root property " << kind_template_properties[i];
            continue;
        }
        const opf::object* t = root->child_at(type, 0);
        EXPECT_EQ(named, t) << "root property " << kind_template_properties[i];
        EXPECT_TRUE(opf::value_of<bool>(*t, 471, false)) << type << " built in";
        EXPECT_TRUE(opf::value_of<bool>(*t, 90, false)) << type << " cannot be deleted";
        EXPECT_EQ(opf::value_of<std::string>(*t, new_model_name_property), "<default>") << type;
        if (type == meta_type::lob_storage_template) {
            EXPECT_TRUE(t->has_local_property(76));
            EXPECT_FALSE(opf::value_of<bool>(*t, 76, true)) << "a LOB storage template generates nothing";
        }
    }
}

TEST(NewModel, HoldsTheTemplatesOfTheTypesItsKindHas) {
    for (const kind_templates_case& c : kind_templates_cases()) {
        const model_handle m = new_model_of(c.kind);
        ASSERT_NE(m, nullptr) << c.kind;
        expect_templates_of_kind(*m, c.kind);
    }
    // An Oracle tablespace template starts as a permanent one.
    const model_handle oracle = new_model_of(62);
    const opf::object* tablespace = NBXModel::defaultDomain(oracle.get(), meta_type::tablespace_template);
    ASSERT_NE(tablespace, nullptr);
    EXPECT_TRUE(tablespace->has_local_property(126));
    EXPECT_EQ(opf::value_of<std::int16_t>(*tablespace, 126, -1), 0);
}

// A new model holds no template of a type its kind may not hold, as a
// model changed to the kind does not.
TEST(NewModel, OfEveryKindHoldsNoTemplateItsKindMayNotHold) {
    for (const std::uint32_t kind : every_kind()) {
        const model_handle m = new_model_of(kind);
        ASSERT_NE(m, nullptr) << kind;
        const opf::meta_filter_ptr in_kind = NBXModel::shouldBeInModelFilter(kind);
        ASSERT_NE(in_kind, nullptr);
        std::vector<opf::object*> objects;
        m->all_objects(objects);
        for (const opf::object* o : objects) {
            if (o == nullptr || std::find(std::begin(kind_template_types), std::end(kind_template_types), o->type()) ==
                                    std::end(kind_template_types))
                continue;
            const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(o->type());
            ASSERT_NE(meta, nullptr);
            EXPECT_TRUE(in_kind->evaluate(*meta)) << "kind " << kind << " holds an object of type " << o->type();
        }
    }
}

// A change of database, as the program makes it, in the transaction the
// program opens for it.
bool change_database(opf::model& m, std::uint32_t kind) {
    m.begin_transaction("Change Current Database");
    const bool changed = NBXModel::createAndSetDatabase(&m, kind) != nullptr;
    if (m.in_transaction()) m.end_transaction();
    return changed && NBXModel::databaseType(&m) == kind;
}

TEST(NewModel, AChangeOfDatabaseMakesAndDropsTheTemplatesOfTheNewKind) {
    const model_handle m = new_model_of(62);
    ASSERT_NE(m, nullptr);
    opf::object* root = m->as_object();
    // A sequence made in the model starts from the sequence template.
    m->begin_transaction("Create Sequence");
    opf::object* sequence = opf::framework::instance().create_object(meta_type::sequence, root);
    m->end_transaction();
    ASSERT_NE(sequence, nullptr);
    EXPECT_TRUE(sequence->inherits_from(NBXModel::defaultDomain(m.get(), meta_type::sequence_template), false));
    for (const std::uint32_t kind : {306u, 361u, 62u, 210u, static_cast<std::uint32_t>(meta_type::logical), 62u}) {
        const std::uint32_t from = NBXModel::databaseType(m.get());
        // The templates both kinds have stay the objects they were.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> kept;
        for (const std::uint32_t type : templates_of_kind(from)) {
            const std::vector<std::uint32_t>& next = templates_of_kind(kind);
            if (std::find(next.begin(), next.end(), type) != next.end() && root->num_children_of_type(type) == 1)
                kept.emplace_back(type, root->child_at(type, 0)->id());
        }
        ASSERT_TRUE(change_database(*m, kind)) << from << " -> " << kind;
        expect_templates_of_kind(*m, kind);
        if (testing::Test::HasFatalFailure()) return;
        for (const auto& [type, id] : kept)
            EXPECT_EQ(root->child_at(type, 0)->id(), id) << from << " -> " << kind << ": template " << type;
    }
}

// A model read from a file has the templates of its kind afterwards: one
// the file lacks is made, one of a type the kind lacks is deleted.
TEST(NewModel, AModelReadFromAFileHoldsTheTemplatesOfItsKind) {
    const model_handle m = new_model_of(361);
    ASSERT_NE(m, nullptr);
    opf::object* root = m->as_object();
    m->begin_transaction("Edit Templates");
    ASSERT_TRUE(
        opf::framework::instance().delete_object(NBXModel::defaultDomain(m.get(), meta_type::tablespace_template)));
    opf::object* profile = opf::framework::instance().create_object(meta_type::profile_template, root);
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(root->set_property(1372, opf::reference_property(profile)));
    ASSERT_TRUE(profile->set_property(471, opf::bool_property(true)));
    m->end_transaction();
    ASSERT_EQ(root->num_children_of_type(meta_type::tablespace_template), 0u);
    std::stringstream stream;
    ASSERT_TRUE(NBXModel::save(m.get(), false, false, stream, false));
    nbx_test::scratch_folder folder;
    const std::string path = folder.file("m.nbx");
    nbx_test::write_file(path, stream.str());
    const model_handle read(NBXModel::readModel(path));
    ASSERT_NE(read, nullptr);
    expect_templates_of_kind(*read, 361);
}

// --- the user's notation ---------------------------------------------------------------

int notation_two(const char* section, const char* key, int defaultValue) {
    return std::string(section) == "Settings" && std::string(key) == "Notation" ? 2 : defaultValue;
}

TEST(NewModel, TakesTheNotationOfTheUsersSettings) {
    const model_handle plain = new_model_of(62);
    EXPECT_EQ(NBXModel::notation(plain->as_object()), NBXModel::IDEF1X);
    NBXModel::setGetIntPrefCallback(notation_two);
    const model_handle barker = new_model_of(62);
    NBXModel::setGetIntPrefCallback(nullptr);
    EXPECT_EQ(NBXModel::notation(barker->as_object()), NBXModel::Barker);
}

// --- explorer lists and option sets per kind ---------------------------------------------

std::vector<std::string> folder_names(const opf::model& m) {
    std::vector<std::string> names;
    for (const opf::object* o : const_cast<opf::model&>(m).as_object()->children())
        if (o->type() == meta_type::explorer_folder)
            names.push_back(opf::value_of<std::string>(*o, new_model_name_property));
    return names;
}

TEST(NewModel, ALogicalModelKeepsItsListsAtTheRootAndHasNoViewTemplates) {
    const model_handle logical = new_model_of(321);
    EXPECT_TRUE(folder_names(*logical).empty());
    EXPECT_GT(logical->as_object()->num_children_of_type(meta_type::explorer_list), 0u);
    for (const std::uint32_t type : {98u, 78u, 96u})
        EXPECT_EQ(NBXModel::defaultDomain(logical.get(), type), nullptr) << type;
    const model_handle oracle = new_model_of(62);
    EXPECT_EQ(folder_names(*oracle), (std::vector<std::string>{"Programmability", "Storage", "Security", "Misc"}));
}

TEST(NewModel, ExplorerListsAreNotMadeTwice) {
    const model_handle m = new_model_of(62);
    std::vector<opf::object*> tables;
    NBXModel::explorerListsOfTopLevelType(m->as_object(), tables, meta_type::table);
    EXPECT_EQ(tables.size(), 1u);
}

TEST(NewModel, OptionSetsOfAccessAndOdbcModelsQuoteNames) {
    for (const std::uint32_t kind : {168u, 62u}) {
        const model_handle m = new_model_of(kind);
        opf::object* forward = NBXModel::currentSchemaGenOptionSet(m.get(), true);
        opf::object* alter = NBXModel::currentSchemaGenOptionSet(m.get(), false);
        ASSERT_NE(forward, nullptr) << kind;
        ASSERT_NE(alter, nullptr) << kind;
        EXPECT_NE(forward, alter);
        EXPECT_EQ(opf::value_of<bool>(*forward, 263, false), kind == 168) << kind;
        EXPECT_EQ(opf::value_of<bool>(*alter, 263, false), kind == 168) << kind;
    }
}

// --- both file forms -----------------------------------------------------------------------

TEST(NewModel, OfEveryKindReadsBackUnchangedFromBothForms) {
    for (const std::uint32_t kind : every_kind()) {
        const model_handle m = new_model_of(kind);
        ASSERT_NE(m, nullptr) << kind;
        const std::string before = nbx_test::describe_tree(*m->as_object(), true);
        for (const bool xml : {false, true}) {
            std::stringstream stream;
            ASSERT_TRUE(NBXModel::save(m.get(), false, false, stream, xml)) << kind;
            nbx_test::scratch_folder folder;
            const std::string path = folder.file(xml ? "m.xml" : "m.nbx");
            nbx_test::write_file(path, stream.str());
            const model_handle read(NBXModel::readModel(path));
            ASSERT_NE(read, nullptr) << kind << " xml " << xml;
            EXPECT_EQ(nbx_test::describe_tree(*read->as_object(), true), before) << kind << " xml " << xml;
        }
    }
}

}  // namespace
}  // namespace nbx
