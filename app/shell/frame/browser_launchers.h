#pragma once
// Where the frame's "Model &Browser" and "&Meta Model Browser" commands get
// their dialog: the program's explorer library registers the launchers at
// start-up; without one the command stays disabled.

#include <functional>

namespace opf {
class model;
}

namespace qm::shell {

class CMainFrame;

// Opens the browser on the model in the frame's window.
using ModelBrowserLauncher = std::function<void(CMainFrame& frame, opf::model* model)>;
// Empty launchers take the commands away again.
void registerModelBrowserLaunchers(ModelBrowserLauncher objects, ModelBrowserLauncher metaModel);
const ModelBrowserLauncher& modelBrowserLauncher();
const ModelBrowserLauncher& metaModelBrowserLauncher();

}  // namespace qm::shell
