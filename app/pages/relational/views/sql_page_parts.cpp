#include "sql_page_parts.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"

namespace qm::pages {

QString databaseLanguage(const opf::object* o) {
    opf::model* m = o != nullptr ? o->model() : nullptr;
    const opf::object* database = m != nullptr ? nbx::NBXModel::database(m) : nullptr;
    const opf::meta_object* meta = database != nullptr ? nbx::NBXObject::metaObject(database) : nullptr;
    return meta != nullptr ? QString::fromStdString(meta->name()) : QString("SQL");
}

QToolBar* makeCommandBar(QWidget& parent, const char* name, std::span<const SqlCommandText> texts,
                         std::map<int, QAction*>& commands, const std::function<void(int)>& run) {
    auto* bar = new QToolBar(&parent);
    bar->setObjectName(name);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const SqlCommandText& c : texts) {
        if (c.id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = bar->addAction(QString::fromUtf8(c.text));
        action->setObjectName(QString("command%1").arg(c.id));
        action->setData(c.id);
        action->setToolTip(QString::fromUtf8(c.tooltip));
        action->setCheckable(c.checkable);
        const int commandId = c.id;
        QObject::connect(action, &QAction::triggered, bar, [run, commandId] { run(commandId); });
        commands[c.id] = action;
    }
    return bar;
}

QVBoxLayout* rowsBeforeSections(QWidget& page, int& at) {
    auto* sections = page.findChild<QWidget*>("pageSections");
    QWidget* content = sections != nullptr ? sections->parentWidget() : nullptr;
    auto* rows = content != nullptr ? qobject_cast<QVBoxLayout*>(content->layout()) : nullptr;
    if (rows != nullptr) at = rows->indexOf(sections);
    return rows;
}

void releaseClosingStretch(QVBoxLayout& rows) {
    if (QLayoutItem* last = rows.itemAt(rows.count() - 1); last != nullptr && last->spacerItem() != nullptr)
        rows.setStretch(rows.count() - 1, 0);
}

}  // namespace qm::pages
