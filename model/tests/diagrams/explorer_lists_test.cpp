// Explorer lists and folders: the leaf level a list keeps, the names and
// settings it reads, its results, and its copy for one value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "hooks/diagrams/explorer_list.h"
#include "hooks/diagrams/explorer_list_child.h"
#include "hooks/diagrams/model_subset.h"
#include "kind_model.h"
#include "nbx/explorer_lists.h"
#include "nbx/meta_type_ids.h"
#include "nbx/type_paths.h"
#include "nbx/model.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/message.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/property.h"

namespace {

using nbx::diagrams::NBXExplorerFolder;
using nbx::diagrams::NBXExplorerList;
using nbx::diagrams::NBXExplorerListChild;
namespace type = nbx::meta_type;

std::string explorerListsTestNameOf(const opf::object* o) { return opf::value_of<std::string>(*o, 1); }

std::string typeName(nbx_test::object_test_model& m, std::uint32_t t) {
    return nbx::NBXModel::metaNameObj(&m.model(), t, nbx::NBXModel::databaseType(&m.model()));
}

// A list with one level per type, built as the wizard builds it.
opf::object* makeList(nbx_test::object_test_model& m, const std::string& name, std::vector<std::uint32_t> types,
                      opf::object* place = nullptr) {
    opf::object* list = m.create(type::explorer_list, place, name);
    opf::object* owner = list;
    for (const std::uint32_t t : types) owner = NBXExplorerList::createExplorerListType(owner, t);
    return owner != nullptr ? list : nullptr;
}

TEST(ExplorerList, TheDeepestLevelIsTheLeafAndDeletingALevelMovesItUp) {
    nbx_test::object_test_model m;
    opf::object* list = makeList(m, "Three", {type::table, type::column, type::check_constraint});
    ASSERT_NE(list, nullptr);
    opf::object* top = NBXExplorerListChild::childList(list, 0);
    opf::object* middle = NBXExplorerListChild::childList(top, type::column);
    opf::object* leaf = NBXExplorerListChild::childList(middle, 0);
    EXPECT_EQ(NBXExplorerList::leafExplorerListChild(list), leaf);
    EXPECT_EQ(NBXExplorerList::depth(list), 3);
    EXPECT_EQ(NBXExplorerList::depth(middle), 1);
    EXPECT_EQ(NBXExplorerList::topListType(list), type::table);
    EXPECT_EQ(NBXExplorerList::objType(list), type::check_constraint);
    EXPECT_EQ(NBXExplorerListChild::explorerListOwner(leaf), list);
    EXPECT_EQ(NBXExplorerList::createExplorerListType(list, type::table), top) << "an existing level is found";
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(leaf));
    EXPECT_EQ(NBXExplorerList::leafExplorerListChild(list), middle);
    ASSERT_TRUE(opf::framework::instance().delete_object(top));
    EXPECT_EQ(NBXExplorerList::leafExplorerListChild(list), nullptr);
    EXPECT_EQ(NBXExplorerList::objType(list), 0u);
    EXPECT_EQ(NBXExplorerList::depth(list), 0);
    m.commit();
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
}

TEST(ExplorerList, AListNamedByTheWizardReadsAsItsLeafAndAFreeNameStands) {
    nbx_test::object_test_model m;
    opf::object* wizard = makeList(m, "Explorer List 3", {type::table, type::column});
    opf::object* free = makeList(m, "My columns", {type::column});
    opf::object* empty = makeList(m, "explorer list 4", {});
    EXPECT_EQ(explorerListsTestNameOf(wizard), typeName(m, type::column));
    EXPECT_EQ(explorerListsTestNameOf(free), "My columns");
    EXPECT_EQ(explorerListsTestNameOf(empty), "explorer list 4") << "no leaf, no leaf name";
    EXPECT_EQ(explorerListsTestNameOf(NBXExplorerListChild::childList(wizard, 0)), typeName(m, type::table))
        << "levels: their type";
}

struct SortCase {
    std::vector<std::uint32_t> levels;
    bool can_sort;
};

TEST(ExplorerList, OnlyAOneTypeListOfNeitherTablesNorViewsSortsByGeneration) {
    const SortCase cases[] = {
        {{type::index}, true},
        {{type::table}, false},
        {{type::view}, false},
        {{type::table, type::column}, false},
        {{}, true},
    };
    nbx_test::object_test_model m;
    for (const SortCase& c : cases) {
        opf::object* list = makeList(m, "L", c.levels);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(NBXExplorerList::canUseSortOption(list), c.can_sort) << c.levels.size();
    }
}

TEST(ExplorerList, SettingsReadTheirDefaultsAndSchemaNamesNeverInALogicalModel) {
    for (const std::uint32_t kind : {nbx::NBXModel::m_defaultDatabaseType, static_cast<std::uint32_t>(type::logical)}) {
        nbx_test::kind_model km(kind);
        opf::object* list = makeList(km.m, "Tables", {type::table});
        const bool logical = kind == type::logical;
        EXPECT_EQ(opf::value_of<bool>(*list, NBXExplorerList::include_schema_name, false), !logical);
        ASSERT_TRUE(km.m.set(list, NBXExplorerList::include_schema_name, opf::bool_property(true)));
        EXPECT_EQ(opf::value_of<bool>(*list, NBXExplorerList::include_schema_name, false), !logical);
        EXPECT_EQ(NBXExplorerList::viewType(list), NBXExplorerList::DefaultView);
        EXPECT_EQ(NBXExplorerList::sortType(list), NBXExplorerList::Alphabetical);
        EXPECT_FALSE(opf::value_of<bool>(*list, NBXExplorerList::prefix_qualifying_names, true));
        opf::object* columns = makeList(km.m, "C", {type::table, type::column});
        EXPECT_EQ(NBXExplorerList::parentTypes(columns),
                  typeName(km.m, type::table) + "." + typeName(km.m, type::column));
    }
}

TEST(ExplorerList, ResultsAreTheLeafsFilteredObjects) {
    nbx_test::object_test_model m;
    opf::object* list = makeList(m, "Columns", {type::table, type::column});
    for (const opf::object* level = NBXExplorerListChild::childList(list, 0); level != nullptr;
         level = NBXExplorerListChild::childList(level, 0)) {
        ASSERT_NE(level->child_at(type::filter, 0), nullptr);
        ASSERT_TRUE(m.set(level->child_at(type::filter, 0), 1162, opf::int_property(0)));
    }
    opf::object* a = m.create(type::table, nullptr, "A");
    opf::object* b = m.create(type::table, nullptr, "B");
    opf::object* a1 = m.create(type::column, a, "A1");
    opf::object* b1 = m.create(type::column, b, "B1");
    m.commit();
    std::vector<opf::object*> found;
    NBXExplorerList::results(list, found);
    EXPECT_EQ(found, (std::vector<opf::object*>{a1, b1}));
    EXPECT_TRUE(NBXExplorerList::isResultMember(list, b1));
    EXPECT_FALSE(NBXExplorerList::isResultMember(list, nullptr));
    EXPECT_TRUE(NBXExplorerList::hasChildren(list));
    found.clear();
    NBXExplorerList::resultsWithTopLevelObject(list, found, a);
    EXPECT_EQ(found, std::vector<opf::object*>{a1}) << "only A's own columns";

    opf::object* subset = m.create(type::model_subset, nullptr, "S");
    ASSERT_TRUE(nbx::diagrams::NBXModelSubset::addObject(subset, a));
    EXPECT_TRUE(NBXExplorerList::isCommonWithSubset(list, subset, a1, false));
    EXPECT_FALSE(NBXExplorerList::isCommonWithSubset(list, subset, b1, true)) << "B is not in the subset";
    EXPECT_FALSE(NBXExplorerList::isCommonWithSubset(list, subset, m.root(), true));
    EXPECT_TRUE(NBXExplorerList::isCommonWithSubset(list, nullptr, b1, true));
}

// The levels below the top one that hold the object among their candidates.
std::vector<const opf::object*> levelsOfferedTo(const opf::object* top, const opf::object* o) {
    std::vector<const opf::object*> levels;
    for (const opf::object* level = NBXExplorerListChild::childList(top, 0); level != nullptr;
         level = NBXExplorerListChild::childList(level, 0)) {
        const opf::value_ref candidates = level->read_property(1173);
        const opf::vector_property* list = candidates.as_vector();
        if (list == nullptr) continue;
        for (const opf::abstract_property* element : list->elements()) {
            const auto* reference = dynamic_cast<const opf::reference_property*>(element);
            if (reference != nullptr && reference->value() == o) levels.push_back(level);
        }
    }
    return levels;
}

TEST(ExplorerList, ANewChildOfAListedTableGoesOnlyToTheLevelListingItsType) {
    struct child_case {
        const char* what;
        std::vector<std::uint32_t> levels;
        std::uint32_t child_type;
        bool handed_on;
    };
    const std::vector<child_case> cases = {
        {"a column below a column level", {type::table, type::column}, type::column, true},
        {"an index below a column level", {type::table, type::column}, type::index, false},
        {"an index below an index level", {type::table, type::index}, type::index, true},
        {"a column where no level is below", {type::table}, type::column, false},
    };
    for (const child_case& c : cases) {
        SCOPED_TRACE(c.what);
        nbx_test::object_test_model m;
        opf::object* list = makeList(m, "List", c.levels);
        ASSERT_NE(list, nullptr);
        for (opf::object* level = NBXExplorerListChild::childList(list, 0); level != nullptr;
             level = NBXExplorerListChild::childList(level, 0)) {
            ASSERT_NE(level->child_at(type::filter, 0), nullptr);
            ASSERT_TRUE(m.set(level->child_at(type::filter, 0), 1162, opf::int_property(0)));
        }
        opf::object* table = m.create(type::table, nullptr, "A");
        opf::object* child = m.create(c.child_type, table, "");
        ASSERT_NE(child, nullptr);
        m.commit();
        const opf::object* top = NBXExplorerListChild::childList(list, 0);
        const opf::object* below = NBXExplorerListChild::childList(top, 0);
        ASSERT_EQ(below != nullptr, c.levels.size() > 1);
        const std::vector<const opf::object*> expected =
            c.handed_on ? std::vector<const opf::object*>{below} : std::vector<const opf::object*>{};
        EXPECT_EQ(levelsOfferedTo(top, child), expected);
    }
}

TEST(ExplorerList, TheNewModelsListsOfAllObjectsAreFoundInTheirFolders) {
    nbx_test::object_test_model m;
    opf::object* tables = NBXExplorerList::findAllObjectsList(m.root(), type::table);
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(NBXExplorerList::objType(tables), type::table);
    EXPECT_EQ(NBXExplorerList::findAllObjectsList(tables, type::table), tables);
    EXPECT_EQ(NBXExplorerList::findAllObjectsList(tables, type::view), nullptr);
    opf::object* folder = m.create(type::explorer_folder, nullptr, "F");
    EXPECT_FALSE(NBXExplorerFolder::hasChildren(folder));
    opf::object* inner = makeList(m, "Indexes", {type::index}, folder);
    ASSERT_NE(NBXExplorerList::leafFilter(inner), nullptr);
    ASSERT_TRUE(m.set(NBXExplorerList::leafFilter(inner), 1162, opf::int_property(0)));
    EXPECT_TRUE(NBXExplorerFolder::hasChildren(folder));
    EXPECT_TRUE(NBXExplorerFolder::isExplorerFolder(folder));
    EXPECT_EQ(NBXExplorerList::findAllObjectsList(folder, type::index), inner);
}

TEST(ExplorerList, ACopyForOneValueTestsThatValueAtItsLeaf) {
    nbx_test::object_test_model m;
    opf::object* list = makeList(m, "Columns of tables", {type::table, type::column});
    opf::object* top = NBXExplorerListChild::childList(list, 0);
    opf::object* top_filter = top->child_at(type::filter, 0);
    ASSERT_NE(top_filter, nullptr);
    ASSERT_TRUE(m.set(top_filter, 1162, opf::int_property(1)));
    ASSERT_TRUE(top_filter->append_vecprop_element(1163, opf::string_property("T1")));
    ASSERT_TRUE(m.set(NBXExplorerList::leafFilter(list), 1162, opf::int_property(1)));
    opf::object* copy = NBXExplorerList::copyWithLeafPropValue(list, opf::string_property("C9"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->owner(), list->owner());
    EXPECT_EQ(NBXExplorerList::depth(copy), 2);
    EXPECT_EQ(NBXExplorerList::objType(copy), type::column);
    const auto firstValue = [](const opf::object* filter) {
        const opf::value_ref values = filter->read_property(1163);
        const auto* list_value = values.as_vector();
        std::string out;
        if (list_value != nullptr && !list_value->empty()) list_value->elements().front()->to_string(out);
        return out;
    };
    EXPECT_EQ(firstValue(NBXExplorerList::leafFilter(copy)), "C9");
    EXPECT_EQ(firstValue(NBXExplorerListChild::childList(copy, 0)->child_at(type::filter, 0)), "T1");
    EXPECT_EQ(opf::value_of<std::int32_t>(*NBXExplorerList::leafFilter(copy), 1162, 0), 1);
}

TEST(ExplorerList, RenamingForADatabaseNamesANamedListAfterItsLeafType) {
    nbx_test::object_test_model m;
    opf::object* list = makeList(m, "Something", {type::table});
    opf::object* leafless = makeList(m, "No levels", {});
    ASSERT_TRUE(NBXExplorerList::renameForDatabase(list, type::logical));
    ASSERT_TRUE(NBXExplorerList::renameForDatabase(leafless, type::logical));
    EXPECT_EQ(explorerListsTestNameOf(leafless), "No levels") << "a list without a leaf is left alone";
    std::string stored;
    list->get_local_property(1)->to_string(stored);
    EXPECT_EQ(stored, nbx::NBXModel::metaNameObj(&m.model(), type::table, type::logical));
}

TEST(ExplorerList, TheWizardsTypePathsNameEachListableTypeByEachChainOfOwners) {
    nbx_test::object_test_model m;
    const opf::meta_filter_ptr listable = nbx::NBXExplorerLists::listableTypes(&m.model());
    const std::vector<nbx::NBXTypePath> paths = nbx::NBXTypePaths::containmentPaths(&m.model(), listable.get());
    ASSERT_FALSE(paths.empty());
    std::vector<std::string> texts;
    for (const nbx::NBXTypePath& p : paths) {
        ASSERT_GE(p.types.size(), 2u) << p.text;
        EXPECT_EQ(p.types.front(), opf::meta_type::model) << p.text;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), p.text), 0) << "offered twice: " << p.text;
        texts.push_back(p.text);
        for (const std::uint32_t t : p.types)
            EXPECT_EQ(std::count(p.types.begin(), p.types.end(), t), 1) << "a type twice in " << p.text;
        const opf::meta_object* meta = m.model().meta_model().meta_object(p.types.back());
        ASSERT_NE(meta, nullptr);
        EXPECT_FALSE(meta->is_abstract()) << p.text;
        EXPECT_TRUE(listable->evaluate(*meta)) << p.text;
        // A list built along the path reads the same text: the wizard finds it again.
        std::vector<std::uint32_t> levels(p.types.begin() + 1, p.types.end());
        opf::object* list = makeList(m, "Along", levels);
        ASSERT_NE(list, nullptr) << p.text;
        EXPECT_EQ(nbx::NBXExplorerLists::parentTypes(list), p.text);
        ASSERT_TRUE(opf::framework::instance().delete_object(list));
    }
    const auto offered = [&](const std::vector<std::uint32_t>& chain) {
        for (const nbx::NBXTypePath& p : paths)
            if (std::vector<std::uint32_t>(p.types.begin() + 1, p.types.end()) == chain) return true;
        return false;
    };
    const auto offeredAnywhere = [&](std::uint32_t t) {
        return std::any_of(paths.begin(), paths.end(), [t](const nbx::NBXTypePath& p) {
            return std::find(p.types.begin(), p.types.end(), t) != p.types.end();
        });
    };
    struct Case {
        const char* what;
        std::vector<std::uint32_t> chain;
    };
    for (const Case& c : std::vector<Case>{
             {"a top-level type", {type::table}},
             {"a child type", {type::table, type::column}},
             {"an index under its table", {type::table, type::index}},
             {"a grandchild", {type::table, type::column, type::column_check_constraint}},
         }) {
        EXPECT_TRUE(offered(c.chain)) << c.what;
    }
    struct Absent {
        const char* what;
        std::uint32_t type;
    };
    for (const Absent& c : std::vector<Absent>{
             {"the lists themselves", type::explorer_list},
             {"a graphics template", type::table_graphics_template},
             {"a database version", type::oracle_9i},
             {"an abstract type", type::generic_database},
         }) {
        EXPECT_FALSE(offeredAnywhere(c.type)) << c.what;
    }
}

// A type two types own is offered under each: a PostgreSQL model's columns of
// tables are not hidden behind those of materialized views.
TEST(ExplorerList, ATypePathIsOfferedUnderEachOwnerType) {
    nbx_test::kind_model km(type::postgresql_9_5);
    const opf::meta_filter_ptr listable = nbx::NBXExplorerLists::listableTypes(&km.m.model());
    const std::vector<nbx::NBXTypePath> paths = nbx::NBXTypePaths::containmentPaths(&km.m.model(), listable.get());
    const auto offered = [&](const std::vector<std::uint32_t>& chain) {
        return std::any_of(paths.begin(), paths.end(), [&chain](const nbx::NBXTypePath& p) {
            return std::vector<std::uint32_t>(p.types.begin() + 1, p.types.end()) == chain;
        });
    };
    EXPECT_TRUE(offered({type::table, type::column}));
    EXPECT_TRUE(offered({type::materialized_view, type::column}));
    EXPECT_TRUE(offered({type::table, type::index}));
    EXPECT_TRUE(offered({type::materialized_view, type::index}));
    EXPECT_LT(paths.size(), 400u) << "a handful of chains per type, not every combination";
}

TEST(ExplorerList, ACopyForALeafValueIsNamedAfterItsLevelAndFilterAndNeedsALeafFilter) {
    nbx_test::object_test_model m;
    opf::object* list = makeList(m, "Columns", {type::table, type::column});
    ASSERT_TRUE(m.set(nbx::NBXExplorerLists::leafFilter(list), 1162, opf::int_property(1)));
    opf::object* copy = nbx::NBXExplorerLists::copyForLeafValue(list, opf::string_property("C9"));
    ASSERT_NE(copy, nullptr);
    const std::string leafFilterName = opf::object_name(nbx::NBXExplorerLists::leafFilter(copy));
    EXPECT_NE(leafFilterName.find("C9"), std::string::npos) << leafFilterName;
    EXPECT_EQ(explorerListsTestNameOf(copy), typeName(m, type::column) + " (" + leafFilterName + ")");
    EXPECT_EQ(nbx::NBXExplorerLists::parentTypes(copy), nbx::NBXExplorerLists::parentTypes(list));

    opf::object* bare = makeList(m, "No levels", {});
    const std::size_t lists = m.root()->num_children_of_type(type::explorer_list);
    EXPECT_EQ(nbx::NBXExplorerLists::copyForLeafValue(bare, opf::string_property("C9")), nullptr);
    EXPECT_EQ(m.root()->num_children_of_type(type::explorer_list), lists) << "nothing of a refused copy is left";
}

// Refuses the levels of an explorer list that joins the model root after it
// started listening: a copy refused half-way.
class RefuseLevelsOfNewLists : public opf::observer {
public:
    bool notify(opf::subject&, const opf::message& msg) override {
        const opf::child_add_message* added = msg.as_child_add();
        if (added == nullptr || !msg.flag_a()) return true;
        if (added->child()->type() == type::explorer_list_object_type) return false;
        if (added->child()->type() == type::explorer_list) return added->child()->attach(this);
        return true;
    }
};

TEST(ExplorerList, ACopyRefusedHalfWayLeavesNothingInTheModel) {
    RefuseLevelsOfNewLists refuse;  // outlives the model, whose objects may still call it
    nbx_test::object_test_model m;
    opf::object* list = makeList(m, "Columns", {type::table, type::column});
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(m.set(nbx::NBXExplorerLists::leafFilter(list), 1162, opf::int_property(1)));
    m.commit();
    const auto modelText = [&m] {
        std::string text;
        EXPECT_TRUE(m.model().write_xml_text(text, false, 0, false));
        const std::size_t tree = text.find("<meta_model");
        return tree == std::string::npos ? text : text.substr(tree);
    };
    const std::string before = modelText();
    m.begin();
    ASSERT_TRUE(m.root()->attach(&refuse));
    EXPECT_EQ(nbx::NBXExplorerLists::copyForLeafValue(list, opf::string_property("C9")), nullptr);
    ASSERT_TRUE(m.root()->detach(&refuse));
    m.commit();
    EXPECT_TRUE(modelText() == before) << "nothing of the copy is left";
}

}  // namespace
