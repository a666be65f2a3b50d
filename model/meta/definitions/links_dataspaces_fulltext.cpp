// Type definitions of shortcut links, dataspace users, group-buffer-pool options and full-text indexes.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Full Text Index (194): not written yet.
void define_full_text_index() {}

// SQS Dataspace User (195): not written yet.
void define_sqs_dataspace_user() {}

// Shortcut Link (204): not written yet.
void define_shortcut_link() {}

// DB2_ZOS_USINGFREEGBPCACHE (239): not written yet.
void define_db2_zos_usingfreegbpcache() {}

}  // namespace nbx::definitions
