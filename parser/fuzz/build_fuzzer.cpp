// Every entry point that builds model objects, on arbitrary text, over one
// small model made once. Each input is built inside a transaction that is
// rolled back afterwards, so every input meets the same model. Nothing may
// crash, leak, hang or throw (the sanitizers check), and the builds must keep
// their promises: the caller's transaction stays open through every build, a
// refused view appends no records, the records of a kept view name objects of
// the view, an error text has its fixed form, and rolling back the caller's
// transaction gives back the model byte for byte.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "built_objects.h"
#include "opf/model.h"
#include "opf/object.h"
#include "qmparser/qmparser.h"

namespace {

using qmparser_test::builder_fixture;

[[noreturn]] void refuse(const char* what) {
    std::fprintf(stderr, "builder fuzz: %s\n", what);
    std::abort();
}

struct fuzz_model {
    builder_fixture fixture;
    std::string bytes = qmparser_test::without_id_counter(fixture.model().bytes());
    std::uint32_t history = fixture.model().model().history_size();
};

// Made on the first input and kept for the whole run; reachable from here,
// so the leak checker does not count it.
fuzz_model& shared_model() {
    static fuzz_model* const made = new fuzz_model();
    return *made;
}

void check_message() {
    const std::string message = qmparser_last_message();
    if (!message.empty() && message.rfind("In line ", 0) != 0) refuse("an error text without its line");
}

void check_still_open(const builder_fixture& fixture, const char* entry_point) {
    if (!fixture.view()->model()->in_transaction()) {
        std::fprintf(stderr, "builder fuzz: after the %s build\n", entry_point);
        refuse("a build closed the caller's transaction");
    }
    check_message();
}

// True when the object is the view or lies below it.
bool below(const opf::object* o, const opf::object* view) {
    for (; o != nullptr; o = o->owner()) {
        if (o == view) return true;
    }
    return false;
}

void build_view(builder_fixture& fixture, const std::string& text) {
    const qmparser::table_reference kept_table{0, "kept.before"};
    std::vector<qmparser::table_reference> tables{kept_table};
    std::vector<qmparser::sql_expression_text_info> expressions(1);
    std::string select_text;
    const bool built = qmparser_parse_view_stmt(fixture.view(), text, tables, expressions, &select_text);
    check_still_open(fixture, "view");
    if (!select_text.empty() && text.find(select_text) == std::string::npos) refuse("a SELECT text not in the input");
    if (tables.front() != kept_table || expressions.front().object_id != 0) refuse("records already there changed");
    if (!built) {
        if (tables.size() != 1 || expressions.size() != 1) refuse("a refused view appended records");
        return;
    }
    const opf::model* model = fixture.view()->model();
    for (std::size_t i = 1; i < tables.size(); ++i) {
        if (!below(model->find_object(tables[i].first), fixture.view())) refuse("a table record names no built object");
    }
    for (std::size_t i = 1; i < expressions.size(); ++i) {
        if (!below(model->find_object(expressions[i].object_id), fixture.view())) {
            refuse("an expression record names no built object");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_model& shared = shared_model();
    builder_fixture& fixture = shared.fixture;
    const std::string text(reinterpret_cast<const char*>(data), size);

    fixture.model().begin();
    build_view(fixture, text);
    (void)qmparser_parse_trigger_stmt(fixture.trigger(), text);
    check_still_open(fixture, "trigger");
    (void)qmparser_parse_trigger_referencing_clause(fixture.trigger(), text);
    check_still_open(fixture, "referencing");
    (void)qmparser_parse_create_procedure_stmt(fixture.procedure(), text);
    check_still_open(fixture, "procedure");
    (void)qmparser_parse_create_function_stmt(fixture.function(), text);
    check_still_open(fixture, "function");
    std::string privileges = text;
    (void)qmparser_parse_psql_privs(privileges, fixture.table());
    check_still_open(fixture, "privileges");

    opf::model& model = fixture.model().model();
    model.rollback_transaction();
    if (model.in_transaction()) refuse("a build left a transaction of its own open");
    if (model.history_size() != shared.history) refuse("the rollback left history behind");
    if (qmparser_test::without_id_counter(fixture.model().bytes()) != shared.bytes) {
        refuse("the rollback did not give back the model");
    }
    return 0;
}
