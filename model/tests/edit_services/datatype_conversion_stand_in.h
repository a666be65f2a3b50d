#pragma once
// The host's datatype conversion as the compare tests install it: Oracle
// LONG becomes a SQL Server text and comes back as CLOB; nothing else
// converts. It counts the questions it is asked.

#include <string>

namespace opf {
class object;
}

namespace edit_services_test {

inline int datatype_conversions = 0;

inline std::string convertLongThroughText(opf::object*, std::string what, std::string text, std::string, std::string) {
    ++datatype_conversions;
    if (what != "Datatype") return {};
    if (text == "LONG") return "text(2147483647)";
    if (text == "text") return "CLOB";
    return "Failed";
}

}  // namespace edit_services_test
