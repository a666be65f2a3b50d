#pragma once
// What the plug-ins' template tests share: a model of one database kind whose
// templates come from the real plug-in (loaded from the program's plug-in
// folder), built by property name, an option set to generate with, and the
// evaluation of an object's script property as the generator runs it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kind_model.h"
#include "opf/delta.h"
#include "opf/property.h"
#include "tpx/client_context.h"

namespace plugin_test {

// A test that needs a server fails under CI when it cannot start, and is
// skipped with the reason elsewhere.
#define QM_REQUIRE_SERVER(server, what)                                                               \
    do {                                                                                              \
        if (!(server).running()) {                                                                    \
            if (std::getenv("CI") != nullptr) FAIL() << "no " what " server: " << (server).why_not(); \
            GTEST_SKIP() << "no " what " server: " << (server).why_not();                             \
        }                                                                                             \
    } while (false)

class plugin_model {
public:
    // A model of `kind` whose database scripts come from the plug-ins of `plugin_folder`.
    plugin_model(std::uint32_t kind, const std::string& plugin_folder);

    opf::model& model() const { return kinds_.m.model(); }
    opf::object* root() const { return kinds_.m.root(); }
    opf::object* options() const { return options_; }

    opf::object* create(std::uint32_t type, opf::object* owner, const std::string& name);
    // The property by its name for the object's type; fails the test when the type has no such property.
    bool set(opf::object* o, const char* property, const opf::abstract_property& value);
    bool set_text(opf::object* o, const char* property, const std::string& text);
    // The property's value read from its text, as the model reads a value typed in.
    bool set_from_text(opf::object* o, const char* property, const std::string& text);
    bool set_bool(opf::object* o, const char* property, bool value);
    bool set_int(opf::object* o, const char* property, std::int64_t value);
    bool set_reference(opf::object* o, const char* property, opf::object* target);
    // Appends to a list of object references (a key's columns).
    bool add_reference(opf::object* o, const char* property, opf::object* target);
    // Appends to a list of texts (a type's enum values).
    bool add_text(opf::object* o, const char* property, const std::string& text);
    bool set_option(const char* option, bool value);
    bool set_option_text(const char* option, const std::string& value);

    // The column takes the family's built-in type of that name.
    bool set_type(opf::object* column, const char* type_name);
    // A column of the family's built-in type (its name as the catalog has it).
    opf::object* column(opf::object* table, const std::string& name, const char* type_name);
    // A primary (or unique) key on the columns.
    opf::object* key(opf::object* table, const std::string& name, bool primary,
                     const std::vector<opf::object*>& columns);
    // A relation from `child` to the primary key of `parent`; the key's
    // columns migrate into the child as the model does it.
    opf::object* relation(opf::object* child, opf::object* parent, const std::string& name);
    void commit() { kinds_.m.commit(); }

    // The text the object's script property (by name) writes, evaluated as
    // the generator does; errors of the script fail the test.
    std::string evaluate(opf::object* o, const char* script_property);

    // An alter script's span of changes: what is done between begin_span
    // and end_span is the transaction summary the alter templates walk.
    void begin_span();
    void end_span();
    // The change of the object in the span (the modified, created or
    // deleted record, searched through the whole summary); null when none.
    opf::delta_detail* change_of(std::uint32_t id) const;
    const std::shared_ptr<opf::delta>& summary() const { return summary_; }
    // A script property of a change, evaluated in an alter run over the span.
    std::string evaluate_change(opf::delta_detail* change, const char* script_property);
    // The Alter or Create Script of the object's change in the span.
    std::string alter_of(const opf::object* o) { return evaluate_change(change_of(o->id()), "Alter Script"); }
    std::string create_of(const opf::object* o) { return evaluate_change(change_of(o->id()), "Create Script"); }
    // Deletes the object, ends the span and answers the deletion's Drop Script.
    std::string drop_of(opf::object* o);

private:
    std::string run_script_property(tpx::TPXClientContext& context, const char* script_property);

    const opf::tran_begin_message* span_ = nullptr;
    std::shared_ptr<opf::delta> summary_;
    // The folder is set before the model is made: a new model reads its
    // database scripts as it is set up.
    struct plugin_folder_set {
        explicit plugin_folder_set(const std::string& folder);
    } folder_;
    nbx_test::kind_model kinds_;
    opf::object* options_ = nullptr;
};

}  // namespace plugin_test
