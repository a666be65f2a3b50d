#include "application/cnubix_app.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdlib>

#include "application/nubix_singleton.h"
#include "application/splash_screen.h"
#include "application/startup_arguments.h"
#include "autosave/recovery_handler.h"
#include "controls/accessible_names.h"
#include "dialogs/product_version.h"
#include "dialogs/update_check.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "host/host_callbacks.h"
#include "host/modal_runner.h"
#include "host/question_handlers.h"
#include "layout/frame_layout.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_builder.h"
#include "nbx/model.h"
#include "nbx/relation_options.h"
#include "opf/framework.h"
#include "settings/database_settings.h"
#include "settings/settings_store.h"
#include "tpx/script_evaluator.h"

namespace qm::shell {
namespace {

// QM_PLUGIN_DIR, else the lib folder beside the program's bin folder.
QString pluginFolder() {
    const QByteArray fromEnvironment = qgetenv("QM_PLUGIN_DIR");
    if (!fromEnvironment.isEmpty()) return QDir(QString::fromLocal8Bit(fromEnvironment)).absolutePath();
    return QDir(QCoreApplication::applicationDirPath() + "/../lib").absolutePath();
}

// Whether the two paths name one model file (by any link to it).
bool sameModelFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists()) return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

}  // namespace

namespace {
CnubixApp*& runningSlot() {
    static CnubixApp* app = nullptr;
    return app;
}
}  // namespace

CnubixApp* CnubixApp::running() { return runningSlot(); }

CnubixApp::CnubixApp() = default;

void CnubixApp::savePrinter() const {
    // Only a printer the program re-selected is saved; the system's default is left to the system.
    if (printer_.deviceName.isEmpty()) return;
    SettingsStore& store = settings();
    if (!store.writeString("PrinterConfig", "PrinterName", printer_.deviceName) ||
        !store.writeString("PrinterConfig", "Spooler", printer_.driverName) ||
        !store.writeString("PrinterConfig", "Port", printer_.portName)) {
        return;  // no secret among them: never refused
    }
    store.writeInt("PrinterConfig", "Landscape", savedOrientationOf(printer_));
}

CnubixApp::~CnubixApp() { exitInstance(); }

bool CnubixApp::initInstance(const QStringList& arguments) {
    QCoreApplication::setOrganizationName("Quillmarsh");
    QCoreApplication::setApplicationName("Quillmarsh");
    // Every window's picture-only buttons are named for screen readers.
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        nameIconOnlyButtons(*application);

    nbx::NBXMetaBuilder builder;
    opf::framework::instance().initialize(builder);  // later calls do nothing

    registerQuestionHandlers();
    registerHostCallbacks();
    tpx::installDomainScriptEvaluation();
    if (!nbx::NBXDBFInterfaces::setPluginFolder(QFile::encodeName(pluginFolder()).toStdString())) {
        // Without plug-ins the window still opens models; generation reports the missing plug-in.
    }
    // The user's own scripts, in the per-user data folder (the program's own
    // folder is read-only), where quillmarsh-ddl finds them as well.
    if (!nbx::NBXModel::setUserScriptsFolder(nbx::NBXModel::standardUserScriptsFolder())) {
        // No data folder known (no HOME): the built-in scripts serve.
    }
    SettingsStore& store = settings();
    nbx::NBXRelationOptions::setAutoDeleteFKs(store.readInt("Dialogs", "DontAutoDeleteFKs") == 0);
    nbx::NBXRelationOptions::setAutoRemoveFKsFromPK(store.readInt("Dialogs", "AutoRemoveFKsFromPK") == 1);
    nbx::NBXRelationOptions::setAutoSetFKsToNull(store.readInt("Dialogs", "AutoSetFKsToNull") == 1);
    // A damaged value gives the library's default kind.
    loadDefaultDatabaseType();
    running_ = true;
    runningSlot() = this;

    frame_ = std::make_unique<CMainFrame>();
    (void)showSplashScreen(applicationCaption(), frame_.get());
    const StartupArguments parsed = parseStartupArguments(arguments);
    templatePath_ = parsed.templatePath;
    // A model recovered after a crash, when the user takes it, comes before the command line's.
    QString commandLineModel = parsed.modelPath;
    if (frame_->dataRecovery().offerRecoveredModel() &&
        sameModelFile(commandLineModel, nubixSingleton::instance().currentPath())) {
        // The recovered work stands in for its file, in this one window: the
        // file is not opened a second time beside it.
        commandLineModel.clear();
    }
    // The command line's file opens in this window when nothing was recovered,
    // else in a new process of the program: the user asked for it either way.
    if (frame_->openModelFileForUser(commandLineModel) == CMainFrame::ModelFileOpening::notOpened) {
        // None named, or a failure told to the user: start-up goes on.
    }
    // "Auto Load" reopens the most recent model when the command line named none.
    if (nubixSingleton::instance().currentModel() == nullptr && parsed.modelPath.isEmpty() && templatePath_.isEmpty() &&
        settings().readInt("Settings", "Auto Load") > 0 &&
        frame_->openRecentFile(0) == CMainFrame::ModelFileOpening::notOpened) {
        // A vanished file is told and leaves the list; a new model follows.
    }
    if (nubixSingleton::instance().currentModel() == nullptr) nubixSingleton::instance().newModel(templatePath_);
    if (!frame_->frameLayout().restoredFrameSize()) frame_->resize(1200, 800);
    frame_->show();
    printers_ = std::make_unique<CEnumPrinters>();
    if (printers_->RestoreSavedPrinter(printer_)) {
        printer_.orientation =
            settings().readInt("Settings", "PrintLandscape") != 0 ? QPageLayout::Landscape : QPageLayout::Portrait;
    } else {
        // None saved, or gone (the user was told): the system's default printer serves.
    }
    // Whatever prints asks for it (applyProgramPrinter).
    setProgramPrinter(&printer_);
    if (templatePath_.isEmpty()) PostStartupCommand();
    return true;
}

void CnubixApp::PostStartupCommand() {
    CMainFrame* frame = frame_.get();
    if (frame == nullptr) return;
    SettingsStore& store = settings();
    int startupCommand = 0;
    // The network is asked only when the user turned the check on, and never
    // while updates are disabled.
    if (store.readInt("AutoUpdate", "CheckAtStartup") != 0 && store.readInt("Settings", "Disable Update") == 0 &&
        buildNumber(productVersion()) < readPublishedVersion().latestBuild) {
        startupCommand = command::checkForUpdate;
    } else if (store.readInt("SampleTip", "ShowAtStartup") != 0) {
        startupCommand = command::tipOfTheDay;
    }
    if (startupCommand == 0) return;
    // Posted: it runs from the message loop, once the window is up.
    QTimer::singleShot(0, frame, [frame, startupCommand] {
        if (!frame->commands().run(startupCommand)) {
            // Disabled meanwhile: nothing to show.
        }
    });
}

void CnubixApp::exitInstance() {
    if (!running_) return;
    running_ = false;
    setProgramPrinter(nullptr);
    savePrinter();
    if (runningSlot() == this) runningSlot() = nullptr;
    nubixSingleton::instance().setCurrentModel(nullptr, {});
    frame_.reset();
    tpx::uninstallDomainScriptEvaluation();
    unregisterHostCallbacks();
    unregisterQuestionHandlers();
    settings().sync();
}

}  // namespace qm::shell
