#pragma once
// Where a template cannot write what the model says because the server
// refuses it, it writes what the server accepts and a comment line that
// starts with "-- WARNING: " and tells what changed. The
// generator reports each such line as a warning of the run.

#include <string>
#include <vector>

namespace dbf {

// The notes of a script text: each comment line that starts (after blanks
// and tabs) with the marker, without the "-- " and the line end. Only real
// comment lines count: text inside string literals, quoted names, dollar-
// quoted bodies and block comments is never read as a note, so what a model
// holds there (a password, a function body) never reaches a warning.
std::vector<std::string> psql_script_notes(const std::string& text);

}  // namespace dbf
