// A small model for the builder tests and a compact text of what the
// builders made in it.
//
// The fixture holds, under the model root: a Table "t", a View "v" with its
// Select, a Trigger "trg", a Procedure "p", a Function "f" and the Roles
// "user1", "Admin" and "my role". Its building transaction is committed; a
// builder case runs in a transaction of its own.
//
// The dump lists objects with their name and the values the builders write
// (only values the object holds itself), one object a line, children
// indented; objects made by a build are numbered [n] in dump order so that
// the records an entry point hands back can name them.

#ifndef QMPARSER_TESTS_BUILT_OBJECTS_H
#define QMPARSER_TESTS_BUILT_OBJECTS_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "object_test_model.h"
#include "qmparser/qmparser.h"

namespace qmparser_test {

class builder_fixture {
public:
    // With a database kind other than 0 the model uses that database.
    explicit builder_fixture(std::uint32_t database_kind = 0);

    nbx_test::object_test_model& model() { return model_; }
    opf::object* table() const { return table_; }
    opf::object* view() const { return view_; }
    opf::object* trigger() const { return trigger_; }
    opf::object* procedure() const { return procedure_; }
    opf::object* function() const { return function_; }
    opf::object* role(const std::string& name) const;

    // The view with its Selects and their children.
    std::string dump_view();
    // The object alone, with the values the builders write.
    std::string dump_object(const opf::object* o);
    // Every role with its Object Privileges.
    std::string dump_privileges();
    // The records of a view build, naming objects by their number in the
    // last dump.
    std::string dump_records(const std::vector<qmparser::table_reference>& tables,
                             const std::vector<qmparser::sql_expression_text_info>& expressions) const;

private:
    std::string line(const opf::object* o, int depth, bool numbered);
    std::string label(std::uint32_t id) const;

    nbx_test::object_test_model model_;
    opf::object* table_ = nullptr;
    opf::object* view_ = nullptr;
    opf::object* trigger_ = nullptr;
    opf::object* procedure_ = nullptr;
    opf::object* function_ = nullptr;
    std::map<std::uint32_t, int> numbers_;
};

// The model file without its object id counter (bytes 16 to 19): undo gives
// back every object and value, while the counter keeps counting so that redo
// finds the ids it handed out free.
std::string without_id_counter(std::string model_file);

// Runs a builder entry point named by a case rule ("build view", "build
// trigger", "build referencing", "build procedure", "build function",
// "build privileges"; " on <database kind>" may follow) over the input on a
// new fixture and writes the answer, the objects and the last message.
// False when the rule names no builder.
bool run_builder_case(const std::string& rule, const std::string& input, std::string& out);

}  // namespace qmparser_test

#endif  // QMPARSER_TESTS_BUILT_OBJECTS_H
