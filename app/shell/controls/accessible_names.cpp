#include "controls/accessible_names.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QToolBar>
#include <QToolButton>

namespace qm::shell {
namespace {

QString withoutMnemonic(QString text) {
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

// The name of a button without a text of its own: its command's text, else
// its tool tip (its first line).
QString commandNameOf(const QAbstractButton& button) {
    if (const auto* tool = qobject_cast<const QToolButton*>(&button); tool != nullptr && tool->defaultAction() != nullptr) {
        const QString text = withoutMnemonic(tool->defaultAction()->text());
        if (!text.isEmpty()) return text;
    }
    const QString tip = button.toolTip().section(QLatin1Char('\n'), 0, 0).trimmed();
    if (!tip.isEmpty()) return tip;
    // The button of a tool bar that opens the buttons left out for room.
    if (const auto* bar = qobject_cast<const QToolBar*>(button.parentWidget());
        bar != nullptr && button.objectName() == QLatin1String("qt_toolbar_ext_button"))
        return withoutMnemonic(bar->windowTitle()) + " (more)";
    return {};
}

// The application's windows as the accessibility tree lists them, with the
// open menus and drop-down lists, which the tree would leave out.
class ApplicationWithPopups : public QAccessibleApplication {
public:
    int childCount() const override { return QAccessibleApplication::childCount() + int(popups().size()); }
    QAccessibleInterface* child(int index) const override {
        const int windows = QAccessibleApplication::childCount();
        if (index < windows) return QAccessibleApplication::child(index);
        const QList<QWidget*> open = popups();
        return index - windows < open.size() ? QAccessible::queryAccessibleInterface(open[index - windows]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const int at = QAccessibleApplication::indexOfChild(child);
        if (at >= 0 || child == nullptr) return at;
        const int found = int(popups().indexOf(qobject_cast<QWidget*>(child->object())));
        return found < 0 ? -1 : QAccessibleApplication::childCount() + found;
    }

private:
    static QList<QWidget*> popups() {
        QList<QWidget*> open;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowType() == Qt::Popup) open << window;
        return open;
    }
};

QAccessibleInterface* accessibleApplication(const QString&, QObject* object) {
    return object != nullptr && object == QCoreApplication::instance() ? new ApplicationWithPopups : nullptr;
}

class IconOnlyButtonNamer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::ToolTipChange)
            if (auto* button = qobject_cast<QAbstractButton*>(watched)) name(*button);
        return QObject::eventFilter(watched, event);
    }

private:
    static void name(QAbstractButton& button) {
        // A name the program gave stands; a button with a text of its own
        // is named by it already.
        const QString given = button.property(kNamedHere).toString();
        if (!button.accessibleName().isEmpty() && button.accessibleName() != given) return;
        if (!withoutMnemonic(button.text()).isEmpty()) return;
        const QString name = commandNameOf(button);
        if (name.isEmpty() || name == given) return;
        button.setAccessibleName(name);
        button.setProperty(kNamedHere, name);
    }

    static constexpr char kNamedHere[] = "iconOnlyButtonName";
};

}  // namespace

void nameIconOnlyButtons(QApplication& application) {
    static IconOnlyButtonNamer* namer = nullptr;
    if (namer != nullptr) return;
    namer = new IconOnlyButtonNamer(&application);
    application.installEventFilter(namer);
    QAccessible::installFactory(&accessibleApplication);
}

}  // namespace qm::shell
