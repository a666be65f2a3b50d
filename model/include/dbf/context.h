#pragma once
// The contexts a DDL generation or a reverse engineering reports to. The
// drivers of the front-end framework read their parameters from a context
// and report progress, messages, warnings and errors through it; the program
// derives its windowed contexts from these, the batch tools and the domain
// library's generation entry points use plain ones. The domain library calls
// the generation context, and sits below the front-end framework, so these
// interfaces are declared here where both see them.
//
// Objects cross library boundaries through their virtual tables: the order of
// the virtual operations below is part of the interface between the
// libraries and every implementation keeps it.

#include <memory>
#include <set>
#include <string>

namespace opf {
class delta;
class model;
class object;
}  // namespace opf

namespace dbf {

class context {
public:
    context() = default;
    context(const context&) {}
    context& operator=(const context&) { return *this; }
    virtual ~context() {}

    // The model that is generated or reverse engineered.
    virtual opf::model* model() const = 0;
    // True once the user asked to stop; the drivers ask before each object.
    virtual bool is_cancelled() const = 0;
    // One progress or information text; the generator's lines end with "\n".
    virtual void write_message(const std::string& text) = 0;
    virtual void write_error(const std::string& text) = 0;
    virtual void write_warning(const std::string& text) = 0;
    // A new progress range of `total` steps advanced `step` at a time; a total
    // of 0 or less only resets the display.
    virtual void set_new_progress_range(long total, long step) = 0;
    virtual void advance_progress(long steps) = 0;
};

// What one DDL generation is about: the model, the option set, and either
// the objects of a forward script or the transaction summary of an alter
// script.
class sg_context : public context {
public:
    sg_context() = default;
    sg_context(const sg_context& other) : context(other) {}
    sg_context& operator=(const sg_context&) { return *this; }
    ~sg_context() override {}

    virtual void set_model(opf::model* model) = 0;
    // The model subset (meta type 4) a forward script is limited to, or null.
    virtual void set_model_subset(opf::object* subset) = 0;
    // The option set (meta type 60), or null for the model's current one.
    virtual void set_option_set(opf::object* option_set) = 0;
    virtual const opf::object* option_set() const = 0;
    virtual const opf::object* model_subset() const = 0;
    virtual bool is_alter_script_context() const = 0;
    // The objects a forward script covers.
    virtual const std::set<const opf::object*>& objects() const = 0;
    // The changes an alter script is generated from; empty for a forward script.
    virtual std::shared_ptr<opf::delta> transaction_summary() const = 0;
};

}  // namespace dbf
