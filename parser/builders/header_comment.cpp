#include "header_comment.h"

#include "cursor.h"
#include "model_edits.h"
#include "nbx/database.h"
#include "nbx/model.h"
#include "opf/object.h"
#include "property_ids.h"

namespace qmparser {

void apply_header_comment(std::string_view text, std::optional<std::size_t> statement_start, opf::object* o) {
    if (!statement_start || *statement_start > text.size()) return;
    const std::string_view before = text.substr(0, *statement_start);
    bool holds_more_than_blanks = false;
    for (char c : before) holds_more_than_blanks = holds_more_than_blanks || !is_blank(c);
    if (!holds_more_than_blanks) return;
    const std::uint32_t database = nbx::NBXModel::databaseType(o->model());
    if (!nbx::NBXDatabase::supportsObjectProperty(database, o->type(), prop::header_comment)) return;
    (void)set_text(o, prop::header_comment, before);  // a refused comment is passed over
}

}  // namespace qmparser
