#include "dialogs/help_topics.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QEvent>
#include <QFileInfo>
#include <QToolButton>
#include <QUrl>
#include <QWhatsThis>

#include "dialogs/install_folder.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"

namespace qm::shell {
namespace {

constexpr const char* kHelpContextProperty = "helpContext";

// While What's This? mode is on: the part the user clicks opens its topic.
class WhatsThisClick : public QObject {
public:
    static void begin() {
        static WhatsThisClick* filter = new WhatsThisClick;  // lives as long as the program
        qApp->installEventFilter(filter);
        QWhatsThis::enterWhatsThisMode();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LeaveWhatsThisMode) {
            qApp->removeEventFilter(this);
            return false;
        }
        if (event->type() != QEvent::WhatsThis || !watched->isWidgetType()) return false;
        qApp->removeEventFilter(this);
        QWhatsThis::leaveWhatsThisMode();
        if (!openHelpTopic(helpContextOf(static_cast<QWidget*>(watched)))) {
            // The user was told.
        }
        return true;
    }
};

}  // namespace

QString helpTopicPath(int context) {
    const QString page = context == 0 ? QStringLiteral("index.htm") : QString::number(context) + ".htm";
    return QDir(installFolder()).filePath("help/" + page);
}

bool openHelpTopic(int context) {
    const QString path = helpTopicPath(context);
    if (!QFileInfo(path).isFile()) {
        showMessage(QMessageBox::Warning, "The help topic cannot be found:\n\n" + QDir::toNativeSeparators(path));
        return false;
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return true;
    showMessage(QMessageBox::Warning, "The help topic cannot be opened:\n\n" + QDir::toNativeSeparators(path));
    return false;
}

int helpContextOf(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QToolButton*>(widget)) {
        bool isCommand = false;
        const int id = button->defaultAction() != nullptr ? button->defaultAction()->data().toInt(&isCommand) : 0;
        if (isCommand && id > 0) return id + kCommandHelpContextBase;
    }
    for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        bool isNumber = false;
        const int context = at->property(kHelpContextProperty).toInt(&isNumber);
        if (isNumber) return context;
    }
    return 0;
}

void setHelpContext(QWidget& widget, int context) { widget.setProperty(kHelpContextProperty, context); }

void installHelpCommands(CMainFrame& frame) {
    CommandRegistry& commands = frame.commands();
    commands.setHandler(command::helpTopics, [] {
        if (!openHelpTopic(0)) {
            // The user was told.
        }
    });
    commands.setHandler(command::whatsThisHelp, [] { WhatsThisClick::begin(); });
    // The panes' topics.
    setHelpContext(*frame.modelExplorerPane(), 420);
    if (frame.templateExplorerPane() != nullptr) setHelpContext(*frame.templateExplorerPane(), 421);
    if (frame.scriptExplorerPane() != nullptr) setHelpContext(*frame.scriptExplorerPane(), 422);
}

}  // namespace qm::shell
