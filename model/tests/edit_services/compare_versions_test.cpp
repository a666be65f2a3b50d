// Two versions of one large model, the second with a known set of edits
// (tables and columns renamed, datatypes changed, columns added, removed and
// moved, keys and relations renamed): the compare finds exactly those
// edits, each on the object it was made to, renamed objects paired;
// merging them all into the first version leaves nothing to tell apart, and
// undoing the merge gives the first version back byte for byte.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "hooks/columns/column_datatype_lookups.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/tables/table_or_view.h"
#include "kind_model.h"
#include "nbx/compare.h"
#include "nbx/meta_type_ids.h"
#include "opf/binary_io.h"
#include "opf/compare.h"
#include "opf/compare_action.h"
#include "opf/compare_nodes.h"
#include "opf/framework.h"
#include "opf/meta_types_filter.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/transaction_object.h"

namespace {

namespace type = nbx::meta_type;
using nbx::NBXCompare;

constexpr int versions_table_count = 2000;
constexpr int versions_edit_kinds = 8;
constexpr int versions_edits_per_kind = 25;
constexpr int versions_first_parent = 1000;  // the parents of relations lie beyond the edited tables
constexpr std::uint32_t versions_datatype_id = 236;
constexpr std::uint32_t versions_primary_key = 314;

opf::object* versionsPrimaryKey(const opf::object* t) {
    return opf::value_of<opf::object*>(*t, versions_primary_key, nullptr);
}

// The tables whose relation is renamed own one from the start.
bool versionsHasRelation(int n) {
    return n < versions_edit_kinds * versions_edits_per_kind && n % versions_edit_kinds == 6;
}

std::string versionsTableName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "T%04d", n);
    return name;
}

// The tables of one version, built the same way each time, so that both
// versions give each object the same id.
std::vector<opf::object*> versionsBuild(nbx_test::kind_model& version) {
    std::vector<opf::object*> tables;
    for (int n = 0; n < versions_table_count; ++n) {
        opf::object* t = version.m.create(type::table, nullptr, versionsTableName(n));
        opf::object* id = version.m.create(type::column, t, "ID");
        if (!version.setType(id, "NUMBER") || !nbx::columns::NBXTableOrViewColumn::setIsPk(id, true)) return {};
        for (const char* name : {"C1", "C2", "C3"})
            if (!version.setType(version.m.create(type::column, t, name), "VARCHAR2")) return {};
        tables.push_back(t);
    }
    for (int n = 0; n < versions_table_count; ++n) {
        if (!versionsHasRelation(n)) continue;
        opf::object* parent = tables[versions_first_parent + n];
        opf::object* r = version.m.create(type::relation, tables[n]);
        if (r == nullptr || !version.m.set(r, 1254, opf::short_property(1)) ||
            !version.m.set(r, 57, opf::reference_property(parent)) ||
            !version.m.set(r, 309, opf::reference_property(versionsPrimaryKey(parent))))
            return {};
    }
    version.m.commit();
    return tables;
}

// The lists of a table's columns follow a column that comes or goes.
bool versionsFollowsColumns(std::uint32_t property_id) {
    return property_id == 225 || property_id == 1220 || property_id == 1224;
}

// Every differing pair or one-sided object, once: a pair counts when a
// property of its own differs; a one-sided object stands for its sub-tree.
void versionsDifferences(const opf::object_node* node, std::vector<const opf::object_node*>& out,
                         std::vector<const opf::object_node*>& figures) {
    std::vector<opf::object_node*> children;
    node->children(children);
    for (const opf::object_node* child : children) {
        if (!child->has_both()) {
            (nbx::diagrams::NBXDrawable::isModelObjectDrawable(child->type()) ? figures : out).push_back(child);
            continue;
        }
        if (child->is_same()) continue;
        std::vector<opf::property_node*> properties;
        child->property_nodes(properties);
        for (const opf::property_node* p : properties) {
            if (!p->is_same() && !versionsFollowsColumns(p->property_id())) {
                out.push_back(child);
                break;
            }
        }
        versionsDifferences(child, out, figures);
    }
}

void versionsIdMap(const opf::object* o, NBXCompare::IdMap& ids) {
    ids.emplace(o->id(), o->id());
    for (const opf::object* child : o->children()) versionsIdMap(child, ids);
}

// The second version: the first one's file opened as a model of its own,
// as a saved version of a model is, so each object keeps its id.
class versions_opened_copy {
public:
    explicit versions_opened_copy(const std::string& file)
        : root_(opf::framework::instance().do_create_object(opf::meta_type::model, nullptr, false)) {
        opf::binary_input in(std::string_view{file});
        read_ = root_->model()->read(in, nullptr, &reason_);
        root_->model()->new_model_id();  // another model, not the first one again
    }
    ~versions_opened_copy() {
        if (root_->model()->in_transaction()) root_->model()->rollback_all_transactions();
        (void)opf::framework::instance().delete_object(root_);
    }
    versions_opened_copy(const versions_opened_copy&) = delete;
    versions_opened_copy& operator=(const versions_opened_copy&) = delete;

    bool read() const { return read_; }
    const std::string& reason() const { return reason_; }
    opf::object* root() const { return root_; }
    opf::model& model() const { return *root_->model(); }

private:
    opf::object* root_;
    bool read_ = false;
    std::string reason_;
};

TEST(CompareVersions, TheKnownEditsAreTheDifferencesAndMergeBackWhole) {
    nbx_test::kind_model first(type::oracle_11g);
    const std::vector<opf::object*> tables = versionsBuild(first);
    ASSERT_EQ(tables.size(), static_cast<std::size_t>(versions_table_count));
    const std::string original = first.m.bytesWithoutIdCounter();
    const versions_opened_copy second(first.m.bytes());
    ASSERT_TRUE(second.read()) << second.reason();
    ASSERT_NE(second.model().model_id(), first.m.model().model_id());
    ASSERT_NE(second.model().find_object(tables.back()->id()), nullptr) << "each object keeps its id";

    opf::object* date = nbx::columns::datatype_lookup::modelTypeNamed(second.root(), "DATE");
    ASSERT_NE(date, nullptr);
    // The edits, each on its own table: renamed tables, renamed columns,
    // datatype changes, added, removed and moved columns, renamed primary
    // keys and relations.
    std::set<std::uint32_t> edited;   // ids of the objects whose nodes must differ
    std::set<std::uint32_t> renamed;  // those of them that must be paired, not dropped and added
    {
        opf::transaction_object edit(&second.model(), "Edit");
        const auto table = [&](int n) { return second.model().find_object(tables[n]->id()); };
        const auto column = [&](int n, const char* name) { return opf::child_by_name(table(n), name, type::column); };
        for (int i = 0; i < versions_edits_per_kind; ++i) {
            const int k = i * versions_edit_kinds;
            ASSERT_TRUE(table(k)->set_property(1, opf::string_property("R" + versionsTableName(k))));
            edited.insert(tables[k]->id());
            renamed.insert(tables[k]->id());
            ASSERT_TRUE(column(k + 1, "C1")->set_property(1, opf::string_property("RENAMED")));
            edited.insert(column(k + 1, "RENAMED")->id());
            renamed.insert(column(k + 1, "RENAMED")->id());
            ASSERT_TRUE(column(k + 2, "C2")->set_property(versions_datatype_id, opf::reference_property(date)));
            edited.insert(column(k + 2, "C2")->id());
            opf::object* added = opf::framework::instance().create_object(type::column, table(k + 3));
            ASSERT_NE(added, nullptr);
            ASSERT_TRUE(added->set_property(1, opf::string_property("ADDED")));
            edited.insert(added->id());
            edited.insert(column(k + 4, "C3")->id());
            ASSERT_TRUE(opf::framework::instance().delete_object(column(k + 4, "C3")));
            opf::object* key = versionsPrimaryKey(table(k + 5));
            ASSERT_NE(key, nullptr);
            // A name the database generates is no difference: this one is
            // written into the DDL. The key's index takes the new name too.
            ASSERT_TRUE(key->set_property(117, opf::bool_property(true)));
            ASSERT_TRUE(key->set_property(1, opf::string_property("PK_RENAMED")));
            edited.insert(key->id());
            renamed.insert(key->id());
            std::vector<opf::object*> indexes;
            opf::children_by_type(table(k + 5), indexes, type::index);
            for (const opf::object* index : indexes)
                if (opf::value_of<opf::object*>(*index, 313, nullptr) == key) {
                    edited.insert(index->id());
                    renamed.insert(index->id());
                }
            std::vector<opf::object*> relations;
            opf::children_by_type(table(k + 6), relations, type::relation);
            ASSERT_EQ(relations.size(), 1u);
            ASSERT_TRUE(relations[0]->set_property(1, opf::string_property("R_RENAMED")));
            edited.insert(relations[0]->id());
            renamed.insert(relations[0]->id());
            ASSERT_TRUE(
                nbx::tables::NBXTableOrView::moveColumnLogicalOrderInDirection(table(k + 7), column(k + 7, "C3"), -1));
            edited.insert(tables[k + 7]->id());
        }
        ASSERT_TRUE(edit.commit());
    }
    // Each edit shows on its object, a key's also on its index.
    ASSERT_EQ(edited.size(), static_cast<std::size_t>((versions_edit_kinds + 1) * versions_edits_per_kind));

    NBXCompare::IdMap leftToRight;
    versionsIdMap(first.m.root(), leftToRight);
    NBXCompare::IdMap rightToLeft = leftToRight;
    const std::shared_ptr<opf::compare> engine =
        NBXCompare::createCompare(&first.m.model(), &second.model(), opf::meta_types_filter(), NBXCompare::Options{},
                                  nullptr, &leftToRight, &rightToLeft);
    ASSERT_NE(engine, nullptr);
    std::vector<const opf::object_node*> differences;
    std::vector<const opf::object_node*> figures;
    versionsDifferences(engine->root_node(), differences, figures);
    std::set<std::uint32_t> found;
    for (const opf::object_node* d : differences) {
        const opf::object* o = d->right() != nullptr ? d->right() : d->left();
        found.insert(o->id());
        EXPECT_TRUE(edited.count(o->id()) != 0) << "not an edit: " << opf::object_name(o) << " of type " << o->type();
        EXPECT_TRUE(renamed.count(o->id()) == 0 || d->has_both()) << "a renamed object not paired: " << o->id();
    }
    for (const opf::object_node* f : figures) {
        const opf::object* shown =
            nbx::diagrams::NBXDrawable::modelObject(f->right() != nullptr ? f->right() : f->left());
        EXPECT_TRUE(shown != nullptr && edited.count(shown->id()) != 0) << "a figure of an object not edited";
    }
    EXPECT_EQ(differences.size(), edited.size());
    EXPECT_EQ(found, edited);

    // Every difference merged into the first version, in one step.
    for (const opf::object_node* d : differences) {
        opf::compare_action a;
        if (d->left() == nullptr) {
            a.kind = opf::compare_action_kind::insert;
            a.source = d->right();
            a.target = engine->counterpart(d->right()->owner(), false);
        } else if (d->right() == nullptr) {
            a.kind = opf::compare_action_kind::remove;
            a.target = d->left();
            a.flag = true;
        } else {
            std::vector<opf::property_node*> properties;
            d->property_nodes(properties);
            for (const opf::property_node* p : properties) {
                if (p->is_same()) continue;
                opf::compare_action set;
                set.kind = opf::compare_action_kind::copy_value;
                set.source = d->right();
                set.target = d->left();
                set.property_id = p->property_id();
                ASSERT_TRUE(engine->add_action(set));
            }
            continue;
        }
        ASSERT_TRUE(engine->add_action(a));
    }
    ASSERT_TRUE(first.m.model().can_undo());
    const std::string before_merge_undo = first.m.model().undo_name();
    ASSERT_TRUE(engine->execute_actions(false));
    EXPECT_NE(first.m.bytesWithoutIdCounter(), original);

    NBXCompare::IdMap againLeftToRight;
    versionsIdMap(first.m.root(), againLeftToRight);
    NBXCompare::IdMap againRightToLeft = againLeftToRight;
    const std::shared_ptr<opf::compare> again =
        NBXCompare::createCompare(&first.m.model(), &second.model(), opf::meta_types_filter(), NBXCompare::Options{},
                                  nullptr, &againLeftToRight, &againRightToLeft);
    ASSERT_NE(again, nullptr);
    std::vector<const opf::object_node*> left_over;
    std::vector<const opf::object_node*> left_over_figures;
    versionsDifferences(again->root_node(), left_over, left_over_figures);
    EXPECT_TRUE(left_over.empty()) << left_over.size() << " differences left after the merge";

    // Undo of the merge gives the first version back, byte for byte.
    while (first.m.model().can_undo() && first.m.model().undo_name() != before_merge_undo) first.m.model().undo();
    EXPECT_EQ(first.m.bytesWithoutIdCounter(), original);
}

}  // namespace
