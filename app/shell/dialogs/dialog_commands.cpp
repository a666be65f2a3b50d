#include "dialogs/dialog_commands.h"

#include "dialogs/about_dialogs.h"
#include "dialogs/options_dialog.h"
#include "dialogs/tip_of_the_day.h"
#include "dialogs/update_check.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "settings/settings_store.h"

namespace qm::shell {
namespace {

template <typename Dialog>
void showHelpDialog() {
    Dialog dialog(dialogParent());
    runModal(dialog);
}

bool updatesAllowed() { return settings().readInt("Settings", "Disable Update") == 0; }

}  // namespace

void installDialogCommands(CMainFrame& frame) {
    CommandRegistry& commands = frame.commands();
    commands.setHandler(command::options, [] {
        OptionsDialog dialog(OptionsDialog::ModelExplorerPage, dialogParent());
        runModal(dialog);
    });
    commands.setHandler(command::tipOfTheDay, [] { ToolTipsDialog::showModal(); });
    commands.setHandler(command::appAbout, [] { showHelpDialog<HtmlAboutDialog>(); });
    commands.setHandler(command::sendFeedback, [] { showHelpDialog<HTMLFeedbackDialog>(); });
    commands.setHandler(command::checkForUpdate, [] { showHelpDialog<HtmlCheckUpdateDialog>(); });
    commands.setEnabledRule(command::checkForUpdate, updatesAllowed);
    // The check at start-up is off until the user turns it on here.
    commands.setHandler(command::autoCheckForUpdates, [] {
        SettingsStore& store = settings();
        store.writeInt("AutoUpdate", "CheckAtStartup", store.readInt("AutoUpdate", "CheckAtStartup") != 0 ? 0 : 1);
    });
    commands.setEnabledRule(command::autoCheckForUpdates, updatesAllowed);
    commands.setCheckedRule(command::autoCheckForUpdates,
                            [] { return settings().readInt("AutoUpdate", "CheckAtStartup") != 0; });
}

}  // namespace qm::shell
