// The diagram follows the model in the program's window: an edit of a
// table, its columns, keys or datatypes reaches the table's box (its rows,
// and its size, which follows them), and so do its undo and redo; in each
// notation. The canvas keeps no history: the model's undo is the diagram's.

#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/nubix_singleton.h"
#include "core/canvas_model.h"
#include "core/object_box.h"
#include "core/text_component.h"
#include "diagram_controller.h"
#include "diagram_fixture.h"
#include "diagram_view.h"
#include "nbx/display_definition.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace qm::diagram::testing {
namespace {

using Def = nbx::diagrams::NBXDisplayDefinition;
namespace type = nbx::meta_type;

constexpr std::uint32_t kName = 1;
constexpr std::uint32_t kDatatype = 236;

// Two tables on the new model's diagram: CUSTOMER (ID in its primary key,
// NAME) and ORDERS (ORDER_NO), in the notation of the case.
class DiagramFollowsModel : public DiagramWindowTest {
public:
    void build(std::int16_t notation) {
        start();
        settle();
        ASSERT_NE(activeView(), nullptr) << "the new model's diagram is open";
        diagram = activeView()->modelView();
        opf::model& m = *currentModel();
        m.begin_transaction("Fixture");
        ASSERT_TRUE(nbx::NBXModel::setNotation(m.as_object(), static_cast<nbx::NBXModel::NOTATION>(notation)));
        customer = create(type::table, m.as_object(), "CUSTOMER");
        create(type::column, customer, "ID");
        create(type::column, customer, "NAME");
        orders = create(type::table, m.as_object(), "ORDERS");
        create(type::column, orders, "ORDER_NO");
        opf::object* customerFigure = Def::addObjectDrawable(diagram, customer);
        opf::object* ordersFigure = Def::addObjectDrawable(diagram, orders);
        ASSERT_NE(customerFigure, nullptr);
        ASSERT_NE(ordersFigure, nullptr);
        ASSERT_TRUE(customerFigure->set_property(97, place(60, 60)));
        ASSERT_TRUE(ordersFigure->set_property(97, place(400, 60)));
        m.end_transaction();
        ASSERT_TRUE(Def::setInPrimaryKey(column(customer, "ID"), true));
        m.clear_history();
        settle();
    }
    static nbx::point_property place(int x, int y) { return nbx::point_property(nbx::OPFPoint{x, y}); }
    opf::object* create(std::uint32_t t, opf::object* owner, const std::string& name) {
        opf::object* o = opf::framework::instance().create_object(t, owner);
        EXPECT_NE(o, nullptr);
        if (o != nullptr) {
            EXPECT_TRUE(o->set_property(kName, opf::string_property(name)));
        }
        return o;
    }
    static opf::object* column(const opf::object* table, const std::string& name) {
        std::vector<opf::object*> columns;
        opf::children_by_type(table, columns, type::column);
        for (opf::object* c : columns)
            if (opf::value_of<std::string>(*c, kName) == name) return c;
        return nullptr;
    }
    // What CUSTOMER's box shows, and its rectangle.
    struct Seen {
        std::vector<std::string> rows;
        QRectF rect;
    };
    Seen seen() {
        settle();
        Seen s;
        for (CnubixObjectComp* box : boxes())
            if (box->shownObject() == customer) {
                s.rows = shownRows(*box);
                s.rect = box->boxRect();
            }
        return s;
    }

    opf::object* diagram = nullptr;
    opf::object* customer = nullptr;
    opf::object* orders = nullptr;
};

bool inTransaction(opf::model& m, const char* name, const std::function<bool()>& body) {
    m.begin_transaction(name);
    if (!body()) {
        m.rollback_transaction();
        return false;
    }
    m.end_transaction();
    return true;
}

// A row that begins with the text.
bool has(const std::vector<std::string>& rows, const std::string& text) {
    for (const std::string& r : rows)
        if (r.rfind(text, 0) == 0) return true;
    return false;
}

struct Edit {
    const char* name;
    std::function<bool(DiagramFollowsModel&, opf::object* customer)> apply;
    // What the box shows after the edit, and how its size follows.
    std::function<void(const std::vector<std::string>& rows)> shows;
    int widthChange;   // sign: -1 narrower, 0 the same, 1 wider
    int heightChange;  // likewise
};

const Edit kEdits[] = {
    {"RenameTable",
     [](DiagramFollowsModel&, opf::object* c) {
         return nbx::NBXObject::changeProp(
             c, kName, opf::string_property("CUSTOMER_WHOSE_NAME_IS_MUCH_LONGER_THAN_THE_ROWS_OF_ITS_COLUMNS"));
     },
     [](const std::vector<std::string>& rows) {
         ASSERT_FALSE(rows.empty());
         EXPECT_EQ(rows.front(), "CUSTOMER_WHOSE_NAME_IS_MUCH_LONGER_THAN_THE_ROWS_OF_ITS_COLUMNS");
     },
     1, 0},
    {"NewColumn",
     [](DiagramFollowsModel& f, opf::object* c) {
         return inTransaction(*c->model(), "New Column", [&] { return f.create(type::column, c, "EMAIL") != nullptr; });
     },
     [](const std::vector<std::string>& rows) { EXPECT_TRUE(has(rows, "nonkey: EMAIL")); }, 0, 1},
    {"DeletedKey",
     [](DiagramFollowsModel&, opf::object* c) {
         return inTransaction(*c->model(), "Delete Key", [&] {
             std::vector<opf::object*> keys;
             opf::children_by_type(c, keys, type::key_constraint);
             bool deleted = false;
             for (opf::object* key : keys) {
                 if (!opf::framework::instance().delete_object(key)) return false;
                 deleted = true;
             }
             return deleted;
         });
     },
     [](const std::vector<std::string>& rows) {
         EXPECT_FALSE(has(rows, "key: ID")) << "ID leaves the key area";
         EXPECT_TRUE(has(rows, "nonkey: ID"));
     },
     0, 0},
    {"ChangedDatatype",
     [](DiagramFollowsModel&, opf::object* c) {
         opf::object* name = DiagramFollowsModel::column(c, "NAME");
         const opf::object* current = Def::datatype(name);
         std::vector<opf::object*> types;
         opf::children_by_type(c->model()->as_object(), types, current != nullptr ? current->type() : 0);
         for (opf::object* t : types)
             if (t != current && opf::value_of<std::string>(*t, kName).size() > 8)
                 return nbx::NBXObject::changeProp(name, kDatatype, opf::reference_property(t));
         return false;
     },
     [](const std::vector<std::string>& rows) { EXPECT_TRUE(has(rows, "nonkey: NAME")); }, 0, 0},
};

struct Case {
    std::int16_t notation;
    const Edit* edit;
};

class EditsReachTheBox : public DiagramFollowsModel, public ::testing::WithParamInterface<Case> {};

int sign(qreal d) { return d > 0.5 ? 1 : (d < -0.5 ? -1 : 0); }

TEST_P(EditsReachTheBox, AndTheirUndoAndRedo) {
    build(GetParam().notation);
    const Edit& edit = *GetParam().edit;
    const Seen before = seen();
    ASSERT_FALSE(before.rows.empty()) << "CUSTOMER has its box with rows";
    ASSERT_TRUE(edit.apply(*this, customer));
    const Seen after = seen();
    edit.shows(after.rows);
    EXPECT_NE(after.rows, before.rows);
    if (edit.widthChange != 0) {
        EXPECT_EQ(sign(after.rect.width() - before.rect.width()), edit.widthChange);
    }
    if (edit.heightChange != 0) {
        EXPECT_EQ(sign(after.rect.height() - before.rect.height()), edit.heightChange);
    }
    EXPECT_EQ(after.rect.topLeft(), before.rect.topLeft()) << "the box stays where its figure is";

    ASSERT_TRUE(activeView()->canvas().undo()) << "the diagram's undo is the model's";
    const Seen undone = seen();
    EXPECT_EQ(undone.rows, before.rows);
    EXPECT_EQ(undone.rect, before.rect);
    ASSERT_TRUE(activeView()->canvas().redo());
    const Seen redone = seen();
    EXPECT_EQ(redone.rows, after.rows);
    EXPECT_EQ(redone.rect, after.rect);
}

std::vector<Case> allCases() {
    std::vector<Case> out;
    for (std::int16_t notation : {0, 1, 2, 3})
        for (const Edit& e : kEdits) out.push_back({notation, &e});
    return out;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const names[] = {"IDEF1X", "IE", "Barker", "UML"};
    return std::string(names[info.param.notation]) + "_" + info.param.edit->name;
}

INSTANTIATE_TEST_SUITE_P(EveryNotation, EditsReachTheBox, ::testing::ValuesIn(allCases()), caseName);

TEST_F(DiagramFollowsModel, ATableAddedAndItsUndoAddAndTakeAwayItsBox) {
    build(0);
    opf::model& m = *currentModel();
    opf::object* product = nullptr;
    ASSERT_TRUE(inTransaction(m, "New Table", [&] {
        product = create(type::table, m.as_object(), "PRODUCT");
        opf::object* figure = Def::addObjectDrawable(diagram, product);
        return figure != nullptr && figure->set_property(97, place(60, 300));
    }));
    settle();
    ASSERT_NE(boxNamed("PRODUCT"), nullptr) << "the new table's figure gets its box";
    EXPECT_EQ(boxNamed("PRODUCT")->boxRect().topLeft(), QPointF(60, 300));
    m.undo();
    settle();
    EXPECT_EQ(boxNamed("PRODUCT"), nullptr) << "undo takes it away";
    m.redo();
    settle();
    EXPECT_NE(boxNamed("PRODUCT"), nullptr) << "redo brings it back";
    diagramScreenshot("model-changes-new-table");
}

// Writing a box's geometry back into its figure (as a figure made in the
// running session, or grouped, is stored) writes its place only: a box
// drawn at another size than its figure gives (its outline dragged, its
// content measured) leaves the figure's Width and Height as they were,
// given or not.
TEST_F(DiagramFollowsModel, StoringABoxsGeometryWritesItsPlaceAndNeverItsSize) {
    build(0);
    opf::model& m = *currentModel();
    constexpr std::uint32_t kWidth = 98;
    constexpr std::uint32_t kHeight = 99;
    const struct {
        const char* table;
        int width;   // 0: none given, the box measures its own
        int height;
    } cases[] = {{"CUSTOMER", 120, 90}, {"ORDERS", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        CnubixObjectComp* box = boxNamed(c.table);
        ASSERT_NE(box, nullptr);
        opf::object* figure = box->drawable();
        if (c.width != 0) {
            ASSERT_TRUE(inTransaction(m, "Size", [&] {
                return figure->set_property(kWidth, opf::int_property(c.width)) &&
                       figure->set_property(kHeight, opf::int_property(c.height));
            }));
            settle();
            box = boxNamed(c.table);
            ASSERT_EQ(box->boxRect().size(), QSizeF(c.width, c.height)) << "drawn at the size given";
        }
        // The component drawn elsewhere and larger than its figure says.
        box->setComponentRect(QRectF(QPointF(220, 340), QSizeF(310, 260)));
        ASSERT_TRUE(inTransaction(m, "Store", [&] { return storeComponentGeometry(box, figure); }));
        EXPECT_EQ(opf::value_of<nbx::OPFPoint>(*figure, 97), (nbx::OPFPoint{220, 340})) << "its place is written";
        if (c.width != 0) {
            EXPECT_EQ(opf::value_of<std::int32_t>(*figure, kWidth), c.width) << "the width given is kept";
            EXPECT_EQ(opf::value_of<std::int32_t>(*figure, kHeight), c.height) << "the height given is kept";
        } else {
            EXPECT_FALSE(figure->has_local_property(kWidth)) << "a measured width is not written";
            EXPECT_FALSE(figure->has_local_property(kHeight)) << "a measured height is not written";
        }
    }
}

// A free text made in the running session, with or without a place of its
// own: it is drawn at once, its drawn place and size are written into its
// points by the change that made it, and Undo and Redo take it away and
// bring it back where it was.
struct NewTextCase {
    const char* name;
    std::optional<QPoint> topLeft;
    QPoint drawnAt;
};

class NewTextIsDrawn : public DiagramFollowsModel, public ::testing::WithParamInterface<NewTextCase> {};

TEST_P(NewTextIsDrawn, AtOnceAndAfterUndoAndRedo) {
    build(0);
    opf::model& m = *currentModel();
    const NewTextCase& c = GetParam();
    auto textComponent = [this]() -> CnubixComponentText* {
        for (opf::object* child : diagram->children())
            if (child->type() == type::text)
                return dynamic_cast<CnubixComponentText*>(activeView()->canvas().componentForDrawable(child));
        return nullptr;
    };
    opf::object* text = nullptr;
    ASSERT_TRUE(inTransaction(m, "New Text", [&] {
        text = opf::framework::instance().create_object(type::text, diagram);
        if (text == nullptr || !text->set_property(29, opf::string_property("Orders ship on Fridays"))) return false;
        return !c.topLeft || text->set_property(97, place(c.topLeft->x(), c.topLeft->y()));
    }));
    settle();
    CnubixComponentText* drawn = textComponent();
    ASSERT_NE(drawn, nullptr) << "the new text is drawn at once";
    EXPECT_TRUE(drawn->isVisible());
    EXPECT_EQ(drawn->shownText(), "Orders ship on Fridays");
    EXPECT_EQ(drawn->textRect().topLeft().toPoint(), c.drawnAt);
    EXPECT_TRUE(text->has_local_property(4)) << "its place went into its points as it was made";
    diagramScreenshot(QString("model-changes-new-text-") + c.name);
    m.undo();
    settle();
    EXPECT_EQ(textComponent(), nullptr) << "undo takes it away";
    m.redo();
    settle();
    drawn = textComponent();
    ASSERT_NE(drawn, nullptr) << "redo brings it back";
    EXPECT_EQ(drawn->shownText(), "Orders ship on Fridays");
    EXPECT_EQ(drawn->textRect().topLeft().toPoint(), c.drawnAt);
}

INSTANTIATE_TEST_SUITE_P(Cases, NewTextIsDrawn,
                         ::testing::Values(NewTextCase{"WithoutAPlace", std::nullopt, QPoint(0, 0)},
                                           NewTextCase{"AtATopLeftPoint", QPoint(60, 300), QPoint(60, 300)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiagramFollowsModel, AMoveOfTheFigureMovesTheBox) {
    build(1);
    opf::model& m = *currentModel();
    ASSERT_NE(boxNamed("CUSTOMER"), nullptr);
    opf::object* figure = boxNamed("CUSTOMER")->drawable();
    ASSERT_TRUE(inTransaction(m, "Move", [&] { return figure->set_property(97, place(250, 200)); }));
    settle();
    EXPECT_EQ(boxNamed("CUSTOMER")->boxRect().topLeft(), QPointF(250, 200));
    m.undo();
    settle();
    EXPECT_EQ(boxNamed("CUSTOMER")->boxRect().topLeft(), QPointF(60, 60));
}

TEST_F(DiagramFollowsModel, ADeletedDiagramClosesItsWindowAfterTheChange) {
    build(0);
    QPointer<CnubixView> view(activeView());
    QPointer<QWidget> window(view->parentWidget());
    opf::model& m = *currentModel();
    // Whether the window was told to go while the change still ran.
    bool inTheChange = false;
    bool toldInTheChange = false;
    bool told = false;
    QObject::connect(view, &CnubixView::diagramDeleted, [&] {
        told = true;
        toldInTheChange = inTheChange;
    });
    ASSERT_TRUE(inTransaction(m, "Delete Diagram", [&] {
        inTheChange = true;
        const bool deleted = opf::framework::instance().delete_object(diagram);
        inTheChange = false;
        return deleted;
    }));
    EXPECT_FALSE(toldInTheChange) << "the window is not closed from inside the change";
    for (int i = 0; i < 20 && window != nullptr && window->isVisible(); ++i) {
        QApplication::processEvents();
        QTest::qWait(10);
    }
    (void)told;  // the frame may close it first, once the change is over
    EXPECT_TRUE(window == nullptr || !window->isVisible()) << "then it closes";
}

}  // namespace
}  // namespace qm::diagram::testing
