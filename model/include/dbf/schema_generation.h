#pragma once
// The DDL generator of a database family, as its front-end plug-in makes it
// ("sg_database_instance"): a new object the caller deletes through the
// virtual destructor. The front-end framework implements it once for every
// family; the domain library's generation entry points call it. The order of
// the virtual operations is part of the interface between the libraries.

#include <string>
#include <vector>

#include "dbf/context.h"

namespace dbf {

class schema_generation {
public:
    schema_generation() = default;
    schema_generation(const schema_generation&) {}
    schema_generation& operator=(const schema_generation&) { return *this; }
    virtual ~schema_generation() {}

    // The generation context (an sg_context); not owned.
    virtual void set_context(context* context) = 0;
    // A new context for the model, owned by the generator; an alter-script
    // context when `alter` is true. The caller fills it and hands it to
    // set_context before the run.
    virtual context* create_context(opf::model* model, bool alter) = 0;
    // Empties the generated texts and every selection list.
    virtual void reset() = 0;
    // Generates the script; true when the run completed.
    virtual bool do_schema_generation() = 0;
    // One text per evaluated template, in generation order; consumers join
    // them without separators.
    virtual const std::vector<std::string>& generated_scripts() const = 0;
    virtual unsigned database_type() const = 0;
};

}  // namespace dbf
