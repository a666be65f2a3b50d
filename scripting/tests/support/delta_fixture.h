#pragma once
// One small span of history, what alter-script templates walk: a model with
// three tables is built and committed, then one transaction (the span)
//   - creates table "Fresh" with column "F1",
//   - renames column "Amount" of "Orders" to "Total" and moves it from
//     position 1 to position 2 among the columns,
//   - deletes column "Stale" (position 3) of "Orders" and adds column "Added",
//   - moves column "Roamer" from table "Archive" to "Fresh",
//   - deletes table "Legacy" with its columns "L1" and "L2".
// Before the span "Orders" has the columns Id, Amount, Note, Stale; after it
// Id, Note, Total, Added.
//
// The summary of the span is kept for the fixture's life; its changes are
// found by kind and name. running_script makes a client context the current
// one, as the evaluator does for a run: a forward run has no summary, an
// alter run has the fixture's.

#include <cstdint>
#include <memory>
#include <string>

#include "object_test_model.h"
#include "opf/delta.h"
#include "tpx/client_context.h"

namespace tpx_test {

class delta_fixture {
public:
    delta_fixture();
    delta_fixture(const delta_fixture&) = delete;
    delta_fixture& operator=(const delta_fixture&) = delete;

    nbx_test::object_test_model m;
    opf::object* orders = nullptr;
    opf::object* amount = nullptr;  // "Total" after the span
    opf::object* note = nullptr;
    opf::object* added = nullptr;
    opf::object* archive = nullptr;
    opf::object* roamer = nullptr;
    opf::object* fresh = nullptr;
    std::shared_ptr<opf::delta> summary;

    // The change of that kind about the object of that type and name (for a
    // deleted object its earlier name), searched through the whole summary,
    // children of created and deleted trees included; null when none. (The
    // domain makes objects of other types beside tables, of the same name.)
    opf::delta_detail* created(std::uint32_t type, const std::string& name) const;
    opf::delta_detail* modified(std::uint32_t type, const std::string& name) const;
    opf::delta_detail* deleted(std::uint32_t type, const std::string& name) const;
};

// Makes a context the current one of the process for its life, and puts the
// one before back afterwards.
class running_script {
public:
    explicit running_script(tpx::TPXClientContext& context);
    ~running_script();
    running_script(const running_script&) = delete;
    running_script& operator=(const running_script&) = delete;

private:
    tpx::TPXClientContext* previous_;
};

}  // namespace tpx_test
