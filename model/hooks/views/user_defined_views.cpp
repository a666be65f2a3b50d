#include "nbx/user_defined_views.h"

#include "hooks/views/view_or_mview.h"

namespace nbx {

bool NBXUserDefinedViews::isUserDefinedView(const opf::object* view) {
    return views::NBXViewOrMView::isUserDefinedView(view);
}

bool NBXUserDefinedViews::parseUserDefinedViewSQL(opf::object* view) {
    return views::NBXViewOrMView::parseUserDefinedViewSQL(view);
}

}  // namespace nbx
