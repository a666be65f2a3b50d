#include "history/undo_redo_lists.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include "application/nubix_singleton.h"
#include "frame/bar_customization.h"
#include "frame/command_ids.h"
#include "opf/model.h"

namespace qm::shell {
namespace {

// Reaches the menu's own way of describing an entry to the style.
struct UndoListMenuAccess : QMenu {
    using QMenu::initStyleOption;
};

}  // namespace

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
    // The ends the steps replay tell the windows nothing: they are told once, after the last.
    nubixSingleton& state = nubixSingleton::instance();
    state.beginAnnouncedSteps();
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
    state.endAnnouncedSteps();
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
        if (footer_ == nullptr || !isEntry || id < first || id >= first + command::undoListLength) return;
        highlighted_ = id - first + 1;
        footer_->setText(undoRedoFooterText(undo_, highlighted_));
        menu_->update();  // the menu itself repaints only the entry pointed at
    });
    menu_->installEventFilter(this);
}

bool UndoRedoListMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched != menu_ || event->type() != QEvent::Paint || highlighted_ == 0) return false;
    // The menu paints itself first; the names above the one pointed at are drawn over it.
    static_cast<QObject*>(menu_)->event(event);
    paintHighlighted();
    return true;
}

void UndoRedoListMenu::paintHighlighted() {
    QPainter painter(menu_);
    const QList<QAction*> entries = menu_->actions();
    const auto access = &UndoListMenuAccess::initStyleOption;
    for (qsizetype i = 0; i < highlighted_ && i < entries.size(); ++i) {
        QStyleOptionMenuItem option;
        (menu_->*access)(&option, entries[i]);
        option.state |= QStyle::State_Selected;
        option.rect = menu_->actionGeometry(entries[i]);
        menu_->style()->drawControl(QStyle::CE_MenuItem, &option, &painter, menu_);
    }
}

void UndoRedoListMenu::refill() {
    menu_->clear();
    footer_ = nullptr;
    highlighted_ = 0;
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
