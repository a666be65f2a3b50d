#pragma once
// The golden texts of the PostgreSQL tests: a file of tests/golden read
// byte for byte.

#include <fstream>
#include <sstream>
#include <string>

inline std::string psql_golden(const char* name) {
    std::ifstream in(std::string(QM_GOLDEN_FOLDER) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
