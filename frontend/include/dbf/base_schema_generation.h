#pragma once
// The database-neutral DDL generator. A front-end plug-in derives one class
// from it that names its database type and its ordered object types and may
// replace the decisions below. One run selects what to create, drop, alter
// and re-create (a forward script from the context's objects and the option
// set, an alter script from the context's transaction summary), orders it,
// and evaluates for each object one of its script properties ("Create
// Script", "Drop Script", "Alter Script", ...) on the script engine; each
// evaluation gives one text, and the run's result is those texts in order.
//
// Where the work lives:
//   schema_generation.cpp     construction, context, reset, the run, the progress count
//   generation_evaluation.cpp one evaluation, pre and post scripts
//   generation_passes*.cpp    the passes (drops, renames, creates, alters, triggers)
//   generation_entries.cpp    what an entry (a live object or a change) answers
//   generation_selection.cpp  the forward and the alter selection, is_valid_delta
//   recreate_decisions.cpp    which changes force a table or view to be re-created
//   generation_held_objects.cpp what the database cannot hold stops the run first
//   generation_order.cpp      the dependency sorts, per-type sorts, the entry comparator

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dbf/schema_generation.h"
#include "opf/object.h"
#include "tpx/object_reference.h"

namespace opf {
class delta;
class delta_detail;
class detail_modified;
struct guid;
class meta_filter;
class meta_object;
class object;
class sorter;
}  // namespace opf

namespace tpx {
class TPXClientContext;
class TPXScriptEvaluator;
}  // namespace tpx

namespace dbf {

class dbf_error_output;
class sg_context;

// A live object of the context's model, by id, or one change of the
// context's transaction summary (the deletion, creation or modification
// detail). Two entries are equal when they hold the same alternative with
// the same value.
using entry = tpx::ObjectReference;

class base_schema_generation : public schema_generation {
    // The tests read the selection lists through this.
    friend struct generation_lists_probe;

public:
    // Progress kinds.
    enum AdvanceType {
        object_created = 0,
        object_dropped = 1,
        alter_statement = 2,  // also the relations of one table and one rename to temporary
        data_copied = 3,      // the data copy of a re-created table
    };

    base_schema_generation();
    ~base_schema_generation() override;
    base_schema_generation(const base_schema_generation&) = delete;
    base_schema_generation& operator=(const base_schema_generation&) = delete;

    void set_context(context* context) override;
    context* create_context(opf::model* model, bool alter) override;
    void reset() override;
    bool do_schema_generation() override;
    const std::vector<std::string>& generated_scripts() const override;
    unsigned database_type() const override = 0;

    // The plug-in's object types, in creation order.
    virtual std::vector<std::uint32_t> object_types() const = 0;
    virtual long advance_steps(std::uint32_t type, AdvanceType kind) const;
    // Adds the ids of tables a change (a detail entry) forces to re-create.
    virtual void check_for_tables_to_recreate(const entry& change, std::set<std::uint32_t>& ids) const;
    // Adds the ids of views a change (a detail entry) forces to drop and create.
    virtual void check_for_objects_to_recreate(const entry& change, std::set<std::uint32_t>& ids) const;
    // Adds the ids of objects a change (a detail entry) forces to create again
    // that the plug-in's own template of another object drops (under names
    // only that object's change knows): they are created, not altered. For
    // the objects of the lists of other objects (not tables, views, types or
    // roles).
    virtual void check_for_objects_to_create_again(const entry& change, std::set<std::uint32_t>& ids) const;
    virtual bool table_modification_forces_create(const opf::detail_modified* change) const;
    virtual bool object_modification_forces_create(const opf::detail_modified* change) const;
    virtual void sort_objects_to_create(std::uint32_t type, std::vector<opf::object*>& objects) const;
    // The family's order of the changes of a type in the alter pass, after
    // they are sorted by schema and name; the base keeps that order.
    virtual void sort_objects_to_alter(std::uint32_t type, std::vector<entry>& changes) const;
    virtual bool is_valid_delta(const opf::delta_detail* change) const;
    virtual void process_object_marked_to_recreate(const std::uint32_t& id);
    virtual void process_table_marked_to_recreate(const std::uint32_t& id);
    // The triggers of the tables and views the run creates that need an
    // object the run creates only after their owners (PostgreSQL: the
    // function a trigger executes). They are written with the triggers at
    // the end of the run, never with their owners. None by default.
    virtual std::unordered_set<const opf::object*> triggers_waiting_for_later_objects() const;

    // The plug-in's factory sets the meta filter of its database type; the
    // generator owns it.
    void set_meta_filter(std::unique_ptr<opf::meta_filter> filter);

protected:
    // Removes the first entry of objects to alter with that id.
    void remove_from_alter(std::uint32_t id);

    // Entry accessors: what an entry answers, read in the context's model.
    const opf::meta_object* entry_meta_type(const entry& e) const;
    std::uint32_t entry_id(const entry& e) const;
    std::string entry_name(const entry& e) const;
    // False for the model itself and for what is not found. A deleted
    // object's owner is the live owner it had, else that owner's deletion.
    bool entry_owner(const entry& e, entry& owner) const;
    // The children of exactly that type (every child for 0), as ids, in child
    // order or in the sorter's; a deleted object's deleted children, as details.
    std::vector<entry> entry_children(const entry& e, std::uint32_t type, const opf::sorter* order = nullptr) const;
    // The property as text; false when the entry has none to give.
    bool entry_property_text(const entry& e, std::uint32_t property, std::string& text) const;

    // The live object of an entry in the context's model; null when there is none.
    opf::object* live_object(const entry& e) const;
    opf::object* live_object(std::uint32_t id) const;

    sg_context* generation_context() const;
    const opf::object* option_set() const { return option_set_; }
    bool is_alter() const;
    bool is_new_object(std::uint32_t id) const;
    bool can_be_generated(std::uint32_t type) const;
    bool can_create_object_type(std::uint32_t type) const;
    bool can_drop_object_type(std::uint32_t type) const;
    bool can_alter_object_type(std::uint32_t type) const;
    bool table_to_create_in_cycle(const opf::object* table) const;
    bool table_to_drop_in_cycle(const entry& e) const;
    bool table_marked_to_create(const std::uint32_t& id) const;
    bool table_marked_to_recreate(const std::uint32_t& id) const;
    bool table_marked_to_recreate(const std::uint32_t& id, entry& found) const;
    // A table marked to re-create that this run also creates again (the
    // option set creates tables and the table exists). Only such a table may
    // be renamed to its temporary name and have the temporary copy dropped:
    // otherwise its rows would be lost.
    bool table_will_be_recreated(const std::uint32_t& id) const;

    // Kept for subclasses, which remember the object ids they handled here.
    std::set<std::uint32_t> processed_ids_;

    // What the run creates, once it is selected: tables, views and the
    // objects of the other types.
    const std::vector<opf::object*>& tables_to_create() const { return tables_to_create_; }
    const std::vector<opf::object*>& views_to_create() const { return views_to_create_; }
    const std::vector<opf::object*>& objects_to_create() const { return objects_to_create_; }

    // For a family's rules on what goes with a re-created object: the view,
    // or another object, is dropped and created again in this run.
    void append_view_to_recreate(opf::object* view) {
        views_to_drop_.emplace_back(view->id());
        views_to_create_.push_back(view);
    }
    void append_object_to_recreate(opf::object* object) {
        objects_to_drop_.emplace_back(object->id());
        objects_to_create_.push_back(object);
    }

private:
    // The selection, then the ordering (generation_selection.cpp).
    void initialize_objects();
    void initialize_objects_forward_engineer();
    void initialize_objects_alter_script();

    // Re-create bookkeeping (recreate_decisions.cpp).
    void add_tables_to_recreate(const entry& change);
    void add_objects_to_recreate(const entry& change);
    bool add_object_to_recreate(std::uint32_t id);
    void add_object_to_create_again(std::uint32_t id);
    bool process_object_to_recreate(opf::object* object, std::vector<opf::object*>& create_list,
                                    std::vector<entry>& drop_list);
    bool proxy_object_table_owner(const entry& e, std::uint32_t& table_id) const;
    void remove_table_for_recreate_dependent_objects();
    // Whether the entry lies inside an internal table (a template of how tables are drawn).
    bool in_internal_table(const entry& e) const;
    // Whether the meta type, in the context model's meta model, has the property.
    bool type_has_property(std::uint32_t type, std::uint32_t property) const;
    void append_to_alter(const entry& change);
    void append_to_recreate(const entry& table);
    // The first entry of objects to alter with that id; npos when none.
    std::size_t alter_position(std::uint32_t id) const;
    void sync_recreate_positions() const;

    // Ordering (generation_order.cpp).
    void sort_types();
    void sort_roles();
    void sort_tables();
    // Tables to recreate, children before their parents.
    void sort_tables_to_recreate();
    void sort_views();
    // The strict weak order of drop and alter entries: top-level objects by
    // schema and name, nested ones under their owners and by name.
    bool entry_less(const entry& a, const entry& b) const;
    std::vector<std::string> entry_order_key(const entry& e) const;
    void sort_entries(std::vector<entry>& entries) const;
    // Types to drop: those gone from the model first, by name, then the
    // model's own in the reverse of their creation order, a subtype before
    // its supertype.
    void sort_types_to_drop(std::vector<entry>& entries) const;

    // The run (schema_generation.cpp).
    long count_objects();
    // The passes in the order of a run; false when one failed (it wrote
    // why). `tables_refused` tells whether a rebuilt table was refused.
    bool generate_all_passes(bool& tables_refused);
    // What the run would write that the database cannot hold as the model
    // has it (NBXDatabase::objectCannotBeHeld): each such object is an error
    // of the run, which then writes nothing. True when there is none.
    bool refuse_what_the_database_cannot_hold();
    // A rebuilt table is renamed only when the run also creates it again and
    // copies its rows back; the others are refused with a message and taken
    // off the re-create list. True when none was refused.
    bool refuse_recreate_without_create();
    // The re-created tables whose temporary copy must stay: a new NOT NULL
    // column without a default has no value for the copied rows.
    void find_temporary_copies_to_keep();

    // One evaluation (generation_evaluation.cpp). The client context of a
    // live object or of an entry, with the summary of an alter run or the
    // subset and selection of a forward run.
    tpx::TPXClientContext client_context(opf::object* object) const;
    tpx::TPXClientContext client_context(const entry& e) const;
    // Evaluates `script` with `current` as the object under evaluation (null
    // for the drop passes) and answers the text.
    std::string evaluate(const std::string& script, tpx::TPXClientContext& context, const opf::object* current);
    // The effective text of a live object's script property; empty without
    // one. Shared: every table reads its type's long template.
    std::shared_ptr<const std::string> script_property_text(const opf::object* object, std::uint32_t property) const;
    void generate_pre_script(opf::object* object);
    void generate_post_script(opf::object* object);
    void advance(std::uint32_t type, AdvanceType kind);
    // Throws action_cancelled_exception when the context asks to stop, and
    // stops the generation once its run of scripts is past its time limit.
    void check_cancelled() const;
    // Thrown once the generation's run of scripts (tpx/script_run.h) is past
    // its time limit: the generation stops, as failed, after saying so
    // (naming `at`, the object about to be or just evaluated) unless the
    // script stopped there said it already.
    struct run_time_limit_reached {};
    void stop_if_run_expired(const opf::object* at) const;
    // The type's name in the messages: `NBXDatabase::displayName` for that
    // database type, followed by "s".
    std::string type_display_plural(std::uint32_t type, unsigned database_type) const;

    // The passes (generation_passes*.cpp).
    bool generate_drop_tables();
    bool generate_drop_object_type(std::uint32_t type, const std::vector<entry>& list, unsigned database_type);
    bool generate_rename_tables();
    bool generate_create_tables();
    bool generate_tables(bool alpha);
    bool generate_relations_apart(const std::vector<opf::object*>& tables, bool alpha);
    void find_tables_waiting_for_renamed_parents();
    // The foreign keys of the tables whose parent the alter pass renamed.
    bool generate_relations_after_renames();
    bool generate_create_object_type(std::uint32_t type, const std::vector<opf::object*>& list, unsigned database_type);
    bool generate_create_views();
    bool generate_alter_objects(std::uint32_t type, unsigned database_type);
    // The triggers of the owners written apart from them: with
    // `waiting_only` those of triggers_waiting_for_later_objects alone,
    // otherwise the triggers at the end (all of them with the option
    // "Create Table Triggers At End", else those "Generate At End") and,
    // unless `at_owners` (the view pass), the waiting ones.
    bool generate_triggers_at_end(const std::vector<opf::object*>& owners, bool at_owners, bool waiting_only);
    bool generate_drop_temporaty_tables();

    context* context_ = nullptr;
    const opf::object* option_set_ = nullptr;
    std::vector<std::string> scripts_;
    std::unique_ptr<tpx::TPXScriptEvaluator> evaluator_;
    std::unique_ptr<dbf_error_output> error_output_;
    std::vector<opf::object*> types_to_create_;
    std::vector<entry> types_to_drop_;
    std::vector<opf::object*> roles_to_create_;
    std::vector<entry> roles_to_drop_;
    std::vector<opf::object*> tables_to_create_;
    std::vector<opf::object*> tables_to_create_in_cycle_;
    // Tables created before the rename of a parent their foreign keys name.
    std::vector<opf::object*> tables_after_renames_;
    std::vector<opf::object*> views_to_create_;
    std::vector<opf::object*> objects_to_create_;
    std::vector<entry> tables_to_drop_;
    std::vector<entry> tables_to_drop_in_cycle_;
    std::vector<entry> views_to_drop_;
    std::vector<entry> objects_to_drop_;
    // Each holds the modification detail of an object to alter.
    std::vector<entry> objects_to_alter_;
    std::vector<entry> tables_to_recreate_;
    std::unique_ptr<opf::meta_filter> meta_filter_;
    // Ids of re-created tables whose temporary copy the run keeps (filled
    // before the drop-temporary pass).
    std::set<std::uint32_t> temporary_copies_kept_;
    // The forward run's selection, copied once per run and shared by the
    // client context of every evaluation.
    std::shared_ptr<const std::set<const opf::object*>> run_selection_;
    // The run's triggers_waiting_for_later_objects, shared by the client
    // context of every evaluation (their owners' templates leave them out);
    // null when there are none.
    std::shared_ptr<const std::unordered_set<const opf::object*>> waiting_triggers_;
    bool owns_context_ = false;

    // Look-ups that keep the alter selection linear (recreate_decisions.cpp,
    // generation_selection.cpp). While the alter selection runs, an entry
    // taken out of objects to alter leaves a hole (an entry of id 0) that the
    // end of the selection closes; alter_positions_ finds entries by id then.
    bool selecting_alter_ = false;
    std::unordered_multimap<std::uint32_t, std::size_t> alter_positions_;
    // Tables to recreate by id, rebuilt whenever the list was emptied or grew elsewhere.
    mutable std::unordered_map<std::uint32_t, std::size_t> recreate_positions_;
    // The ids of the created objects of the summary they were read from.
    mutable std::weak_ptr<opf::delta> created_ids_of_;
    mutable std::unordered_set<std::uint32_t> created_ids_;
    // Tables to create in cycle, for the table pass's question per table.
    std::unordered_set<const opf::object*> create_cycle_set_;
};

}  // namespace dbf
