#pragma once
// The program's application-wide state: the one current model, the file it
// came from, and the model made by the last New Model while nothing was
// done to it yet. It observes the current model and tells the windows when
// a change of it ended, so that they follow edits, undo and redo alike.

#include <QImage>
#include <QObject>
#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "opf/model.h"
#include "opf/object.h"
#include "opf/observer.h"
#include "selection/selection_history.h"

namespace qm::shell {

class nubixSingleton : public QObject, public opf::observer {
    Q_OBJECT
public:
    static nubixSingleton& instance();

    opf::model* currentModel() const { return currentModel_; }
    const QString& currentPath() const { return currentPath_; }
    // The model made by the last New Model, while it is still current.
    opf::model* blankModel() const { return blankModel_; }

    // Makes the model current (the previous one is closed and deleted).
    // Null closes the current model and leaves none.
    void setCurrentModel(opf::model* model, const QString& path);
    // The current model was saved under another name.
    void setCurrentPath(const QString& path);
    // A new current model of the default database kind: derived from the
    // template file when one is named (it records the file as its Model
    // Source), else an empty one. Null when none was made.
    opf::model* newModel(const QString& templatePath);

    // What the user selected before, for Previous and Next Selection.
    SelectionHistory& selectionHistory() { return selectionHistory_; }

    // Whether the current model holds changes its file lacks.
    bool hasUnsavedChanges() const;
    // Counts the current model as unsaved whatever its history says (a model
    // recovered after a crash); cleared by a save and when another model or
    // path becomes current.
    void setUnsavedMark(bool unsaved) { unsavedMark_ = unsaved; }

    // The decoded pictures of the current model's User Defined Icons, kept
    // in step with their "Image Data". Null for an icon without a picture
    // (no data, or data no image format reads).
    const QImage* userIcon(const opf::object* icon) const;
    // Decodes the icon's picture anew and watches the icon; false when it
    // has none.
    bool loadUserIcon(opf::object* icon);
    // Forgets every picture and stops watching the icons.
    void clearUserIcons();

    // The scope of the live model's change script: "All Changes", "Last N
    // Changes" (N the count) or "From Change"; kept in each model's
    // workspace file.
    const QString& alterScopeName() const { return alterScopeName_; }
    void setAlterScopeName(const QString& name) { alterScopeName_ = name; }
    int alterScopeCount() const { return alterScopeCount_; }
    void setAlterScopeCount(int count) { alterScopeCount_ = count; }
    // The transaction "From Change" starts at (id 0: none chosen) and its
    // name; they last one run of the change-script sheet.
    std::uint32_t fromChangeId() const { return fromChangeId_; }
    void setFromChangeId(std::uint32_t id) { fromChangeId_ = id; }
    const QString& fromChangeName() const { return fromChangeName_; }
    void setFromChangeName(const QString& name) { fromChangeName_ = name; }

    bool notify(opf::subject& sender, const opf::message& msg) override;

signals:
    // The current model changed (it may be null).
    void currentModelChanged(opf::model* model);
    // The file of the current model changed name.
    void currentPathChanged(const QString& path);
    // Told once per setCurrentModel, when the model (or none) and its path
    // are in place, after the previous model was closed.
    void modelMadeCurrent(opf::model* model);
    // A change of the current model ended (a transaction, an undo, a redo);
    // sent while the change's end is being told, before anything else runs.
    void modelEdited();
    // The current model's database was replaced (by an edit, undo or redo);
    // told once, when the change that replaced it ended. `previousType` is
    // the kind it had (34, the generic database, when it had none).
    void databaseChanged(std::uint32_t previousType);
    // The current model's notation changed (0 IDEF1X, 1 IE, 2 Barker, 3 UML).
    void notationChanged(int notation);
    // Model subsets joined the current model (made, or brought back by undo
    // or redo); told by their object ids once the change that added them
    // ended, after modelEdited, so that their diagrams open.
    void modelSubsetsAdded(const std::vector<std::uint32_t>& subsetIds);

public slots:
    // Called after undo and redo, which send no end of transaction.
    void announceModelEdited();
    // Undo or redo steps run between the two calls tell the windows once,
    // at the end, after the last step: the ends they replay tell nothing.
    void beginAnnouncedSteps() { ++announcedSteps_; }
    void endAnnouncedSteps() {
        --announcedSteps_;
        announceModelEdited();
    }

private:
    nubixSingleton() = default;
    void closeModel(opf::model* model);
    // Tells a replaced database once the change that replaced it is over.
    void settleDatabaseChange();
    // Tells the model subsets added once the change that added them is over.
    void settleAddedSubsets();
    // A picture changed: every object that shows the icon is told.
    void tellUserIconUsers(opf::object* icon);
    void forgetUserIcon(opf::object* icon);

    opf::model* currentModel_ = nullptr;
    opf::model* blankModel_ = nullptr;
    QString currentPath_;
    QString alterScopeName_ = QStringLiteral("All Changes");
    int alterScopeCount_ = 1;
    std::uint32_t fromChangeId_ = 0;
    QString fromChangeName_;
    SelectionHistory selectionHistory_;
    bool unsavedMark_ = false;
    // The icons watched, with their pictures when they have one.
    std::map<const opf::object*, QImage> userIcons_;
    // A change of the model's database waits for the end of its transaction,
    // when the model holds the new database's objects.
    bool databaseChangePending_ = false;
    std::uint32_t previousDatabaseType_ = kGenericDatabase;
    // The ids of the model subsets added by the change going on.
    std::vector<std::uint32_t> addedSubsets_;
    int announcedSteps_ = 0;
    static constexpr std::uint32_t kGenericDatabase = 34;
};

}  // namespace qm::shell
