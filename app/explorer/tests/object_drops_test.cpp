// The drop rules of the explorer and the diagram, over the data a real drag
// carries: which targets take which dragged objects, the one named change
// each drop is, what it changed, and its undo; a drop the model refuses
// reports failure and leaves the selection alone.

#include <QApplication>
#include <QMimeData>
#include <algorithm>
#include <functional>
#include <memory>

#include "application/nubix_singleton.h"
#include "frame/main_frame.h"
#include "nbx/column_drop_keys.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "object_drops.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "row_printer.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

using explorer::ObjectDropRules;

constexpr std::uint32_t kDroppedName = 1;
constexpr std::uint32_t kTableSchema = 54;
constexpr std::uint32_t kTableTablespace = 131;

class ObjectDropsTest : public WindowTest {
public:
    // CUSTOMER (ID, NAME) and ORDERS (ID), the schema SALES, the tablespace
    // DATA, the explorer folder FOLDER and the explorer list LIST.
    void SetUp() override {
        WindowTest::SetUp();
        start();
        opf::framework& fw = opf::framework::instance();
        root_ = fw.create_object(1, nullptr);
        ASSERT_NE(root_, nullptr);
        model_ = root_->model();
        model_->begin_transaction("Build");
        customer_ = addTableWithColumns(root_, "CUSTOMER", {"ID", "NAME"});
        orders_ = addTableWithColumns(root_, "ORDERS", {"ID"});
        schema_ = named(fw.create_object(nbx::meta_type::schema, root_), "SALES");
        tablespace_ = named(fw.create_object(nbx::meta_type::tablespace, root_), "DATA");
        folder_ = named(fw.create_object(nbx::meta_type::explorer_folder, root_), "FOLDER");
        list_ = named(fw.create_object(nbx::meta_type::explorer_list, root_), "LIST");
        customerIndex_ = named(fw.create_object(nbx::meta_type::index, customer_), "CUSTOMER_IX");
        ordersIndex_ = named(fw.create_object(nbx::meta_type::index, orders_), "ORDERS_IX");
        auditTemplate_ = named(fw.create_object(nbx::meta_type::column_template, root_), "AUDITED_ON");
        ASSERT_NE(model_->end_transaction(), nullptr);
        model_->clear_history();
        nubixSingleton::instance().setCurrentModel(model_, {});
        QApplication::processEvents();
    }
    static opf::object* named(opf::object* o, const std::string& name) { return namedObject(o, name); }
    static opf::object* column(const opf::object* table, const std::string& name) {
        return namedChild(table, nbx::meta_type::column, name);
    }
    static QStringList namesOf(const opf::object* owner, std::uint32_t type) {
        QStringList names;
        for (std::size_t i = 0; i < owner->num_children_of_type(type); ++i)
            names << QString::fromStdString(opf::object_name(owner->child_at(type, static_cast<std::uint32_t>(i))));
        return names;
    }

    opf::object* root_ = nullptr;
    opf::model* model_ = nullptr;
    opf::object* customer_ = nullptr;
    opf::object* orders_ = nullptr;
    opf::object* schema_ = nullptr;
    opf::object* tablespace_ = nullptr;
    opf::object* folder_ = nullptr;
    opf::object* list_ = nullptr;
    opf::object* customerIndex_ = nullptr;
    opf::object* ordersIndex_ = nullptr;
    opf::object* auditTemplate_ = nullptr;
};

TEST_F(ObjectDropsTest, EachDropIsOneNamedChangeThatUndoes) {
    struct Case {
        const char* what;
        std::function<opf::object*()> dragged;
        std::function<opf::object*()> target;
        const char* change;  // the undo name; null: refused
        std::function<bool()> done;
    };
    const Case cases[] = {
        {"a table onto its sibling takes its place", [&] { return orders_; }, [&] { return customer_; },
         "Reorder Table", [&] { return namesOf(root_, nbx::meta_type::table) == QStringList{"ORDERS", "CUSTOMER"}; }},
        {"a column onto its sibling takes its place", [&] { return column(customer_, "NAME"); },
         [&] { return column(customer_, "ID"); }, "Reorder Column",
         [&] { return namesOf(customer_, nbx::meta_type::column) == QStringList{"NAME", "ID"}; }},
        {"a column onto itself", [&] { return column(customer_, "ID"); }, [&] { return column(customer_, "ID"); },
         nullptr, {}},
        {"a schema onto a table", [&] { return schema_; }, [&] { return orders_; }, "Assign Database Owner",
         [&] {
             const auto value = orders_->get_property(kTableSchema);
             const auto* reference = dynamic_cast<const opf::reference_property*>(value.get());
             return reference != nullptr && reference->value() == schema_;
         }},
        {"a schema onto a column", [&] { return schema_; }, [&] { return column(orders_, "ID"); }, nullptr, {}},
        {"a tablespace onto a table", [&] { return tablespace_; }, [&] { return customer_; }, "Assign Tablespace",
         [&] {
             const auto value = customer_->get_property(kTableTablespace);
             const auto* reference = dynamic_cast<const opf::reference_property*>(value.get());
             return reference != nullptr && reference->value() == tablespace_;
         }},
        {"a tablespace onto a schema", [&] { return tablespace_; }, [&] { return schema_; }, nullptr, {}},
        {"an explorer list into a folder", [&] { return list_; }, [&] { return folder_; },
         "Change Explorer Folder Poaition", [&] { return list_->owner() == folder_; }},
        {"a folder onto a list", [&] { return folder_; }, [&] { return list_; }, nullptr, {}},
        {"a column onto a column of another table goes there, at its place", [&] { return column(customer_, "NAME"); },
         [&] { return column(orders_, "ID"); }, "Create Column",
         [&] {
             return namesOf(orders_, nbx::meta_type::column) == QStringList{"NAME", "ID"} &&
                    namesOf(customer_, nbx::meta_type::column) == QStringList{"ID"};
         }},
        {"a column onto an index of its table", [&] { return column(customer_, "NAME"); },
         [&] { return customerIndex_; }, "Add Index Member", [&] { return customerIndex_->has_children(); }},
        {"a column onto an index of another table", [&] { return column(customer_, "NAME"); },
         [&] { return ordersIndex_; }, nullptr, {}},
        {"a column template onto a table", [&] { return auditTemplate_; }, [&] { return orders_; },
         "Create Column From Template",
         [&] {
             opf::object* made = column(orders_, "AUDITED_ON");
             return made != nullptr && made->inherits_from(auditTemplate_, false) &&
                    !made->has_local_property(kDroppedName);
         }},
        {"a column template onto a column stands at its place", [&] { return auditTemplate_; },
         [&] { return column(customer_, "NAME"); }, "Create Column From Template",
         [&] { return namesOf(customer_, nbx::meta_type::column) == QStringList{"ID", "AUDITED_ON", "NAME"}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opf::object* dragged = c.dragged();
        opf::object* target = c.target();
        ASSERT_NE(dragged, nullptr);
        ASSERT_NE(target, nullptr);
        std::unique_ptr<QMimeData> data(explorer::makeDragData(model_, {dragged}));
        ASSERT_NE(data, nullptr);
        ObjectDropRules rules(data.get(), model_);
        const std::string before = lastUndoName();
        EXPECT_EQ(rules.canDropOn(target, false), c.change != nullptr);
        const ObjectDropRules::Outcome outcome = rules.drop(target, false);
        EXPECT_EQ(outcome.done, c.change != nullptr);
        if (c.change == nullptr) {
            EXPECT_EQ(lastUndoName(), before) << "nothing recorded";
            continue;
        }
        EXPECT_EQ(lastUndoName(), c.change);
        EXPECT_TRUE(c.done());
        model_->undo();
        QApplication::processEvents();
        EXPECT_FALSE(c.done()) << "undone";
    }
}

// A box's key area and non-key area drop columns with addToKey and
// removeFromKey: onto their own table they join or leave its primary key (the
// key made when the table has none); onto another table, or with the logical
// order onto a column, the new columns are keyed as asked there.
TEST_F(ObjectDropsTest, KeyFlagsPutDroppedColumnsIntoOrOutOfThePrimaryKey) {
    auto keyColumns = [](const opf::object* table) {
        QStringList names;
        for (const QString& name : namesOf(table, nbx::meta_type::column))
            if (nbx::NBXColumnDropKeys::isPrimaryKeyColumn(table, column(table, name.toStdString()))) names << name;
        return names;
    };
    model_->begin_transaction("Key");
    ASSERT_TRUE(nbx::NBXColumnDropKeys::addToPrimaryKey(orders_, column(orders_, "ID")));
    ASSERT_NE(model_->end_transaction(), nullptr);
    struct Case {
        const char* what;
        const char* draggedTable;
        const char* dragged;
        std::function<opf::object*()> target;
        explorer::ColumnDropOrder order;
        const char* change;  // null: refused
        QStringList customerKey;
        QStringList ordersKey;
    };
    const auto on = [](bool addToKey, bool removeFromKey) {
        explorer::ColumnDropOrder order;
        order.addToKey = addToKey;
        order.removeFromKey = removeFromKey;
        return order;
    };
    const Case cases[] = {
        {"into the key of its own table, made for it", "CUSTOMER", "NAME", [&] { return customer_; }, on(true, false),
         "Reorder Column", {"NAME"}, {"ID"}},
        {"onto its own table without a flag", "CUSTOMER", "NAME", [&] { return customer_; }, on(false, false), nullptr,
         {}, {"ID"}},
        {"out of the key of its own table", "ORDERS", "ID", [&] { return orders_; }, on(false, true), "Reorder Column",
         {}, {}},
        {"out of a key it is not in: only placed", "CUSTOMER", "NAME", [&] { return column(customer_, "ID"); },
         on(false, true), "Reorder Column", {}, {"ID"}},
        {"into the key of another table", "CUSTOMER", "NAME", [&] { return orders_; }, on(true, false),
         "Create Column", {}, {"ID", "NAME"}},
        {"into another table's non-key area", "ORDERS", "ID", [&] { return customer_; }, on(false, true),
         "Create Column", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opf::object* from = c.draggedTable == std::string("CUSTOMER") ? customer_ : orders_;
        std::unique_ptr<QMimeData> data(explorer::makeDragData(model_, {column(from, c.dragged)}));
        ASSERT_NE(data, nullptr);
        ObjectDropRules rules(data.get(), model_);
        const QStringList customerBefore = keyColumns(customer_);
        const QStringList ordersBefore = keyColumns(orders_);
        const std::string before = lastUndoName();
        EXPECT_EQ(rules.canDropOn(c.target(), false, c.order), c.change != nullptr);
        const ObjectDropRules::Outcome outcome = rules.drop(c.target(), false, {}, c.order);
        EXPECT_EQ(outcome.done, c.change != nullptr);
        if (c.change == nullptr) {
            EXPECT_EQ(lastUndoName(), before) << "nothing recorded";
            continue;
        }
        EXPECT_EQ(lastUndoName(), c.change);
        EXPECT_EQ(keyColumns(customer_), c.customerKey);
        EXPECT_EQ(keyColumns(orders_), c.ordersKey);
        model_->undo();
        QApplication::processEvents();
        EXPECT_EQ(keyColumns(customer_), customerBefore) << "undone";
        EXPECT_EQ(keyColumns(orders_), ordersBefore) << "undone";
    }
}

// A table's check constraint dropped on a column becomes that column's, with
// its name and condition; with Ctrl the dragged one stays. And back again.
TEST_F(ObjectDropsTest, CheckConstraintsMoveBetweenTheTableAndItsColumns) {
    opf::framework& fw = opf::framework::instance();
    auto expressionOf = [](const opf::object* constraint) -> opf::object* {
        return constraint->num_children_of_type(nbx::meta_type::table_based_expression) != 0
                   ? constraint->child_at(nbx::meta_type::table_based_expression, 0)
                   : nullptr;
    };
    auto conditionOf = [&](const opf::object* constraint) {
        std::string text;
        if (const opf::object* e = expressionOf(constraint)) (void)e->get_property_as_string(191, text);
        return text;
    };
    model_->begin_transaction("Check");
    opf::object* check = named(fw.create_object(nbx::meta_type::table_check_constraint, orders_), "ID_POSITIVE");
    ASSERT_NE(check, nullptr);
    opf::object* expression = expressionOf(check);
    if (expression == nullptr) expression = fw.create_object(nbx::meta_type::table_based_expression, check);
    ASSERT_NE(expression, nullptr);
    ASSERT_TRUE(expression->set_property(191, opf::string_property("ID > 0")));
    ASSERT_NE(model_->end_transaction(), nullptr);
    opf::object* id = column(orders_, "ID");
    struct Case {
        bool copy;
        std::size_t tableChecksAfter;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.copy ? "copied" : "moved");
        std::unique_ptr<QMimeData> data(explorer::makeDragData(model_, {check}));
        ObjectDropRules rules(data.get(), model_);
        ASSERT_TRUE(rules.canDropOn(id, c.copy));
        const ObjectDropRules::Outcome outcome = rules.drop(id, c.copy);
        ASSERT_TRUE(outcome.done);
        EXPECT_EQ(lastUndoName(), "Move Table Constraints");
        ASSERT_EQ(outcome.created.size(), 1u);
        const opf::object* made = outcome.created.front();
        EXPECT_EQ(made->type(), nbx::meta_type::column_check_constraint);
        EXPECT_EQ(made->owner(), id);
        EXPECT_EQ(opf::object_name(made), "ID_POSITIVE");
        EXPECT_EQ(conditionOf(made), "ID > 0");
        EXPECT_EQ(orders_->num_children_of_type(nbx::meta_type::table_check_constraint), c.tableChecksAfter);
        if (c.copy) {
            model_->undo();
            EXPECT_EQ(id->num_children_of_type(nbx::meta_type::column_check_constraint), 0u);
        }
    }
    // The column's constraint goes back onto its table.
    opf::object* columnCheck = id->child_at(nbx::meta_type::column_check_constraint, 0);
    ASSERT_NE(columnCheck, nullptr);
    std::unique_ptr<QMimeData> back(explorer::makeDragData(model_, {columnCheck}));
    ObjectDropRules rules(back.get(), model_);
    EXPECT_FALSE(rules.canDropOn(column(orders_, "ID"), false)) << "a column's constraint goes to a table";
    const ObjectDropRules::Outcome outcome = rules.drop(orders_, false);
    ASSERT_TRUE(outcome.done);
    EXPECT_EQ(lastUndoName(), "Move Column Constraint");
    ASSERT_EQ(orders_->num_children_of_type(nbx::meta_type::table_check_constraint), 1u);
    EXPECT_EQ(conditionOf(orders_->child_at(nbx::meta_type::table_check_constraint, 0)), "ID > 0");
    EXPECT_EQ(id->num_children_of_type(nbx::meta_type::column_check_constraint), 0u);
}

// A dragged category item stands for a new object of its type: dropped on an
// object that may own that type, one is made there.
TEST_F(ObjectDropsTest, ADraggedCategoryMakesOneNewObjectOfItsType) {
    struct Case {
        std::uint32_t category;
        std::function<opf::object*()> target;
        bool made;
    };
    const Case cases[] = {
        {nbx::meta_type::column, [&] { return orders_; }, true},
        {nbx::meta_type::table, [&] { return root_; }, true},
        {nbx::meta_type::column, [&] { return schema_; }, false},
    };
    for (const Case& c : cases) {
        opf::object* target = c.target();
        SCOPED_TRACE(opf::object_name(target));
        const std::size_t before = target->num_children_of_type(c.category);
        const std::string lastBefore = lastUndoName();
        std::unique_ptr<QMimeData> data(explorer::makeDragData(model_, {}, {c.category}));
        ASSERT_NE(data, nullptr);
        ObjectDropRules rules(data.get(), model_);
        EXPECT_EQ(rules.canDropOn(target, false), c.made);
        const ObjectDropRules::Outcome outcome = rules.drop(target, false);
        EXPECT_EQ(outcome.done, c.made);
        EXPECT_EQ(target->num_children_of_type(c.category), before + (c.made ? 1 : 0));
        if (!c.made) {
            EXPECT_EQ(lastUndoName(), lastBefore);
            continue;
        }
        EXPECT_EQ(lastUndoName(), "Create New " + nbx::NBXModel::metaNameObj(model_, c.category, 0));
        ASSERT_EQ(outcome.created.size(), 1u);
        EXPECT_EQ(outcome.created.front()->owner(), target);
    }
}

// A drop the model refuses half way rolls back whole: the folder moved first
// goes back, nothing is recorded, and the drop reports failure.
TEST_F(ObjectDropsTest, ADropTheModelRefusesHalfWayRollsBackWhole) {
    model_->begin_transaction("Sub folder");
    opf::object* sub = named(opf::framework::instance().create_object(nbx::meta_type::explorer_folder, folder_), "SUB");
    opf::object* other = named(opf::framework::instance().create_object(nbx::meta_type::explorer_folder, root_), "OTHER");
    ASSERT_NE(model_->end_transaction(), nullptr);
    const std::string before = lastUndoName();
    // OTHER may go into SUB; FOLDER cannot go into its own child.
    std::unique_ptr<QMimeData> data(explorer::makeDragData(model_, {other, folder_}));
    ASSERT_NE(data, nullptr);
    ObjectDropRules rules(data.get(), model_);
    ASSERT_TRUE(rules.canDropOn(sub, false)) << "the rules let it be tried";
    const ObjectDropRules::Outcome outcome = rules.drop(sub, false);
    EXPECT_FALSE(outcome.done);
    EXPECT_TRUE(outcome.created.empty());
    EXPECT_EQ(other->owner(), root_) << "rolled back whole";
    EXPECT_EQ(folder_->owner(), root_);
    EXPECT_EQ(lastUndoName(), before) << "nothing recorded";
}

// A column moved into another table by a drop goes from its own table; the
// undo gives that table its columns back as they stood: in the same order
// of children and of the logical order, with the same key members.
TEST_F(ObjectDropsTest, UndoingAColumnMovedIntoAnotherTableGivesItsTableBackInItsOrder) {
    model_->begin_transaction("Product");
    opf::object* product = addTableWithColumns(root_, "PRODUCT", {"P_ID", "P_NAME", "P_PRICE", "P_CODE"});
    ASSERT_NE(product, nullptr);
    ASSERT_TRUE(nbx::NBXColumnDropKeys::addToPrimaryKey(product, column(product, "P_ID")));
    ASSERT_TRUE(nbx::NBXColumnDropKeys::addToPrimaryKey(product, column(product, "P_CODE")));
    ASSERT_NE(model_->end_transaction(), nullptr);
    auto logicalOrder = [&] {
        QStringList names = namesOf(product, nbx::meta_type::column);
        std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
            return nbx::NBXColumnDropKeys::logicalPosition(product, column(product, a.toStdString())) <
                   nbx::NBXColumnDropKeys::logicalPosition(product, column(product, b.toStdString()));
        });
        return names;
    };
    auto keyColumns = [&] {
        QStringList names;
        for (const QString& name : namesOf(product, nbx::meta_type::column))
            if (nbx::NBXColumnDropKeys::isPrimaryKeyColumn(product, column(product, name.toStdString())))
                names << name;
        return names;
    };
    const QStringList children = namesOf(product, nbx::meta_type::column);
    const QStringList logical = logicalOrder();
    const QStringList keyed = keyColumns();
    struct Case {
        const char* what;
        const char* dragged;
        std::function<opf::object*()> target;
    };
    const Case cases[] = {
        {"the first key column onto the other table", "P_ID", [&] { return orders_; }},
        {"a middle column onto a column of the other table", "P_NAME", [&] { return column(orders_, "ID"); }},
        {"the last key column, out of order in the key", "P_CODE", [&] { return orders_; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QMimeData> data(explorer::makeDragData(model_, {column(product, c.dragged)}));
        ASSERT_NE(data, nullptr);
        ObjectDropRules rules(data.get(), model_);
        ASSERT_TRUE(rules.drop(c.target(), false).done);
        EXPECT_EQ(lastUndoName(), "Create Column");
        EXPECT_EQ(column(product, c.dragged), nullptr) << "moved, not copied";
        ASSERT_NE(column(orders_, c.dragged), nullptr);
        model_->undo();
        QApplication::processEvents();
        EXPECT_EQ(column(orders_, c.dragged), nullptr);
        EXPECT_EQ(namesOf(product, nbx::meta_type::column), children);
        EXPECT_EQ(logicalOrder(), logical);
        EXPECT_EQ(keyColumns(), keyed);
    }
}

// Every column of the sample dropped onto another table, and undone: every
// table of the model has its columns back in the order of children and of
// the logical order they had, the key columns (and the foreign-key columns
// the key's migration made in the child tables) with them.
class SampleColumnDropsTest : public WindowTest {};

TEST_F(SampleColumnDropsTest, UndoingAMovedColumnGivesEveryTableItsColumnsBackInTheirOrder) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = nubixSingleton::instance().currentModel();
    ASSERT_NE(m, nullptr);
    std::vector<opf::object*> tables;
    opf::children_by_type(m->as_object(), tables, nbx::meta_type::table);
    ASSERT_GE(tables.size(), 2u);
    // Each table's columns by name, in child order and then in logical order.
    auto snapshot = [&] {
        QStringList out;
        for (const opf::object* table : tables) {
            std::vector<opf::object*> columns;
            for (std::size_t i = 0; i < table->num_children_of_type(nbx::meta_type::column); ++i)
                columns.push_back(table->child_at(nbx::meta_type::column, static_cast<std::uint32_t>(i)));
            QStringList children;
            for (const opf::object* c : columns) children << QString::fromStdString(opf::object_name(c));
            std::stable_sort(columns.begin(), columns.end(), [&](const opf::object* a, const opf::object* b) {
                return nbx::NBXColumnDropKeys::logicalPosition(table, a) <
                       nbx::NBXColumnDropKeys::logicalPosition(table, b);
            });
            QStringList logical;
            for (const opf::object* c : columns) logical << QString::fromStdString(opf::object_name(c));
            out << QString::fromStdString(opf::object_name(table)) + ": " + children.join(' ') + " / " +
                       logical.join(' ');
        }
        return out;
    };
    // Onto the table, its key area, its non-key area, and onto its first
    // column in the order of children and in the logical order.
    struct Way {
        const char* what;
        bool ontoColumn;
        explorer::ColumnDropOrder order;
    };
    const auto orderOf = [](bool logical, bool addToKey, bool removeFromKey) {
        explorer::ColumnDropOrder order;
        order.logicalOrder = logical;
        order.addToKey = addToKey;
        order.removeFromKey = removeFromKey;
        return order;
    };
    const Way ways[] = {
        {"onto the table", false, {}},
        {"into its key area", false, orderOf(true, true, false)},
        {"into its non-key area", false, orderOf(true, false, true)},
        {"onto its first column", true, {}},
        {"onto its first column, in the logical order", true, orderOf(true, false, false)},
    };
    const QStringList before = snapshot();
    for (const Way& way : ways) {
        int moved = 0;
        for (opf::object* from : tables) {
            std::vector<std::string> names;
            for (std::size_t i = 0; i < from->num_children_of_type(nbx::meta_type::column); ++i)
                names.push_back(
                    opf::object_name(from->child_at(nbx::meta_type::column, static_cast<std::uint32_t>(i))));
            opf::object* table = from == tables.front() ? tables.back() : tables.front();
            opf::object* onto = way.ontoColumn ? table->child_at(nbx::meta_type::column, 0) : table;
            ASSERT_NE(onto, nullptr);
            for (const std::string& name : names) {
                SCOPED_TRACE(opf::object_name(from) + "." + name + " " + way.what + " of " + opf::object_name(table));
                opf::object* dragged = namedChild(from, nbx::meta_type::column, name);
                ASSERT_NE(dragged, nullptr);
                std::unique_ptr<QMimeData> data(explorer::makeDragData(m, {dragged}));
                ASSERT_NE(data, nullptr);
                ObjectDropRules rules(data.get(), m);
                if (!rules.drop(onto, false, {}, way.order).done) continue;
                ++moved;
                m->undo();
                QApplication::processEvents();
                ASSERT_EQ(snapshot(), before);
            }
        }
        EXPECT_GT(moved, 0) << way.what;
    }
}

}  // namespace
}  // namespace qm::shell::testing
