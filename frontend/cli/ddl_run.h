#pragma once
// One run of quillmarsh-ddl, once the process is set up (the framework
// started with the domain's builder, the script engine behind the model's
// texts, the libraries' questions answered unattended, the plug-in folder
// set): read the model, find what the arguments name, generate through the
// plug-in of the model's database, and write the script. Every failure is
// one line on `err` and a non-zero status, with nothing written to the
// output.

#include <ostream>
#include <string>

#include "ddl_arguments.h"

namespace dbf::cli {

enum ddl_status { ddl_success = 0, ddl_failed = 1, ddl_usage_error = 2 };

// Keeps what the plug-in loader reports (a library that does not load), for
// the error of a run that finds no generator, instead of printing it.
void keepPluginLoaderMessages();

ddl_status runDdl(const ddl_arguments& arguments, const std::string& pluginFolder, std::ostream& out,
                  std::ostream& err);

}  // namespace dbf::cli
