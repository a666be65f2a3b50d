#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <map>

#include "explorer/explorer_path_button.h"
#include "explorer/used_by_tree.h"
#include "frame/main_frame.h"
#include "images/icon_set.h"
#include "images/type_images.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

// The picture at 16 by 16 as the menus and bars show it.
QImage rendered(const QString& path) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return {};
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

int paintedPixels(const QImage& image) {
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return painted;
}

void collectMenu(const QMenu& menu, std::map<int, QString>& commands) {
    for (QAction* action : menu.actions()) {
        if (action->menu() != nullptr) collectMenu(*action->menu(), commands);
        if (!action->isSeparator() && action->data().isValid() && action->data().canConvert<int>())
            commands.emplace(action->data().toInt(), action->text());
    }
}

class PicturesTest : public WindowTest {
protected:
    // Every command the window's menus, tool bars and task panel show, with its text.
    std::map<int, QString> shownCommands() const {
        std::map<int, QString> commands;
        for (QAction* top : frame().menuBar()->actions())
            if (top->menu() != nullptr) collectMenu(*top->menu(), commands);
        for (const QToolBar* bar : frame().findChildren<QToolBar*>())
            for (QAction* action : bar->actions())
                if (!action->isSeparator() && action->data().isValid())
                    commands.emplace(action->data().toInt(), action->text());
        return commands;
    }

    // The pictures side by side, 32 by 32 each, for the eye.
    void saveSheet(const QString& name, const QStringList& paths) {
        const int across = 16;
        QImage sheet(across * 36, int((paths.size() + across - 1) / across) * 36, QImage::Format_ARGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        for (int i = 0; i < paths.size(); ++i)
            QSvgRenderer(paths[i]).render(&painter, QRectF((i % across) * 36 + 2, (i / across) * 36 + 2, 32, 32));
        painter.end();
        const QString folder = QStringLiteral(QM_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        EXPECT_TRUE(sheet.save(folder + '/' + name + ".png"));
    }
};

TEST_F(PicturesTest, EveryCommandTheWindowShowsHasAPictureOfItsOwnDrawing) {
    start({examplePath("orders-postgresql.nbx")});
    const std::map<int, QString> commands = shownCommands();
    ASSERT_GT(commands.size(), 100u);
    QStringList paths;
    for (const auto& [id, text] : commands) {
        SCOPED_TRACE(QString("%1 %2").arg(id).arg(text).toStdString());
        const QString path = commandIconPath(id);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_GT(paintedPixels(rendered(path)), 20) << "a picture, not an empty square";
        if (!paths.contains(path)) paths << path;
    }
    // The bars' buttons show them.
    for (const QToolBar* bar : frame().findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (!action->isSeparator() && action->data().isValid()) {
                EXPECT_FALSE(action->icon().isNull())
                    << bar->objectName().toStdString() << " " << action->text().toStdString();
            }
    saveSheet("pictures-commands", paths);
}

TEST_F(PicturesTest, EveryTypePictureTheTypeTableAnswersIsDrawnAndNoTwoAlike) {
    start();
    // Every strip position the type table answers, under either notation.
    QSet<int> answered{kGenericObjectImage};
    for (std::uint32_t type = 0; type < 400; ++type)
        for (int notation : {0, 1}) answered.insert(GetTypeImageIndex(type, kGenericObjectImage, nullptr, notation));
    answered.insert(GetTypeImageIndex(55, kGenericObjectImage, nullptr, 0));
    QList<int> positions(answered.begin(), answered.end());
    std::sort(positions.begin(), positions.end());
    EXPECT_GT(positions.size(), 60);
    for (int position : positions) {
        SCOPED_TRACE(position);
        const QString path = typeImagePath(position);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_GT(paintedPixels(rendered(path)), 20);
    }
    // Each drawing stands for one position: no two look the same.
    QStringList paths;
    std::map<QByteArray, int> seen;
    for (int position : typeImageIndexes()) {
        const QString path = typeImagePath(position);
        paths << path;
        const QImage image = rendered(path);
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        const auto [at, fresh] = seen.emplace(bytes, position);
        EXPECT_TRUE(fresh) << position << " looks like " << at->second;
    }
    // A type the table does not name is the plain object.
    EXPECT_EQ(TypeIcon(49998, nullptr, 0).pixmap(16).toImage(), TypeImage(kGenericObjectImage).pixmap(16).toImage());
    saveSheet("pictures-types", paths);
}

TEST_F(PicturesTest, TheExplorerShowsFoldersForCategoriesAndEachObjectsTypePicture) {
    start({examplePath("orders-postgresql.nbx")});
    QTreeView* tree = objectsTree();
    QAbstractItemModel* items = tree->model();
    auto pictureOf = [](const QModelIndex& index) {
        return qvariant_cast<QIcon>(index.data(Qt::DecorationRole)).pixmap(16).toImage();
    };
    QModelIndex tables;
    for (int row = 0; row < items->rowCount(); ++row)
        if (items->index(row, 0).data().toString() == "Tables") tables = items->index(row, 0);
    ASSERT_TRUE(tables.isValid());
    EXPECT_EQ(pictureOf(tables), TypeImage(kFolderImage).pixmap(16).toImage());
    tree->expand(tables);
    QApplication::processEvents();
    ASSERT_GT(items->rowCount(tables), 0);
    const QModelIndex table = items->index(0, 0, tables);
    EXPECT_EQ(pictureOf(table), TypeImage(GetTypeImageIndex(6, kGenericObjectImage, nullptr, 0)).pixmap(16).toImage());
    EXPECT_NE(pictureOf(table), TypeImage(kGenericObjectImage).pixmap(16).toImage()) << "a table's own picture";
    tree->expand(table);
    QApplication::processEvents();
    bool sawColumn = false;
    for (int row = 0; row < items->rowCount(table); ++row) {
        const QModelIndex child = items->index(row, 0, table);
        if (child.data().toString() != "Columns") continue;
        tree->expand(child);
        QApplication::processEvents();
        ASSERT_GT(items->rowCount(child), 0);
        EXPECT_EQ(pictureOf(items->index(0, 0, child)),
                  TypeImage(GetTypeImageIndex(7, kGenericObjectImage, nullptr, 0)).pixmap(16).toImage());
        sawColumn = true;
    }
    EXPECT_TRUE(sawColumn);
    screenshot("explorer-type-pictures");
}

TEST_F(PicturesTest, ThePathButtonAndTheUsedByTreeShowTypePictures) {
    start({examplePath("orders-postgresql.nbx")});
    auto image = [](const QIcon& icon) { return icon.pixmap(16).toImage(); };
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    const int notation = static_cast<int>(nbx::NBXModel::notation(currentModel()->as_object()));
    CExplorerButton button(customer, &frame());
    EXPECT_EQ(image(button.icon()), image(TypeIcon(6, customer, notation)));

    CUsedByTree tree(&frame());
    tree.setObject(customer);
    CUsedByTreeItem* top = tree.findTopItem(customer);
    ASSERT_NE(top, nullptr);
    top->setExpanded(true);
    ASSERT_GT(top->childCount(), 0);
    // The relation from ORDERS refers to CUSTOMER: its group is a folder, the relation its type's picture.
    CUsedByTreeItem* relation = nullptr;
    for (int g = 0; g < top->childCount() && relation == nullptr; ++g) {
        QTreeWidgetItem* group = top->child(g);
        EXPECT_EQ(image(group->icon(0)), image(TypeImage(kFolderImage))) << group->text(0).toStdString();
        for (int i = 0; i < group->childCount(); ++i) {
            auto* item = dynamic_cast<CUsedByTreeItem*>(group->child(i));
            if (item != nullptr && item->object() != nullptr && item->object()->type() == 12) relation = item;
        }
    }
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(image(relation->icon(0)), image(TypeIcon(12, relation->object(), notation)));
    EXPECT_NE(image(relation->icon(0)), image(TypeImage(kGenericObjectImage)));
}

TEST_F(PicturesTest, NoTwoCommandPicturesAlike) {
    QStringList names = QDir(":/icons/commands").entryList({"*.svg"});
    ASSERT_GT(names.size(), 100);
    std::map<QByteArray, QString> seen;
    for (const QString& name : names) {
        const QImage image = rendered(":/icons/commands/" + name);
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        const auto [at, fresh] = seen.emplace(bytes, name);
        EXPECT_TRUE(fresh) << name.toStdString() << " looks like " << at->second.toStdString();
    }
}

}  // namespace
}  // namespace qm::shell::testing
