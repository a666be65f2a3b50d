// Numbers with special values, size letters and radio-button groups, edited
// in the real widgets: a sequence's limits of PostgreSQL, an Oracle
// profile's limits (texts of their own), a DB2 for z/OS index's piece size,
// and the kind of a PostgreSQL type.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <limits>

#include "nbx/meta_type_ids.h"
#include "nbx/selection.h"
#include "object_test_model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "page_driver.h"

namespace qm::pages::testing {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int noGroup = widgets::DialogForm::noGroup;

constexpr std::uint32_t kPgSequence = 232;
constexpr std::uint32_t kProfile = 345;
constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();

const FormControl kSequencePage[] = {
    {1908, FormKind::label, "Last Number/Start:", noGroup, 0},
    {1919, FormKind::editCombo, "", noGroup, 0},
    {1910, FormKind::label, "Min Value:", noGroup, 1},
    {1917, FormKind::editCombo, "", noGroup, 1},
};
const FormControl kProfilePage[] = {
    {2484, FormKind::label, "Sessions per User:", noGroup, 0},
    {2485, FormKind::editCombo, "", noGroup, 0},
    {2504, FormKind::label, "Password Verify Function:", noGroup, 1},
    {2505, FormKind::editCombo, "", noGroup, 1},
};
const FormControl kIndexPage[] = {
    {1791, FormKind::label, "Piece Size:", noGroup, 0},
    {1260, FormKind::edit, "", noGroup, 0},
};
constexpr int kTypeKinds = 1857;
const FormControl kTypePage[] = {
    {kTypeKinds, FormKind::group, "Type", noGroup, 0},     {1154, FormKind::radio, "&Composite", kTypeKinds, 0},
    {1155, FormKind::radio, "&Enumerated", kTypeKinds, 1}, {1156, FormKind::radio, "E&xternal", kTypeKinds, 2},
    {1152, FormKind::radio, "&Alias", kTypeKinds, 3},      {2528, FormKind::radio, "&Base", kTypeKinds, 4},
};

constexpr int kTablespaceType = 1954;
const FormControl kTablespacePage[] = {
    {kTablespaceType, FormKind::group, "Type", noGroup, 0},
    {1955, FormKind::radio, "Large", kTablespaceType, 0},
    {1956, FormKind::radio, "LOB", kTablespaceType, 1},
};

constexpr int kLobOptions = 1657;
const FormControl kLobPage[] = {
    {kLobOptions, FormKind::group, "LOB Options", noGroup, 0},
    {1660, FormKind::group, "Logging", kLobOptions, 0},
    {1658, FormKind::radio, "Logged", 1660, 0},
    {1659, FormKind::radio, "Not Logged", 1660, 1},
    {1661, FormKind::group, "Compaction", kLobOptions, 1},
    {1662, FormKind::radio, "Compact", 1661, 0},
    {1663, FormKind::radio, "Not Compact", 1661, 1},
};
const FormControl kLengthPage[] = {
    {1043, FormKind::label, "&Len:", noGroup, 0},
    {1044, FormKind::edit, "", noGroup, 0},
};
constexpr int kRuleEvent = 1898;
constexpr int kRuleInstead = 1899;
const FormControl kRulePage[] = {
    {kRuleEvent, FormKind::group, "Event", noGroup, 0}, {1894, FormKind::radio, "&Select", kRuleEvent, 0},
    {1895, FormKind::radio, "&Insert", kRuleEvent, 1},  {1896, FormKind::radio, "&Update", kRuleEvent, 2},
    {1897, FormKind::radio, "&Delete", kRuleEvent, 3},  {kRuleInstead, FormKind::group, "Do", noGroup, 1},
    {1900, FormKind::radio, "&Also", kRuleInstead, 0},  {1901, FormKind::radio, "&Instead", kRuleInstead, 1},
};
const FormControl kUsingPage[] = {
    {1774, FormKind::check, "&Using", noGroup, 0},
    {1775, FormKind::radio, "VCAT", noGroup, 1},
    {1696, FormKind::radio, "STOGROUP", noGroup, 1},
};
// The USING group as the DB2 for z/OS storage pages lay it out.
const FormControl kUsingGroupPage[] = {
    {1736, FormKind::group, "Using", noGroup, 0},   {1775, FormKind::radio, "VCAT", 1736, 0},
    {1737, FormKind::combo, "", 1736, 0},          {1696, FormKind::radio, "STOGROUP", 1736, 1},
    {1738, FormKind::combo, "", 1736, 1},          {1776, FormKind::label, "PRIQTY:", 1736, 2},
    {1777, FormKind::edit, "", 1736, 2},           {1778, FormKind::label, "SECQTY:", 1736, 3},
    {1779, FormKind::edit, "", 1736, 3},           {1858, FormKind::check, "&Erase", 1736, 4},
    {1073, FormKind::check, "G&enerate Name", noGroup, 1},
};
// PostgreSQL's INITIALLY IMMEDIATE or DEFERRED of a constraint.
const FormControl kConstraintTimingPage[] = {
    {2525, FormKind::group, "Initially", noGroup, 0},
    {2176, FormKind::radio, "&Immediate", 2525, 0},
    {2532, FormKind::radio, "&Deferred", 2525, 1},
};
const FormControl kDefaultTablespacePage[] = {
    {1819, FormKind::check, "Default Tablespace", noGroup, 0},
};

std::int64_t number(const opf::object* o, std::uint32_t property) {
    return opf::value_of<std::int64_t>(*o, property, -1);
}
std::string storedText(const opf::object* o, std::uint32_t property) {
    return opf::value_of<std::string>(*o, property);
}

class SpecialValues : public ::testing::Test, public PageDriver {
protected:
    ~SpecialValues() override { close(); }
    // Two new objects of the type, in a model of the kind.
    std::vector<opf::object*> two(std::uint32_t kind, std::uint32_t type, bool inTable = false) {
        m.useDatabase(kind);
        opf::object* owner = inTable ? m.create(nbx::meta_type::table, nullptr, "T") : nullptr;
        opf::object* first = m.create(type, owner, "FIRST");
        opf::object* second = m.create(type, owner, "SECOND");
        m.commit();
        return {first, second};
    }

    nbx_test::object_test_model m;  // outlives the page
};

TEST_F(SpecialValues, SequenceLimitsTakeTheirSpecialValuesOrNumbers) {
    const nbx::selection sequences = two(nbx::meta_type::postgresql_13, kPgSequence);
    open(kSequencePage, 5201, sequences);
    auto* start = control<QComboBox>(1919);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->itemText(0), "MINVALUE");
    EXPECT_EQ(start->itemText(1), "MAXVALUE");

    choose(start, "MAXVALUE");
    for (const opf::object* s : sequences) EXPECT_EQ(number(s, 912), kLargest);
    EXPECT_EQ(m.model().undo_name(), "Change Start Value");
    EXPECT_EQ(start->currentText(), "MAXVALUE");

    typeInto(start, "-100");
    for (const opf::object* s : sequences) EXPECT_EQ(number(s, 912), -100);
    EXPECT_EQ(start->currentText(), "-100");

    auto* minimum = control<QComboBox>(1917);
    const QString minimumBefore = minimum->currentText();
    choose(minimum, "NO MINVALUE");
    for (const opf::object* s : sequences) EXPECT_EQ(number(s, 907), -kLargest);
    EXPECT_TRUE(screenshot("sequence-page"));

    // What is no number is refused with a message; nothing changes.
    const int before = history(m.model());
    paste(start->lineEdit(), "1e5");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.front(), "\"1e5\" is not a number.");
    EXPECT_EQ(history(m.model()), before);
    EXPECT_EQ(start->currentText(), "-100");
    EXPECT_EQ(minimum->currentText(), "NO MINVALUE");
    undo(m.model());
    EXPECT_EQ(minimum->currentText(), minimumBefore);
}

TEST_F(SpecialValues, ProfileLimitsStoreTheChosenText) {
    const nbx::selection profiles = two(nbx::meta_type::oracle_19c, kProfile);
    open(kProfilePage, 5202, profiles);
    auto* sessions = control<QComboBox>(2485);
    ASSERT_NE(sessions, nullptr);
    choose(sessions, "UNLIMITED");
    for (const opf::object* p : profiles) EXPECT_EQ(storedText(p, 1356), "UNLIMITED");
    typeInto(sessions, "12");
    for (const opf::object* p : profiles) EXPECT_EQ(storedText(p, 1356), "12");
    // Letters are not taken where the limit is a number.
    typeInto(sessions, "3X");
    for (const opf::object* p : profiles) EXPECT_EQ(storedText(p, 1356), "3");

    // The verify function is any name.
    auto* verify = control<QComboBox>(2505);
    EXPECT_EQ(verify->itemText(0), "NULL");
    typeInto(verify, "CHECK_PASSWORD");
    for (const opf::object* p : profiles) EXPECT_EQ(storedText(p, 1371), "CHECK_PASSWORD");
    choose(verify, "DEFAULT");
    for (const opf::object* p : profiles) EXPECT_EQ(storedText(p, 1371), "DEFAULT");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Piece Size takes K, M and G: powers of 1024.
TEST_F(SpecialValues, SizeLettersMultiply) {
    const nbx::selection indexes = two(nbx::meta_type::db2_9_for_zos, nbx::meta_type::index, true);
    open(kIndexPage, 5203, indexes);
    auto* size = control<QLineEdit>(1260);
    ASSERT_NE(size, nullptr);
    struct Case {
        const char* typed;
        std::int64_t stored;
    };
    for (const Case& c : {Case{"10K", 10240}, Case{"2M", 2 * 1024 * 1024}, Case{"64", 64}, Case{"1G", 1 << 30}}) {
        SCOPED_TRACE(c.typed);
        type(size, QString::fromLatin1(c.typed));
        for (const opf::object* i : indexes) {
            std::string shown;
            i->read_property_as_string(1000, shown);
            EXPECT_EQ(std::stoll(shown), c.stored) << shown;
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(SpecialValues, RadioButtonsSetTheKindAndShowIt) {
    const nbx::selection types = two(nbx::meta_type::postgresql_13, nbx::meta_type::type);
    open(kTypePage, 5204, types);
    struct Case {
        int button;
        std::int32_t kind;
    };
    for (const Case& c : {Case{1155, 6}, Case{1154, 2}, Case{1156, 7}, Case{1152, 5}, Case{2528, 1}}) {
        SCOPED_TRACE(c.button);
        auto* radio = control<QRadioButton>(c.button);
        click(radio);
        for (const opf::object* t : types) EXPECT_EQ(opf::value_of<std::int32_t>(*t, 227, -1), c.kind);
        EXPECT_TRUE(radio->isChecked());
        EXPECT_EQ(m.model().undo_name().rfind("Change ", 0), 0u) << m.model().undo_name();
    }
    EXPECT_TRUE(screenshot("type-kinds"));
    // Kinds that differ check no button.
    m.set(types.front(), 227, opf::int_property(2));
    m.commit();
    settle();
    for (const int button : {1154, 1155, 1156, 1152, 2528}) EXPECT_FALSE(control<QRadioButton>(button)->isChecked());
    undo(m.model());
    EXPECT_TRUE(control<QRadioButton>(2528)->isChecked());
}

// A DB2 for z/OS tablespace without a type of its own shows "Large".
TEST_F(SpecialValues, RadioGroupsShowTheValueOfObjectsWithoutOne) {
    const nbx::selection tablespaces = two(nbx::meta_type::db2_9_for_zos, nbx::meta_type::tablespace);
    open(kTablespacePage, 5205, tablespaces);
    auto* large = control<QRadioButton>(1955);
    auto* lob = control<QRadioButton>(1956);
    ASSERT_NE(large, nullptr);
    EXPECT_TRUE(large->isChecked());
    EXPECT_FALSE(lob->isChecked());
    click(lob);
    for (const opf::object* t : tablespaces) EXPECT_EQ(opf::value_of<std::int16_t>(*t, 964, -1), 2);
    EXPECT_TRUE(lob->isChecked());
    undo(m.model());
    EXPECT_TRUE(large->isChecked());
}

// DB2 LOB options: mixed Compact values check neither button; a click sets
// every column; Logged is a choice of its own.
TEST_F(SpecialValues, LobOptionsShowBothChoices) {
    const nbx::selection columns = two(nbx::meta_type::db2_luw_9, nbx::meta_type::column, true);
    opf::object* blob = nullptr;
    for (opf::object* child : m.root()->children()) {
        if (child->type() == nbx::meta_type::type && opf::value_of<std::string>(*child, 1) == "BLOB") blob = child;
    }
    ASSERT_NE(blob, nullptr);
    for (opf::object* c : columns) ASSERT_TRUE(m.set(c, 236, opf::reference_property(blob)));
    ASSERT_TRUE(m.set(columns.front(), 857, opf::bool_property(true)));
    ASSERT_TRUE(m.set(columns.back(), 857, opf::bool_property(false)));
    m.commit();
    ASSERT_TRUE(nbx::NBXObjects::allowsPropToBeSet(columns, 857, nullptr));
    open(kLobPage, 5210, columns);
    auto* compact = control<QRadioButton>(1662);
    auto* notCompact = control<QRadioButton>(1663);
    ASSERT_NE(compact, nullptr);
    EXPECT_FALSE(compact->isChecked());
    EXPECT_FALSE(notCompact->isChecked());
    click(compact);
    for (const opf::object* c : columns) EXPECT_TRUE(opf::value_of<bool>(*c, 857, false));
    EXPECT_TRUE(compact->isChecked());
    click(control<QRadioButton>(1659));
    for (const opf::object* c : columns) EXPECT_FALSE(opf::value_of<bool>(*c, 858, true));
    EXPECT_TRUE(control<QRadioButton>(1659)->isChecked());
    EXPECT_TRUE(compact->isChecked());
    EXPECT_TRUE(screenshot("lob-options"));
}

// On SQL Server a length may be "max", which the model holds as -1.
TEST_F(SpecialValues, SqlServerLengthTakesMax) {
    const nbx::selection columns = two(nbx::meta_type::sql_server_2008, nbx::meta_type::column, true);
    ASSERT_TRUE(nbx::NBXObjects::allowsPropToBeSet(columns, 874, nullptr));
    open(kLengthPage, 5209, columns);
    auto* length = control<QLineEdit>(1044);
    ASSERT_NE(length, nullptr);
    type(length, "max");
    for (const opf::object* c : columns) EXPECT_EQ(number(c, 874), -1);
    EXPECT_EQ(length->text(), "max");
    type(length, "30");
    for (const opf::object* c : columns) EXPECT_EQ(number(c, 874), 30);
    EXPECT_EQ(length->text(), "30");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// A PostgreSQL rule's event and ALSO or INSTEAD, set on every selected rule.
TEST_F(SpecialValues, RuleEventAndInstead) {
    const nbx::selection rules = two(nbx::meta_type::postgresql_13, nbx::meta_type::pgsql_rule, true);
    open(kRulePage, 5208, rules);
    EXPECT_TRUE(control<QRadioButton>(1900)->isChecked());
    click(control<QRadioButton>(1895));
    for (const opf::object* r : rules) EXPECT_EQ(opf::value_of<std::int32_t>(*r, 1015, -1), 3);
    EXPECT_TRUE(control<QRadioButton>(1895)->isChecked());
    click(control<QRadioButton>(1901));
    for (const opf::object* r : rules) EXPECT_TRUE(opf::value_of<bool>(*r, 1017, false));
    EXPECT_TRUE(control<QRadioButton>(1901)->isChecked());
    EXPECT_TRUE(screenshot("rule-page"));
    undo(m.model());
    EXPECT_TRUE(control<QRadioButton>(1900)->isChecked());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// The USING box shows whether a clause is kept and which; turning it off
// removes the objects' own clause, turning it on chooses STOGROUP.
TEST_F(SpecialValues, UsingClauseChoosesStogroupOrNothing) {
    const nbx::selection tablespaces = two(nbx::meta_type::db2_9_for_zos, nbx::meta_type::tablespace);
    for (opf::object* t : tablespaces) ASSERT_TRUE(m.set(t, 990, opf::short_property(1)));
    m.commit();
    open(kUsingPage, 5207, tablespaces);
    auto* usingBox = control<QCheckBox>(1774);
    ASSERT_NE(usingBox, nullptr);
    EXPECT_TRUE(usingBox->isChecked());
    EXPECT_TRUE(control<QRadioButton>(1775)->isChecked());
    click(usingBox);
    EXPECT_FALSE(nbx::NBXObjects::hasLocalProperty(tablespaces, 990));
    EXPECT_EQ(m.model().undo_name().rfind("Delete ", 0), 0u) << m.model().undo_name();
    if (usingBox->isChecked()) click(usingBox);  // a template may keep a clause of its own
    click(usingBox);
    for (const opf::object* t : tablespaces) EXPECT_EQ(opf::value_of<std::int16_t>(*t, 990, -1), 2);
    EXPECT_TRUE(usingBox->isChecked());
    EXPECT_TRUE(control<QRadioButton>(1696)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(1775)->isChecked());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// The USING group shows while the objects take a catalog or a storage
// group (VCAT or STOGROUP), and within it the controls of what they take.
TEST_F(SpecialValues, UsingGroupShowsWhatTheObjectsTake) {
    struct Case {
        const char* what;
        std::uint32_t database;
        std::uint32_t type;
        int usingKind;  // -1: as the objects come
        bool group, catalog, storageGroup;
    };
    const Case cases[] = {
        {"DB2 for z/OS tablespaces, STOGROUP", nbx::meta_type::db2_9_for_zos, nbx::meta_type::tablespace, 2, true,
         false, true},
        {"DB2 for z/OS tablespaces, VCAT", nbx::meta_type::db2_9_for_zos, nbx::meta_type::tablespace, 1, true, true,
         false},
        {"DB2 for z/OS tablespaces without USING", nbx::meta_type::db2_9_for_zos, nbx::meta_type::tablespace, 0, false,
         false, false},
        {"storage groups: a catalog only", nbx::meta_type::db2_9_for_zos, 238, -1, true, true, false},
        {"PostgreSQL tablespaces: neither", nbx::meta_type::postgresql_13, nbx::meta_type::tablespace, -1, false,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nbx_test::object_test_model own;
        own.useDatabase(c.database);
        opf::object* first = own.create(c.type, nullptr, "FIRST");
        opf::object* second = own.create(c.type, nullptr, "SECOND");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        if (c.usingKind >= 0) {
            for (opf::object* o : {first, second})
                ASSERT_TRUE(own.set(o, 990, opf::short_property(static_cast<std::int16_t>(c.usingKind))));
        }
        own.commit();
        open(kUsingGroupPage, 5208, {first, second});
        const auto shown = [this](int id) { return !control<QWidget>(id)->isHidden(); };
        EXPECT_EQ(shown(1736), c.group);
        EXPECT_EQ(shown(1775) && shown(1696), c.group) << "VCAT and STOGROUP go with the group";
        EXPECT_EQ(c.group && shown(1737), c.catalog);
        for (int id : {1738, 1776, 1777, 1778, 1779, 1858}) EXPECT_EQ(c.group && shown(id), c.storageGroup) << id;
        close();
    }
}

// A deferrable constraint is checked initially immediate or deferred:
// constraints that differ check neither button, and a button sets every
// selected constraint.
TEST_F(SpecialValues, ConstraintTimingShowsMixedAndSetsEveryConstraint) {
    const nbx::selection keys = two(nbx::meta_type::postgresql_13, nbx::meta_type::key_constraint, true);
    for (opf::object* key : keys) ASSERT_TRUE(m.set(key, 198, opf::bool_property(true)));
    ASSERT_TRUE(m.set(keys.front(), 199, opf::bool_property(true)));
    ASSERT_TRUE(m.set(keys.back(), 199, opf::bool_property(false)));
    m.commit();
    open(kConstraintTimingPage, 5209, keys);
    auto* immediate = control<QRadioButton>(2176);
    auto* deferred = control<QRadioButton>(2532);
    ASSERT_NE(immediate, nullptr);
    ASSERT_NE(deferred, nullptr);
    EXPECT_FALSE(immediate->isHidden());
    EXPECT_FALSE(immediate->isChecked()) << "the constraints differ";
    EXPECT_FALSE(deferred->isChecked());
    struct Case {
        QRadioButton* button;
        bool value;
    };
    for (const Case& c : {Case{deferred, true}, Case{immediate, false}}) {
        SCOPED_TRACE(c.value);
        const int before = history(m.model());
        click(c.button);
        EXPECT_EQ(history(m.model()), before + 1) << "one transaction";
        for (const opf::object* key : keys) EXPECT_EQ(opf::value_of<bool>(*key, 199, !c.value), c.value);
        EXPECT_TRUE(c.button->isChecked());
    }
    undo(m.model());
    EXPECT_TRUE(deferred->isChecked()) << "undo shows the value again";
}

// The check box names the model's default tablespace; unchecked, the model
// has none.
TEST_F(SpecialValues, DefaultTablespaceIsTheModels) {
    const nbx::selection tablespaces = two(nbx::meta_type::postgresql_13, nbx::meta_type::tablespace);
    opf::object* root = m.root();
    open(kDefaultTablespacePage, 5206, {tablespaces.front()});
    auto* box = control<QCheckBox>(1819);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    click(box);
    EXPECT_EQ(opf::value_of<opf::object*>(*root, 426, nullptr), tablespaces.front());
    EXPECT_EQ(m.model().undo_name(), "Change Default Tablespace");
    click(box);
    EXPECT_EQ(opf::value_of<opf::object*>(*root, 426, nullptr), nullptr);
    undo(m.model());
    EXPECT_EQ(opf::value_of<opf::object*>(*root, 426, nullptr), tablespaces.front());
    // The page shows it when it shows its tablespace again; another
    // tablespace's page is not checked for it.
    open(kDefaultTablespacePage, 5206, {tablespaces.front()});
    EXPECT_TRUE(control<QCheckBox>(1819)->isChecked());
    open(kDefaultTablespacePage, 5206, {tablespaces.back()});
    EXPECT_FALSE(control<QCheckBox>(1819)->isChecked());
}

}  // namespace
}  // namespace qm::pages::testing
