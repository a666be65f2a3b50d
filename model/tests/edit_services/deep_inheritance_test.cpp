// Deep inheritance: a table that inherits from a table template gets a
// dependent child for each of the template's columns, check constraints,
// keys and indexes, and the template's later changes reach them.

#include <gtest/gtest.h>

#include <algorithm>

#include "hooks/diagrams/displayed_prop.h"
#include "hooks/diagrams/displayed_type.h"
#include "hooks/diagrams/displayed_type_owner.h"
#include "hooks/keys/index.h"
#include "naming_model.h"
#include "nbx/deep_inheritance.h"
#include "nbx/domain_values.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object_utils.h"

namespace {

using namespace edit_services_test;
namespace deep = nbx::NBXDeepInh;

constexpr std::uint32_t leave_alone_id = 1268;

class DeepInheritance : public ::testing::Test, protected naming_model {
protected:
    void SetUp() override {
        tmpl = m.create(type::table_template, nullptr, "AUDITED");
        created = column(tmpl, "CREATED");
        changed = column(tmpl, "CHANGED");
        check = m.create(type::table_check_constraint, tmpl, "CK_AUDIT");
        orders = table("ORDERS");
        m.commit();
    }
    bool inherit(opf::object* o, opf::object* t) {
        m.commit();
        opf::transaction_object tr(model(), "Change Template");
        return nbx::NBXObject::setInheritsFrom(o, t) && tr.commit();
    }
    static std::vector<opf::object*> kids(const opf::object* o, std::uint32_t t) {
        std::vector<opf::object*> out;
        opf::children_by_type(o, out, t);
        return out;
    }
    static std::vector<std::string> names(const std::vector<opf::object*>& objects) {
        std::vector<std::string> out;
        for (const opf::object* o : objects) out.push_back(nameOf(o));
        return out;
    }
    opf::object* dependentOf(const opf::object* owner, const opf::object* templateChild) {
        return deep::matchingChild(owner, templateChild, false);
    }

    opf::object* tmpl = nullptr;
    opf::object* created = nullptr;
    opf::object* changed = nullptr;
    opf::object* check = nullptr;
    opf::object* orders = nullptr;
};

TEST_F(DeepInheritance, ATableInheritingFromATemplateGetsItsChildren) {
    opf::object* own = column(orders, "CHANGED");  // taken over by name
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();
    ASSERT_TRUE(inherit(orders, tmpl));
    EXPECT_EQ(names(kids(orders, type::column)), (std::vector<std::string>{"CHANGED", "CREATED"}));
    EXPECT_EQ(dependentOf(orders, changed), own);
    for (opf::object* templateChild : {created, changed, check}) {
        opf::object* d = dependentOf(orders, templateChild);
        ASSERT_NE(d, nullptr) << nameOf(templateChild);
        EXPECT_TRUE(d->inherits_from(templateChild, false)) << nameOf(templateChild);
        EXPECT_TRUE(deep::isDeepInhParent(d, templateChild)) << nameOf(templateChild);
        EXPECT_TRUE(deep::isDeepInhDependent(d));
        EXPECT_TRUE(deep::isDeepInhTableDependent(d));
    }
    EXPECT_EQ(kids(orders, type::table_check_constraint).size(), 1u);
    model()->undo();
    EXPECT_EQ(m.bytesWithoutIdCounter(), before) << "undo gives the table back without running the hooks again";
}

TEST_F(DeepInheritance, TemplateChildrenAddedAndRemovedReachEveryInheritingTable) {
    opf::object* lines = table("LINES");
    m.commit();
    ASSERT_TRUE(inherit(orders, tmpl));
    ASSERT_TRUE(inherit(lines, tmpl));
    opf::object* by = column(tmpl, "CHANGED_BY");
    m.commit();
    for (opf::object* t : {orders, lines}) {
        opf::object* d = dependentOf(t, by);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(nameOf(d), "CHANGED_BY") << "the dependent takes the template column's name";
        EXPECT_FALSE(d->has_local_property(name_id));
    }
    opf::object* byInOrders = dependentOf(orders, by);
    const std::uint32_t byId = byInOrders->id();
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(by));
    m.commit();
    EXPECT_EQ(model()->find_object(byId), nullptr) << "a dependent of the removed column alone goes with it";
    EXPECT_EQ(kids(orders, type::column).size(), 2u);
    EXPECT_EQ(kids(lines, type::column).size(), 2u);
}

TEST_F(DeepInheritance, RenamingATemplateColumnRenamesItsDependents) {
    ASSERT_TRUE(inherit(orders, tmpl));
    opf::object* d = dependentOf(orders, created);
    ASSERT_TRUE(rename(created, "CREATED_AT"));
    EXPECT_EQ(nameOf(d), "CREATED_AT");
}

TEST_F(DeepInheritance, DroppingTheTemplateDeletesItsDependentsUnlessLeftAlone) {
    opf::object* lines = table("LINES");
    opf::object* builtIn = nbx::NBXObject::inheritsFromFirst(orders);
    m.commit();
    ASSERT_TRUE(inherit(orders, tmpl));
    ASSERT_TRUE(inherit(lines, tmpl));
    ASSERT_TRUE(setValue(lines, leave_alone_id, opf::bool_property(true)));
    ASSERT_NE(builtIn, nullptr);
    ASSERT_TRUE(inherit(orders, builtIn));
    EXPECT_TRUE(kids(orders, type::column).empty());
    EXPECT_TRUE(kids(orders, type::table_check_constraint).empty());
    ASSERT_TRUE(inherit(lines, builtIn));
    EXPECT_EQ(kids(lines, type::column).size(), 2u) << "with Deep Inh Leave Along the children stay";
}

TEST_F(DeepInheritance, ReplacingTheTemplateKeepsDependentsTheNewOneAlsoHas) {
    opf::object* other = m.create(type::table_template, nullptr, "STAMPED");
    opf::object* otherCreated = column(other, "CREATED");
    m.commit();
    ASSERT_TRUE(inherit(orders, tmpl));
    opf::object* d = dependentOf(orders, created);
    ASSERT_TRUE(inherit(orders, other));
    EXPECT_EQ(dependentOf(orders, otherCreated), d);
    EXPECT_TRUE(d->inherits_from(otherCreated, false));
    EXPECT_FALSE(d->inherits_from(created, false));
    EXPECT_TRUE(deep::isDeepInhParent(d, otherCreated));
    EXPECT_FALSE(deep::isDeepInhParent(d, created));
    EXPECT_EQ(names(kids(orders, type::column)), (std::vector<std::string>{"CREATED"})) << "CHANGED had no match";
}

TEST_F(DeepInheritance, MovingATemplateColumnMovesItsDependents) {
    opf::object* third = column(tmpl, "VERSION");
    opf::object* fourth = column(tmpl, "NOTE");
    m.commit();
    ASSERT_TRUE(inherit(orders, tmpl));
    ASSERT_EQ(names(kids(orders, type::column)), (std::vector<std::string>{"CREATED", "CHANGED", "VERSION", "NOTE"}));
    m.begin();
    ASSERT_TRUE(tmpl->set_child_order(created, static_cast<std::uint32_t>(tmpl->child_position(third))));
    m.commit();
    ASSERT_EQ(names(kids(tmpl, type::column)), (std::vector<std::string>{"CHANGED", "VERSION", "CREATED", "NOTE"}));
    EXPECT_EQ(names(kids(orders, type::column)), (std::vector<std::string>{"CHANGED", "VERSION", "CREATED", "NOTE"}));
    (void)fourth;
}

TEST_F(DeepInheritance, RenamingADependentColumnToASiblingsNameMergesThem) {
    opf::object* other = m.create(type::table_template, nullptr, "OTHER");
    opf::object* otherChanged = column(other, "MODIFIED");
    m.commit();
    ASSERT_TRUE(inherit(orders, tmpl));
    m.begin();
    ASSERT_TRUE(orders->add_inherits_from(other));
    m.commit();
    opf::object* fromTmpl = dependentOf(orders, changed);
    opf::object* fromOther = dependentOf(orders, otherChanged);
    ASSERT_NE(fromOther, nullptr);
    ASSERT_NE(fromTmpl, fromOther);
    const std::uint32_t mergedId = fromOther->id();
    // The unique-name rule, which runs first, would refuse the name outright.
    nbx::NBXUniqueNameOption allow;
    allow.objectType = type::column;
    allow.option = nbx::NBXUniqueNameOption::Allow;
    opf::vector_property records;
    records.push_back(new nbx::unique_name_option_property(allow));
    ASSERT_TRUE(setValue(root(), 831, records));
    ASSERT_TRUE(rename(fromOther, "CHANGED"));
    EXPECT_EQ(model()->find_object(mergedId), nullptr) << "merged into its sibling";
    EXPECT_TRUE(fromTmpl->inherits_from(otherChanged, false));
    EXPECT_TRUE(deep::isDeepInhParent(fromTmpl, otherChanged));
    EXPECT_TRUE(deep::isDeepInhParent(fromTmpl, changed));
}

// Each configured template type hands each of its configured child types on:
// linking gives the inheriting object a dependent child that inherits from
// the template's child and lists it as its deep parent; unlinking takes the
// dependent away again (none of these types keeps it).
struct deep_type_case {
    const char* what;
    std::uint32_t templateType;
    std::uint32_t inheritingType;  // a column is made in a table, anything else in the model
    std::uint32_t childType;
};

constexpr std::uint32_t deep_role_template = 333;
constexpr std::uint32_t deep_system_privilege = 330;
constexpr std::uint32_t deep_object_privilege = 331;
constexpr std::uint32_t deep_role_privilege = 332;

const deep_type_case deep_type_cases[] = {
    {"table template: column", type::table_template, type::table, type::column},
    {"table template: check constraint", type::table_template, type::table, type::table_check_constraint},
    {"table template: trigger", type::table_template, type::table, type::trigger},
    {"table template: key", type::table_template, type::table, type::key_constraint},
    {"table template: index", type::table_template, type::table, type::index},
    {"column template: check constraint", type::column_template, type::column, type::column_check_constraint},
    {"column template: default", type::column_template, type::column, type::default_type},
    {"role template: system privilege", deep_role_template, type::role, deep_system_privilege},
    {"role template: object privilege", deep_role_template, type::role, deep_object_privilege},
    {"role template: role privilege", deep_role_template, type::role, deep_role_privilege},
    {"user template: system privilege", type::user_template, type::user, deep_system_privilege},
    {"user template: object privilege", type::user_template, type::user, deep_object_privilege},
    {"user template: role privilege", type::user_template, type::user, deep_role_privilege},
};

class DeepInheritanceByType : public ::testing::Test, protected naming_model {
protected:
    // Each in a transaction of its own, as the program makes the change.
    bool link(opf::object* o, opf::object* from) {
        m.commit();
        opf::transaction_object tr(model(), "Link");
        return o->add_inherits_from(from) && tr.commit();
    }
    bool unlink(opf::object* o, opf::object* from) {
        m.commit();
        opf::transaction_object tr(model(), "Unlink");
        return o->cancel_inherits_from(from) && tr.commit();
    }
    // A perspective template with only the entries the test gives it: it
    // stops inheriting from the model's default template.
    opf::object* perspectiveTemplate(const std::string& name) {
        opf::object* p = m.create(type::perspective_template, nullptr, name);
        std::vector<opf::object*> parents;
        if (p != nullptr) p->inherits_from_list(parents);
        for (opf::object* parent : parents)
            if (!p->cancel_inherits_from(parent)) return nullptr;
        return p;
    }
};

TEST_F(DeepInheritanceByType, EachConfiguredChildTypeIsLinkedAndUnlinked) {
    for (const deep_type_case& c : deep_type_cases) {
        SCOPED_TRACE(c.what);
        opf::object* tmpl = m.create(c.templateType, nullptr, std::string("TMPL_") + std::to_string(c.childType));
        opf::object* templateChild = m.create(c.childType, tmpl);
        ASSERT_NE(templateChild, nullptr);
        const std::string name = std::string("O_") + std::to_string(c.templateType) + "_" + std::to_string(c.childType);
        opf::object* o =
            c.inheritingType == type::column ? column(table(name), "C") : m.create(c.inheritingType, nullptr, name);
        ASSERT_NE(o, nullptr);
        m.commit();
        ASSERT_TRUE(link(o, tmpl));
        opf::object* d = deep::matchingChild(o, templateChild, false);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->owner(), o);
        EXPECT_EQ(d->type(), c.childType);
        EXPECT_TRUE(d->inherits_from(templateChild, false));
        EXPECT_TRUE(deep::isDeepInhParent(d, templateChild));
        EXPECT_TRUE(deep::isDeepInhDependent(d));
        const std::uint32_t dependentId = d->id();
        ASSERT_TRUE(unlink(o, tmpl));
        EXPECT_EQ(model()->find_object(dependentId), nullptr) << "a dependent of nothing else goes";
        EXPECT_EQ(deep::matchingChild(o, templateChild, false), nullptr);
    }
}

// An index that inherits from a template's index gets a member for each of
// the template index's members, on the inheriting table's own column.
TEST_F(DeepInheritanceByType, AnInheritedIndexGetsTheTemplateIndexMembers) {
    opf::object* tmpl = m.create(type::table_template, nullptr, "KEYED");
    opf::object* code = column(tmpl, "CODE");
    opf::object* tmplIndex = m.create(type::index, tmpl, "IX_CODE");
    opf::object* tmplMember = nbx::keys::NBXIndex::addColumn(tmplIndex, code);
    ASSERT_NE(tmplMember, nullptr);
    opf::object* t = table("PARTS");
    m.commit();
    ASSERT_TRUE(link(t, tmpl));
    opf::object* ownCode = deep::matchingChild(t, code, false);
    opf::object* ownIndex = deep::matchingChild(t, tmplIndex, false);
    ASSERT_NE(ownCode, nullptr);
    ASSERT_NE(ownIndex, nullptr);
    ASSERT_EQ(ownIndex->owner(), t);
    opf::object* member = deep::matchingChild(ownIndex, tmplMember, false);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->owner(), ownIndex);
    EXPECT_TRUE(member->inherits_from(tmplMember, false));
    EXPECT_TRUE(deep::isDeepInhParent(member, tmplMember));
    EXPECT_EQ(ownIndex->num_children_of_type(type::index_member), 1u);
    std::vector<opf::object*> indexed;
    nbx::keys::NBXIndex::columns(ownIndex, indexed);
    EXPECT_EQ(indexed, std::vector<opf::object*>{ownCode}) << "the member stands on the table's own column";
    const std::uint32_t memberId = member->id();
    ASSERT_TRUE(unlink(ownIndex, tmplIndex));
    EXPECT_EQ(model()->find_object(memberId), nullptr) << "the index's unlink takes the member away";
}

// The same holds one level down for a column: the table's column made for
// a template column gets that column's check constraint.
TEST_F(DeepInheritanceByType, AnInheritedColumnGetsTheTemplateColumnsCheckConstraint) {
    opf::object* tmpl = m.create(type::table_template, nullptr, "CHECKED");
    opf::object* qty = column(tmpl, "QTY");
    opf::object* positive = m.create(type::column_check_constraint, qty, "CK_QTY");
    ASSERT_NE(positive, nullptr);
    opf::object* t = table("STOCK");
    ASSERT_TRUE(link(t, tmpl));
    opf::object* ownQty = deep::matchingChild(t, qty, false);
    ASSERT_NE(ownQty, nullptr);
    opf::object* ownCheck = deep::matchingChild(ownQty, positive, false);
    ASSERT_NE(ownCheck, nullptr);
    EXPECT_EQ(ownCheck->owner(), ownQty);
    EXPECT_TRUE(ownCheck->inherits_from(positive, false));
    EXPECT_TRUE(deep::isDeepInhParent(ownCheck, positive));
}

// A perspective template that inherits from another gets a display entry
// for each of the other's entries, down to the entries' own entries.
TEST_F(DeepInheritanceByType, APerspectiveTemplateInheritsTheDisplayEntries) {
    using nbx::diagrams::NBXDisplayedProp;
    using nbx::diagrams::NBXDisplayedType;
    opf::object* shown = perspectiveTemplate("SHOWN");
    opf::object* heir = perspectiveTemplate("HEIR");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(heir, nullptr);
    opf::object* tables = m.create(type::displayed_child_type, shown);
    ASSERT_TRUE(NBXDisplayedType::setObjType(tables, type::table));
    opf::object* comment = m.create(type::displayed_property, tables);
    ASSERT_TRUE(NBXDisplayedProp::setPropType(comment, 39));
    m.commit();
    ASSERT_TRUE(link(heir, shown));
    opf::object* ownTables = deep::matchingChild(heir, tables, false);
    ASSERT_NE(ownTables, nullptr);
    EXPECT_EQ(ownTables->owner(), heir);
    EXPECT_TRUE(ownTables->inherits_from(tables, false));
    EXPECT_TRUE(deep::isDeepInhParent(ownTables, tables));
    EXPECT_EQ(NBXDisplayedType::objType(ownTables), type::table);
    opf::object* ownComment = deep::matchingChild(ownTables, comment, false);
    ASSERT_NE(ownComment, nullptr);
    EXPECT_EQ(ownComment->owner(), ownTables);
    EXPECT_TRUE(ownComment->inherits_from(comment, false));
    EXPECT_TRUE(deep::isDeepInhParent(ownComment, comment));
    EXPECT_EQ(ownTables->num_children_of_type(type::displayed_property),
              tables->num_children_of_type(type::displayed_property))
        << "the template's entries, no others";
    const std::uint32_t tablesId = ownTables->id();
    ASSERT_TRUE(unlink(heir, shown));
    EXPECT_EQ(model()->find_object(tablesId), nullptr);
    EXPECT_EQ(heir->num_children_of_type(type::displayed_child_type), 0u);
}

// The display entries a perspective template gets later reach the
// perspectives of the diagrams, as the user adds them: made first, told
// what they show after. An entry the perspective already shows itself is
// taken over, never shown twice; one it lacks is made and joins its order.
struct later_entry_case {
    const char* what;
    std::uint32_t under;  // 0: the template itself, else the object type of its entry to add below
    std::uint32_t entryType;
    std::uint32_t key;
    bool shownAlready;  // the perspective has an entry of its own for the key
};

constexpr std::uint32_t later_entry_schema = 9;
constexpr std::uint32_t later_entry_sequence = 36;
constexpr std::uint32_t later_entry_note = 647;
constexpr std::uint32_t later_entry_create_script = 427;

const later_entry_case later_entry_cases[] = {
    {"schemas, shown already", 0, type::displayed_child_type, later_entry_schema, true},
    {"sequences, not shown", 0, type::displayed_child_type, later_entry_sequence, false},
    {"a table's note, shown already", type::table, type::displayed_property, later_entry_note, true},
    {"a table's create script, not shown", type::table, type::displayed_property, later_entry_create_script, false},
};

std::vector<opf::object*> laterEntryChildren(const opf::object* owner, std::uint32_t type) {
    std::vector<opf::object*> out;
    opf::children_by_type(owner, out, type);
    return out;
}

std::uint32_t laterEntryKey(const opf::object* entry) {
    using nbx::diagrams::NBXDisplayedProp;
    using nbx::diagrams::NBXDisplayedType;
    return entry->type() == type::displayed_property ? static_cast<std::uint32_t>(NBXDisplayedProp::propType(entry))
                                                     : NBXDisplayedType::objType(entry);
}

bool setLaterEntryKey(opf::object* entry, std::uint32_t key) {
    using nbx::diagrams::NBXDisplayedProp;
    using nbx::diagrams::NBXDisplayedType;
    return entry->type() == type::displayed_property ? NBXDisplayedProp::setPropType(entry, key)
                                                     : NBXDisplayedType::setObjType(entry, key);
}

TEST_F(DeepInheritanceByType, AnEntryAPerspectiveTemplateGetsLaterIsMatchedByWhatItShows) {
    using nbx::diagrams::NBXDisplayedTypeOwner;
    opf::object* perspectiveTemplate = opf::value_of<opf::object*>(*root(), 1181, nullptr);
    ASSERT_NE(perspectiveTemplate, nullptr);
    const opf::object* diagram = nullptr;
    for (const opf::object* subset : laterEntryChildren(root(), type::model_subset))
        if (subset->num_children_of_type(type::diagram) > 0) diagram = subset->child_at(type::diagram, 0);
    ASSERT_NE(diagram, nullptr);
    opf::object* perspective = opf::value_of<opf::object*>(*diagram, 1180, nullptr);
    ASSERT_NE(perspective, nullptr);
    ASSERT_TRUE(perspective->inherits_from(perspectiveTemplate, false));
    for (const later_entry_case& c : later_entry_cases) {
        SCOPED_TRACE(c.what);
        opf::object* templateOwner =
            c.under == 0 ? perspectiveTemplate : NBXDisplayedTypeOwner::displayedType(perspectiveTemplate, c.under);
        opf::object* ownOwner = c.under == 0 ? perspective : NBXDisplayedTypeOwner::displayedType(perspective, c.under);
        ASSERT_NE(templateOwner, nullptr);
        ASSERT_NE(ownOwner, nullptr);
        opf::object* own = nullptr;
        if (c.shownAlready) {
            // The perspective's own entry, as a diagram makes it for what is put on it.
            own = m.create(c.entryType, ownOwner);
            ASSERT_NE(own, nullptr);
            ASSERT_TRUE(setLaterEntryKey(own, c.key));
            m.commit();
        }
        opf::object* added = nullptr;
        {
            opf::transaction_object tr(model(), "Add Displayed Entry");
            added = opf::framework::instance().create_object(c.entryType, templateOwner);
            ASSERT_NE(added, nullptr);
            ASSERT_TRUE(tr.commit());
        }
        {
            opf::transaction_object tr(model(), "Set Displayed Entry");
            ASSERT_TRUE(setLaterEntryKey(added, c.key));
            ASSERT_TRUE(tr.commit());
        }
        std::vector<opf::object*> showing;
        for (opf::object* entry : laterEntryChildren(ownOwner, c.entryType))
            if (laterEntryKey(entry) == c.key) showing.push_back(entry);
        ASSERT_EQ(showing.size(), 1u) << "entries of the perspective that show " << c.key;
        if (own != nullptr) { EXPECT_EQ(showing.front(), own) << "the perspective's own entry is taken over"; }
        EXPECT_TRUE(showing.front()->inherits_from(added, false));
        EXPECT_TRUE(deep::isDeepInhParent(showing.front(), added));
        std::vector<opf::object*> order;
        NBXDisplayedTypeOwner::displayedItems(ownOwner, order);
        EXPECT_EQ(std::count(order.begin(), order.end(), showing.front()), 1) << "in the perspective's order";
    }
}

// Display entries correspond by what they show, not by their names: a
// Displayed Property keeps any name it is given.
TEST_F(DeepInheritanceByType, DisplayEntriesMatchByTheirKeyBeforeTheirName) {
    using nbx::diagrams::NBXDisplayedProp;
    using nbx::diagrams::NBXDisplayedType;
    opf::object* heir = perspectiveTemplate("HEIR");
    ASSERT_NE(heir, nullptr);
    opf::object* tables = m.create(type::displayed_child_type, heir);
    ASSERT_TRUE(NBXDisplayedType::setObjType(tables, type::table));
    opf::object* misnamed = m.create(type::displayed_property, tables, "Comment");  // shows the name
    ASSERT_TRUE(NBXDisplayedProp::setPropType(misnamed, 1));
    opf::object* comment = m.create(type::displayed_property, tables);
    ASSERT_TRUE(NBXDisplayedProp::setPropType(comment, 39));
    opf::object* other = perspectiveTemplate("OTHER");
    ASSERT_NE(other, nullptr);
    opf::object* otherTables = m.create(type::displayed_child_type, other);
    ASSERT_TRUE(NBXDisplayedType::setObjType(otherTables, type::table));
    opf::object* otherComment = m.create(type::displayed_property, otherTables, "Comment");
    ASSERT_TRUE(NBXDisplayedProp::setPropType(otherComment, 39));
    opf::object* otherNote = m.create(type::displayed_property, otherTables, "Comment");
    ASSERT_TRUE(NBXDisplayedProp::setPropType(otherNote, later_entry_note));
    m.commit();
    EXPECT_EQ(deep::matchingChild(heir, otherTables, false), tables);
    EXPECT_EQ(deep::matchingChild(tables, otherComment, false), comment);
    // Nothing shows the note: the name is asked then.
    EXPECT_EQ(deep::matchingChild(tables, otherNote, false), misnamed);
}

// A display entry is ready to be inherited once it knows what it shows;
// any other object is ready at once.
TEST_F(DeepInheritanceByType, ADisplayEntryIsReadyOnceItsKeyIsSet) {
    using nbx::diagrams::NBXDisplayedProp;
    using nbx::diagrams::NBXDisplayedType;
    struct ready_case {
        std::uint32_t type;
        std::uint32_t key;  // 0: none
        bool ready;
    };
    opf::object* owner = perspectiveTemplate("OWNER");
    opf::object* tables = m.create(type::displayed_child_type, owner);
    ASSERT_TRUE(NBXDisplayedType::setObjType(tables, type::table));
    const ready_case cases[] = {
        {type::displayed_child_type, 0, false},
        {type::displayed_child_type, type::view, true},
        {type::displayed_property, 0, false},
        {type::displayed_property, 39, true},
        {type::displayed_option, 0, false},
        {type::displayed_option, 1, true},
        {type::table, 0, true},
    };
    for (const ready_case& c : cases) {
        opf::object* o = m.create(c.type, c.type == type::table ? root() : tables);
        ASSERT_NE(o, nullptr) << c.type;
        if (c.key != 0) {
            const std::uint32_t key = c.type == type::displayed_child_type ? 1114u
                                      : c.type == type::displayed_property ? 1115u
                                                                           : 1177u;
            ASSERT_TRUE(m.set(o, key, opf::int_property(static_cast<std::int32_t>(c.key))));
        }
        EXPECT_EQ(deep::isReadyForDeepInh(o), c.ready) << c.type << " key " << c.key;
    }
}

// A Lob Storage that inherits from another gets a dependent for each Lob
// Storage that one holds, and for each it gets later; a removed one takes
// its dependent along, but a Lob Storage has no unlinking: one that stops
// inheriting keeps its dependents.
TEST_F(DeepInheritanceByType, ALobStorageFollowsTheLobStoragesOfTheOneItInheritsFrom) {
    ASSERT_NE(m.useDatabase(type::oracle_11g), nullptr);
    opf::object* t = table("DOCS");
    opf::object* followed = m.create(type::lob_storage, column(t, "BODY"), "LS_BODY");
    opf::object* follower = m.create(type::lob_storage, column(t, "NOTE"), "LS_NOTE");
    ASSERT_NE(followed, nullptr);
    ASSERT_NE(follower, nullptr);
    opf::object* first = m.create(type::lob_storage, followed, "LS_FIRST");
    ASSERT_NE(first, nullptr);
    m.commit();
    ASSERT_TRUE(link(follower, followed));
    const auto expectDependent = [&](opf::object* templateChild) -> opf::object* {
        opf::object* d = deep::matchingChild(follower, templateChild, false);
        if (d == nullptr) return nullptr;
        EXPECT_EQ(d->owner(), follower);
        EXPECT_TRUE(d->inherits_from(templateChild, false));
        EXPECT_TRUE(deep::isDeepInhParent(d, templateChild));
        return d;
    };
    opf::object* firstDependent = expectDependent(first);
    ASSERT_NE(firstDependent, nullptr);
    opf::object* second = m.create(type::lob_storage, followed, "LS_SECOND");
    m.commit();
    opf::object* secondDependent = expectDependent(second);
    ASSERT_NE(secondDependent, nullptr) << "a Lob Storage added later reaches the follower";
    const std::uint32_t firstId = firstDependent->id();
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(first));
    m.commit();
    EXPECT_EQ(model()->find_object(firstId), nullptr) << "the removed one takes its dependent along";
    ASSERT_TRUE(unlink(follower, followed));
    EXPECT_EQ(secondDependent->state(), opf::state_normal) << "kept: a Lob Storage unlinks nothing";
    EXPECT_EQ(secondDependent->owner(), follower);
}

}  // namespace
