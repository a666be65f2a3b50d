#pragma once
// The parse library's records as the parser interface hands them on, so that
// a test can set what a plug-in's parser answered beside what the library
// answered for the same text.

#include <vector>

#include "dbf/parser.h"
#include "qmparser/qmparser.h"

namespace plugin_test {

inline std::vector<dbf::parser::embedded_obj_info> as_interface_records(
    const std::vector<qmparser::embedded_obj_info>& names) {
    std::vector<dbf::parser::embedded_obj_info> records;
    for (const qmparser::embedded_obj_info& name : names) records.push_back({name.schema, name.table, name.column});
    return records;
}

}  // namespace plugin_test
