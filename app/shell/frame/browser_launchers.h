#pragma once
// Where the frame's "Model &Browser" and "&Meta Model Browser" commands get
// their dialog: the program's explorer library registers the launchers at
// start-up; without one the command stays disabled.

#include <functional>
#include <vector>

class QWidget;

namespace opf {
class model;
class object;
}

namespace qm::shell {

class CMainFrame;

// Opens the browser on the model in the frame's window.
using ModelBrowserLauncher = std::function<void(CMainFrame& frame, opf::model* model)>;
// Empty launchers take the commands away again.
void registerModelBrowserLaunchers(ModelBrowserLauncher objects, ModelBrowserLauncher metaModel);
const ModelBrowserLauncher& modelBrowserLauncher();
const ModelBrowserLauncher& metaModelBrowserLauncher();

// The model browser as the picker of the object a privilege is granted on,
// the preselected object (or none) selected at first: the objects picked,
// empty when cancelled. Without a registered picker the pages use their own.
using PrivilegeTargetPicker =
    std::function<std::vector<opf::object*>(opf::model* model, const opf::object* preselected, QWidget* parent)>;
void registerPrivilegeTargetPicker(PrivilegeTargetPicker picker);
const PrivilegeTargetPicker& privilegeTargetPicker();

// The model browser as the picker of any one object of the model (a link's
// target, say), the preselected object selected at first: the objects
// picked, empty when cancelled. Without one the pages use their own list.
using ModelObjectPicker = PrivilegeTargetPicker;
void registerModelObjectPicker(ModelObjectPicker picker);
const ModelObjectPicker& modelObjectPicker();

}  // namespace qm::shell
