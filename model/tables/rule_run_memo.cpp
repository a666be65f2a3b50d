#include "tables/rule_run_memo.h"

#include <array>
#include <cstddef>

#include "opf/object.h"

namespace nbx::NBXPropertyDependency {
namespace {

// A run asks about one model and mostly one or two datatypes; a datatype
// beyond the slots is computed each time.
constexpr std::size_t remembered_datatypes = 8;

struct rule_run_state {
    int depth = 0;
    const opf::model* kind_model = nullptr;
    std::uint32_t kind = 0;
    std::size_t datatypes = 0;
    std::array<const opf::object*, remembered_datatypes> datatype{};
    std::array<opf::object*, remembered_datatypes> builtin{};
};

thread_local rule_run_state rule_run_now;

}  // namespace

rule_run::rule_run() { ++rule_run_now.depth; }

rule_run::~rule_run() {
    if (--rule_run_now.depth == 0) rule_run_now = rule_run_state{};
}

std::uint32_t runDatabaseKind(const opf::object* o, std::uint32_t (*compute)(const opf::object*)) {
    rule_run_state& run = rule_run_now;
    const opf::model* m = o != nullptr ? o->model() : nullptr;
    if (run.depth == 0 || m == nullptr) return compute(o);
    if (run.kind_model != m) {
        run.kind = compute(o);
        run.kind_model = m;
    }
    return run.kind;
}

opf::object* runBuiltinType(const opf::object* datatype, opf::object* (*compute)(const opf::object*)) {
    rule_run_state& run = rule_run_now;
    if (run.depth == 0 || datatype == nullptr) return compute(datatype);
    for (std::size_t i = 0; i < run.datatypes; ++i)
        if (run.datatype[i] == datatype) return run.builtin[i];
    opf::object* builtin = compute(datatype);
    if (run.datatypes < remembered_datatypes) {
        run.datatype[run.datatypes] = datatype;
        run.builtin[run.datatypes] = builtin;
        ++run.datatypes;
    }
    return builtin;
}

}  // namespace nbx::NBXPropertyDependency
