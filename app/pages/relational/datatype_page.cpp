#include "datatype_page.h"

#include <QLineEdit>
#include <memory>

#include "datatype_sizes.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_datatype.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "nbx/selection.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "prop_vis_generic.h"
#include "prop_vis_handler.h"

namespace qm::pages {
namespace {

constexpr std::uint32_t kDatatype = 236;
constexpr std::uint32_t kMetaDatatype = 235;
constexpr std::uint32_t kLength = 874;
constexpr std::uint32_t kPrecision = 232;
constexpr std::uint32_t kScale = 233;
constexpr std::int64_t noLimit = CPPPropVis_NumericEdit::noLimit;

std::uint32_t propertyOf(int controlId) {
    switch (controlId) {
    case CnubixDatatypePP::lengthEdit: return kLength;
    case CnubixDatatypePP::precisionEdit: return kPrecision;
    case CnubixDatatypePP::scaleEdit: return kScale;
    default: return 0;
    }
}

// SQL Server keeps a precision of 0 for these types: it is their seconds'
// fraction, not a missing size.
bool keepsZeroPrecision(const opf::object* type) {
    if (type == nullptr || !nbx::NBXObject::isSQLServer(type)) return false;
    const QString name = QString::fromStdString(opf::object_name(type));
    return name.compare(QLatin1String("datetime2"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("time"), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool CnubixDatatypePP::applyThroughHandler(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) {
    CPPPropVis* descriptor = handler.descriptor();
    if (descriptor != nullptr && propertyOf(descriptor->controlId) != 0)
        return applySize(handler, descriptor->controlId);
    return CnubixPropPage::applyThroughHandler(handler, fromNotify, notifyCode);
}

bool CnubixDatatypePP::applySize(CPPPropVisHandler& handler, int controlId) {
    setEditing(false);
    auto* edit = qobject_cast<QLineEdit*>(handler.window());
    const selection& edited = objects();
    opf::object* first = firstObject();
    if (edit == nullptr || first == nullptr) return false;
    const std::uint32_t propertyId = propertyOf(controlId);
    const auto showStored = [&] {
        PropVisRefreshContext again;
        again.changedPropertyId = propertyId;
        handler.descriptor()->refresh(handler, again);
    };
    const std::string typed = edit->text().trimmed().toStdString();
    if (typed == kMultipleText) {
        showStored();
        return false;
    }
    // The first object's datatype decides, as the row shows its sizes.
    opf::object* type = nbx::NBXObjects::referenceProp({first}, kDatatype, nullptr);
    nbx::NBXMetaDatatype datatype;
    if (type == nullptr || !nbx::getPropValue(type, kMetaDatatype, datatype)) {
        showStored();
        return false;
    }
    const std::uint32_t db = dbmsType();
    SizeEdit answer;
    if (propertyId == kLength) {
        const LengthRules rules{nbx::NBXObject::isSQLServer(first),
                                nbx::NBXDatabase::allowsDatatypeLengthModifiers(db)};
        answer = parseDatatypeLength(typed, rules, {datatype.requiresLen(), datatype.maxLen()});
    } else if (propertyId == kPrecision) {
        answer =
            parseDatatypePrecision(typed, keepsZeroPrecision(type), {datatype.requiresPrecis(), datatype.maxPrecis()});
    } else {
        answer = parseDatatypeScale(typed, {datatype.requiresScale(), datatype.maxScale()});
    }
    bool changed = false;
    switch (answer.action) {
    case SizeAction::set: {
        // Built by the property's own type (64 bits for the length, 32 for
        // the others), then set as a change named after the objects' type
        // ("Change Column Datatype Length").
        std::string text = std::to_string(answer.value);
        std::unique_ptr<opf::abstract_property> value;
        changed = nbx::NBXObjects::setNumericPropFromString(edited, propertyId, text, false, noLimit, noLimit, nullptr,
                                                            0, 0, &value) &&
                  value != nullptr && nbx::NBXObjects::changeProp(edited, propertyId, *value);
        break;
    }
    case SizeAction::remove:
        changed =
            nbx::NBXObjects::hasLocalProperty(edited, propertyId) && nbx::NBXObjects::deleteProp(edited, propertyId);
        break;
    case SizeAction::refuse:
        nbx::NBXException::showWarning(answer.reason, nbx::NBXException::MsgBoxExclamationOk);
        break;
    case SizeAction::restore: break;
    }
    showStored();
    return changed;
}

}  // namespace qm::pages
