#include "dbf/dbf_error_output.h"

#include "dbf/context.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace dbf {

dbf_error_output::~dbf_error_output() = default;

void dbf_error_output::Output(const std::string& message) {
    if (context_ == nullptr) return;
    if (current_object == nullptr) {
        context_->write_error(message);
        return;
    }
    // The type as the object's own model names it, then the object's path.
    std::string type_name;
    if (opf::model* model = current_object->model())
        if (const opf::meta_object* meta = model->meta_model().meta_object(current_object->type()))
            type_name = meta->name();
    context_->write_error(type_name + " " + opf::object_full_path_name(current_object) + ": " + message);
}

}  // namespace dbf
