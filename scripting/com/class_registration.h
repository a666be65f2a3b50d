#pragma once
// The script classes are created by ProgID, "TPX.<Class>" and
// "TPX.<Class>.1", through the automation layer's class registry that
// CreateObject reads; a class registers itself when the library loads:
//
//   const ScriptClassRegistration registered("QMObject", [] { return DispatchPtr(TPXObject::CreateUnbound()); });
//
// No system registry, type library or unload entry points: the registry of
// the process is all a script can create from. A model's own scripts run
// untrusted and create only the classes that reach no further than the model
// they work on (the list in class_registration.cpp); outside automation
// programs create every class.

#include <string_view>

#include "qm/automation/class_registry.h"

namespace tpx {

// The one version every class of the engine has.
inline constexpr std::int32_t kScriptClassVersion = 1;

struct ScriptClassRegistration {
    ScriptClassRegistration(std::string_view className, qm::automation::ClassRegistry::Factory factory);
};

}  // namespace tpx
