#pragma once
// The sink a generator gives the script engine: each script error reaches the
// generation context's write_error, prefixed with the type and the path of
// the object whose template was being evaluated.

#include <string>

#include "tpx/script_evaluator.h"

namespace opf {
class object;
}

namespace dbf {

class context;

class dbf_error_output : public tpx::ErrorOutput {
public:
    dbf_error_output(context* context, const opf::object* current_object)
        : context_(context), current_object(current_object) {}
    ~dbf_error_output() override;

    void Output(const std::string& message) override;

    void set_context(context* context) { context_ = context; }

private:
    context* context_;

public:
    // The object under evaluation; null between evaluations.
    const opf::object* current_object;
};

}  // namespace dbf
