#include "ddl_arguments.h"

#include <charconv>
#include <string_view>

#include "nbx/ddl_generation.h"

namespace dbf::cli {

const char* const ddl_usage =
    "usage: quillmarsh-ddl MODEL [--subset NAME] [--option-set NAME] [--schemas A,B] [--storage A,B]\n"
    "                      [--alter [--last N]] [-o FILE]\n";

namespace {

// A count of transactions: digits only, at least 1.
std::optional<unsigned> transactionCountOf(const std::string& text) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value == 0) return std::nullopt;
    return value;
}

}  // namespace

bool namesSomething(const std::string& names) { return !nbx::generationNameList(names).empty(); }

std::string nameListError(const std::string& option, const std::string& given) {
    return option + " takes names separated by commas, not \"" + given + "\"";
}

std::optional<ddl_arguments> parseDdlArguments(const std::vector<std::string>& words, std::string& error) {
    ddl_arguments arguments;
    std::vector<std::string> models;
    bool narrowed = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "-h" || word == "--help") {
            arguments.help = true;
            return arguments;
        }
        if (word == "--alter") {
            arguments.alter = true;
            continue;
        }
        std::string* value = word == "--subset"       ? &arguments.subset
                             : word == "--option-set" ? &arguments.optionSet
                             : word == "--schemas"    ? &arguments.schemas
                             : word == "--storage"    ? &arguments.storage
                             : word == "-o"           ? &arguments.output
                                                      : nullptr;
        if (value != nullptr || word == "--last") {
            if (i + 1 >= words.size() || words[i + 1].empty()) {
                error = word + " needs a value";
                return std::nullopt;
            }
            const std::string& given = words[++i];
            if (value != nullptr) {
                // A list that names nothing would narrow the script to nothing,
                // or to everything.
                if ((value == &arguments.schemas || value == &arguments.storage) && !namesSomething(given)) {
                    error = nameListError(word, given);
                    return std::nullopt;
                }
                *value = given;
                narrowed = narrowed || value == &arguments.subset || value == &arguments.schemas ||
                           value == &arguments.storage;
                continue;
            }
            arguments.last = transactionCountOf(given);
            if (!arguments.last) {
                error = "--last takes a number of transactions of 1 or more, not \"" + given + "\"";
                return std::nullopt;
            }
            continue;
        }
        if (word.size() > 1 && word[0] == '-') {
            error = "unknown option " + word;
            return std::nullopt;
        }
        models.push_back(word);
    }
    if (models.size() != 1) {
        error = models.empty() ? "no model file given" : "one model file at a time";
        return std::nullopt;
    }
    arguments.model = models.front();
    if (arguments.last && !arguments.alter) {
        error = "--last goes with --alter";
        return std::nullopt;
    }
    if (arguments.alter && narrowed) {
        error = "--subset, --schemas and --storage narrow a create script; an alter script covers the saved changes";
        return std::nullopt;
    }
    return arguments;
}

}  // namespace dbf::cli
