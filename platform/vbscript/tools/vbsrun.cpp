// vbsrun: runs a VBScript file with a WScript object, for developers and
// tests.
//
//   vbsrun script.vbs [arguments...]
//
// Exit status: 0 after a clean run (or WScript.Quit's code), 1 after a syntax
// or run-time error (printed to stderr as "file(line, column) source:
// description"), 2 for a usage or file error. An error inside Class_Terminate
// is printed the same way but ends nothing.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "qm/vbscript/script_engine.h"
#include "wscript_object.h"

namespace {

int usage() {
    std::cerr << "usage: vbsrun script.vbs [arguments...]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string path = argv[1];
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "vbsrun: cannot open " << path << '\n';
        return 2;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::vector<std::string> arguments(argv + 2, argv + argc);

    int status = 0;
    {
        qm::vbscript::ScriptEngine engine;
        engine.setErrorHandler([&path](const qm::vbscript::ScriptErrorReport& error) {
            std::cerr << path << '(' << error.line << ", " << error.column << ") " << error.source << ": "
                      << error.description << '\n';
        });
        engine.addNamedItem("WScript", qm::vbscript::tools::makeWScriptObject(path, arguments, std::cout, std::cerr),
                            qm::vbscript::kNamedItemVisible);
        try {
            if (engine.addText(text.str(), path) != qm::vbscript::ScriptStatus::Success) status = 1;
        } catch (const qm::vbscript::tools::QuitRequest& quit) {
            status = quit.exitCode;
        }
        try {
            engine.close();  // runs Class_Terminate of what the script left behind
        } catch (const qm::vbscript::tools::QuitRequest&) {}
    }
    std::cout.flush();
    return status;
}
