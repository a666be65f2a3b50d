#pragma once
// The arguments of quillmarsh-ddl, read from the command line:
//
//   quillmarsh-ddl MODEL [--subset NAME] [--option-set NAME] [--schemas A,B]
//                  [--storage A,B] [--alter [--last N]] [-o FILE]

#include <optional>
#include <string>
#include <vector>

namespace dbf::cli {

struct ddl_arguments {
    std::string model;
    std::string subset;     // empty: the whole model
    std::string optionSet;  // empty: the model's current one
    std::string schemas;    // comma-separated; empty: every schema
    std::string storage;    // comma-separated; empty: every tablespace
    bool alter = false;
    std::optional<unsigned> last;  // with alter: the last N transactions; empty: the whole saved history
    std::string output;            // empty: standard output
    bool help = false;
};

// Whether a comma-separated list of names (--schemas, --storage, and
// quillmarsh-reverse's --owners and --types) names anything once its blanks
// and empty places are passed over: "a, b" and "a,,b," do, ",", " " and
// ", ," do not.
bool namesSomething(const std::string& names);
// The usage error of a list option whose value is no such list.
std::string nameListError(const std::string& option, const std::string& given);

// The arguments, or nothing with `error` saying what is wrong with them.
std::optional<ddl_arguments> parseDdlArguments(const std::vector<std::string>& words, std::string& error);

extern const char* const ddl_usage;

}  // namespace dbf::cli
