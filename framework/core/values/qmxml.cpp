// Where the values find the XML callbacks the framework keeps. A plain
// pointer: everything runs on the user-interface thread.

#include "opf/qmxml.h"

namespace opf {

namespace {
const qmxml* installed_callbacks = nullptr;
}  // namespace

qmxml::~qmxml() = default;

const qmxml* current_xml_callbacks() { return installed_callbacks; }

void set_current_xml_callbacks(const qmxml* callbacks) { installed_callbacks = callbacks; }

}  // namespace opf
