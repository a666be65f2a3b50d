#pragma once
// Catches what Qt's item views warn of while a case runs (an editor closed
// that the view no longer knows, a commit from a stray editor): each such
// warning shows the grid lost track of an open editor, so the case fails.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace qm::pages::grids {

class ItemViewWarnings {
public:
    ItemViewWarnings() : previous_(qInstallMessageHandler(&ItemViewWarnings::handle)) { current() = this; }
    ~ItemViewWarnings() {
        qInstallMessageHandler(previous_);
        current() = nullptr;
        EXPECT_TRUE(caught_.isEmpty()) << caught_.join('\n').toStdString();
    }
    ItemViewWarnings(const ItemViewWarnings&) = delete;
    ItemViewWarnings& operator=(const ItemViewWarnings&) = delete;

private:
    static ItemViewWarnings*& current() {
        static ItemViewWarnings* watching = nullptr;
        return watching;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        ItemViewWarnings* self = current();
        if (self != nullptr && type == QtWarningMsg && text.startsWith("QAbstractItemView::")) self->caught_ << text;
        if (self != nullptr && self->previous_ != nullptr) self->previous_(type, context, text);
    }

    QtMessageHandler previous_;
    QStringList caught_;
};

}  // namespace qm::pages::grids
