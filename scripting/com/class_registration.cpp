#include "com/class_registration.h"

#include <algorithm>
#include <array>
#include <string>

namespace tpx {
namespace {

// The classes a model's own scripts (templates, Pre and Post Scripts,
// computed properties) may create: the script context the templates start
// from and classes that, made by a script, wrap nothing. Every other class,
// and every class added later until it is named here, is for outside
// automation programs only: the script framework loads, saves, closes and
// deletes models, and the collection of open models reaches models other than
// the one a script works on.
constexpr std::array<std::string_view, 16> kOpenToModelScripts = {
    "ScriptContext",
    "ScriptDocument",
    "QMObject",
    "QMObjectCollection",
    "QMProperty",
    "QMPropertyCollection",
    "QMPropertyValue",
    "QMVectorPropertyValue",
    "QMModel",
    "QMMetaModel",
    "QMMetaObject",
    "QMMetaProperty",
    "QMMetaObjectCollection",
    "QMMetaPropertyCollection",
    "ChildOrderItem",
    "ChildOrderItemCollection",
};

qm::automation::ClassAccess accessOf(std::string_view className) {
    return std::ranges::find(kOpenToModelScripts, className) != kOpenToModelScripts.end()
               ? qm::automation::ClassAccess::everyScript
               : qm::automation::ClassAccess::trustedScriptsOnly;
}

}  // namespace

ScriptClassRegistration::ScriptClassRegistration(std::string_view className,
                                                 qm::automation::ClassRegistry::Factory factory) {
    qm::automation::ClassRegistry::global().registerClass("TPX." + std::string(className), kScriptClassVersion,
                                                          std::move(factory), accessOf(className));
}

}  // namespace tpx
