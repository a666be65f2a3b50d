#include "cluster_engine.h"

#include <QComboBox>
#include <QLineEdit>
#include <array>

#include "framework/page_ids.h"
#include "nbx/property_translator.h"
#include "nbx/selection.h"
#include "opf/object.h"
#include "opf/property.h"

namespace qm::pages::storage {
namespace {

// The engine values of NDB and NDBCLUSTER.
constexpr std::array<std::int32_t, 2> kClusterEngines{9, 10};

}  // namespace

void fillClusterEngines(CnubixPropPage& page, int comboId) {
    auto* combo = qobject_cast<QComboBox*>(page.control(comboId));
    const opf::object* first = page.firstObject();
    if (combo == nullptr || first == nullptr) return;
    combo->clear();
    for (const std::int32_t value : kClusterEngines) {
        std::string text;
        const opf::int_property property(value);
        if (nbx::NBXPropertyTranslator::instance().getStringValue(first->type(), clusterEngineProperty, text, &property,
                                                                  page.dbmsType()))
            combo->addItem(QString::fromStdString(text));
    }
}

void showClusterEngine(CnubixPropPage& page, int comboId) {
    auto* combo = qobject_cast<QComboBox*>(page.control(comboId));
    if (combo == nullptr) return;
    bool differs = false;
    const std::string text = nbx::NBXObjects::propertyAsString(page.objects(), clusterEngineProperty, &differs);
    combo->setCurrentIndex(differs ? -1 : combo->findText(QString::fromStdString(text)));
}

void showCommonText(CnubixPropPage& page, int editId, std::uint32_t propertyId) {
    auto* edit = qobject_cast<QLineEdit*>(page.control(editId));
    if (edit == nullptr) return;
    bool differs = false;
    const std::string text = nbx::NBXObjects::propertyAsString(page.objects(), propertyId, &differs);
    const QString shown = differs ? QString(multipleText) : QString::fromStdString(text);
    if (edit->text() != shown) edit->setText(shown);
}

}  // namespace qm::pages::storage
