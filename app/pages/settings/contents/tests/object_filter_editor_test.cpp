// The object filter editor over a small host that carries its controls under
// their ids, as the pages and wizards do: which properties it offers, what
// each way of giving a value stores, which filters may move, and that every
// edit is one named, undoable change which a refusing model leaves undone.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QWidget>
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "contents/filter_commands.h"
#include "domain_framework.h"
#include "nbx/display_choices.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object_filters.h"
#include "nbx/property_translator.h"
#include "object_filter/object_filter_editor.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "widgets/dialog_form.h"

namespace qm::object_filter {
namespace {

using widgets::FormControl;
using pages::settings::createOwnedFilter;
using pages::settings::deleteOwnedFilter;

constexpr std::uint32_t filterType = 268;
constexpr std::uint32_t propertyType = 1162;
constexpr std::uint32_t propertyValue = 1163;
constexpr std::uint32_t combineOp = 1164;
constexpr std::uint32_t negate = 1166;
constexpr std::uint32_t valueType = 1170;
constexpr std::uint32_t nameProperty = 1;
constexpr int outside = widgets::DialogForm::outside;


// A host with the editor's controls and no tree; after each edit it shows
// the filter again, as every host does.
class Host : public QWidget, public IObjectFilterHandler {
public:
    Host(opf::model* m, bool allowCreateForEach)
        : model_(m),
          controls_(filterFormControls("Filter", "&Filter By:", "Filter &Value:", outside, 0)),
          form_(*this, controls_),
          editor_(this, this, true, allowCreateForEach) {
        editor_.createControls();
    }
    CObjectFilterEditor& editor() { return editor_; }
    void show(opf::object* f) {
        current_ = f;
        editor_.refreshFromFilter(f);
    }

    opf::object* currentFilter() override { return current_; }
    QTreeWidgetItem* treeItemFor(const opf::object*) override { return nullptr; }
    QTreeWidget* filterTree() override { return nullptr; }
    opf::model* filterModel() override { return model_; }
    FilterImageList filterImageList() override {
        return [](int) { return QIcon(); };
    }
    std::uint32_t filterDatabaseType() override { return nbx::NBXModel::databaseType(model_); }
    void filterChanged() override { editor_.refreshFromFilter(current_); }
    opf::object* createForValue(const opf::abstract_property&) override { return nullptr; }

private:
    opf::model* model_;
    opf::object* current_ = nullptr;
    std::vector<FormControl> controls_;
    widgets::DialogForm form_;
    CObjectFilterEditor editor_;
};

// Refuses every change to the object it observes.
class Refuse : public opf::observer {
public:
    bool notify(opf::subject&, const opf::message& msg) override { return !msg.flag_a(); }
};

class ObjectFilterEditor : public ::testing::Test {
protected:
    void SetUp() override {
        nbx_test::domain_framework();
        root_ = nbx_test::new_model_root();
        ASSERT_NE(root_, nullptr);
        opf::transaction_object made(model(), "Subset");
        for (const char* name : {"CUSTOMER", "ORDERS"}) {
            opf::object* t = opf::framework::instance().create_object(nbx::meta_type::table, root_);
            ASSERT_NE(t, nullptr);
            ASSERT_TRUE(t->set_property(nameProperty, opf::string_property(name)));
        }
        opf::object* subset = opf::framework::instance().create_object(nbx::meta_type::model_subset, root_);
        ASSERT_NE(subset, nullptr);
        owner_ = nbx::diagrams::NBXDisplayChoices::createAttachedType(subset, nbx::meta_type::table);
        ASSERT_NE(owner_, nullptr);
        for (int i = 0; i < 2; ++i) {
            opf::object* f = opf::framework::instance().create_object(filterType, owner_);
            ASSERT_NE(f, nullptr);
            ASSERT_TRUE(nbx::NBXObjectFilter::setObjectType(f, nbx::meta_type::table));
        }
        ASSERT_TRUE(made.commit());
        ASSERT_EQ(owner_->num_children_of_type(filterType), 3u) << "the built-in filter and two of the user's";
        host_ = std::make_unique<Host>(model(), false);
    }
    opf::model* model() const { return root_->model(); }
    opf::object* filterAt(std::uint32_t position) const { return owner_->child_at(filterType, position); }
    std::string lastUndo() const {
        opf::transaction_names names;
        model()->undo_names(names, 1);
        return names.empty() ? std::string() : names.front().second;
    }
    int undoCount() const {
        opf::transaction_names names;
        model()->undo_names(names, 1000);
        return static_cast<int>(names.size());
    }
    // Chooses the entry as the user's click in the list does.
    static void choose(QComboBox* combo, const QString& text) {
        ASSERT_NE(combo, nullptr);
        const int at = combo->findText(text, Qt::MatchExactly);
        ASSERT_GE(at, 0) << text.toStdString() << " among " << items(combo).join(", ").toStdString();
        combo->setCurrentIndex(at);
        emit combo->activated(at);
    }
    static QStringList items(const QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
        return out;
    }
    // Types into the value text and ends with Return.
    void typeValue(const QString& text) {
        QLineEdit* edit = host_->editor().valueTextCombo()->lineEdit();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // A user filter that tests the tables' names.
    opf::object* nameFilter() {
        opf::object* f = filterAt(1);
        host_->show(f);
        choose(host_->editor().propertyCombo(), "Name");
        EXPECT_EQ(nbx::NBXObjectFilter::propType(f), nameProperty);
        return f;
    }

    opf::object* root_ = nullptr;
    opf::object* owner_ = nullptr;
    std::unique_ptr<Host> host_;
};

TEST_F(ObjectFilterEditor, TheBuiltInFilterOffersNoAndAllBeforeThePropertiesAndNoTestThatCannotBeOne) {
    opf::object* builtIn = filterAt(0);
    host_->show(builtIn);
    QComboBox* properties = host_->editor().propertyCombo();
    ASSERT_GE(properties->count(), 3);
    EXPECT_EQ(properties->itemText(0), "<No Tables>");
    EXPECT_EQ(properties->itemData(0).toInt(), -1);
    EXPECT_EQ(properties->itemText(1), "<All Tables>");
    EXPECT_EQ(properties->itemData(1).toInt(), 0);
    EXPECT_GE(properties->findText("Name"), 2);
    const opf::meta_object* table = nbx::NBXObjectFilter::metaObj(builtIn);
    ASSERT_NE(table, nullptr);
    for (int i = 2; i < properties->count(); ++i) {
        const auto id = static_cast<std::uint32_t>(properties->itemData(i).toInt());
        SCOPED_TRACE(properties->itemText(i).toStdString());
        EXPECT_FALSE(isSQLStringProp(id));
        const opf::meta_property* p = table->property(id);
        ASSERT_NE(p, nullptr);
        EXPECT_NE(p->datatype(), opf::datatype::vector);
        EXPECT_NE(id, 2u) << "the id is never tested";
    }
    // A user filter has neither entry.
    host_->show(filterAt(1));
    EXPECT_EQ(properties->findData(-1), -1);
    EXPECT_EQ(properties->findData(0), -1);

    struct Case {
        const char* entry;
        bool tests;            // whether Property Type is then set
        std::int32_t tested;   // its value
    };
    const Case cases[] = {{"<All Tables>", true, 0}, {"<No Tables>", false, 0}, {"Name", true, 1}, {"<All Tables>", true, 0}};
    host_->show(builtIn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const int before = undoCount();
        choose(properties, c.entry);
        EXPECT_EQ(builtIn->has_property(propertyType), c.tests);
        if (c.tests) { EXPECT_EQ(opf::value_of<std::int32_t>(*builtIn, propertyType, -5), c.tested); }
        EXPECT_EQ(undoCount(), before + 1);
        EXPECT_EQ(lastUndo(), "Change Filter Prop");
        EXPECT_EQ(properties->currentText().toStdString(), c.entry) << "the list shows what the filter tests";
    }
}

TEST_F(ObjectFilterEditor, AUserFilterWithoutAChoiceChangesNothing) {
    opf::object* f = filterAt(1);
    host_->show(f);
    const std::uint32_t tested = nbx::NBXObjectFilter::propType(f);
    const int before = undoCount();
    host_->editor().propertyCombo()->setCurrentIndex(-1);
    host_->editor().onPropertySelChange();
    EXPECT_EQ(undoCount(), before);
    EXPECT_EQ(nbx::NBXObjectFilter::propType(f), tested);
}

TEST_F(ObjectFilterEditor, ATypedValueIsStoredAsTextAsAKindOfValueOrDeletedWhenEmptied) {
    opf::object* f = nameFilter();
    CObjectFilterEditor& editor = host_->editor();
    EXPECT_TRUE(editor.valueTextCombo()->isVisibleTo(host_.get()));
    EXPECT_FALSE(editor.valueListCombo()->isVisibleTo(host_.get())) << "a name is free text";
    EXPECT_EQ(editor.valueTextCombo()->findText("Create One for Each Value"), -1) << "never on a page";
    struct Case {
        const char* typed;
        const char* value;   // the first compared value; null for none
        int kind;            // the Value Type; -1 for none
    };
    const Case cases[] = {
        {"CUSTOMER", "CUSTOMER", -1},
        {"Value Is Inherited", nullptr, 1},
        {"ORDERS", "ORDERS", -1},        // a concrete value takes the place of the kind
        {"", nullptr, -1},              // emptied: no value, never an empty text
        {"Value Is Defined", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = undoCount();
        typeValue(c.typed);
        const std::unique_ptr<opf::abstract_property> first = nbx::NBXObjectFilter::filterFirstValue(f);
        if (c.value == nullptr) {
            EXPECT_EQ(first, nullptr);
        } else {
            const auto* text = dynamic_cast<const opf::string_property*>(first.get());
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->value(), c.value);
        }
        EXPECT_EQ(f->has_property(valueType), c.kind >= 0);
        if (c.kind >= 0) { EXPECT_EQ(opf::value_of<std::int16_t>(*f, valueType, -1), c.kind); }
        EXPECT_EQ(undoCount(), before + 1) << [&] {
            opf::transaction_names names;
            model()->undo_names(names, 5);
            std::string out;
            for (const auto& n : names) out += n.second + "; ";
            return out;
        }();
        EXPECT_EQ(lastUndo(), "Change Filter Value");
        EXPECT_FALSE(editor.valueTyped());
    }
    // Undo gives back the value before; redo takes it again.
    model()->undo();
    EXPECT_FALSE(f->has_property(valueType));
    EXPECT_EQ(nbx::NBXObjectFilter::filterFirstValue(f), nullptr);
    model()->undo();
    ASSERT_NE(nbx::NBXObjectFilter::filterFirstValue(f), nullptr);
    model()->redo();
    EXPECT_EQ(nbx::NBXObjectFilter::filterFirstValue(f), nullptr);
}

TEST_F(ObjectFilterEditor, ARefusedValueLeavesTheFilterAndTheHistoryAsTheyWere) {
    opf::object* f = nameFilter();
    typeValue("CUSTOMER");
    const int before = undoCount();
    Refuse refuse;
    ASSERT_TRUE(f->attach(&refuse));
    typeValue("ORDERS");
    ASSERT_TRUE(f->detach(&refuse));
    EXPECT_EQ(undoCount(), before);
    const std::unique_ptr<opf::abstract_property> first = nbx::NBXObjectFilter::filterFirstValue(f);
    const auto* text = dynamic_cast<const opf::string_property*>(first.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->value(), "CUSTOMER");
    host_->show(f);
    EXPECT_EQ(host_->editor().valueTextCombo()->currentText(), "CUSTOMER") << "the box shows what the model kept";
}

TEST_F(ObjectFilterEditor, ABooleanWithoutTranslatorOffersTrueAndFalseAndStoresTrueOnlyForTrue) {
    opf::object* f = filterAt(1);
    host_->show(f);
    QComboBox* properties = host_->editor().propertyCombo();
    const opf::meta_object* table = nbx::NBXObjectFilter::metaObj(f);
    ASSERT_NE(table, nullptr);
    QString chosen;
    for (int i = 0; i < properties->count() && chosen.isEmpty(); ++i) {
        const auto id = static_cast<std::uint32_t>(properties->itemData(i).toInt());
        const opf::meta_property* p = table->property(id);
        if (p != nullptr && p->datatype() == opf::datatype::boolean &&
            nbx::NBXPropertyTranslator::instance().translator(nbx::meta_type::table, id, 0) == nullptr)
            chosen = properties->itemText(i);
    }
    ASSERT_FALSE(chosen.isEmpty()) << "tables have Boolean properties";
    choose(properties, chosen);
    QComboBox* values = host_->editor().valueListCombo();
    EXPECT_TRUE(values->isVisibleTo(host_.get()));
    EXPECT_EQ(items(values), QStringList({"Value Is Defined", "Value Is Inherited", "Value Is Default",
                                          "Value Is Locally Defined", "True", "False"}));
    for (const auto& [text, stored] : {std::pair{"True", true}, {"False", false}, {"True", true}}) {
        SCOPED_TRACE(text);
        choose(values, text);
        const std::unique_ptr<opf::abstract_property> first = nbx::NBXObjectFilter::filterFirstValue(f);
        const auto* value = dynamic_cast<const opf::bool_property*>(first.get());
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->value(), stored);
        EXPECT_EQ(lastUndo(), "Change Filter Value");
    }
    // A wizard may make one object per value where the value has a list; never for free text.
    Host wizard(model(), true);
    wizard.show(f);
    EXPECT_GE(wizard.editor().valueListCombo()->findText("Create One for Each Value"), 0);
    wizard.show(nameFilter());
    EXPECT_EQ(wizard.editor().valueTextCombo()->findText("Create One for Each Value"), -1);
}

TEST_F(ObjectFilterEditor, AReferenceIsChosenAmongTheObjectsOfItsTypeByName) {
    opf::object* f = filterAt(1);
    host_->show(f);
    QComboBox* properties = host_->editor().propertyCombo();
    // The first listed reference whose type the model can hold at its top.
    QString chosen;
    opf::object* target = nullptr;
    for (int i = 0; i < properties->count() && target == nullptr; ++i) {
        const auto id = static_cast<std::uint32_t>(properties->itemData(i).toInt());
        const opf::meta_property* p = nbx::NBXObjectFilter::metaObj(f)->property(id);
        if (p == nullptr || p->datatype() != opf::datatype::object_reference) continue;
        const std::uint32_t type = nbx::NBXModel::metaPropRefType(model(), nbx::meta_type::table, id);
        opf::transaction_object made(model(), "Referenced");
        opf::object* o = type != 0 ? opf::framework::instance().create_object(type, root_) : nullptr;
        if (o == nullptr || !o->set_property(nameProperty, opf::string_property("zz referenced")) || !made.commit())
            continue;
        target = o;
        chosen = properties->itemText(i);
    }
    ASSERT_NE(target, nullptr) << "tables reference objects of other types";
    choose(properties, chosen);
    QComboBox* values = host_->editor().valueListCombo();
    ASSERT_TRUE(values->isVisibleTo(host_.get())) << "a reference is chosen from a list";
    const int at = values->findText("zz referenced");
    ASSERT_GE(at, 4) << "after the kinds of value";
    EXPECT_EQ(values->itemData(at).value<void*>(), static_cast<void*>(target));
    EXPECT_EQ(values->currentIndex(), -1) << "no value yet";
    choose(values, "zz referenced");
    const std::unique_ptr<opf::abstract_property> first = nbx::NBXObjectFilter::filterFirstValue(f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->as_reference(), nullptr);
    EXPECT_EQ(first->as_reference()->value(), target);
    EXPECT_EQ(lastUndo(), "Change Filter Value");
    EXPECT_EQ(values->currentText(), "zz referenced") << "the list shows the filter's value";
    choose(values, "Value Is Locally Defined");
    EXPECT_EQ(opf::value_of<std::int16_t>(*f, valueType, -1), 3);
    EXPECT_EQ(nbx::NBXObjectFilter::filterFirstValue(f), nullptr) << "a kind of value replaces the value";
    EXPECT_EQ(values->currentText(), "Value Is Locally Defined");
}

TEST_F(ObjectFilterEditor, OnlyUserFiltersMoveAndNoneAboveTheBuiltInOne) {
    struct Case {
        std::uint32_t position;
        bool combine;  // the combine combo shows
        bool up;
        bool down;
    };
    const Case cases[] = {{0, false, false, false}, {1, true, false, true}, {2, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        host_->show(filterAt(c.position));
        CObjectFilterEditor& editor = host_->editor();
        EXPECT_TRUE(editor.canCreate());
        EXPECT_TRUE(editor.canDelete());
        EXPECT_EQ(editor.canMoveUp(), c.up);
        EXPECT_EQ(editor.canMoveDown(), c.down);
        EXPECT_EQ(editor.commandAction(filter_cmd::moveUp)->isEnabled(), c.up);
        EXPECT_EQ(editor.commandAction(filter_cmd::moveDown)->isEnabled(), c.down);
        EXPECT_EQ(editor.combineCombo()->isVisibleTo(host_.get()), c.combine);
    }
    // Nothing is a filter: nothing shows, nothing is offered.
    host_->show(owner_);
    EXPECT_FALSE(host_->editor().canCreate());
    EXPECT_FALSE(host_->editor().commandBar()->isVisibleTo(host_.get()));

    opf::object* second = filterAt(1);
    host_->show(second);
    host_->editor().commandAction(filter_cmd::moveDown)->trigger();
    EXPECT_EQ(lastUndo(), "Move Filter Down");
    EXPECT_EQ(filterAt(2), second);
    model()->undo();
    EXPECT_EQ(filterAt(1), second);
    model()->redo();
    host_->show(second);
    host_->editor().commandAction(filter_cmd::moveUp)->trigger();
    EXPECT_EQ(lastUndo(), "Move Filter Up");
    EXPECT_EQ(filterAt(1), second);
}

TEST_F(ObjectFilterEditor, TheCombineOperatorAndNotAreEachOneNamedChange) {
    opf::object* f = nameFilter();
    typeValue("CUSTOMER");
    CObjectFilterEditor& editor = host_->editor();
    EXPECT_EQ(items(editor.combineCombo()), QStringList({"Or", "And"}));
    choose(editor.combineCombo(), "And");
    EXPECT_EQ(opf::value_of<std::int16_t>(*f, combineOp, -1), 1);
    EXPECT_EQ(lastUndo(), "Change Combine Op");
    EXPECT_EQ(editor.combineCombo()->currentText(), "And");
    editor.notBox()->click();
    EXPECT_TRUE(opf::value_of<bool>(*f, negate, false));
    EXPECT_EQ(lastUndo(), "Set Not");
    model()->undo();
    EXPECT_FALSE(opf::value_of<bool>(*f, negate, false));
    host_->show(f);
    EXPECT_FALSE(editor.notBox()->isChecked());
}

// A level of an explorer list: the tables its filters choose are its
// filtered objects, made and deleted as the list page's commands do.
class ExplorerLevelFilters : public ObjectFilterEditor {
protected:
    void SetUp() override {
        ObjectFilterEditor::SetUp();
        if (HasFatalFailure()) return;
        opf::transaction_object made(model(), "List");
        opf::object* list = opf::framework::instance().create_object(nbx::meta_type::explorer_list, root_);
        ASSERT_NE(list, nullptr);
        level_ = opf::framework::instance().create_object(nbx::meta_type::explorer_list_object_type, list);
        ASSERT_NE(level_, nullptr);
        ASSERT_TRUE(level_->set_property(1117, opf::int_property(static_cast<std::int32_t>(nbx::meta_type::table))));
        ASSERT_TRUE(made.commit());
        // The built-in filter chooses CUSTOMER.
        host_->show(level_->child_at(filterType, 0));
        choose(host_->editor().propertyCombo(), "Name");
        typeValue("CUSTOMER");
        ASSERT_EQ(listed(), Names{"CUSTOMER"});
    }
    using Names = std::vector<std::string>;
    Names listed() const {
        std::vector<opf::object*> objects;
        nbx::NBXObjectFilterOwner::objs(level_, objects);
        Names names;
        for (const opf::object* o : objects) names.push_back(opf::value_of<std::string>(*o, nameProperty, ""));
        std::sort(names.begin(), names.end());
        return names;
    }
    opf::object* level_ = nullptr;
};

TEST_F(ExplorerLevelFilters, TheLevelListsWhatItsFiltersChooseAndADeletedFilterStopsChoosing) {
    struct Case {
        const char* combine;
        const char* value;
        std::vector<std::string> chosen;
    };
    const Case cases[] = {
        {"Or", "ORDERS", {"CUSTOMER", "ORDERS"}},
        {"And", "CUSTOMER", {"CUSTOMER"}},
    };
    const Names before{"CUSTOMER"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.combine) + " " + c.value);
        opf::object* f = createOwnedFilter(model(), "Create Explorer List Filter", nbx::meta_type::table,
                                           [this] { return level_; });
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->owner(), level_);
        EXPECT_EQ(lastUndo(), "Create Explorer List Filter");
        host_->show(f);
        choose(host_->editor().combineCombo(), c.combine);
        choose(host_->editor().propertyCombo(), "Name");
        typeValue(c.value);
        EXPECT_EQ(listed(), c.chosen);

        const int steps = undoCount();
        ASSERT_TRUE(deleteOwnedFilter(model(), "Delete Explorer List Filter", f));
        EXPECT_EQ(lastUndo(), "Delete Explorer List Filter");
        EXPECT_EQ(undoCount(), steps + 1) << "the list follows in the same change";
        EXPECT_EQ(listed(), before);
        model()->undo();
        EXPECT_EQ(listed(), c.chosen) << "undo brings the filter back, and what it chose";
        model()->redo();
        EXPECT_EQ(listed(), before);
        host_->show(nullptr);
    }
    EXPECT_EQ(level_->num_children_of_type(filterType), 1u) << "only the built-in filter is left";
}

TEST_F(ExplorerLevelFilters, ARefusedDeletionLeavesTheFilterTheListAndTheHistory) {
    opf::object* f = createOwnedFilter(model(), "Create Explorer List Filter", nbx::meta_type::table,
                                       [this] { return level_; });
    ASSERT_NE(f, nullptr);
    host_->show(f);
    choose(host_->editor().combineCombo(), "Or");
    choose(host_->editor().propertyCombo(), "Name");
    typeValue("ORDERS");
    ASSERT_EQ(listed(), (Names{"CUSTOMER", "ORDERS"}));
    const int steps = undoCount();
    Refuse refuse;
    ASSERT_TRUE(level_->attach(&refuse));
    EXPECT_FALSE(deleteOwnedFilter(model(), "Delete Explorer List Filter", f));
    ASSERT_TRUE(level_->detach(&refuse));
    EXPECT_EQ(undoCount(), steps);
    EXPECT_EQ(f->owner(), level_);
    EXPECT_EQ(listed(), (Names{"CUSTOMER", "ORDERS"}));
    // No owner, no filter: nothing is made.
    EXPECT_EQ(createOwnedFilter(model(), "Create Explorer List Filter", nbx::meta_type::table, [] { return nullptr; }),
              nullptr);
    EXPECT_EQ(undoCount(), steps);
}

TEST(ObjectFilterEditorRules, OnlyScriptAndSqlTextPropertiesCountAsSql) {
    const std::pair<std::uint32_t, bool> cases[] = {{242, true}, {295, true}, {403, true}, {868, true}, {1, false},
                                                    {241, false}, {869, false}, {0, false}, {1163, false}};
    for (const auto& [id, sql] : cases) EXPECT_EQ(isSQLStringProp(id), sql) << id;
}

}  // namespace
}  // namespace qm::object_filter
