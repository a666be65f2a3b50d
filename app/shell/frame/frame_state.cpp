#include "frame/frame_state.h"

#include <array>

namespace qm::shell {
namespace {

struct ToolIds {
    ObjectToolFamily family;
    int idef1x;  // notation 0
    int ie;      // notation 1
    int uml;     // notation 3
    int other;   // any other notation; 0: keeps its id (and is hidden)
};

constexpr auto kObjectToolIds = std::to_array<ToolIds>({
    {ObjectToolFamily::table, 32858, 33234, 33239, 33239},
    {ObjectToolFamily::view, 32874, 33235, 33240, 33240},
    {ObjectToolFamily::nonIdentifyingRelation, 32878, 33236, 33356, 33241},
    {ObjectToolFamily::identifyingRelation, 32868, 33237, 33355, 33242},
    {ObjectToolFamily::selectFromRelation, 32877, 33238, 33243, 33243},
    {ObjectToolFamily::manyToManyRelation, 2226, 33368, 33370, 33367},
    {ObjectToolFamily::supertypeSubtypeRelation, 2228, 33369, 33371, 0},
});

bool notationWithSubtypes(int notation) { return notation == 0 || notation == 1 || notation == 3; }

}  // namespace

int objectToolId(ObjectToolFamily family, int notation, int currentId) {
    for (const ToolIds& ids : kObjectToolIds) {
        if (ids.family != family) continue;
        switch (notation) {
        case 0: return ids.idef1x;
        case 1: return ids.ie;
        case 3: return ids.uml;
        default: return ids.other != 0 ? ids.other : currentId;
        }
    }
    return currentId;
}

bool objectToolShown(ObjectToolFamily family, bool physical, bool hasModel, int notation) {
    switch (family) {
    case ObjectToolFamily::view:
    case ObjectToolFamily::selectFromRelation: return physical;
    case ObjectToolFamily::manyToManyRelation: return !physical;
    case ObjectToolFamily::supertypeSubtypeRelation: return !physical && hasModel && notationWithSubtypes(notation);
    default: return true;
    }
}

QString zoomText(int percent) { return QString::number(percent) + '%'; }

QStringList zoomComboEntries() { return {"200%", "150%", "125%", "100%", "75%", "50%", "25%", "10%"}; }

int zoomPercentOf(const QString& text) {
    QString digits = text.trimmed();
    if (digits.endsWith('%')) digits.chop(1);
    bool ok = false;
    const int percent = digits.trimmed().toInt(&ok);
    return ok && percent > 0 ? percent : 0;
}

}  // namespace qm::shell
