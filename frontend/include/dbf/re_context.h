#pragma once
// What one reverse engineering is about, as the program's wizard filled it:
// the object types chosen, the owner and second restriction lists the
// catalog queries honour, whether objects a read object refers to may be
// loaded on demand, and whether a new model is filled. The reverse-
// engineering driver and the database readers read it and report progress
// through it.
//
// Objects cross library boundaries through their virtual tables: the order
// of the virtual operations is part of the interface and every
// implementation keeps it.

#include <string>
#include <vector>

#include "dbf/context.h"
#include "opf/meta_types_filter.h"

namespace dbf {

class re_context : public context {
public:
    re_context() = default;
    re_context(const re_context& other) : context(other) {}
    re_context& operator=(const re_context&) { return *this; }
    ~re_context() override {}

    // The object types chosen: a child item per meta type, each with its
    // chosen sub-types (relations under tables, view relations under views).
    virtual opf::meta_types_filter::filter_item& object_type_selection() = 0;
    // True when objects a read object refers to but that were not chosen may
    // be read on demand.
    virtual bool load_referenced_objects() = 0;
    // The owner restriction of the catalog queries.
    virtual bool use_owner_list() = 0;
    virtual const std::vector<std::string>& owner_list() = 0;
    // A further restriction and its list that the wizard clears together
    // with the second restriction; only database readers read them.
    virtual bool use_additional_list() = 0;
    virtual const std::vector<std::string>& additional_list() = 0;
    // The second restriction of the catalog queries.
    virtual bool use_secondary_list() = 0;
    virtual const std::vector<std::string>& secondary_list() = 0;
    // The text the context keeps for an object; empty when none. Only
    // database readers read it.
    virtual std::string object_text(const opf::object* object) = 0;
    // Two tables of values the wizard keeps by name; null when absent. Only
    // database readers read them.
    virtual const std::string* first_table_value(const std::string& key) = 0;
    virtual const std::string* second_table_value(const std::string& key) = 0;
    // True when the run fills a model made for it; false when it adds to an
    // existing model.
    virtual bool into_new_model() = 0;
    // The objects of a type the user picked by name ("OWNER.NAME", "NAME" in
    // the default owner, "OWNER.*" for all of an owner); null when every
    // object of the type is read. Readers leave the others unread.
    virtual const std::vector<std::string>* instance_names(unsigned type) {
        (void)type;
        return nullptr;
    }
};

}  // namespace dbf
