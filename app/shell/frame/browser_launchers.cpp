#include "frame/browser_launchers.h"

#include <utility>

namespace qm::shell {
namespace {

struct Launchers {
    ModelBrowserLauncher objects;
    ModelBrowserLauncher metaModel;
};

Launchers& stored() {
    static Launchers launchers;
    return launchers;
}

}  // namespace

void registerModelBrowserLaunchers(ModelBrowserLauncher objects, ModelBrowserLauncher metaModel) {
    stored() = {std::move(objects), std::move(metaModel)};
}

const ModelBrowserLauncher& modelBrowserLauncher() { return stored().objects; }
const ModelBrowserLauncher& metaModelBrowserLauncher() { return stored().metaModel; }

namespace {

PrivilegeTargetPicker& storedPicker() {
    static PrivilegeTargetPicker picker;
    return picker;
}

ModelObjectPicker& storedObjectPicker() {
    static ModelObjectPicker picker;
    return picker;
}

}  // namespace

void registerPrivilegeTargetPicker(PrivilegeTargetPicker picker) { storedPicker() = std::move(picker); }

const PrivilegeTargetPicker& privilegeTargetPicker() { return storedPicker(); }

void registerModelObjectPicker(ModelObjectPicker picker) { storedObjectPicker() = std::move(picker); }

const ModelObjectPicker& modelObjectPicker() { return storedObjectPicker(); }

}  // namespace qm::shell
