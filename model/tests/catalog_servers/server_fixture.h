#pragma once
// What the server tests share: the domain framework (the catalogs name their
// version classes), a table of columns built from display texts, and the
// SQL client's complaint in a failure message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain_framework.h"
#include "nbx/datatype_display.h"
#include "nbx/domain_values.h"
#include "nbx/meta_datatype.h"
#include "opf/property.h"
#include "process.h"

namespace nbx_test {

inline std::vector<nbx::NBXMetaDatatype> catalog_entries(const opf::vector_property& catalog) {
    std::vector<nbx::NBXMetaDatatype> entries;
    for (std::size_t i = 0; i < catalog.size(); ++i)
        if (const auto* entry = dynamic_cast<const opf::property<nbx::NBXMetaDatatype>*>(catalog.element_at(i)))
            entries.push_back(entry->value());
    return entries;
}

// The settings of a column that has just taken the datatype: a required
// length gets the catalog's model default, nothing else is set.
inline nbx::datatype_settings new_column_settings(const nbx::NBXMetaDatatype& entry) {
    nbx::datatype_settings settings;
    if (entry.requiresLen()) settings.length = entry.defaultModelLen();
    return settings;
}

// Every parameter the datatype allows, set away from the catalog's defaults
// and within its maxima.
inline nbx::datatype_settings every_parameter_settings(const nbx::NBXMetaDatatype& entry) {
    nbx::datatype_settings settings;
    if (entry.allowsLen()) settings.length = entry.defaultLen() == 3 ? 4 : 3;
    if (entry.allowsPrecis()) settings.precision = entry.defaultPrecis() == 5 ? 6 : 5;
    if (entry.allowsScale()) settings.scale = 2;
    return settings;
}

inline std::string client_said(const qm_testing::command_result& result) {
    return "exit code " + std::to_string(result.exit_code) + "\n" + result.errors + result.output;
}

}  // namespace nbx_test
