#include "documents/document_template.h"

#include <QStringList>

#include "documents/child_frame.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "frame/main_frame.h"
#include "opf/object.h"
#include "opf/object_names.h"

namespace qm::shell {
CnubixDocTemplate::CnubixDocTemplate(CMultDocManager& manager, QString documentStrings)
    : manager_(manager), strings_(std::move(documentStrings)) {}

CnubixDocTemplate::~CnubixDocTemplate() = default;

QString CnubixDocTemplate::documentString(int index) const {
    const QStringList fields = strings_.split('\n');
    if (index < 0 || index >= fields.size()) return {};
    QString field = fields[index];
    if (index == filterExt) {
        const int separator = field.indexOf(';');
        if (separator >= 0 && field.mid(separator + 1, 1) != "*") field.insert(separator + 1, '*');
    }
    return field;
}

CnubixDocTemplate::Confidence CnubixDocTemplate::matchDocType(const QString& path, CnubixDoc** match) const {
    if (match != nullptr) *match = nullptr;
    for (const auto& document : documents_) {
        if (document->pathName() == path) {
            if (match != nullptr) *match = document.get();
            return yesAlreadyOpen;
        }
    }
    const QString filter = documentString(filterExt);
    if (filter.isEmpty()) return yesAttemptForeign;
    const int dot = path.lastIndexOf('.');
    if (dot < 0) return yesAttemptForeign;
    const QString extension = path.mid(dot);
    const int separator = filter.indexOf(';');
    if (separator < 0)
        return extension.compare(filter, Qt::CaseInsensitive) == 0 ? yesAttemptNative : yesAttemptForeign;
    const QString first = filter.left(separator);
    const QString second = filter.mid(separator + 2);  // after ";*"
    if (extension.compare(first, Qt::CaseInsensitive) == 0 || extension.compare(second, Qt::CaseInsensitive) == 0)
        return yesAttemptNative;
    return yesAttemptForeign;
}

CnubixDoc* CnubixDocTemplate::openDocumentFile(const QString& path, bool /*addToRecentFiles*/, bool makeVisible) {
    // Documents are no files: nothing goes to the recent-file list.
    opf::object* opening = manager_.openingModelView();
    if (path.isEmpty()) {
        // A new diagram window: hidden only for a diagram of an internal model subset.
        const opf::object* owner = opening != nullptr ? opening->owner() : nullptr;
        const bool visible = owner == nullptr || owner->type() != kInternalModelSubsetType;
        return makeDocument({}, visible);
    }
    if (path.endsWith("--")) {
        QString name = path;
        if (opening != nullptr)
            name = QString::fromStdString(opf::object_name(opening->owner())) + '.' +
                   QString::fromStdString(opf::object_name(opening));
        return makeDocument(name, makeVisible);
    }
    // A model file: the frame decides whether it opens here or in a
    // program of its own, as for every model file the user opens.
    if (manager_.frame().openModelFileForUser(path) == CMainFrame::ModelFileOpening::notOpened) {
        // Told to the user by the frame; the program goes on with what it had.
    }
    return nullptr;
}

CnubixDoc* CnubixDocTemplate::makeDocument(const QString& path, bool visible) {
    auto& document = documents_.emplace_back(std::make_unique<CnubixDoc>(*this, manager_.openingModelView()));
    document->setPathName(path);
    manager_.attachFrame(*document, visible);
    return document.get();
}

void CnubixDocTemplate::removeDocument(CnubixDoc* document) {
    for (auto it = documents_.begin(); it != documents_.end(); ++it) {
        if (it->get() != document) continue;
        // Deleted later: the closing window may still be reading it.
        it->release()->deleteLater();
        documents_.erase(it);
        return;
    }
}

}  // namespace qm::shell
