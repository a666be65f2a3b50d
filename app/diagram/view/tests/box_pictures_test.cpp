// The boxes of a diagram put back from the pictures they keep of
// themselves, one per zoom, look exactly as boxes drawn afresh, at every
// zoom of the zoom box; and a change of a box (its name, a new row, its
// colour, its font) shows at every zoom after it, never an old picture.

#include <gtest/gtest.h>
#include <malloc.h>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionGraphicsItem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "box_content.h"
#include "core/box_backgrounds.h"
#include "core/box_pictures.h"
#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "diagram_fixture.h"
#include "diagram_view.h"
#include "display_tree.h"
#include "laid_out_text.h"
#include "nbx/meta_type_ids.h"
#include "on_diagram_rows.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

// Named apart: the test files of this program are compiled together.
namespace qm::diagram::testing::box_pictures {
namespace {

constexpr int kZooms[] = {25, 50, 75, 100, 150, 200};
constexpr std::uint32_t kName = 1;
constexpr std::uint32_t kFillBlendFrom = 480;
constexpr std::uint32_t kFillBlendTo = 481;
constexpr std::uint32_t kNotNull = 38;
constexpr std::uint32_t kComment = 39;
constexpr std::uint32_t kDatatype = 236;

class BoxPicturesTest : public DiagramWindowTest {
protected:
    void SetUp() override {
        DiagramWindowTest::SetUp();
        BoxPictures::instance().setEnabled(true);
    }
    void TearDown() override {
        keep(true);
        DiagramWindowTest::TearDown();
    }

    // The zoom with CUSTOMER's box in the middle of the view.
    void zoomTo(int zoom) {
        if (centred_ == nullptr) centred_ = boxNamed("CUSTOMER");
        ASSERT_NE(centred_, nullptr);
        activeView()->setMagnification(zoom);
        activeView()->centerOn(centred_);
        settle();
    }
    // What the viewport shows now; the boxes drawn from their pictures, or
    // afresh when `pictures` is false: without their pictures, the
    // backgrounds kept for their size and look, and their texts' layouts.
    QImage shown(bool pictures) {
        keep(pictures);
        const QImage image = activeView()->viewport()->grab().toImage();
        keep(true);
        return image;
    }
    // The box drawn as the view draws it at `zoom` with its corner a `part`
    // of a pixel past (10, 10); through its picture for a `window`.
    void drawBox(QPaintDevice& device, CnubixObjectComp& box, qreal zoom, QPointF part, QWidget* window) const {
        const QRectF scene = box.sceneBoundingRect();
        QPainter painter(&device);
        painter.setRenderHints(activeView()->renderHints());
        painter.setWorldTransform(box.sceneTransform() * QTransform(zoom, 0, 0, zoom, 10 + part.x() - scene.left() * zoom,
                                                                    10 + part.y() - scene.top() * zoom));
        QStyleOptionGraphicsItem option;
        option.exposedRect = box.boundingRect();
        box.paint(&painter, &option, window);
    }
    // The first row of the first category of the box that has rows; null when none has.
    static rows::COnDiagramObject* firstRow(CnubixObjectComp* box) {
        auto* content = box != nullptr ? dynamic_cast<rows::RowsBoxContent*>(box->content()) : nullptr;
        if (content == nullptr) return nullptr;
        for (const auto& child : content->area().root()->children()) {
            if (!child->isCategory()) continue;
            std::vector<rows::COnDiagramObject*> all;
            static_cast<const rows::CClientDisplayCategory&>(*child).allRows(all);
            if (!all.empty()) return all.front();
        }
        return nullptr;
    }
    // A property of the box's figure set in a transaction of its own, the window settled after it.
    bool setOnFigure(const char* box, std::uint32_t property, const opf::abstract_property& value) {
        opf::transaction_object change(currentModel(), "Change Figure");
        const bool set = boxNamed(box)->drawable()->set_property(property, value);
        const bool made = change.commit();
        settle();
        return set && made;
    }
    // The diagram drawn flat, its boxes shadowed.
    bool flatAndShadowed() {
        return setOnDiagram(diagram_prop::display_3d, opf::bool_property(false)) &&
               setOnDiagram(diagram_prop::display_table_shadow, opf::bool_property(true));
    }
    // The box filled in a grade from light to dark.
    bool graded(const char* box) {
        return setOnFigure(box, kFillBlendFrom, opf::int_property(0x00FFE0C0)) &&
               setOnFigure(box, kFillBlendTo, opf::int_property(0x004080F0));
    }
    static void keep(bool on) {
        BoxPictures::instance().setEnabled(on);
        BoxBackgrounds::instance().setEnabled(on);
        rows::LaidOutTexts::instance().setEnabled(on);
    }
    static int differingPixels(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return a.width() * a.height() + 1;
        const QImage x = a.convertToFormat(QImage::Format_ARGB32);
        const QImage y = b.convertToFormat(QImage::Format_ARGB32);
        int differing = 0;
        for (int row = 0; row < x.height(); ++row)
            for (int col = 0; col < x.width(); ++col) differing += x.pixel(col, row) != y.pixel(col, row) ? 1 : 0;
        return differing;
    }

private:
    CnubixObjectComp* centred_ = nullptr;
};

TEST_F(BoxPicturesTest, ABoxFromItsPictureLooksAsOneDrawnAfreshAtEveryZoom) {
    openSample({900, 700});
    for (int zoom : kZooms) {
        SCOPED_TRACE(zoom);
        zoomTo(zoom);
        const QImage first = shown(true);
        const int pictures = BoxPictures::instance().count();
        EXPECT_GT(pictures, 0) << "the boxes left their pictures";
        const QImage again = shown(true);
        EXPECT_EQ(BoxPictures::instance().count(), pictures) << "the second paint drew no new picture";
        EXPECT_EQ(differingPixels(again, first), 0);
        EXPECT_EQ(differingPixels(shown(false), first), 0) << "boxes drawn afresh look the same";
    }
    // And back: a zoom the boxes were drawn at before is put back from its pictures.
    zoomTo(75);
    const int pictures = BoxPictures::instance().count();
    const QImage back = shown(true);
    EXPECT_EQ(BoxPictures::instance().count(), pictures);
    EXPECT_EQ(differingPixels(back, shown(false)), 0);
    diagramScreenshot("box-pictures-75");
}

// The grid of a box is drawn with a one-pixel pen: at every zoom that
// shows rows, the line between two rows is whole pixels of the grid's
// colour, the rows' own fill on either side of it, never a blend of the two;
// and the raised box's edge below them is whole pixels of its colour.
TEST_F(BoxPicturesTest, TheLineBetweenTwoRowsIsWholePixelsOfTheGridColourAtEveryZoom) {
    openSample({900, 700});
    CnubixObjectComp* box = boxNamed("CUSTOMER");
    ASSERT_NE(box, nullptr);
    zoomTo(100);
    opf::object* name = nullptr;
    std::vector<opf::object*> columns;
    box->modelObject()->children(columns);
    for (opf::object* column : columns)
        if (opf::object_name(column) == "NAME") name = column;
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(setOnDiagram(diagram_prop::display_3d, opf::bool_property(true)) &&
                setOnDiagram(diagram_prop::display_table_shadow, opf::bool_property(false)));
    const QColor grid = box->displayOptions().categorySeparatorColor;
    QColor edgeColour;
    for (int zoom : kZooms) {
        // Rows are not drawn at 30 % and below.
        if (zoom <= 30) continue;
        SCOPED_TRACE(zoom);
        zoomTo(zoom);
        const QImage image = shown(true);
        const std::optional<QRectF> row = box->rowSceneRect(name);
        ASSERT_TRUE(row.has_value());
        // Down through the empty Comment cells of CUSTOMER_ID and NAME,
        // from the middle of the row above to the middle of NAME's.
        const qreal x = row->right() - 8;
        const QPoint from = activeView()->mapFromScene(QPointF(x, row->top() - row->height() / 2));
        const QPoint to = activeView()->mapFromScene(QPointF(x, row->center().y()));
        ASSERT_TRUE(image.rect().contains(from) && image.rect().contains(to));
        const QColor above = image.pixelColor(from);
        const QColor below = image.pixelColor(to);
        ASSERT_NE(above, grid);
        int lines = 0;
        int blended = 0;
        for (int y = from.y(); y <= to.y(); ++y) {
            const QColor pixel = image.pixelColor(from.x(), y);
            lines += pixel == grid ? 1 : 0;
            blended += pixel == grid || pixel == above || pixel == below ? 0 : 1;
        }
        EXPECT_GT(lines, 0) << "no pixel of the grid's colour between the rows";
        EXPECT_EQ(blended, 0) << "pixels blending the grid into the rows";
        // On down through the box's raised bottom edge to the paper below:
        // the edge is whole pixels of its colour, the paper straight after it.
        const QPoint paper = activeView()->mapFromScene(QPointF(x, row->bottom() + 12));
        ASSERT_TRUE(image.rect().contains(paper));
        int outermost = paper.y();
        while (outermost > to.y() && image.pixelColor(to.x(), outermost) == image.pixelColor(paper)) --outermost;
        const QColor edge = image.pixelColor(to.x(), outermost);
        if (!edgeColour.isValid()) edgeColour = edge;
        EXPECT_EQ(edge.name().toStdString(), edgeColour.name().toStdString())
            << "the edge's colour blended with the paper";
    }
    diagramScreenshot("box-pictures-grid-lines");
}

TEST_F(BoxPicturesTest, BoxesOfOneSizeAndLookShareABackgroundThatLooksAsTheirOwn) {
    // Graded boxes, one of them rounded, shadows: each drawn over the
    // background kept for its size and look, at every zoom.
    openSample({900, 700});
    CnubixObjectComp* box = boxNamed("CUSTOMER");
    ASSERT_NE(box, nullptr);
    {
        opf::transaction_object change(currentModel(), "Grade Customer");
        ASSERT_TRUE(box->drawable()->set_property(kFillBlendFrom, opf::int_property(0x00FFE0C0)));
        ASSERT_TRUE(box->drawable()->set_property(kFillBlendTo, opf::int_property(0x004080F0)));
        ASSERT_TRUE(change.commit());
    }
    box->outline().setRounded(true);
    box->refreshContents();
    settle();
    for (int zoom : kZooms) {
        SCOPED_TRACE(zoom);
        BoxPictures::instance().clear();
        BoxBackgrounds::instance().clear();
        zoomTo(zoom);
        const QImage kept = shown(true);
        EXPECT_GT(BoxBackgrounds::instance().count(), 0);
        EXPECT_EQ(differingPixels(kept, shown(false)), 0) << "as the boxes drawn afresh";
        // Drawn again from the kept backgrounds alone.
        BoxPictures::instance().clear();
        const int backgrounds = BoxBackgrounds::instance().count();
        EXPECT_EQ(differingPixels(shown(true), kept), 0);
        EXPECT_EQ(BoxBackgrounds::instance().count(), backgrounds) << "no new background";
    }
    diagramScreenshot("box-backgrounds-graded");
}

TEST_F(BoxPicturesTest, ABoxTooLargeToKeepIsDrawnAsTheWindowShowsIt) {
    openSample({900, 700});
    CnubixObjectComp* box = boxNamed("CUSTOMER");
    ASSERT_NE(box, nullptr);
    {
        opf::transaction_object change(currentModel(), "Size Customer");
        ASSERT_TRUE(box->drawable()->set_property(drawable_prop::width, opf::int_property(4000)));
        ASSERT_TRUE(box->drawable()->set_property(drawable_prop::height, opf::int_property(3000)));
        ASSERT_TRUE(change.commit());
    }
    zoomTo(200);
    // Its corner in the middle: the window shows the name, rows and the edge.
    activeView()->centerOn(box->boxRect().topLeft());
    settle();
    ASSERT_GT(box->boxRect().width() * 2 * box->boxRect().height() * 2 * 4, BoxPictures::instance().budget() / 4);
    BoxPictures::instance().clear();
    const QImage first = shown(true);
    const int kept = BoxPictures::instance().count();
    EXPECT_EQ(differingPixels(shown(true), first), 0);
    EXPECT_EQ(BoxPictures::instance().count(), kept) << "nothing more is kept";
    EXPECT_EQ(differingPixels(shown(false), first), 0);
    diagramScreenshot("box-pictures-too-large");
}

struct BoxChange {
    const char* name;
    std::function<bool(opf::object* table, opf::object* figure)> make;
};

const BoxChange kChanges[] = {
    {"Rename",
     [](opf::object* table, opf::object*) {
         return table->set_property(kName, opf::string_property("CUSTOMER_RENAMED_AT_LENGTH"));
     }},
    {"RowAdded",
     [](opf::object* table, opf::object*) {
         opf::object* column = opf::framework::instance().create_object(nbx::meta_type::column, table);
         return column != nullptr && column->set_property(kName, opf::string_property("EMAIL_ADDRESS"));
     }},
    {"Colour",
     // Whether the box is filled plain or graded, its fill changes.
     [](opf::object*, opf::object* figure) {
         const opf::int_property dark(0x00402010);
         return figure->set_property(drawable_prop::fill_color, dark) &&
                figure->set_property(kFillBlendFrom, dark) && figure->set_property(kFillBlendTo, dark);
     }},
    {"Font",
     [](opf::object*, opf::object* figure) { return figure->set_property(drawable_prop::font_size, opf::int_property(16)); }},
};

class BoxChangeTest : public BoxPicturesTest, public ::testing::WithParamInterface<BoxChange> {};

TEST_P(BoxChangeTest, ShowsAtEveryZoomAfterIt) {
    openSample({900, 700});
    CnubixObjectComp* box = boxNamed("CUSTOMER");
    ASSERT_NE(box, nullptr);
    std::map<int, QImage> before;
    for (int zoom : kZooms) {
        zoomTo(zoom);
        before[zoom] = shown(true);
    }
    opf::model& m = *currentModel();
    {
        opf::transaction_object change(&m, "Change Customer");
        ASSERT_TRUE(GetParam().make(box->modelObject(), box->drawable()));
        ASSERT_TRUE(change.commit());
    }
    settle();
    for (int zoom : kZooms) {
        SCOPED_TRACE(zoom);
        zoomTo(zoom);
        const QImage now = shown(true);
        EXPECT_GT(differingPixels(now, before[zoom]), 0) << "the change shows";
        EXPECT_EQ(differingPixels(now, shown(false)), 0) << "as the box drawn afresh shows it";
    }
    diagramScreenshot(QStringLiteral("box-pictures-%1").arg(GetParam().name));
}

TEST_F(BoxPicturesTest, ARowMarkedAsChosenShowsAtEveryZoom) {
    openSample({900, 700});
    CnubixObjectComp* box = boxNamed("CUSTOMER");
    ASSERT_NE(box, nullptr);
    auto* content = dynamic_cast<rows::RowsBoxContent*>(box->content());
    ASSERT_NE(content, nullptr);
    std::map<int, QImage> before;
    for (int zoom : kZooms) {
        zoomTo(zoom);
        before[zoom] = shown(true);
    }
    // As the diagram's row selection marks a row: the flag, then a repaint
    // of the box, no new layout.
    rows::COnDiagramObject* row = firstRow(box);
    ASSERT_NE(row, nullptr);
    row->setSelected(true);
    box->update();
    for (int zoom : kZooms) {
        SCOPED_TRACE(zoom);
        zoomTo(zoom);
        const QImage now = shown(true);
        // Rows are not drawn at 30 % and below.
        if (zoom > 30) {
            EXPECT_GT(differingPixels(now, before[zoom]), 0);
        }
        EXPECT_EQ(differingPixels(now, shown(false)), 0) << "as the box drawn afresh shows it";
    }
    diagramScreenshot("box-pictures-row-chosen");
    // Unmarked again (no row marked anywhere now): the box as it was.
    row->setSelected(false);
    box->update();
    for (int zoom : kZooms) {
        SCOPED_TRACE(zoom);
        zoomTo(zoom);
        EXPECT_EQ(differingPixels(shown(true), before[zoom]), 0);
    }
}

// A box drawn on an image, as into its picture, where its fill's rows are
// written straight into the pixels, looks as the box drawn on a pixmap,
// which takes them blended: at every zoom, at a part of a pixel, flat,
// raised or shadowed, graded, in another font and with a row chosen.
TEST_F(BoxPicturesTest, ABoxDrawnOnAnImageLooksAsOneDrawnOnAPixmap) {
    openSample({900, 700});
    const auto setOn = [&](std::uint32_t property, const opf::abstract_property& value) {
        return setOnDiagram(property, value);
    };
    const auto onCustomer = [&](std::uint32_t property, const opf::abstract_property& value) {
        return setOnFigure("CUSTOMER", property, value);
    };
    struct Look {
        const char* name;
        std::function<bool()> make;  // on top of the looks before it
    };
    const std::vector<Look> looks = {
        {"as the sample shows it", [] { return true; }},
        {"flat", [&] { return setOn(diagram_prop::display_3d, opf::bool_property(false)); }},
        {"shadowed", [&] { return setOn(diagram_prop::display_table_shadow, opf::bool_property(true)); }},
        {"graded", [&] { return graded("CUSTOMER"); }},
        {"raised and graded", [&] { return setOn(diagram_prop::display_3d, opf::bool_property(true)); }},
        {"another font", [&] { return onCustomer(drawable_prop::font_size, opf::int_property(16)); }},
        {"a row chosen",
         [&] {
             rows::COnDiagramObject* row = firstRow(boxNamed("CUSTOMER"));
             if (row == nullptr) return false;
             row->setSelected(true);
             return true;
         }},
    };
    for (const Look& look : looks) {
        ASSERT_TRUE(look.make()) << look.name;
        for (int zoom : kZooms)
            for (const QPointF part : {QPointF(), QPointF(0.37, 0.61)})
                for (const char* name : {"CUSTOMER", "ORDERS", "PRODUCT"}) {
                    CnubixObjectComp* box = boxNamed(name);
                    ASSERT_NE(box, nullptr) << name;
                    const std::string where = std::string(look.name) + ", " + name + " at " + std::to_string(zoom) +
                                              (part.isNull() ? " %" : " %, a part of a pixel in");
                    const QRectF scene = box->sceneBoundingRect();
                    const QSize size(int(scene.width() * zoom / 100.0) + 24, int(scene.height() * zoom / 100.0) + 24);
                    QImage image(size, QImage::Format_ARGB32_Premultiplied);
                    image.fill(Qt::transparent);
                    // Drawn straight, not through a picture (no window to show it in).
                    drawBox(image, *box, zoom / 100.0, part, nullptr);
                    QPixmap pixmap(size);
                    pixmap.fill(Qt::transparent);
                    drawBox(pixmap, *box, zoom / 100.0, part, nullptr);
                    EXPECT_EQ(differingPixels(image, pixmap.toImage()), 0) << where;
                }
    }
}


// A box's picture starts clear but for its fill, which its background
// covers: whatever the memory it is drawn in held before, the box from its
// picture looks the same (each allocation filled with one of two patterns
// here, as memory used before may hold anything; the first few kilobytes
// of each with a sanitizer's own).
TEST_F(BoxPicturesTest, ABoxFromAPictureLooksTheSameWhateverItsMemoryHeldBefore) {
    openSample({900, 700});
    struct Restore {
        ~Restore() { mallopt(M_PERTURB, 0); }
    } restore;
    const auto drawnOn = [&](QImage& image, CnubixObjectComp& box, qreal zoom, QPointF part, int pattern) {
        box.forgetPictures();
        BoxBackgrounds::instance().clear();
        // A sanitizer's allocator takes no such setting: it fills new memory itself.
        mallopt(M_PERTURB, pattern);
        drawBox(image, box, zoom / 100.0, part, activeView()->viewport());
        mallopt(M_PERTURB, 0);
    };
    const std::vector<std::pair<const char*, std::function<bool()>>> looks = {
        {"as the sample shows it", [] { return true; }},
        {"flat and shadowed", [&] { return flatAndShadowed(); }},
        {"graded", [&] { return graded("CUSTOMER"); }},
    };
    for (const auto& [look, make] : looks) {
        ASSERT_TRUE(make()) << look;
        for (int zoom : kZooms)
            for (const QPointF part : {QPointF(), QPointF(0.37, 0.61)})
                for (const char* name : {"CUSTOMER", "ORDERS", "PRODUCT"}) {
                    CnubixObjectComp* box = boxNamed(name);
                    ASSERT_NE(box, nullptr) << name;
                    box->setSelected(false);
                    const QRectF scene = box->sceneBoundingRect();
                    const QSize size(int(scene.width() * zoom / 100.0) + 24, int(scene.height() * zoom / 100.0) + 24);
                    QImage first(size, QImage::Format_ARGB32_Premultiplied);
                    first.fill(Qt::transparent);
                    QImage second = first.copy();
                    drawnOn(first, *box, zoom, part, 0x35);
                    drawnOn(second, *box, zoom, part, 0xC3);
                    EXPECT_EQ(differingPixels(first, second), 0)
                        << look << ", " << name << " at " << zoom << (part.isNull() ? " %" : " %, a part of a pixel in");
                }
    }
}

// A change of what some rows show that leaves every row where it stood and
// as high (a name, a column's name or comment, where the box keeps its
// size) is drawn again into the picture set aside only where those rows
// stand; every other change (the box or a column of cells widened, another
// datatype, an object come under a column, a change of the box's own look
// beside it) is drawn whole. Either way the box looks as one drawn afresh:
// at every zoom, at a part of a pixel, in every look, the name row chosen or
// another row, and after the change is undone.
TEST_F(BoxPicturesTest, ABoxDrawnAgainWhereItChangedLooksAsOneDrawnAfresh) {
    openSample({900, 700});
    // Its columns are wider than its name: a shorter name leaves its size.
    const char* const boxName = "ORDERS";
    enum class Extent { Kept, Grown, Either };
    struct Change {
        const char* name;
        std::function<bool(opf::object* table, opf::object* figure)> make;
        bool inPart;
        Extent extent;
        // The rows are made again, and a chosen row is chosen no more.
        bool rowsMadeAgain = false;
    };
    const auto renamed = [](const char* name) {
        return [name](opf::object* table, opf::object*) { return table->set_property(kName, opf::string_property(name)); };
    };
    // ORDER_ID, ORDERED_ON and CUSTOMER_CUSTOMER_ID, the widest, with a
    // datatype, a Not Null box and an empty comment each.
    const auto onColumn = [](const char* column, std::uint32_t id, auto value) {
        return [=](opf::object* table, opf::object*) {
            std::vector<opf::object*> children;
            table->children(children);
            for (opf::object* child : children)
                if (child->type() == nbx::meta_type::column && opf::value_of<std::string>(*child, kName) == column)
                    return child->set_property(id, value);
            return false;
        };
    };
    const auto both = [](auto first, auto second) {
        return [=](opf::object* table, opf::object* figure) { return first(table, figure) && second(table, figure); };
    };
    const auto darkFill = [](opf::object*, opf::object* figure) {
        const opf::int_property dark(0x00402010);
        return figure->set_property(drawable_prop::fill_color, dark) && figure->set_property(kFillBlendFrom, dark) &&
               figure->set_property(kFillBlendTo, dark);
    };
    const auto anotherDatatype = [](opf::object* table, opf::object*) {
        std::vector<opf::object*> columns;
        opf::children_by_type(table, columns, nbx::meta_type::column);
        for (opf::object* column : columns) {
            if (opf::value_of<std::string>(*column, kName) != "ORDERED_ON") continue;
            const opf::object* current = opf::value_of<opf::object*>(*column, kDatatype, nullptr);
            std::vector<opf::object*> types;
            opf::children_by_type(table->model()->as_object(), types, current != nullptr ? current->type() : 0);
            for (opf::object* type : types)
                if (type != current) return column->set_property(kDatatype, opf::reference_property(type));
        }
        return false;
    };
    const std::vector<Change> changes = {
        {"a shorter name", renamed("ORD"), true, Extent::Kept},
        {"a name wider than its columns", renamed("ORDERS_RENAMED_TO_A_NAME_WIDER_THAN_ANY_OF_ITS_COLUMNS"), false,
         Extent::Grown},
        {"a shorter name and the fill", both(renamed("ORD"), darkFill), false, Extent::Kept},
        {"a column's name", onColumn("ORDER_ID", kName, opf::string_property("ID")), true, Extent::Kept},
        // Its foreign key column is named after the table it refers to.
        {"its parent's name, in its foreign key column's",
         [](opf::object* table, opf::object*) {
             for (opf::object* other : table->model()->as_object()->children())
                 if (opf::value_of<std::string>(*other, kName) == "CUSTOMER")
                     return other->set_property(kName, opf::string_property("CUSTOMRE"));
             return false;
         },
         true, Extent::Kept},
        // A constraint object comes under the column.
        {"a column's Not Null", onColumn("ORDERED_ON", kNotNull, opf::bool_property(true)), false, Extent::Kept,
         true},
        {"a shorter name and a column's name",
         both(renamed("ORD"), onColumn("ORDER_ID", kName, opf::string_property("ID"))), true, Extent::Kept},
        {"a column's name wider than the others",
         onColumn("ORDERED_ON", kName, opf::string_property("ORDERED_ON_A_DAY_WIDER_THAN_ANY_OTHER_COLUMN")), false,
         Extent::Grown},
        // Narrower than the comments' column, as wide as its header's label.
        {"a column's first comment", onColumn("ORDERED_ON", kComment, opf::string_property("When")), true,
         Extent::Kept},
        {"a column's name and the fill", both(onColumn("ORDER_ID", kName, opf::string_property("ID")), darkFill),
         false, Extent::Kept},
        {"a column's datatype", anotherDatatype, false, Extent::Either, true},
    };
    const auto chooseRow = [&](bool nameRow) {
        auto* content = dynamic_cast<rows::RowsBoxContent*>(boxNamed(boxName)->content());
        rows::COnDiagramObject* row = nameRow ? (content != nullptr ? content->area().nameRow() : nullptr)
                                              : firstRow(boxNamed(boxName));
        if (row == nullptr) return false;
        row->setSelected(true);
        return true;
    };
    struct Look {
        const char* name;
        std::function<bool()> make;
        bool rowChosen = false;
    };
    const std::vector<Look> looks = {
        {"as the sample shows it", [] { return true; }},
        {"flat and shadowed", [&] { return flatAndShadowed(); }},
        {"graded", [&] { return graded(boxName); }},
        {"raised, graded and rounded",
         [&] {
             if (!setOnDiagram(diagram_prop::display_3d, opf::bool_property(true))) return false;
             boxNamed(boxName)->outline().setRounded(true);
             boxNamed(boxName)->refreshContents();
             settle();
             return true;
         }},
        {"its name row chosen", [&] { return chooseRow(true); }, true},
        {"a column's row chosen", [&] { return chooseRow(false); }, true},
    };
    BoxPictures& pictures = BoxPictures::instance();
    for (const auto& [look, make, rowChosen] : looks) {
        ASSERT_TRUE(make()) << look;
        for (const Change& change : changes) {
            if (rowChosen && change.rowsMadeAgain) continue;
            for (int zoom : kZooms)
                for (const QPointF part : {QPointF(), QPointF(0.37, 0.61)}) {
                    const std::string where = std::string(look) + ", " + change.name + ", at " + std::to_string(zoom) +
                                              (part.isNull() ? " %" : " %, a part of a pixel in");
                    CnubixObjectComp* box = boxNamed(boxName);
                    ASSERT_NE(box, nullptr) << where;
                    const QRectF extent = box->boundingRect();
                    const auto drawn = [&](bool fromPictures) {
                        box->ensureLayout();
                        const QRectF scene = box->sceneBoundingRect();
                        QImage image(QSize(int(scene.width() * zoom / 100.0) + 24, int(scene.height() * zoom / 100.0) + 24),
                                     QImage::Format_ARGB32_Premultiplied);
                        image.fill(Qt::transparent);
                        keep(fromPictures);
                        drawBox(image, *box, zoom / 100.0, part, activeView()->viewport());
                        keep(true);
                        return image;
                    };
                    // Its picture at this zoom and place in a pixel, then the change
                    // and its undo, each drawn without a paint of the window between.
                    const QImage before = drawn(true);
                    for (const bool undoing : {false, true}) {
                        SCOPED_TRACE(where + (undoing ? ", undone" : ""));
                        if (undoing) {
                            currentModel()->undo();
                        } else {
                            opf::transaction_object made(currentModel(), "Change Orders");
                            ASSERT_TRUE(change.make(box->modelObject(), box->drawable()));
                            ASSERT_TRUE(made.commit());
                        }
                        const int repairs = pictures.repairs();
                        const QImage now = drawn(true);
                        if (change.extent == Extent::Kept) {
                            ASSERT_EQ(box->boundingRect(), extent) << "the box keeps its size";
                        } else if (change.extent == Extent::Grown && !undoing) {
                            ASSERT_GT(box->boundingRect().width(), extent.width()) << "the box grows";
                        }
                        EXPECT_EQ(pictures.repairs() - repairs, change.inPart ? 1 : 0) << "drawn again in part";
                        EXPECT_EQ(differingPixels(now, drawn(false)), 0) << "as the box drawn afresh";
                        if (undoing) {
                            EXPECT_EQ(differingPixels(now, before), 0) << "as before the change";
                        }
                    }
                    currentModel()->clear_history();
                }
        }
    }
}

// A box back to what it showed before its size changed (the change undone,
// or redone) takes up the picture it had then, which shows what one drawn
// afresh shows; a box that comes to another content of that size does not.
TEST_F(BoxPicturesTest, ABoxBackToWhatItShowedBeforeItsSizeChangedTakesUpItsEarlierPicture) {
    openSample({900, 700});
    zoomTo(100);
    BoxPictures& pictures = BoxPictures::instance();
    ASSERT_NE(boxNamed("ORDERS"), nullptr);
    opf::object* orders = boxNamed("ORDERS")->modelObject();
    const auto rename = [&](const char* name) {
        opf::transaction_object change(currentModel(), "Change Table Name");
        const bool set = orders->set_property(kName, opf::string_property(name));
        return set && change.commit();
    };
    const auto undoOrRedo = [&](bool undo) {
        opf::model* m = currentModel();
        if (!(undo ? m->can_undo() : m->can_redo())) return false;
        undo ? m->undo() : m->redo();
        return true;
    };
    const char* const wider = "ORDERS_RENAMED_TO_A_NAME_WIDER_THAN_ANY_OF_ITS_COLUMNS";
    // As wide, another text: another content of the same size.
    const char* const asWide = "ORDERS_RENAMED_TO_A_NAME_WIDER_THAN_ANY_OF_ITS_COLUMNZ";
    const struct Step {
        const char* what;
        std::function<bool()> make;
        int restores;  // earlier pictures taken up
    } steps[] = {
        {"renamed wider", [&] { return rename(wider); }, 0},
        {"undone", [&] { return undoOrRedo(true); }, 1},
        {"redone", [&] { return undoOrRedo(false); }, 1},
        {"undone again", [&] { return undoOrRedo(true); }, 1},
        {"renamed as wide, to another name", [&] { return rename(asWide); }, 0},
        {"renamed back", [&] { return rename("ORDERS"); }, 1},
    };
    CnubixObjectComp* box = boxNamed("ORDERS");
    ASSERT_NE(box, nullptr);
    const qreal narrow = box->boundingRect().width();
    (void)shown(true);  // its picture as it stands
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int restores = pictures.restores();
        ASSERT_TRUE(step.make());
        settle();
        box = boxNamed(opf::object_name(orders));
        ASSERT_NE(box, nullptr);
        const QImage now = shown(true);
        EXPECT_EQ(pictures.restores() - restores, step.restores);
        EXPECT_EQ(differingPixels(now, shown(false)), 0) << "as the boxes drawn afresh";
        const bool back = opf::object_name(orders) == "ORDERS";
        EXPECT_EQ(box->boundingRect().width() == narrow, back) << "the box's size follows its name";
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, BoxChangeTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::diagram::testing::box_pictures
