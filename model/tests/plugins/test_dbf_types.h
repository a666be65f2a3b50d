#pragma once
// Test doubles for the front-end framework's interfaces, as far as the tests of
// the plug-in loader use them (the parser, the script source and the schema
// generation are the real interfaces, the script source with a small table of scripts,
// the generation doing nothing): every object says which kind it was made for
// and which module made it, so a test can tell that a binder handed back a
// usable object of the right plug-in. Shared by the tests and the test plug-ins.

#include <cstdint>
#include <string>
#include <vector>

#include "dbf/database_scripts.h"
#include "dbf/parser.h"
#include "dbf/schema_generation.h"

namespace dbf {

class test_object {
public:
    virtual ~test_object() = default;
    virtual std::int32_t kind() const = 0;
    // The same address for every object of one loaded module.
    virtual const void* module() const = 0;
};

class database : public test_object {};
class reverse_engineer : public test_object {
public:
    virtual database* connection() const = 0;
};
// The parser is the real interface, which the domain library calls; this one
// reads no text, as though every text were wrong.
class test_parser : public parser, public test_object {
public:
    unsigned database_type() const override { return static_cast<unsigned>(kind()); }
    bool option_flag() const override { return true; }
    std::string option_text() const override { return std::string(); }
    bool parse_expression(const std::string&, std::vector<embedded_obj_info>&) override { return false; }
    bool parse_expression_list(const std::string&, std::vector<embedded_obj_info>&) override { return false; }
    bool parse_view_statement(opf::object*, const std::string&, std::vector<view_reference>&,
                              std::vector<sql_expression_text_info>&, std::string*, int) override {
        return false;
    }
};
// The script source is the real interface, which the domain library calls.
class test_scripts : public database_scripts, public test_object {};

// The schema generation is the real interface, which the domain library
// calls; this one generates nothing.
class test_schema_generation : public schema_generation, public test_object {
public:
    void set_context(context*) override {}
    context* create_context(opf::model*, bool) override { return nullptr; }
    void reset() override {}
    bool do_schema_generation() override { return false; }
    const std::vector<std::string>& generated_scripts() const override { return none_; }
    unsigned database_type() const override { return static_cast<unsigned>(kind()); }

private:
    std::vector<std::string> none_;
};

// The test object behind a script source or a generator that a test plug-in made.
inline const test_object& made(const parser& made_parser) { return dynamic_cast<const test_object&>(made_parser); }
inline const test_object& made(const database_scripts& scripts) { return dynamic_cast<const test_object&>(scripts); }
inline const test_object& made(const schema_generation& generation) {
    return dynamic_cast<const test_object&>(generation);
}

}  // namespace dbf
