#pragma once
// NBXCompare: the data-modelling compare over the framework's compare
// engine: which types are compared first and which rules decide matches,
// differences and order. compareSqlText is the comparison of SQL texts the
// rules share.

#include <string>

namespace nbx {

// Equal texts after double quotes and comments are dropped; with
// `normalise`, runs of white space between tokens and letter case do not
// count either, while white space that splits a word on one side only does.
bool compareSqlText(bool normalise, const std::string& first, const std::string& second);

}  // namespace nbx
