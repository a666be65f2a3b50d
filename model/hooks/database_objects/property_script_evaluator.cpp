#include "nbx/property_script_evaluator.h"

namespace nbx {
namespace {

property_script_evaluator*& installedEvaluator() {
    static property_script_evaluator* installed = nullptr;
    return installed;
}

}  // namespace

property_script_evaluator* installPropertyScriptEvaluator(property_script_evaluator* evaluator) {
    property_script_evaluator* replaced = installedEvaluator();
    installedEvaluator() = evaluator;
    return replaced;
}

property_script_evaluator* propertyScriptEvaluator() { return installedEvaluator(); }

}  // namespace nbx
