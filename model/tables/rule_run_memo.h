#pragma once
// What the decisions of property-dependency rules look up again and again
// while one run of rules lasts (a column taking its template decides a few
// dozen properties, each asking the model's database kind and the built-in
// type behind the column's datatype): remembered for the run, forgotten when
// its outermost rule table finishes. Rules change the values and marks of
// the objects they decide about, never the model's database nor the alias
// chain of a datatype, so what is remembered here stays true for the run.
// Outside a run every answer is computed afresh.

#include <cstdint>

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx::NBXPropertyDependency {

// Marks a run of rules for as long as it lives; runs nest, and the
// outermost one's end forgets what was remembered.
class rule_run {
public:
    rule_run();
    ~rule_run();
    rule_run(const rule_run&) = delete;
    rule_run& operator=(const rule_run&) = delete;
};

// The model's database kind: `compute(o)` the first time a run asks about
// the model (and every time outside a run).
std::uint32_t runDatabaseKind(const opf::object* o, std::uint32_t (*compute)(const opf::object*));
// The built-in type a datatype object resolves to (through its aliases):
// `compute(datatype)` the first time a run asks about that datatype.
opf::object* runBuiltinType(const opf::object* datatype, opf::object* (*compute)(const opf::object*));

}  // namespace nbx::NBXPropertyDependency
