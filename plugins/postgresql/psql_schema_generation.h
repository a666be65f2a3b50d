#pragma once
// The PostgreSQL DDL generator: its object types in creation order and the
// family's rules on alter scripts (composite types re-created when their
// attributes change, enum and renamed types dropped and created, columns
// created in their table's order), and the warnings of what a script writes
// otherwise than the model says.

#include <cstdint>
#include <set>
#include <unordered_set>
#include <vector>

#include "dbf/base_schema_generation.h"

namespace dbf {

class postgress_database_schema_generation : public base_schema_generation {
public:
    explicit postgress_database_schema_generation(unsigned database_type) : database_type_(database_type) {}

    unsigned database_type() const override { return database_type_; }
    // The run, then each note a template left where the server refuses what
    // the model says (psql_script_notes.h) reported as a warning.
    bool do_schema_generation() override;
    // Fixed by the context of the first call, for the life of the generator.
    std::vector<std::uint32_t> object_types() const override;
    void check_for_objects_to_recreate(const entry& change, std::set<std::uint32_t>& ids) const override;
    bool object_modification_forces_create(const opf::detail_modified* change) const override;
    void sort_objects_to_create(std::uint32_t type, std::vector<opf::object*>& objects) const override;
    bool is_valid_delta(const opf::delta_detail* change) const override;
    // A trigger whose function the run creates too: functions come after the
    // tables and views, and the server refuses a trigger of a function it
    // does not have yet.
    std::unordered_set<const opf::object*> triggers_waiting_for_later_objects() const override;

private:
    unsigned database_type_;
    mutable std::vector<std::uint32_t> types_;
    mutable bool built_ = false;
};

}  // namespace dbf
