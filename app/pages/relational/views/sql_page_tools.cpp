#include "sql_page_tools.h"

#include <utility>

namespace qm::pages {
namespace {

SqlPageTools& installed() {
    static SqlPageTools tools;
    return tools;
}

}  // namespace

void installSqlPageTools(SqlPageTools tools) { installed() = std::move(tools); }

const SqlPageTools& sqlPageTools() { return installed(); }

}  // namespace qm::pages
