// qm-script: runs a VBScript file as an outside automation program would, with
// the script engine's classes at hand: CreateObject("TPX.ScriptFramework")
// initialises the meta model, creates or loads models, changes them inside
// transactions and saves them.
//
//   qm-script script.vbs [arguments...]
//
// The script has the WScript object (Echo, Arguments, StdOut, StdErr, Quit).
// Nothing waits for a user: messages and questions of the libraries, and the
// script's own MsgBox and InputBox, are printed to stderr and take their
// default answers. Database plug-ins are loaded from QM_PLUGIN_DIR when it is
// set, else from the lib folder beside the program's bin folder.
//
// The run is bounded: the script and every evaluation it asks for end by the
// run's time limit (QM_SCRIPT_RUN_TIME_LIMIT, whole seconds), each
// evaluation by its own (QM_SCRIPT_TIME_LIMIT), and what all scripts of the
// process hold at once by the scripts' memory budget (QM_SCRIPT_MEMORY_LIMIT,
// whole MiB); past a limit the script stops with its error.
//
// Exit status: 0 after a clean run (or WScript.Quit's code), 1 after a syntax
// or run-time error (printed to stderr as "file(line, column) source:
// description") or when a SaveModel of the script wrote no file (one line
// on stderr at the end says so, whatever the script made of the answer), 2
// for a usage or file error.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "nbx/database_interfaces.h"
#include "nbx/file_replacement.h"
#include "opf/framework.h"
#include "qm/vbscript/script_engine.h"
#include "tpx/model_saves.h"
#include "tpx/script_evaluator.h"
#include "tpx/script_run.h"
#include "unattended_host.h"
#include "wscript_object.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: qm-script script.vbs [arguments...]\n";
        return 2;
    }
    const std::string path = argv[1];
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "qm-script: cannot open " << path << '\n';
        return 2;
    }
    std::ostringstream text;
    text << file.rdbuf();

    const std::filesystem::path plugins =
        tpx::client::pluginFolder(tpx::client::runningExecutable(argv[0]), std::getenv("QM_PLUGIN_DIR"));
    tpx::client::answerUnattended(std::cerr);
    nbx::removeUnfinishedReplacementsOnSignals();
    if (!nbx::NBXDBFInterfaces::setPluginFolder(plugins.string())) {
        std::cerr << "qm-script: the plug-in folder " << plugins << " is not usable\n";
        return 2;
    }

    // Texts the models compute from templates (trigger bodies, script-valued
    // properties) and the property conversions run on the engine.
    tpx::installDomainScriptEvaluation();
    int status = 0;
    {
        tpx::ScriptRun run;
        qm::vbscript::ScriptEngine engine;
        engine.setDeadline(run.deadline(), qm::vbscript::DeadlineKind::Run);
        tpx::client::answerScriptDialogs(engine.runtimeContext(), std::cerr);
        engine.setErrorHandler([&path](const qm::vbscript::ScriptErrorReport& error) {
            std::cerr << path << '(' << error.line << ", " << error.column << ") " << error.source << ": "
                      << error.description << '\n';
        });
        const std::vector<std::string> arguments(argv + 2, argv + argc);
        engine.addNamedItem("WScript", qm::vbscript::tools::makeWScriptObject(path, arguments, std::cout, std::cerr),
                            qm::vbscript::kNamedItemVisible);
        try {
            if (engine.addText(text.str(), path) != qm::vbscript::ScriptStatus::Success) status = 1;
        } catch (const qm::vbscript::tools::QuitRequest& quit) {
            status = quit.exitCode;
        }
        try {
            engine.close();  // releases what the script left, rolling back its open transactions
        } catch (const qm::vbscript::tools::QuitRequest&) {}
    }
    tpx::uninstallDomainScriptEvaluation();
    if (const tpx::failed_model_saves failed = tpx::failedModelSaves(); failed.count > 0) {
        std::cerr << "qm-script: " << failed.count << (failed.count == 1 ? " save" : " saves")
                  << " of a model failed; the last: " << failed.lastPath << ": " << failed.lastReason << '\n';
        if (status == 0) status = 1;
    }
    // The models the script left open go with the program, unsaved.
    opf::framework::instance().shutdown();
    std::cout.flush();
    return status;
}
