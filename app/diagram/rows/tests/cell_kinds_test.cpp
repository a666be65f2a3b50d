// The cell kinds of rows that show more than a property's text: a rich
// text with its formatting, a template's and a referenced object's name
// (which follow that object's rename and deletion), and the column
// categories' choice of columns (top-level columns, inherited ones).

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>
#include <functional>
#include <string>
#include <vector>

#include "display_tree.h"
#include "displayed_items.h"
#include "nbx/display_definition.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "on_diagram_rows.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "rows_fixture.h"

namespace {

using qm::diagram::rows::COnDiagramDisplayedItem;
using qm::diagram::rows::COnDiagramDisplayedRTFStringProperty;
using qm::diagram::rows::COnDiagramDrawable;
using qm::diagram::rows::COnDiagramReferenceProperty;
using qm::diagram::rows::RowsArea;
using qm_rows_test::joined;
using qm_rows_test::rows_model;
using Def = nbx::diagrams::NBXDisplayDefinition;
namespace type = nbx::meta_type;

constexpr std::uint32_t displayed_property_id = 1115;
constexpr std::uint32_t rtf_note = 651;
constexpr std::uint32_t table_schema = 54;
constexpr std::uint32_t column_template_prop = 671;

opf::object* boxEntry(const rows_model& f) { return Def::figureDisplayedType(f.customerFigure); }
opf::object* columnsEntryOf(const rows_model& f) { return Def::displayedType(boxEntry(f), type::column); }

// A new displayed property of the entry, last in its order.
opf::object* display(opf::object* entry, std::uint32_t property_id) {
    opf::object* shown = opf::framework::instance().create_object(type::displayed_property, entry);
    if (shown == nullptr || !shown->set_property(displayed_property_id, opf::int_property(property_id)))
        return nullptr;
    return shown;
}

// The cell of the column's row that shows the property.
template <typename Kind>
Kind* cellOf(RowsArea& area, const opf::object* column, std::uint32_t property_id) {
    auto* row = dynamic_cast<COnDiagramDrawable*>(area.root()->findRowForObject(column));
    if (row == nullptr) return nullptr;
    for (const auto& cell : row->cells()) {
        const auto* property = dynamic_cast<const qm::diagram::rows::CClientDisplayProperty*>(cell->definition());
        if (property != nullptr && property->propertyId == property_id) return dynamic_cast<Kind*>(cell.get());
    }
    return nullptr;
}

std::string rowOf(const std::vector<std::string>& rows, const std::string& start) {
    for (const std::string& r : rows)
        if (r.rfind(start, 0) == 0) return r;
    return {};
}

// --- rich texts ------------------------------------------------------------------------------

struct RichTextCase {
    const char* name;
    const char* stored;
    const char* words;     // what the cell shows
    const char* boldWord;  // drawn in bold; null for none
};

const RichTextCase richTexts[] = {
    {"Formatted", R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 \b Kept\b0  ten years.})", "Kept ten years.", "Kept"},
    {"TwoParagraphs", R"({\rtf1 First\par Second})", "First\nSecond", nullptr},
    {"NotRtfAtAll", "plain words", "plain words", nullptr},
    {"DamagedShowsWhatItHolds", R"({\rtf1 Cut {\b short)", "Cut short", "short"},
};

class RichTextCells : public ::testing::TestWithParam<RichTextCase> {};

TEST_P(RichTextCells, ShowTheirWordsWithTheirFormatting) {
    const RichTextCase& c = GetParam();
    rows_model f(1);
    ASSERT_NE(display(columnsEntryOf(f), rtf_note), nullptr);
    opf::object* name = f.column(f.customer, "NAME");
    ASSERT_TRUE(f.m.set(name, rtf_note, opf::string_property(c.stored)));
    f.m.commit();
    RowsArea area(f.diagram, f.customerFigure);
    const std::vector<std::string> rows = f.shown(area);
    EXPECT_EQ(rowOf(rows, "nonkey: NAME"), std::string("nonkey: NAME | nchar(20) | [ ] | ") + c.words) << joined(rows);
    auto* cell = cellOf<COnDiagramDisplayedRTFStringProperty>(area, name, rtf_note);
    ASSERT_NE(cell, nullptr) << "an RTF Note is a rich-text cell";
    ASSERT_NE(cell->document(), nullptr);
    bool sawBold = false;
    for (QTextBlock block = cell->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const bool bold = it.fragment().charFormat().fontWeight() >= QFont::Bold;
            if (bold) {
                sawBold = true;
                EXPECT_EQ(it.fragment().text().trimmed().toStdString(), c.boldWord);
            }
        }
    EXPECT_EQ(sawBold, c.boldWord != nullptr);
    EXPECT_NE(rowOf(rows, "key: ID"), "") << "a column without a note keeps its row";
}

INSTANTIATE_TEST_SUITE_P(Notes, RichTextCells, ::testing::ValuesIn(richTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextCell, WrapsAtItsMinWidthAndFollowsEditsAndUndo) {
    rows_model f(1);
    opf::object* shown = display(columnsEntryOf(f), rtf_note);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->set_property(Def::min_width, opf::int_property(150)));
    opf::object* name = f.column(f.customer, "NAME");
    ASSERT_TRUE(f.m.set(name, rtf_note,
                        opf::string_property(R"({\rtf1 Every customer is kept for ten years after the last order.})")));
    f.m.commit();
    RowsArea area(f.diagram, f.customerFigure);
    (void)f.shown(area);
    auto* cell = cellOf<COnDiagramDisplayedRTFStringProperty>(area, name, rtf_note);
    ASSERT_NE(cell, nullptr);
    const int oneLine = QFontMetrics(f.look.rowFont).height();
    EXPECT_LE(cell->width(), 150) << "never wider than its Min Width";
    EXPECT_GT(cell->width(), 100);
    EXPECT_GE(cell->height(), 2 * oneLine) << "the words wrap onto more lines";

    ASSERT_TRUE(nbx::NBXObject::changeProp(name, rtf_note, opf::string_property(R"({\rtf1 Short.})")));
    (void)f.shown(area);
    cell = cellOf<COnDiagramDisplayedRTFStringProperty>(area, name, rtf_note);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->shownText(), "Short.");
    EXPECT_LT(cell->width(), 100);
    EXPECT_LT(cell->height(), 2 * oneLine);

    ASSERT_TRUE(nbx::NBXObject::changeProp(name, rtf_note, opf::string_property("")));
    (void)f.shown(area);
    cell = cellOf<COnDiagramDisplayedRTFStringProperty>(area, name, rtf_note);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->width(), 0) << "an empty note takes no width";
    EXPECT_EQ(cell->document(), nullptr);

    f.m.model().undo();
    (void)f.shown(area);
    cell = cellOf<COnDiagramDisplayedRTFStringProperty>(area, name, rtf_note);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->shownText(), "Short.");
}

// --- references and templates ------------------------------------------------------------------

TEST(ReferenceCell, ShowsTheReferencedNameAndFollowsItsRenameItsDeletionAndAnotherReference) {
    rows_model f(0);
    opf::object* sales = f.m.create(type::schema, nullptr, "SALES");
    opf::object* audit = f.m.create(type::schema, nullptr, "AUDIT");
    ASSERT_NE(sales, nullptr);
    ASSERT_NE(audit, nullptr);
    ASSERT_TRUE(f.m.set(f.customer, table_schema, opf::reference_property(sales)));
    ASSERT_NE(display(boxEntry(f), table_schema), nullptr);
    f.m.commit();
    RowsArea area(f.diagram, f.customerFigure);
    const auto schemaRow = [&] { return rowOf(f.shown(area), "prop:"); };
    EXPECT_EQ(schemaRow(), "prop: Schema: SALES") << joined(f.shown(area));

    struct Step {
        const char* what;
        std::function<bool()> edit;
        const char* shown;
    };
    const Step steps[] = {
        {"the schema renamed", [&] { return nbx::NBXObject::changeProp(sales, 1, opf::string_property("ORDERS")); },
         "prop: Schema: ORDERS"},
        {"another schema", [&] { return nbx::NBXObject::changeProp(f.customer, table_schema, opf::reference_property(audit)); },
         "prop: Schema: AUDIT"},
        {"the new one renamed", [&] { return nbx::NBXObject::changeProp(audit, 1, opf::string_property("LOG")); },
         "prop: Schema: LOG"},
        // A box's own property without a value takes no row.
        {"the new one deleted",
         [&] {
             f.m.begin();
             const bool deleted = opf::framework::instance().delete_object(audit);
             f.m.commit();
             return deleted;
         },
         ""},
    };
    std::vector<std::string> before;
    for (const Step& step : steps) {
        before.push_back(schemaRow());
        ASSERT_TRUE(step.edit()) << step.what;
        EXPECT_EQ(schemaRow(), step.shown) << step.what << "\n" << joined(f.shown(area));
    }
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        f.m.model().undo();
        EXPECT_EQ(schemaRow(), *it) << "undo\n" << joined(f.shown(area)) << f.m.model().undo_name();
    }
}

TEST(TemplateCell, ShowsTheColumnsTemplateAndFollowsItsRename) {
    rows_model f(1);
    opf::object* audited = f.m.create(type::column_template, nullptr, "AUDITED_ON");
    ASSERT_NE(audited, nullptr);
    opf::object* name = f.column(f.customer, "NAME");
    ASSERT_TRUE(name->insert_inherits_from(audited, 0));
    ASSERT_NE(display(columnsEntryOf(f), column_template_prop), nullptr);
    f.m.commit();
    RowsArea area(f.diagram, f.customerFigure);
    EXPECT_EQ(rowOf(f.shown(area), "nonkey: NAME"), "nonkey: NAME | nchar(20) | [ ] | AUDITED_ON") << joined(f.shown(area));
    ASSERT_TRUE(nbx::NBXObject::changeProp(audited, 1, opf::string_property("STAMPED")));
    EXPECT_EQ(rowOf(f.shown(area), "nonkey: NAME"), "nonkey: NAME | nchar(20) | [ ] | STAMPED") << joined(f.shown(area));
    f.m.model().undo();
    EXPECT_EQ(rowOf(f.shown(area), "nonkey: NAME"), "nonkey: NAME | nchar(20) | [ ] | AUDITED_ON");
}

}  // namespace

namespace {

// --- which columns a column category shows -----------------------------------------------------------

struct ColumnChoiceCase {
    const char* name;
    bool topLevelOnly;
    bool inherited;
    std::vector<std::string> nonKeyColumns;
};

class ColumnChoice : public ::testing::TestWithParam<ColumnChoiceCase> {};

TEST_P(ColumnChoice, FollowsTopLevelOnlyAndDisplayInheritedColumns) {
    const ColumnChoiceCase& c = GetParam();
    rows_model f(1);
    // A table template whose column every table made from it inherits.
    opf::object* audited = f.m.create(type::table_template, nullptr, "AUDITED");
    ASSERT_NE(audited, nullptr);
    ASSERT_NE(f.m.create(type::column, audited, "CREATED_ON"), nullptr);
    f.m.commit();
    f.m.begin();
    ASSERT_TRUE(nbx::NBXObject::setInheritsFrom(f.customer, audited));
    f.m.commit();
    ASSERT_NE(f.column(f.customer, "CREATED_ON"), nullptr) << "the template's column is inherited";
    // The new column's figure, as the diagram makes it for a new column.
    ASSERT_NE(Def::addObjectDrawable(f.diagram, f.customer), nullptr);
    opf::object* columns = columnsEntryOf(f);
    f.m.begin();
    ASSERT_TRUE(columns->set_property(Def::top_level_only, opf::bool_property(c.topLevelOnly)));
    ASSERT_TRUE(columns->set_property(Def::display_inherited_columns, opf::bool_property(c.inherited)));
    f.m.commit();
    RowsArea area(f.diagram, f.customerFigure);
    std::vector<std::string> names;
    for (const std::string& row : f.shown(area))
        if (row.rfind("nonkey: ", 0) == 0) names.push_back(row.substr(8, row.find(' ', 8) - 8));
    EXPECT_EQ(names, c.nonKeyColumns) << joined(f.shown(area));
}

const ColumnChoiceCase columnChoices[] = {
    {"LeavesWithInherited", false, true, {"NAME", "CREATED_ON"}},
    {"LeavesWithoutInherited", false, false, {"NAME"}},
    {"TopLevelWithInherited", true, true, {"NAME", "CREATED_ON"}},
    {"TopLevelWithoutInherited", true, false, {"NAME"}},
};

INSTANTIATE_TEST_SUITE_P(Definitions, ColumnChoice, ::testing::ValuesIn(columnChoices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// --- categories inside categories ----------------------------------------------------------------------

TEST(NestedCategory, TakesItsRoomInItsParentIsHitThereAndClosesWithIt) {
    rows_model f(1);
    RowsArea plain(f.diagram, f.customerFigure);
    (void)f.shown(plain);
    const int plainHeight = plain.size().height();

    f.m.begin();
    opf::object* keys = opf::framework::instance().create_object(type::displayed_child_type, columnsEntryOf(f));
    ASSERT_NE(keys, nullptr);
    ASSERT_TRUE(keys->set_property(1114, opf::int_property(type::key_constraint)));  // what it shows
    ASSERT_TRUE(keys->set_property(Def::headers, opf::bool_property(true)));
    ASSERT_NE(display(keys, 1), nullptr);
    f.m.commit();

    RowsArea area(f.diagram, f.customerFigure);
    const std::vector<std::string> rows = f.shown(area);
    ASSERT_GE(rows.size(), 5u) << joined(rows);
    EXPECT_EQ(rows.back().rfind("header: ", 0), 0u) << "the nested header stands below its parent's rows\n"
                                                    << joined(rows);
    auto* columns = area.root()->findCategory(type::column);
    auto* nested = area.root()->findCategory(type::key_constraint);
    ASSERT_NE(columns, nullptr);
    ASSERT_NE(nested, nullptr);
    ASSERT_EQ(nested->parent(), columns);
    ASSERT_NE(nested->header(), nullptr);
    const QRect header = nested->header()->rect();
    ASSERT_FALSE(header.isEmpty());
    EXPECT_GE(area.size().height(), plainHeight + header.height()) << "the box makes room for it";
    EXPECT_LE(header.bottom(), area.size().height()) << "drawn inside the box";
    EXPECT_EQ(area.hitTest(header.center(), 1.0, false), nested->header()) << "a click on it reaches it";

    columns->setExpanded(false);
    (void)f.shown(area);
    EXPECT_LT(area.size().height(), plainHeight) << "closing the parent hides what it holds";
    EXPECT_NE(area.hitTest(header.center(), 1.0, false), nested->header());
}

}  // namespace
