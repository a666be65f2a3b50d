#include "history/undo_redo_lists.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>

#include "frame/bar_customization.h"
#include "frame/command_ids.h"
#include "opf/model.h"

namespace qm::shell {

QStringList undoRedoNames(const opf::model* model, bool undo, int limit) {
    QStringList names;
    if (model == nullptr) return names;
    if (undo ? !model->can_undo() : !model->can_redo()) return names;
    opf::transaction_names found;
    if (undo) {
        model->undo_names(found, limit);
    } else {
        model->redo_names(found, limit);
    }
    for (const auto& entry : found) names << QString::fromStdString(entry.second);
    return names;
}

int undoRedoSteps(opf::model* model, int steps, bool undo) {
    if (model == nullptr) return 0;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    int done = 0;
    for (; done < steps; ++done) {
        if (undo) {
            if (!model->can_undo()) break;
            model->undo();
        } else {
            if (!model->can_redo()) break;
            model->redo();
        }
    }
    QGuiApplication::restoreOverrideCursor();
    return done;
}

QString undoRedoFooterText(bool undo, int count) {
    if (count == 1) return undo ? QStringLiteral("Undo 1 action") : QStringLiteral("Redo 1 action");
    return (undo ? QStringLiteral("Undo %1 actions") : QStringLiteral("Redo %1 actions")).arg(count);
}

UndoRedoListMenu::UndoRedoListMenu(QMenu* menu, bool undo, std::function<opf::model*()> model,
                                   std::function<void()> done, bool withFooter)
    : QObject(menu),
      menu_(menu),
      undo_(undo),
      withFooter_(withFooter),
      model_(std::move(model)),
      done_(std::move(done)) {
    connect(menu_, &QMenu::aboutToShow, this, &UndoRedoListMenu::refill);
    if (!withFooter) return;
    // The footer itself is never pointed at (it cannot be chosen): past the last entry it
    // keeps that entry's count, as every name above the mouse would be taken.
    connect(menu_, &QMenu::hovered, this, [this](QAction* entry) {
        const int first = undo_ ? command::undoListFirst : command::redoListFirst;
        bool isEntry = false;
        const int id = entry->data().toInt(&isEntry);
        if (footer_ != nullptr && isEntry && id >= first && id < first + command::undoListLength)
            footer_->setText(undoRedoFooterText(undo_, id - first + 1));
    });
}

void UndoRedoListMenu::refill() {
    menu_->clear();
    footer_ = nullptr;
    if (inCustomizeMode()) {
        // While the bars are customised the list's place is shown, not its names.
        QAction* placeholder = menu_->addAction(undo_ ? "[Undo]" : "[Redo]");
        const int id = undo_ ? command::undoListPlaceholder : command::redoListPlaceholder;
        placeholder->setData(id);
        placeholder->setObjectName(QString("command%1").arg(id));
        return;
    }
    const QStringList names = undoRedoNames(model_(), undo_, command::undoListLength);
    const int first = undo_ ? command::undoListFirst : command::redoListFirst;
    for (int i = 0; i < names.size(); ++i) {
        QAction* entry = menu_->addAction(names[i]);
        entry->setData(first + i);
        entry->setObjectName(QString("command%1").arg(first + i));
        const int steps = i + 1;
        connect(entry, &QAction::triggered, this, [this, steps] {
            undoRedoSteps(model_(), steps, undo_);
            if (done_) done_();
        });
    }
    footer_ = nullptr;
    if (names.isEmpty()) {
        menu_->addAction(undo_ ? "Nothing to undo" : "Nothing to redo")->setEnabled(false);
        return;
    }
    if (!withFooter_) return;
    menu_->addSeparator();
    footer_ = menu_->addAction(undoRedoFooterText(undo_, 0));
    footer_->setObjectName(undo_ ? "undoListFooter" : "redoListFooter");
    footer_->setEnabled(false);
}

}  // namespace qm::shell
