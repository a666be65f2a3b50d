#pragma once
// The evaluator of templates that model objects keep in their properties (a
// Create Script or an RTF note with "<%" markers, a check's search
// condition), read through their evaluated counterparts (Evaluated Create
// Script, Evaluated RTF Note, Condition). The script engine installs one when
// it loads; until then none is installed and such a read shows what is
// stored.
//
// What the engine promises for every run, since the templates come from
// model files of any origin: it creates no file, shell, process or network
// object, and ends within a bounded time and nesting depth with an error
// instead of running on. The domain library itself refuses a template that
// reads its own evaluated property while it runs: that read yields no value.

#include <cstdint>
#include <string>

namespace opf {
class object;
}

namespace nbx {

class property_script_evaluator {
public:
    property_script_evaluator() = default;
    property_script_evaluator(const property_script_evaluator&) = delete;
    property_script_evaluator& operator=(const property_script_evaluator&) = delete;
    virtual ~property_script_evaluator() = default;

    // Runs the template held in the object's `source_property` with the
    // object as the script's object and the model's current forward option
    // set. True with the output in `result`; false when there is no template
    // or the run failed.
    virtual bool evaluate(const opf::object& o, std::uint32_t source_property, std::string& result) = 0;
};

// The installed evaluator, or null. Install answers the one it replaces; the
// caller keeps ownership and uninstalls (installs null) before it goes.
property_script_evaluator* installPropertyScriptEvaluator(property_script_evaluator* evaluator);
property_script_evaluator* propertyScriptEvaluator();

}  // namespace nbx
