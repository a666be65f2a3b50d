// quillmarsh-ddl: the DDL script of a model file, without a window.
//
//   quillmarsh-ddl MODEL [--subset NAME] [--option-set NAME] [--schemas A,B]
//                  [--storage A,B] [--alter [--last N]] [-o FILE]
//
// Writes the script that creates the model's database objects (narrowed to
// a model subset, schemas and tablespaces, under an option set), or with
// --alter the script that applies the changes the file's saved history holds
// (all of them, or those of the last N transactions), for the model's own
// database, to FILE or standard output. Names are matched ignoring case; a
// name that the model does not hold is an error.
//
// Nothing waits for a user: the libraries' messages and questions go to
// stderr with their default answers, as in qm-script. Database plug-ins are
// loaded from QM_PLUGIN_DIR when it is set, else from the lib folder beside
// the program's bin folder. The user's own script files override the
// built-in templates from the scripts folder the window reads. Progress of a
// long run goes to stderr.
//
// FILE is replaced as a model save replaces a model file (nbx/
// file_replacement.h); the model file itself is refused as FILE.
//
// Exit status: 0 when the script was written, 1 when the model, a name, the
// plug-in, the generation or the writing failed (one line on stderr says
// why; nothing is written to FILE), 2 for a usage error.

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "ddl_arguments.h"
#include "ddl_run.h"
#include "nbx/database_interfaces.h"
#include "nbx/file_replacement.h"
#include "nbx/meta_builder.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "tpx/script_evaluator.h"
#include "unattended_host.h"

int main(int argc, char** argv) {
    std::string error;
    const std::optional<dbf::cli::ddl_arguments> arguments =
        dbf::cli::parseDdlArguments(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!arguments) {
        std::cerr << "quillmarsh-ddl: " << error << '\n' << dbf::cli::ddl_usage;
        return dbf::cli::ddl_usage_error;
    }
    if (arguments->help) {
        std::cout << dbf::cli::ddl_usage;
        return dbf::cli::ddl_success;
    }

    const std::filesystem::path plugins =
        tpx::client::pluginFolder(tpx::client::runningExecutable(argv[0]), std::getenv("QM_PLUGIN_DIR"));
    tpx::client::answerUnattended(std::cerr);
    nbx::removeUnfinishedReplacementsOnSignals();
    if (!nbx::NBXModel::setUserScriptsFolder(nbx::NBXModel::standardUserScriptsFolder())) {
        // No data folder known (no HOME): the built-in templates serve.
    }
    dbf::cli::keepPluginLoaderMessages();
    if (!nbx::NBXDBFInterfaces::setPluginFolder(plugins.string())) {
        std::cerr << "quillmarsh-ddl: the plug-in folder " << plugins << " is not usable\n";
        return dbf::cli::ddl_failed;
    }

    dbf::cli::ddl_status status = dbf::cli::ddl_failed;
    try {
        nbx::NBXMetaBuilder domain;
        opf::framework::instance().initialize(domain);
        // Texts the model computes from templates (trigger bodies,
        // script-valued properties) run on the script engine.
        tpx::installDomainScriptEvaluation();
        status = dbf::cli::runDdl(*arguments, plugins.string(), std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "quillmarsh-ddl: " << e.what() << '\n';
    }
    tpx::uninstallDomainScriptEvaluation();
    opf::framework::instance().shutdown();
    return status;
}
