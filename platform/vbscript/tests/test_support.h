#pragma once
// Helpers shared by the front-end tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "qm/vbscript/program.h"
#include "qm/vbscript/tree_dump.h"

namespace qm::vbscript::testing {

// The parsed program; fails the test when the text does not parse.
inline std::shared_ptr<const Program> parseOk(std::string_view script) {
    ParseResult result = parse(script);
    if (!result) {
        ADD_FAILURE() << "unexpected error " << result.error->code() << " '" << result.error->description << "' at "
                      << result.error->line << ":" << result.error->column << " in:\n"
                      << script;
        return nullptr;
    }
    return result.program;
}

// The S-expression of the global code, or "error <number> at <line>:<column>".
inline std::string dumpBody(std::string_view script) {
    const ParseResult result = parse(script);
    if (!result) {
        return "error " + std::to_string(result.error->code()) + " at " + std::to_string(result.error->line) + ":" +
               std::to_string(result.error->column);
    }
    return dump(result.program->body());
}

// The value expression of a script that is the single statement `x = <expr>`.
inline std::string dumpExpression(std::string_view expression) {
    const std::string script = "x = " + std::string(expression);
    const std::string body = dumpBody(script);
    const std::string prefix = "(assign x ";
    if (body.rfind(prefix, 0) != 0) return body;
    return body.substr(prefix.size(), body.size() - prefix.size() - 1);
}

}  // namespace qm::vbscript::testing
