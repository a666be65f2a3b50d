#include "database_reader.h"

#include <algorithm>

#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "run_context.h"

namespace qm::wizards {

WindowReverseContext::WindowReverseContext(opf::model* model, opf::meta_types_filter::filter_item selection,
                                           std::vector<std::string> owners, RunLog& log)
    : owner_re_context(model, std::move(selection), std::move(owners)), log_(log) {}

bool WindowReverseContext::is_cancelled() const { return log_.cancelRequested(); }

void WindowReverseContext::write_message(const std::string& text) {
    if (!text.empty()) log_.log(QString::fromStdString(text).trimmed());
}
void WindowReverseContext::write_error(const std::string& text) { log_.error(QString::fromStdString(text).trimmed()); }
void WindowReverseContext::write_warning(const std::string& text) {
    log_.warning(QString::fromStdString(text).trimmed());
}

void WindowReverseContext::set_new_progress_range(long total, long) {
    total_ = std::max(0L, total);
    done_ = 0;
    log_.progress(0, static_cast<int>(std::min<long>(total_, 1L << 30)));
}

void WindowReverseContext::advance_progress(long steps) {
    done_ = std::min(done_ + steps, total_);
    log_.progress(static_cast<int>(std::min<long>(done_, 1L << 30)), static_cast<int>(std::min<long>(total_, 1L << 30)));
}

opf::meta_types_filter::filter_item defaultReadSelection() {
    namespace mt = nbx::meta_type;
    opf::meta_types_filter::filter_item selection;
    selection.type = opf::meta_type::model;
    for (std::uint32_t type : {mt::schema, mt::tablespace, mt::type, mt::column_template, mt::table, mt::pgsql_rule,
                               mt::view, mt::materialized_view, mt::sequence, mt::function, mt::procedure, mt::role,
                               mt::user}) {
        opf::meta_types_filter::filter_item item;
        item.type = type;
        if (type == mt::table)
            for (std::uint32_t under : {mt::index, mt::relation, mt::trigger}) {
                opf::meta_types_filter::filter_item child;
                child.type = under;
                item.childs.push_back(child);
            }
        selection.childs.push_back(item);
    }
    const auto byType = [](const auto& a, const auto& b) { return a.type < b.type; };
    for (auto& item : selection.childs) std::sort(item.childs.begin(), item.childs.end(), byType);
    std::sort(selection.childs.begin(), selection.childs.end(), byType);
    return selection;
}

opf::model* newModelOfKind(std::uint32_t kind) {
    const std::uint32_t saved = nbx::NBXModel::m_defaultDatabaseType;
    nbx::NBXModel::m_defaultDatabaseType = kind;
    opf::object* root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
    nbx::NBXModel::m_defaultDatabaseType = saved;
    return root != nullptr ? root->model() : nullptr;
}

}  // namespace qm::wizards
