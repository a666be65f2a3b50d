// A column's template-only rules: which of its properties may come from a
// template only. A column without a template is cut off from all of them
// exactly while it is a foreign key column, and the rules ask that once for
// all eight while none of them changes the model (a foreign_key_column_memo
// keeps the answer). The first test holds the foreign key question to its
// definition on a table of columns; the second holds the kept answer to the
// model as it changes; the third holds the rules run together to the rules
// run one by one, with nothing kept, in every database kind; the fourth
// holds the answers the rules share, worked out once from one source, to
// each property's answer asked alone. The last ones hold the rules to the
// model as it is whenever they are asked again: after a run that changed
// nothing, for another column or after a change; and after a mark they just
// made, judged by another entry or followed by another change.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "column_state.h"
#include "hooks/columns/column.h"
#include "hooks/columns/column_property_ids.h"
#include "hooks/columns/column_rules.h"
#include "hooks/columns/table_or_view_column.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "objects/object_rules.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "tables/property_dependency.h"

namespace template_only_rules {

namespace type = nbx::meta_type;
using nbx::columns::NBXColumn;
using nbx::columns::NBXTableOrViewColumn;
using nbx::object_rules::foreign_key_column_memo;
using nbx::object_rules::isForeignKeyColumn;

constexpr std::uint32_t parent_table_id = 57;
constexpr std::uint32_t relations_id = 306;
constexpr std::uint32_t parent_key_id = 309;
constexpr std::uint32_t primary_key_id = 314;
constexpr std::uint32_t inheritance_parents_id = 1226;
constexpr std::uint32_t temp_parent_column_id = 1233;

// The template-only triggers, in the order the column rule table runs them.
namespace col = nbx::columns::column_property;
constexpr std::uint32_t template_only_triggers[] = {col::not_null,       col::comment,     col::definition,
                                                    col::rtf_definition, col::column_rule, col::auto_increment,
                                                    col::column_default, col::schema};

constexpr std::uint32_t kinds[] = {62, 166, 252, 306, 361};

// The question as it was first written: every list read whole.
bool foreignKeyByDefinition(const opf::object* o) {
    if (o == nullptr || !nbx::object_rules::isColumnKind(o->type())) return false;
    if (o->has_local_property(temp_parent_column_id)) return true;
    std::vector<opf::object*> parents;
    nbx::getObjectVectorPropValue(o, inheritance_parents_id, parents);
    std::vector<opf::object*> entries;
    o->inherits_from_list(entries);
    for (const opf::object* entry : entries) {
        if (!nbx::object_rules::isColumnKind(entry->type()) || nbx::NBXObject::ownerTable(entry) == nullptr) continue;
        if (std::find(parents.begin(), parents.end(), entry) == parents.end()) return true;
    }
    std::vector<opf::object*> related;
    nbx::getObjectVectorPropValue(o, relations_id, related);
    return !related.empty();
}

opf::vector_property refs(std::initializer_list<opf::object*> objects) {
    opf::vector_property v;
    for (opf::object* o : objects) v.push_back(new opf::reference_property(o));
    return v;
}

// A parent table with its key column and a child table related to it: the
// objects each case starts from.
struct related_tables {
    opf::object* parent = nullptr;
    opf::object* key = nullptr;
    opf::object* child = nullptr;
    opf::object* relation = nullptr;
    opf::object* foreign_key = nullptr;
};

related_tables relate(nbx_test::kind_model& km) {
    related_tables r;
    r.parent = km.m.create(type::table, nullptr, "P");
    r.key = km.m.create(type::column, r.parent, "K");
    if (!NBXTableOrViewColumn::setIsPk(r.key, true)) return {};
    r.child = km.m.create(type::table, nullptr, "T");
    (void)km.m.create(type::column, r.child, "OWN");
    r.relation = km.m.create(type::relation, r.child, "R");
    opf::object* parent_key = opf::value_of<opf::object*>(*r.parent, primary_key_id, nullptr);
    if (r.relation == nullptr || parent_key == nullptr ||
        !km.m.set(r.relation, parent_table_id, opf::reference_property(r.parent)) ||
        !km.m.set(r.relation, parent_key_id, opf::reference_property(parent_key)))
        return {};
    std::vector<opf::object*> columns;
    r.child->children(columns, nullptr, nullptr);
    for (opf::object* c : columns)
        if (c->type() == type::column && c->inherits_from(r.key, false)) r.foreign_key = c;
    km.m.commit();
    return r;
}

// Each case makes its column in the related tables; null when the kind
// refuses a step.
struct column_case {
    const char* what;
    std::function<opf::object*(nbx_test::kind_model&, const related_tables&)> make;
};

opf::object* withoutTemplate(nbx_test::kind_model& km, opf::object* column) {
    km.m.begin();
    return column != nullptr && column->cancel_inherits_from() ? column : nullptr;
}

const column_case cases[] = {
    {"a column with its template",
     [](nbx_test::kind_model& km, const related_tables& r) { return km.m.create(type::column, r.child, "C"); }},
    {"the parent's key column", [](nbx_test::kind_model&, const related_tables& r) { return r.key; }},
    {"the migrated foreign key column", [](nbx_test::kind_model&, const related_tables& r) { return r.foreign_key; }},
    {"a column without a template",
     [](nbx_test::kind_model& km, const related_tables& r) {
         return withoutTemplate(km, km.m.create(type::column, r.child, "C"));
     }},
    {"a column without a template holding a temporary parent column",
     [](nbx_test::kind_model& km, const related_tables& r) {
         opf::object* c = withoutTemplate(km, km.m.create(type::column, r.child, "C"));
         return c != nullptr && km.m.set(c, temp_parent_column_id, opf::reference_property(r.key)) ? c : nullptr;
     }},
    {"a column inheriting from another table's column",
     [](nbx_test::kind_model& km, const related_tables& r) {
         opf::object* c = withoutTemplate(km, km.m.create(type::column, r.child, "C"));
         return c != nullptr && c->add_inherits_from(r.key) ? c : nullptr;
     }},
    {"a column inheriting from a table-inheritance parent's column",
     [](nbx_test::kind_model& km, const related_tables& r) {
         opf::object* c = withoutTemplate(km, km.m.create(type::column, r.child, "C"));
         return c != nullptr && km.m.set(c, inheritance_parents_id, refs({r.key})) && c->add_inherits_from(r.key)
                    ? c
                    : nullptr;
     }},
    {"a column without a template that lists a relation",
     [](nbx_test::kind_model& km, const related_tables& r) {
         opf::object* c = withoutTemplate(km, km.m.create(type::column, r.child, "C"));
         return c != nullptr && km.m.set(c, relations_id, refs({r.relation})) ? c : nullptr;
     }},
};

// Every case in every kind, each in a model of its own: `test` gets the
// column and the case's label.
void forEachCase(const std::function<void(nbx_test::kind_model&, opf::object*, const std::string&)>& test) {
    for (const std::uint32_t kind : kinds) {
        for (const column_case& c : cases) {
            nbx_test::kind_model km(kind);
            const related_tables r = relate(km);
            if (r.foreign_key == nullptr) {
                ADD_FAILURE() << kind << ": no foreign key column";
                continue;
            }
            opf::object* column = c.make(km, r);
            km.m.commit();
            if (column != nullptr) test(km, column, std::to_string(kind) + ": " + c.what);
        }
    }
}

TEST(TemplateOnlyRules, AForeignKeyColumnIsAnsweredAsDefinedInAndOutsideAKeptAnswer) {
    int answered_yes = 0;
    int answered_no = 0;
    forEachCase([&](nbx_test::kind_model&, opf::object* column, const std::string& label) {
        const bool defined = foreignKeyByDefinition(column);
        (defined ? answered_yes : answered_no)++;
        EXPECT_EQ(isForeignKeyColumn(column), defined) << label;
        const foreign_key_column_memo kept;
        EXPECT_EQ(isForeignKeyColumn(column), defined) << label;
        EXPECT_EQ(isForeignKeyColumn(column), defined) << label << " (kept)";
    });
    // The table holds columns of both answers.
    EXPECT_GT(answered_yes, 10);
    EXPECT_GT(answered_no, 10);
}

TEST(TemplateOnlyRules, AKeptForeignKeyAnswerFollowsEveryChangeAndEveryColumn) {
    nbx_test::kind_model km(306);
    const related_tables r = relate(km);
    ASSERT_NE(r.foreign_key, nullptr);
    opf::object* column = withoutTemplate(km, km.m.create(type::column, r.child, "C"));
    ASSERT_NE(column, nullptr);
    km.m.commit();
    const foreign_key_column_memo kept;
    EXPECT_FALSE(isForeignKeyColumn(column));
    // Another column's answer is its own.
    EXPECT_TRUE(isForeignKeyColumn(r.foreign_key));
    EXPECT_FALSE(isForeignKeyColumn(column));
    // A change of the column, and its undo, are answered afresh.
    ASSERT_TRUE(km.m.set(column, temp_parent_column_id, opf::reference_property(r.key)));
    EXPECT_TRUE(isForeignKeyColumn(column));
    km.m.commit();
    km.m.model().undo();
    EXPECT_FALSE(isForeignKeyColumn(column));
    km.m.model().redo();
    EXPECT_TRUE(isForeignKeyColumn(column));
    // So is a change of another object it asks about.
    opf::object* other = withoutTemplate(km, km.m.create(type::column, r.child, "D"));
    ASSERT_NE(other, nullptr);
    km.m.commit();
    EXPECT_FALSE(isForeignKeyColumn(other));
    ASSERT_TRUE(km.m.set(other, relations_id, refs({r.relation})));
    EXPECT_TRUE(isForeignKeyColumn(other));
    km.m.commit();
}

TEST(TemplateOnlyRules, RunTogetherTheyLeaveWhatEachLeavesRunAlone) {
    const nbx::NBXPropertyDependency::prop_inheritable_from_domain_only rule;
    int changed = 0;
    forEachCase([&](nbx_test::kind_model& km, opf::object* column, const std::string& label) {
        const std::string before = nbx_test::columnState(column);
        const bool one_by_one_done = [&] {
            opf::transaction_object t(&km.m.model(), "Rules");
            for (const std::uint32_t trigger : template_only_triggers)
                if (!rule.apply(column, trigger)) return false;
            return t.commit();
        }();
        const std::string one_by_one = nbx_test::columnState(column);
        changed += one_by_one != before ? 1 : 0;
        if (one_by_one != before) {
            km.m.model().undo();
            ASSERT_EQ(nbx_test::columnState(column), before) << label;
        }
        const bool together_done = [&] {
            opf::transaction_object t(&km.m.model(), "Rules");
            return NBXColumn::applyTemplateOnlyRules(column) && t.commit();
        }();
        EXPECT_EQ(together_done, one_by_one_done) << label;
        EXPECT_EQ(nbx_test::columnState(column), one_by_one) << label;
        if (nbx_test::columnState(column) != before) {
            km.m.model().undo();
            EXPECT_EQ(nbx_test::columnState(column), before) << label << " (undone)";
            km.m.model().redo();
            EXPECT_EQ(nbx_test::columnState(column), one_by_one) << label << " (redone)";
        }
    });
    // The columns without a template that are foreign key columns give the
    // rules marks to set in every kind.
    EXPECT_GE(changed, 3 * static_cast<int>(std::size(kinds)));
}

// What one source's answers give for each property is what asking for that
// property alone gives: for every case column in every kind, from no
// source, from its first entry, from the parent's key column (NOT NULL and
// holding its constraint, which decides NOT NULL apart from the others),
// from the migrated foreign key column and from the column itself; and for
// a table and a view column, which answer by their own rules.
TEST(TemplateOnlyRules, OneSourcesAnswersAreThoseOfEachPropertyAskedAlone) {
    int not_null_apart = 0;
    for (const std::uint32_t kind : kinds) {
        for (const column_case& c : cases) {
            nbx_test::kind_model km(kind);
            const related_tables r = relate(km);
            ASSERT_NE(r.foreign_key, nullptr) << kind;
            opf::object* column = c.make(km, r);
            opf::object* view = km.m.create(type::view, nullptr, "V");
            opf::object* view_column = km.m.create(type::view_column, view, "VC");
            km.m.commit();
            if (column == nullptr || view_column == nullptr) continue;
            const std::string label = std::to_string(kind) + ": " + c.what;
            struct asked {
                const char* what;
                const opf::object* o;
                const opf::object* source;
            };
            const asked pairs[] = {
                {"no source", column, nullptr},
                {"its first entry", column, column->inherits_from_at(0)},
                {"the parent's key column", column, r.key},
                {"the foreign key column", column, r.foreign_key},
                {"itself", column, column},
                {"the child table from the parent table", r.child, r.parent},
                {"the child table from itself", r.child, r.child},
                {"a view column from the parent's key column", view_column, r.key},
            };
            for (const asked& a : pairs) {
                const nbx::NBXObject::inheritance_from_source answers =
                    nbx::NBXObject::inheritanceFromSource(a.o, a.source);
                const opf::meta_object* meta = km.m.model().meta_model().meta_object(a.o->type());
                ASSERT_NE(meta, nullptr) << label << ", " << a.what;
                for (const opf::meta_property* property : meta->all_properties()) {
                    const std::uint32_t id = property->id();
                    EXPECT_EQ(answers.can_be_inherited(id), nbx::NBXObject::propertyCanBeInherited(a.o, id, a.source))
                        << label << ", " << a.what << ", property " << id;
                }
                if (answers.can_be_inherited(col::not_null) != answers.can_be_inherited(col::comment)) ++not_null_apart;
            }
        }
    }
    // NOT NULL's answer differs from the others' for some of them.
    EXPECT_GT(not_null_apart, 0);
}

// The eight marks of the column, as "1" (cut off) and "0".
std::string templateOnlyMarks(const opf::object* column) {
    std::string marks;
    for (const std::uint32_t trigger : template_only_triggers) marks += column->is_not_inheritable(trigger) ? '1' : '0';
    return marks;
}

TEST(TemplateOnlyRules, AskedAgainTheyDecideForTheColumnAsItIsNow) {
    // Each case runs the rules on a column whose marks they leave as they
    // are, then changes the model or not, then runs them on a column.
    struct asked_again {
        const char* what;
        bool set_parent_between;  // a temporary parent column set on the first column
        bool other_column;        // asked again for a column that needs the marks
        const char* marks_after;
    };
    const asked_again cases[] = {
        {"the same column, unchanged", false, false, "00000000"},
        {"the same column, made a foreign key column since", true, false, "11111111"},
        {"another column, a foreign key column without its marks", false, true, "11111111"},
    };
    for (const asked_again& c : cases) {
        nbx_test::kind_model km(306);
        const related_tables r = relate(km);
        ASSERT_NE(r.foreign_key, nullptr) << c.what;
        opf::object* column = withoutTemplate(km, km.m.create(type::column, r.child, "C"));
        opf::object* other = withoutTemplate(km, km.m.create(type::column, r.child, "D"));
        ASSERT_NE(column, nullptr) << c.what;
        ASSERT_NE(other, nullptr) << c.what;
        // Held without its hooks, the other column's parent column leaves
        // its marks to the rules.
        {
            const opf::semantics_suspension no_hooks;
            ASSERT_TRUE(other->set_property(temp_parent_column_id, opf::reference_property(r.key))) << c.what;
        }
        ASSERT_EQ(templateOnlyMarks(other), "00000000") << c.what;
        ASSERT_TRUE(NBXColumn::applyTemplateOnlyRules(column)) << c.what;
        ASSERT_EQ(templateOnlyMarks(column), "00000000") << c.what;
        if (c.set_parent_between) {
            ASSERT_TRUE(km.m.set(column, temp_parent_column_id, opf::reference_property(r.key))) << c.what;
        }
        opf::object* asked = c.other_column ? other : column;
        EXPECT_TRUE(NBXColumn::applyTemplateOnlyRules(asked)) << c.what;
        EXPECT_EQ(templateOnlyMarks(asked), c.marks_after) << c.what;
        km.m.commit();
    }
}

// Takes the column's temporary parent column away as soon as the column is
// cut off from the property: once.
class parent_taken_on_mark final : public opf::observer {
public:
    parent_taken_on_mark(opf::object* column, std::uint32_t property) : column_(column), property_(property) {}
    bool notify(opf::subject&, const opf::message& msg) override {
        const opf::property_set_not_inheritable_message* mark = msg.as_property_set_not_inheritable();
        if (done_ || mark == nullptr || mark->property_id() != property_ || !mark->not_inheritable()) return true;
        done_ = true;
        return column_->delete_property(temp_parent_column_id);
    }

private:
    opf::object* column_;
    std::uint32_t property_;
    bool done_ = false;
};

TEST(TemplateOnlyRules, AMarkJustMadeIsJudgedAgainByTheFirstEntryAndAfterAnyOtherChange) {
    {
        // Judged by a parent column about to be taken, the check cuts the
        // column off; judged by its template, still first, the rules that
        // the mark runs lift the cut at once.
        nbx_test::kind_model km(306);
        const related_tables r = relate(km);
        ASSERT_NE(r.foreign_key, nullptr);
        opf::object* column = km.m.create(type::column, r.child, "C");
        ASSERT_NE(column, nullptr);
        ASSERT_EQ(templateOnlyMarks(column), "00000000");
        km.m.begin();
        EXPECT_TRUE(nbx::columns::columnRules().check_rules(column, r.key));
        EXPECT_EQ(templateOnlyMarks(column), "00000000");
        km.m.commit();
    }
    {
        // The foreign key column stops being one as its comment is cut off:
        // once the rules are through, it is cut off from none of the eight,
        // the comment included.
        nbx_test::kind_model km(306);
        const related_tables r = relate(km);
        ASSERT_NE(r.foreign_key, nullptr);
        opf::object* column = withoutTemplate(km, km.m.create(type::column, r.child, "C"));
        ASSERT_NE(column, nullptr);
        ASSERT_TRUE(km.m.set(column, temp_parent_column_id, opf::reference_property(r.key)));
        km.m.commit();
        parent_taken_on_mark taker(column, col::comment);
        ASSERT_TRUE(column->attach(&taker));
        km.m.begin();
        EXPECT_TRUE(NBXColumn::applyTemplateOnlyRules(column));
        km.m.commit();
        EXPECT_FALSE(column->has_local_property(temp_parent_column_id));
        EXPECT_EQ(templateOnlyMarks(column), "00000000");
        column->detach(&taker);
    }
}

}  // namespace template_only_rules
