#pragma once
// The model the framework benchmarks build: one table for every nine columns
// (a realistic tree shape), tables with a value of every datatype, columns
// with a dozen string values. Built in one transaction.

#include <cstdint>
#include <string>

#include "model_fixture.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "require.h"

namespace opf_bench {

// `with_scratch` also gives each table a value of the non-persistent
// property, which model files leave out.
inline void build_tables_and_columns(opf::model& m, int objects, bool with_scratch) {
    namespace prop = opf_test::prop;
    using namespace opf;
    transaction_object t(&m, "Build");
    object* root = m.as_object();
    object* table = nullptr;
    for (int i = 0; i < objects; ++i) {
        if (i % 10 == 0) {
            table = framework::instance().create_object(opf_test::type::table, root);
            opf_bench::require(table->set_property(property_id::name, string_property("TABLE_" + std::to_string(i))));
            opf_bench::require(
                table->set_property(property_id::definition, string_property("A table of the benchmark model")));
            opf_bench::require(table->set_property(prop::comment, string_property("comment")));
            opf_bench::require(table->set_property(prop::width, int_property(i)));
            opf_bench::require(table->set_property(prop::ratio, double_property(i * 0.5)));
            opf_bench::require(table->set_property(prop::flag, bool_property(i % 3 == 0)));
            opf_bench::require(table->set_property(prop::big, long_long_property(i * 1000LL)));
            if (with_scratch) opf_bench::require(table->set_property(prop::scratch, string_property("scratch")));
            opf_bench::require(table->set_property(prop::local_note, string_property("note")));
            opf_bench::require(table->set_property(prop::tags, vector_property()));
            continue;
        }
        object* column = framework::instance().create_object(opf_test::type::column, table);
        opf_bench::require(column->set_property(property_id::name, string_property("COL_" + std::to_string(i))));
        opf_bench::require(column->set_property(property_id::definition, string_property("A column")));
        opf_bench::require(column->set_property(prop::length, long_property(i % 4000)));
        for (std::uint32_t p = 0; p < prop::column_extra_count; ++p)
            opf_bench::require(column->set_property(prop::column_extra_first + p, string_property("v")));
    }
    opf_bench::require(t.commit());
}

}  // namespace opf_bench
