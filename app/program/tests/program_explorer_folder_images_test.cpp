// The explorer's folders in the program's whole window: a folder shows the
// open folder's picture while its branch is expanded and the closed one when
// it is collapsed; items with a type picture of their own keep it either way.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPersistentModelIndex>
#include <QTreeView>
#include <cstdlib>

#include "support/window_fixture.h"

namespace qm::program {
namespace {

using shell::testing::WindowTest;

class ProgramExplorerFolderImagesTest : public WindowTest {
protected:
    // The item at the end of the path, its branch and those above opened
    // by the user's clicks.
    QModelIndex itemAt(const QStringList& path) {
        clickObjectPath(path);
        return objectsTree()->currentIndex();
    }
    // What the tree paints where the item's picture stands: the start of its
    // row, as wide as the row is high.
    QImage paintedPicture(const QModelIndex& item) const {
        QTreeView* tree = objectsTree();
        tree->scrollTo(item);
        QApplication::processEvents();
        const QRect row = tree->visualRect(item);
        return tree->viewport()->grab(QRect(row.left(), row.top(), row.height() + 2, row.height())).toImage();
    }
    // The pixels of the folder's body colour: the closed folder shows all of
    // its body, the open one hides most of it behind its white front.
    static int folderBodyPixels(const QImage& picture) {
        const QColor body(0xfb, 0xe9, 0xbf);
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (std::abs(c.red() - body.red()) <= 10 && std::abs(c.green() - body.green()) <= 10 &&
                    std::abs(c.blue() - body.blue()) <= 10)
                    ++count;
            }
        return count;
    }
};

TEST_F(ProgramExplorerFolderImagesTest, AFolderShowsItsOpenPictureWhileExpanded) {
    start({examplePath("orders-postgresql.nbx")});
    struct Case {
        const char* item;
        QStringList path;
        bool folder;
    };
    const Case cases[] = {
        {"the model's explorer folder", {"Security"}, true},
        {"a category with its type's picture", {"Table"}, false},
    };
    QTreeView* tree = objectsTree();
    tree->setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const QPersistentModelIndex item = itemAt(c.path);
        ASSERT_EQ(item.data().toString().toStdString(), c.path.back().toStdString());
        tree->selectionModel()->clear();
        tree->collapse(item);
        const QImage closed = paintedPicture(item);
        tree->expand(item);
        ASSERT_TRUE(tree->isExpanded(item));
        const QImage open = paintedPicture(item);
        if (c.folder) {
            EXPECT_GT(folderBodyPixels(closed), 40) << "the closed folder's body shows";
            EXPECT_LT(folderBodyPixels(open) * 10, folderBodyPixels(closed) * 7) << "the open folder's front hides it";
            tree->collapse(item);
            EXPECT_TRUE(paintedPicture(item) == closed) << "closed again";
        } else {
            EXPECT_TRUE(open == closed) << "the same picture open and closed";
        }
    }
    tree->expand(itemAt({"Security"}));
    tree->collapse(itemAt({"Table"}));
    screenshot("program-explorer-folder-open");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

}  // namespace
}  // namespace qm::program
