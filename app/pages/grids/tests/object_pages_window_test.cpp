// The small pages many object types share, in the real window: the name
// page of types that have only a name; the Icon page of a user-defined icon,
// which imports a picture as one undoable step and refuses one above its
// limit with its message; and the page of a user-defined property
// definition: its types, its value list and default, each edit one named
// change that only what the model took commits.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "frame/main_frame.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "grids/grid_pages.h"
#include "hyperlink.h"
#include "grids/image_pages.h"
#include "grids/name_only_page.h"
#include "grids/user_defined_property_page.h"
#include "nbx/binary_blob.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "selection/selection_request.h"
#include "page_driving.h"
#include "support/window_fixture.h"
#include "support/combo_list.h"

namespace qm::pages::grids {
namespace {

using shell::testing::WindowTest;

// The model refuses every change of one property.
class Veto : public opf::observer {
public:
    explicit Veto(std::uint32_t propertyId) : propertyId_(propertyId) {}
    bool notify(opf::subject&, const opf::message& msg) override {
        const opf::property_change_message* change = msg.as_property_change();
        return change == nullptr || change->property_id() != propertyId_ || !msg.flag_a();
    }

private:
    std::uint32_t propertyId_;
};

class ObjectPagesTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerGridPages();
        WindowTest::SetUp();
    }
    CnubixPropSheet& sheet() const {
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr);
        return *bar->sheet();
    }
    opf::object* make(std::uint32_t type, opf::object* owner, const std::string& name) {
        opf::transaction_object change(currentModel(), "Make " + name);
        opf::object* made = opf::framework::instance().create_object(type, owner);
        EXPECT_NE(made, nullptr) << type;
        if (made == nullptr) return nullptr;
        EXPECT_TRUE(made->set_property(1, opf::string_property(name)));
        EXPECT_TRUE(change.commit());
        return made;
    }
    template <class Page>
    Page* pageOf(opf::object* o, int dialogId) {
        frame().SelectObjects(shell::singleObjectRequest({o}));
        QApplication::processEvents();
        EXPECT_TRUE(sheet().activatePage(dialogId)) << "the sheet shows page " << dialogId;
        QApplication::processEvents();
        return dynamic_cast<Page*>(sheet().activePage());
    }
    int undoCount() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1000);
        return static_cast<int>(names.size());
    }
    void undo() {
        currentModel()->undo();
        QApplication::processEvents();
    }
    void redo() {
        currentModel()->redo();
        QApplication::processEvents();
    }
    void typeInto(QWidget* field, const QString& text) {
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QApplication::processEvents();
        if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
        if (auto* text = qobject_cast<QPlainTextEdit*>(field)) text->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        // Leaving the field applies what was typed.
        sheet().setFocus();
        field->clearFocus();
        QApplication::processEvents();
    }
    static void click(QWidget* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        QApplication::processEvents();
    }
    // An image file of the size in the case's folder.
    QString imageFile(const QString& name, QSize size, QColor colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = tempPath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
};

// --- the name page ----------------------------------------------------------------------

TEST_F(ObjectPagesTest, TheNamePageRenamesTheObjectAndFollowsARenameElsewhere) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* pool = make(nbx::meta_type::language, currentModel()->as_object(), "POOL_ONE");
    ASSERT_NE(pool, nullptr);
    auto* page = pageOf<CPPNameOnly>(pool, CPPNameOnly::dialog);
    ASSERT_NE(page, nullptr) << "a Language has the name page";
    EXPECT_EQ(sheet().tabText(sheet().indexOf(page)).toStdString(),
              nbx::NBXModel::metaNameObj(currentModel(), nbx::meta_type::language,
                                         nbx::NBXModel::databaseType(currentModel())))
        << "the tab shows the type's name";
    auto* name = qobject_cast<QLineEdit*>(page->control(control::name));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "POOL_ONE");
    const int before = undoCount();
    typeInto(name, "POOL_TWO");
    EXPECT_EQ(opf::object_name(pool), "POOL_TWO");
    EXPECT_EQ(undoCount(), before + 1) << "one change";
    undo();
    EXPECT_EQ(name->text(), "POOL_ONE") << "the page follows undo";
}

// --- the Icon page ----------------------------------------------------------------------

TEST_F(ObjectPagesTest, AnImportedIconIsOneUndoableStepAndShownFromTheModel) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* icon = make(icon::type, currentModel()->as_object(), "Star");
    ASSERT_NE(icon, nullptr);
    auto* page = pageOf<CPPUserDefIcon>(icon, CPPUserDefIcon::dialog);
    ASSERT_NE(page, nullptr);
    auto* picture = qobject_cast<QLabel*>(page->control(icon::picture));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->pixmap().isNull()) << "no picture yet";

    const QString file = imageFile("star.png", QSize(24, 16), Qt::red);
    answerNext([file](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (files == nullptr) return int(QDialog::Rejected);
        files->selectFile(file);
        return int(QDialog::Accepted);
    });
    const int before = undoCount();
    click(page->control(icon::browse));
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(lastUndoName(), "Set Icon Image");
    const opf::value_ref stored = icon->read_property(icon::imageData);
    const nbx::NBXBinary* bytes = stored.as<nbx::NBXBinary>();
    ASSERT_NE(bytes, nullptr);
    const QImage kept = QImage::fromData(static_cast<const uchar*>(bytes->data()), bytes->len());
    EXPECT_EQ(kept.size(), QSize(24, 16));
    EXPECT_EQ(kept.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(picture->pixmap().size(), QSize(24, 16)) << "the page shows the model's picture";
    screenshot("icon-page-imported");

    undo();
    EXPECT_TRUE(picture->pixmap().isNull()) << "undo takes the picture back";
    redo();
    EXPECT_EQ(picture->pixmap().size(), QSize(24, 16));
}

// Files the Icon page is given: what it stores and what it says.
struct IconFileCase {
    const char* name;
    QSize size;         // empty: not an image
    bool stored;
    bool tooLarge;      // refused with the page's message
    bool vetoed;        // the model refuses the picture
};
const IconFileCase kIconFiles[] = {
    {"small", {32, 32}, true, false, false},
    {"atTheLimit", {1024, 1023}, true, false, false},
    {"pastTheLimit", {1024, 1025}, false, true, false},
    {"largePictureInASmallFile", {3000, 3000}, false, true, false},
    {"notAnImage", {}, false, false, false},
    {"refusedByTheModel", {16, 16}, false, false, true},
};

class IconFiles : public ObjectPagesTest, public ::testing::WithParamInterface<IconFileCase> {};

TEST_P(IconFiles, ThePageStoresOnlyWhatFitsAndTheModelTakes) {
    const IconFileCase& c = GetParam();
    start({examplePath("orders-postgresql.nbx")});
    opf::object* icon = make(icon::type, currentModel()->as_object(), "Star");
    auto* page = pageOf<CPPUserDefIcon>(icon, CPPUserDefIcon::dialog);
    ASSERT_NE(page, nullptr);
    QString file;
    if (c.size.isEmpty()) {
        file = tempPath("not-an-image.png");
        QFile text(file);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
    } else {
        // A one-colour picture compresses to a small file whatever its size.
        file = imageFile(QString("%1.png").arg(c.name), c.size, Qt::blue);
    }
    if (c.tooLarge) answerNext(clickMessageButton(QMessageBox::Ok));
    Veto veto(icon::imageData);
    if (c.vetoed) { ASSERT_TRUE(icon->attach(&veto)); }
    const int before = undoCount();
    EXPECT_EQ(page->loadIconImage(file), c.stored);
    if (c.vetoed) { EXPECT_TRUE(icon->detach(&veto)); }
    EXPECT_EQ(undoCount(), before + (c.stored ? 1 : 0));
    EXPECT_FALSE(currentModel()->in_transaction()) << "no change left open";
    EXPECT_EQ(icon->has_local_property(icon::imageData), c.stored);
    EXPECT_EQ(messages(), c.tooLarge ? QStringList{CPPUserDefIcon::tooLargeText()} : QStringList{});
    if (c.tooLarge) { EXPECT_TRUE(CPPUserDefIcon::tooLargeText().contains("4 MB")) << "the page names its limit"; }
}

INSTANTIATE_TEST_SUITE_P(Files, IconFiles, ::testing::ValuesIn(kIconFiles),
                         [](const ::testing::TestParamInfo<IconFileCase>& info) { return std::string(info.param.name); });

// --- the user-defined property page ------------------------------------------------------

class UserDefinedPropertyPageTest : public ObjectPagesTest {
protected:
    void open(const std::string& defaultValue, const QString& sample = "orders-postgresql.nbx") {
        start({examplePath(sample)});
        definition_ = make(udp::type, currentModel()->as_object(), "Priority");
        ASSERT_NE(definition_, nullptr);
        if (!defaultValue.empty()) {
            opf::transaction_object change(currentModel(), "Default");
            ASSERT_TRUE(definition_->set_property(udp::defaultValue, opf::string_property(defaultValue)));
            ASSERT_TRUE(change.commit());
        }
        page_ = pageOf<UDPScratchPP>(definition_, UDPScratchPP::dialog);
        ASSERT_NE(page_, nullptr) << "a definition has its page";
    }
    std::vector<std::string> choices() const {
        std::vector<std::string> out;
        const opf::value_ref held = definition_->read_property(udp::choices);
        if (const opf::vector_property* list = held.as_vector())
            for (const opf::abstract_property* e : list->elements())
                out.push_back(opf::value_as<opf::string_property>(e)->value());
        return out;
    }
    std::vector<std::uint32_t> types() const {
        std::vector<std::uint32_t> out;
        const opf::value_ref held = definition_->read_property(udp::objectTypes);
        if (const opf::vector_property* list = held.as_vector())
            for (const opf::abstract_property* e : list->elements())
                out.push_back(opf::value_as<opf::uint_property>(e)->value());
        return out;
    }
    std::string defaultValue() const { return nbx::NBXObject::stringProp(definition_, udp::defaultValue); }
    bool hasChoices() const { return definition_->has_local_property(udp::choices); }
    QStringList listed() const {
        QStringList out;
        QTreeWidget* list = page_->valueList();
        for (int i = 0; list != nullptr && i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
        return out;
    }
    void tick(std::uint32_t metaType) {
        const int row = page_->rowOfType(metaType);
        ASSERT_GE(row, 0) << metaType;
        QTableWidget* grid = page_->typesGrid();
        grid->scrollToItem(grid->item(row, 0));
        QApplication::processEvents();
        const QRect at = grid->visualItemRect(grid->item(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at.center());
        QApplication::processEvents();
    }
    bool ticked(std::uint32_t metaType) const {
        const int row = page_->rowOfType(metaType);
        return row >= 0 && page_->typesGrid()->item(row, 0)->checkState() == Qt::Checked;
    }

    opf::object* definition_ = nullptr;
    UDPScratchPP* page_ = nullptr;
};

TEST_F(UserDefinedPropertyPageTest, TickingTypesAppendsThemAndUnticksRemoveExactlyThatOne) {
    open("");
    const int before = undoCount();
    tick(nbx::meta_type::table);
    tick(nbx::meta_type::column);
    tick(nbx::meta_type::view);
    EXPECT_EQ(types(), (std::vector<std::uint32_t>{nbx::meta_type::table, nbx::meta_type::column,
                                                   nbx::meta_type::view}));
    EXPECT_EQ(undoCount(), before + 3);
    EXPECT_EQ(lastUndoName(), "UDP Type Edit");
    tick(nbx::meta_type::column);
    EXPECT_EQ(types(), (std::vector<std::uint32_t>{nbx::meta_type::table, nbx::meta_type::view}));
    tick(nbx::meta_type::column);
    EXPECT_EQ(types(), (std::vector<std::uint32_t>{nbx::meta_type::table, nbx::meta_type::view,
                                                   nbx::meta_type::column}))
        << "ticked again, it goes to the end";
    undo();
    EXPECT_FALSE(ticked(nbx::meta_type::column)) << "undo reaches the check box";
    redo();
    EXPECT_TRUE(ticked(nbx::meta_type::column));
    screenshot("user-defined-property-page-types");
}

TEST_F(UserDefinedPropertyPageTest, ARefusedTypeTickIsRolledBackAndTheBoxShowsTheModel) {
    open("");
    Veto veto(udp::objectTypes);
    ASSERT_TRUE(definition_->attach(&veto));
    const int before = undoCount();
    tick(nbx::meta_type::table);
    EXPECT_TRUE(definition_->detach(&veto));
    EXPECT_TRUE(types().empty());
    EXPECT_EQ(undoCount(), before);
    EXPECT_FALSE(currentModel()->in_transaction());
    EXPECT_FALSE(ticked(nbx::meta_type::table));
}

TEST_F(UserDefinedPropertyPageTest, TheChoicesListStartsWithTheDefaultAndTheEditControlKeepsIt) {
    open("High");
    EXPECT_TRUE(page_->control(udp::defaultEdit)->isVisibleTo(page_));
    EXPECT_FALSE(page_->control(udp::valueList)->isVisibleTo(page_));
    click(page_->control(udp::choicesList));
    EXPECT_EQ(choices(), std::vector<std::string>{"High"});
    EXPECT_EQ(lastUndoName(), "UDP Default Value Type Changed");
    EXPECT_EQ(listed(), QStringList{"High"});
    auto* defaultChoice = qobject_cast<QComboBox*>(page_->control(udp::defaultChoice));
    ASSERT_NE(defaultChoice, nullptr);
    EXPECT_EQ(defaultChoice->currentText(), "High") << "the default is the chosen value";
    EXPECT_TRUE(page_->control(udp::valueList)->isVisibleTo(page_));
    EXPECT_FALSE(page_->control(udp::multilineBox)->isVisibleTo(page_));
    // Again: the list stays as it is.
    const int before = undoCount();
    click(page_->control(udp::choicesList));
    EXPECT_EQ(undoCount(), before);
    click(page_->control(udp::editControl));
    EXPECT_FALSE(hasChoices());
    EXPECT_EQ(defaultValue(), "High");
    EXPECT_EQ(qobject_cast<QLineEdit*>(page_->control(udp::defaultEdit))->text(), "High");
}

// Edits of the value list, in order, from the list Low, High, Mid with the
// default High; each leaves the values and the default shown.
struct ListStep {
    const char* name;
    std::function<bool(UDPScratchPP&)> edit;
    std::vector<std::string> values;
    std::string defaultValue;
    const char* changeName;
};

TEST_F(UserDefinedPropertyPageTest, ValueListEditsKeepTheDefaultOnAValueTheListHolds) {
    open("High");
    click(page_->control(udp::choicesList));
    ASSERT_TRUE(page_->addChoice("Low"));
    ASSERT_TRUE(page_->moveChoice(1, 0));
    ASSERT_TRUE(page_->addChoice("Mid"));
    ASSERT_EQ(choices(), (std::vector<std::string>{"Low", "High", "Mid"}));
    const ListStep steps[] = {
        {"renamingTheDefaultRenamesIt", [](UDPScratchPP& p) { return p.changeChoice(1, "Top"); },
         {"Low", "Top", "Mid"}, "Top", "UDP Default Value Choice Changed"},
        {"movingKeepsTheDefault", [](UDPScratchPP& p) { return p.moveChoice(1, 2); }, {"Low", "Mid", "Top"}, "Top",
         "UDP Default Value Choice Order Changed"},
        {"deletingAnotherKeepsIt", [](UDPScratchPP& p) { return p.deleteChoice(0); }, {"Mid", "Top"}, "Top",
         "UDP Default Value Choice Deleted"},
        {"deletingTheDefaultTakesTheFirst", [](UDPScratchPP& p) { return p.deleteChoice(1); }, {"Mid"}, "Mid",
         "UDP Default Value Choice Deleted"},
        {"deletingTheLastDeletesTheDefault", [](UDPScratchPP& p) { return p.deleteChoice(0); }, {}, "",
         "UDP Default Value Choice Deleted"},
    };
    for (const ListStep& step : steps) {
        const int before = undoCount();
        EXPECT_TRUE(step.edit(*page_)) << step.name;
        EXPECT_EQ(choices(), step.values) << step.name;
        EXPECT_EQ(defaultValue(), step.defaultValue) << step.name;
        EXPECT_EQ(undoCount(), before + 1) << step.name << ": one change";
        EXPECT_EQ(lastUndoName(), step.changeName) << step.name;
        QStringList shown;
        for (const std::string& v : step.values) shown << QString::fromStdString(v);
        EXPECT_EQ(listed(), shown) << step.name;
    }
    EXPECT_FALSE(definition_->has_local_property(udp::defaultValue));
    undo();
    EXPECT_EQ(defaultValue(), "Mid") << "undo brings value and default back in one step";
    EXPECT_EQ(listed(), QStringList{"Mid"});
}

TEST_F(UserDefinedPropertyPageTest, AValueTypedIntoTheNewRowIsAddedAndARefusedOneLeavesNothing) {
    open("");
    click(page_->control(udp::choicesList));
    ASSERT_TRUE(hasChoices());
    click(page_->control(udp::newValue));
    QLineEdit* editor = nullptr;
    for (QLineEdit* open : page_->valueList()->viewport()->findChildren<QLineEdit*>())
        if (open->isVisible()) editor = open;
    ASSERT_NE(editor, nullptr) << "the new row is edited in place";
    QTest::keyClicks(editor, "Urgent");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(choices(), std::vector<std::string>{"Urgent"});
    EXPECT_EQ(lastUndoName(), "UDP Default Value Choice Added");

    Veto veto(udp::choices);
    ASSERT_TRUE(definition_->attach(&veto));
    const int before = undoCount();
    EXPECT_FALSE(page_->addChoice("Later"));
    EXPECT_FALSE(page_->changeChoice(0, "Now"));
    EXPECT_TRUE(definition_->detach(&veto));
    EXPECT_EQ(undoCount(), before);
    EXPECT_FALSE(currentModel()->in_transaction());
    EXPECT_EQ(choices(), std::vector<std::string>{"Urgent"});
    EXPECT_EQ(listed(), QStringList{"Urgent"});
}

TEST_F(UserDefinedPropertyPageTest, TheDefaultTypedIsStoredAndAnEmptyOneNever) {
    open("");
    auto* edit = qobject_cast<QLineEdit*>(page_->control(udp::defaultEdit));
    typeInto(edit, "Normal");
    EXPECT_EQ(defaultValue(), "Normal");
    EXPECT_EQ(lastUndoName(), "UDP Default Value Changed");
    const int before = undoCount();
    typeInto(edit, "");
    EXPECT_EQ(defaultValue(), "Normal") << "an empty default is not stored";
    EXPECT_EQ(undoCount(), before);
    // Multiline: the several-line edit takes over.
    click(page_->control(udp::multilineBox));
    EXPECT_TRUE(nbx::NBXObject::boolProp(definition_, udp::multiline, false));
    EXPECT_EQ(lastUndoName(), "Change UDP Multiline Edit");
    EXPECT_TRUE(page_->control(udp::defaultText)->isVisibleTo(page_));
    EXPECT_FALSE(page_->control(udp::defaultEdit)->isVisibleTo(page_));
    EXPECT_FALSE(page_->control(udp::generateBox)->isVisibleTo(page_)) << "Generate is SQL Server's only";
}


TEST_F(UserDefinedPropertyPageTest, ShowOnlySelectedListsTheDefinitionsTypesAndAnUntickedRowStaysUntilTheNextFill) {
    open("");
    tick(nbx::meta_type::table);
    tick(nbx::meta_type::view);
    const int all = page_->typesGrid()->rowCount();
    auto* only = qobject_cast<QCheckBox*>(page_->control(udp::showOnlySelected));
    ASSERT_NE(only, nullptr);
    click(only);
    EXPECT_TRUE(UDPScratchPP::showOnlySelected());
    EXPECT_EQ(page_->typesGrid()->rowCount(), 2);
    tick(nbx::meta_type::view);
    EXPECT_EQ(types(), std::vector<std::uint32_t>{nbx::meta_type::table});
    EXPECT_GE(page_->rowOfType(nbx::meta_type::view), 0) << "the unticked row stays until the next fill";
    undo();
    EXPECT_TRUE(ticked(nbx::meta_type::view)) << "undo ticks it again";
    click(only);
    EXPECT_FALSE(UDPScratchPP::showOnlySelected());
    EXPECT_EQ(page_->typesGrid()->rowCount(), all);
    // The name typed on the page, one change; an empty one is never stored.
    auto* name = qobject_cast<QLineEdit*>(page_->control(udp::nameEdit));
    typeInto(name, "Urgency");
    EXPECT_EQ(opf::object_name(definition_), "Urgency");
    typeInto(name, "");
    EXPECT_EQ(opf::object_name(definition_), "Urgency");
    EXPECT_EQ(name->text(), "Urgency") << "the page shows the name kept";
}

TEST_F(UserDefinedPropertyPageTest, GenerateIsOfferedOnSqlServerModelsAndSetsTheDefinitionsFlag) {
    open("", "orders-sqlserver.nbx");
    auto* generate = qobject_cast<QCheckBox*>(page_->control(udp::generateBox));
    ASSERT_NE(generate, nullptr);
    ASSERT_TRUE(generate->isVisibleTo(page_));
    const bool before = generate->isChecked();
    const int undoBefore = undoCount();
    click(generate);
    EXPECT_EQ(nbx::NBXObject::boolProp(definition_, udp::generate, !before), !before);
    EXPECT_EQ(undoCount(), undoBefore + 1);
    undo();
    EXPECT_EQ(generate->isChecked(), before) << "undo reaches the box";
}

// A definition named like a property an object type has of its own gets no
// property on that type. Each step that would need one says which type holds
// the name, and changes nothing: no change is left open, no earlier edit lost.
enum class NameStep { tickType, rename, typeDefault };

struct NameClashCase {
    const char* name;
    const char* sample;
    const char* udpName;
    NameStep step;
    bool clashes;
};

constexpr NameClashCase kNameClashes[] = {
    {"tickingTableNamedOwnerPostgres", "orders-postgresql.nbx", "Owner", NameStep::tickType, true},
    {"tickingTableNamedNameMySql", "orders-mysql.nbx", "Name", NameStep::tickType, true},
    {"tickingTableFreeNameMySql", "orders-mysql.nbx", "Audit Owner", NameStep::tickType, false},
    {"renamingToOwnerPostgres", "orders-postgresql.nbx", "Owner", NameStep::rename, true},
    {"renamingToNameMySql", "orders-mysql.nbx", "Name", NameStep::rename, true},
    {"renamingToFreeNamePostgres", "orders-postgresql.nbx", "Audit Owner", NameStep::rename, false},
    {"defaultOfOwnerPostgres", "orders-postgresql.nbx", "Owner", NameStep::typeDefault, true},
    {"defaultOfFreeNameMySql", "orders-mysql.nbx", "Audit Owner", NameStep::typeDefault, false},
};

class UdpNameClashes : public UserDefinedPropertyPageTest,
                       public ::testing::WithParamInterface<NameClashCase> {
protected:
    void setInModel(std::uint32_t id, const opf::abstract_property& value) {
        opf::transaction_object change(currentModel(), "Set up");
        ASSERT_TRUE(definition_->set_property(id, value));
        ASSERT_TRUE(change.commit());
    }
};

TEST_P(UdpNameClashes, TheStepThatNeedsTheNameSaysWhichTypeHoldsIt) {
    const NameClashCase& c = GetParam();
    open("", c.sample);
    const std::string earlier = opf::object_name(definition_);
    if (c.step == NameStep::rename) {
        tick(nbx::meta_type::table);  // an edit made before, which must stay
        ASSERT_EQ(types(), std::vector<std::uint32_t>{nbx::meta_type::table});
    } else {
        setInModel(property::name, opf::string_property(c.udpName));
    }
    if (c.step == NameStep::typeDefault) {
        // Listed as a whole, as a model file or a script may have it: the
        // model adds the property where it can and is silent where it cannot.
        opf::vector_property list;
        list.push_back(new opf::uint_property(nbx::meta_type::table));
        setInModel(udp::objectTypes, list);
    }
    const int before = undoCount();
    const QString warning = UDPScratchPP::nameTakenText("Table", c.udpName);
    if (c.clashes)
        answerNext([this, &c](QDialog& box) {
            const QString shot = screenshot(QString("udp-name-taken-%1").arg(c.name));
            EXPECT_TRUE(box.grab().save(QString(shot).replace(".png", "-message.png")));
            return clickMessageButton(QMessageBox::Ok)(box);
        });
    switch (c.step) {
    case NameStep::tickType: tick(nbx::meta_type::table); break;
    case NameStep::rename: typeInto(qobject_cast<QLineEdit*>(page_->control(udp::nameEdit)), c.udpName); break;
    case NameStep::typeDefault:
        typeInto(qobject_cast<QLineEdit*>(page_->control(udp::defaultEdit)), "High");
        break;
    }
    EXPECT_EQ(messages(), c.clashes ? QStringList{warning} : QStringList{});
    EXPECT_FALSE(currentModel()->in_transaction()) << "no change left open";
    EXPECT_EQ(undoCount(), before + (c.clashes ? 0 : 1));
    switch (c.step) {
    case NameStep::tickType:
        EXPECT_EQ(types(), c.clashes ? std::vector<std::uint32_t>{}
                                     : std::vector<std::uint32_t>{nbx::meta_type::table});
        EXPECT_EQ(ticked(nbx::meta_type::table), !c.clashes) << "the box shows the model";
        break;
    case NameStep::rename: {
        const std::string kept = c.clashes ? earlier : c.udpName;
        EXPECT_EQ(opf::object_name(definition_), kept);
        EXPECT_EQ(qobject_cast<QLineEdit*>(page_->control(udp::nameEdit))->text().toStdString(), kept);
        EXPECT_EQ(types(), std::vector<std::uint32_t>{nbx::meta_type::table}) << "the earlier tick stays";
        break;
    }
    case NameStep::typeDefault: EXPECT_EQ(defaultValue(), c.clashes ? "" : "High"); break;
    }
    // A name no type holds heals the definition: the type gets its property.
    if (c.clashes) {
        typeInto(qobject_cast<QLineEdit*>(page_->control(udp::nameEdit)), "Audit Owner");
        EXPECT_EQ(opf::object_name(definition_), "Audit Owner");
        const opf::meta_object* table = currentModel()->meta_model().meta_object(nbx::meta_type::table);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->property_by_name("Audit Owner") != nullptr, !types().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Names, UdpNameClashes, ::testing::ValuesIn(kNameClashes),
                         [](const ::testing::TestParamInfo<NameClashCase>& info) { return std::string(info.param.name); });

// --- the Image page ---------------------------------------------------------------------

class ImagePageTest : public ObjectPagesTest {
protected:
    void SetUp() override {
        ObjectPagesTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
        std::vector<opf::object*> all;
        currentModel()->all_objects(all);
        for (opf::object* o : all)
            if (o->type() == nbx::meta_type::diagram) diagram_ = o;
        ASSERT_NE(diagram_, nullptr);
    }
    opf::object* makeImage() {
        opf::transaction_object change(currentModel(), "Make Image");
        opf::object* made = opf::framework::instance().create_object(image::type, diagram_);
        EXPECT_NE(made, nullptr);
        EXPECT_TRUE(change.commit());
        return made;
    }
    CPPImageDrawable* pageOfShapes(const std::vector<opf::object*>& shapes) {
        frame().SelectObjects(shell::singleObjectRequest(shapes));
        QApplication::processEvents();
        EXPECT_TRUE(sheet().activatePage(CPPImageDrawable::dialog)) << "image shapes have the Image page";
        QApplication::processEvents();
        return dynamic_cast<CPPImageDrawable*>(sheet().activePage());
    }
    void chooseType(CPPImageDrawable* page, int type) {
        auto* types = qobject_cast<QComboBox*>(page->control(image::typeCombo));
        ASSERT_NE(types, nullptr);
        ASSERT_GT(types->count(), 3) << "the four link types";
        ASSERT_TRUE(qm::shell::testing::clickComboRow(*types, type));
    }
    bool shown(CPPImageDrawable* page, int id) const { return page->control(id)->isVisibleTo(page); }

    opf::object* diagram_ = nullptr;
};

// What each link type shows: the path edit, the object link, and whether
// Browse (shown for every link) can be used.
struct LinkTypeCase {
    const char* name;
    int type;
    bool path;
    bool link;
    bool browse;
    const char* dialog;  // the dialog that opens at once, or null
};
const LinkTypeCase kLinkTypes[] = {
    {"typedPath", 3, true, false, false, nullptr},
    {"file", 2, true, false, true, "linkFileDialog"},
    {"modelObject", 1, false, true, true, "linkObjectDialog"},
};

class LinkTypes : public ImagePageTest, public ::testing::WithParamInterface<LinkTypeCase> {};

TEST_P(LinkTypes, ALinkTypeChosenShowsItsControlsAndAsksForItsTargetAtOnce) {
    const LinkTypeCase& c = GetParam();
    opf::object* shape = makeImage();
    ASSERT_NE(shape, nullptr);
    CPPImageDrawable* page = pageOfShapes({shape});
    ASSERT_NE(page, nullptr);
    const QString file = imageFile("target.png", QSize(4, 4), Qt::green);
    QString asked;
    if (c.dialog != nullptr)
        answerNext([&asked, file](QDialog& dialog) {
            asked = dialog.objectName();
            if (auto* files = qobject_cast<QFileDialog*>(&dialog)) files->selectFile(file);
            if (auto* list = dialog.findChild<QComboBox*>("linkObjectList")) {
                const int orders = list->findText("ORDERS", Qt::MatchEndsWith);
                EXPECT_GE(orders, 0);
                list->setCurrentIndex(orders);
            }
            dialog.accept();
            return int(QDialog::Accepted);
        });
    chooseType(page, c.type);
    EXPECT_EQ(nbx::NBXObject::shortProp(shape, image::linkType, 0), c.type);
    EXPECT_EQ(asked, c.dialog != nullptr ? QString(c.dialog) : QString());
    EXPECT_EQ(shown(page, image::pathEdit), c.path);
    EXPECT_EQ(shown(page, image::link), c.link);
    EXPECT_TRUE(shown(page, image::browse));
    EXPECT_EQ(page->control(image::browse)->isEnabled(), c.browse);
    if (c.type == 2) { EXPECT_EQ(nbx::NBXObject::stringProp(shape, image::linkPath), file.toStdString()); }
    if (c.type == 1) {
        EXPECT_EQ(opf::value_of<opf::object*>(*shape, image::linkReference), tableNamed("ORDERS"));
        EXPECT_TRUE(page->hyperlink()->text().endsWith("ORDERS")) << page->hyperlink()->text().toStdString();
        EXPECT_EQ(page->hyperlink()->targetObject(), tableNamed("ORDERS"));
    }
}

INSTANTIATE_TEST_SUITE_P(Types, LinkTypes, ::testing::ValuesIn(kLinkTypes),
                         [](const ::testing::TestParamInfo<LinkTypeCase>& info) { return std::string(info.param.name); });

TEST_F(ImagePageTest, TwoShapesShowWhatTheyShareAndAnEmptiedPathLeavesBoth) {
    opf::object* first = makeImage();
    opf::object* second = makeImage();
    {
        opf::transaction_object change(currentModel(), "Links");
        ASSERT_TRUE(first->set_property(image::linkType, opf::short_property(1)));
        ASSERT_TRUE(second->set_property(image::linkType, opf::short_property(1)));
        ASSERT_TRUE(first->set_property(image::linkReference, opf::reference_property(tableNamed("ORDERS"))));
        ASSERT_TRUE(second->set_property(image::linkReference, opf::reference_property(tableNamed("CUSTOMER"))));
        ASSERT_TRUE(change.commit());
    }
    CPPImageDrawable* page = pageOfShapes({first, second});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->hyperlink()->text(), "<multiple>");
    // Different link types: neither path nor link, Browse shown but disabled.
    {
        opf::transaction_object change(currentModel(), "Other Type");
        ASSERT_TRUE(second->set_property(image::linkType, opf::short_property(3)));
        ASSERT_TRUE(second->set_property(image::linkPath, opf::string_property("/tmp/b")));
        ASSERT_TRUE(first->set_property(image::linkPath, opf::string_property("/tmp/a")));
        ASSERT_TRUE(change.commit());
    }
    QApplication::processEvents();
    EXPECT_FALSE(shown(page, image::pathEdit));
    EXPECT_FALSE(shown(page, image::link));
    EXPECT_TRUE(shown(page, image::browse));
    EXPECT_FALSE(page->control(image::browse)->isEnabled());
    // Both typed paths: emptying the edit deletes the Link Path of each.
    {
        opf::transaction_object change(currentModel(), "Same Type");
        ASSERT_TRUE(first->set_property(image::linkType, opf::short_property(3)));
        ASSERT_TRUE(change.commit());
    }
    QApplication::processEvents();
    auto* path = qobject_cast<QLineEdit*>(page->control(image::pathEdit));
    ASSERT_TRUE(shown(page, image::pathEdit));
    EXPECT_EQ(path->text(), "<multiple>");
    qm::pages::testing::typeText(frame(), path, "");
    EXPECT_FALSE(first->has_local_property(image::linkPath));
    EXPECT_FALSE(second->has_local_property(image::linkPath));
    screenshot("image-page-two-shapes");
}
}  // namespace
}  // namespace qm::pages::grids
