#include "com/class_registration.h"

#include <string>

namespace tpx {

ScriptClassRegistration::ScriptClassRegistration(std::string_view className,
                                                 qm::automation::ClassRegistry::Factory factory) {
    qm::automation::ClassRegistry::global().registerClass("TPX." + std::string(className), kScriptClassVersion,
                                                          std::move(factory));
}

}  // namespace tpx
