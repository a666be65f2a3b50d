#pragma once
// The table through which the domain library asks or tells the user: the
// program registers one handler per kind of question at start-up; a library
// code path builds the question's data and hands it to the handler of its
// kind. Without a handler there is no question: the caller takes the answer
// it documents as its default, and nothing is shown.
//
// A handler is looked up each time a question is asked, so one registered
// (or replaced) after the library first asked is the one that answers.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "nbx/unique_name_option.h"

namespace opf {
class object;
}

namespace nbx::NBXException {

enum ExceptionType : std::int32_t {
    FKReplace = 1,
    RelIllegalCycle = 2,
    ObjectTypeChanged = 3,
    ReferencedObjectBeingDeleted = 4,
    NonUniqueName = 5,
    MessageBox = 7,
    YesNoCancel = 8,
    YesNoAskAgain = 9,
};

// The answers handlers give and askers read (2 is not used).
enum ExceptionResult : std::int32_t {
    Acknowledged = 0,     // the "yes, go on" of types 3 and 4
    Yes = 1,              // types 8 and 9
    NoOrCancel = 3,       // types 3, 4, 8 and 9
    ReplaceExisting = 4,  // type 1
    RenameExisting = 5,
    RenameMigrating = 6,
    CancelMigration = 7,
    UseExisting = 8,
    GiveUpName = 9,  // type 5
    NewNameChosen = 10,
};

// The kind of box the host is asked to show; handlers of warnings may ignore it.
enum ExceptionMsgBoxType : std::int32_t {
    MsgBoxOk = 0,
    MsgBoxPasteTypeConflict = 8,  // a pasted Type conflicts with the existing one of its name
    MsgBoxWarningOk = 9,
    MsgBoxInvalidPageSize = 16,  // a page size that is not 4K, 8K, 16K or 32K
    MsgBoxExclamationOk = 17,
    MsgBoxKeptEditedScripts = 20,  // master script files kept because the user changed them
};

// The base of every question's data.
class exception_data {
public:
    exception_data() = default;
    exception_data(const exception_data&) = default;
    exception_data& operator=(const exception_data&) = default;
    virtual ~exception_data() = default;
};

// A text the host shows with an OK button; the answer is not used.
class NBXMessageBoxException final : public exception_data {
public:
    NBXMessageBoxException(std::string text, ExceptionMsgBoxType box) : text_(std::move(text)), box_(box) {}
    const std::string& text() const { return text_; }
    ExceptionMsgBoxType box() const { return box_; }

private:
    std::string text_;
    ExceptionMsgBoxType box_;
};

// The question asked before an object Type takes another kind while objects
// depend on it being an object Type; the answer `no` keeps its kind.
class NBXObjectTypeChangedException final : public exception_data {
public:
    static constexpr std::int32_t no = 3;
    explicit NBXObjectTypeChangedException(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The question asked before an object that others still depend on is
// deleted; the answer `no` keeps the object.
class NBXReferencedObjectBeingDeletedException final : public exception_data {
public:
    static constexpr std::int32_t no = 3;
    explicit NBXReferencedObjectBeingDeletedException(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// A name that is not unique: the host may give another name, another schema
// or no schema (answer `renamed`), or abort (answer `aborted`).
class NBXNonUniqueName final : public exception_data {
public:
    static constexpr std::int32_t aborted = 9;
    static constexpr std::int32_t renamed = 10;

    NBXNonUniqueName(opf::object* object, bool changeName, std::string name, opf::object* dbOwner,
                     NBXUniqueNameOption::OPTION option)
        : object_(object), changeName_(changeName), name_(std::move(name)), dbOwner_(dbOwner), option_(option) {}

    opf::object* object() const { return object_; }
    // True when the name changed, false when the schema did.
    bool changeName() const { return changeName_; }
    const std::string& name() const { return name_; }
    opf::object* dbOwner() const { return dbOwner_; }
    NBXUniqueNameOption::OPTION option() const { return option_; }
    // Whether the object's type uses a schema in its model's database, so
    // that the host may offer another one.
    bool allowUser() const;

    const std::string& newName() const { return newName_; }
    opf::object* newDbOwner() const { return newDbOwner_; }
    bool noNewOwner() const { return noNewOwner_; }
    std::int32_t result() const { return result_; }

    void setNewName(std::string name) {
        newName_ = std::move(name);
        result_ = renamed;
    }
    // Null means: no schema.
    void setNewDbOwner(opf::object* owner) {
        newDbOwner_ = owner;
        noNewOwner_ = owner == nullptr;
        result_ = renamed;
    }
    void setAbort() { result_ = aborted; }

private:
    opf::object* object_;
    bool changeName_;
    std::string name_;
    opf::object* dbOwner_;
    NBXUniqueNameOption::OPTION option_;
    std::string newName_;
    opf::object* newDbOwner_ = nullptr;
    bool noNewOwner_ = false;
    std::int32_t result_ = aborted;
};

// Relations: an FK column would take a name another column of the child
// table bears. The host answers one of the codes below and, for `renameOther`
// and `renameMigrating`, stores the name to use; with `offerDeleteOld` it may
// choose to delete the old FK column when it answers `useExisting`.
class NBXFKReplaceException final : public exception_data {
public:
    static constexpr std::int32_t replaceExisting = 4;  // the other column goes, the FK column takes the name
    static constexpr std::int32_t renameOther = 5;      // the other column takes newName()
    static constexpr std::int32_t renameMigrating = 6;  // the FK column takes newName()
    static constexpr std::int32_t cancel = 7;
    static constexpr std::int32_t useExisting = 8;  // the other column becomes the FK column

    NBXFKReplaceException(std::string childTable, std::string parentTable, std::string columnName,
                          std::string wantedName, bool replaceIsDefault, bool offerDeleteOld)
        : childTable_(std::move(childTable)),
          parentTable_(std::move(parentTable)),
          columnName_(std::move(columnName)),
          wantedName_(std::move(wantedName)),
          replaceIsDefault_(replaceIsDefault),
          offerDeleteOld_(offerDeleteOld) {}
    const std::string& childTable() const { return childTable_; }
    const std::string& parentTable() const { return parentTable_; }
    // The FK column's old name and the name it should take.
    const std::string& columnName() const { return columnName_; }
    const std::string& wantedName() const { return wantedName_; }
    bool replaceIsDefault() const { return replaceIsDefault_; }
    bool offerDeleteOld() const { return offerDeleteOld_; }
    const std::string& newName() const { return newName_; }
    void setNewName(std::string name) { newName_ = std::move(name); }
    bool deleteOld() const { return deleteOld_; }
    void setDeleteOld(bool on) { deleteOld_ = on; }

private:
    std::string childTable_;
    std::string parentTable_;
    std::string columnName_;
    std::string wantedName_;
    bool replaceIsDefault_;
    bool offerDeleteOld_;
    std::string newName_;
    bool deleteOld_ = false;
};

// Relations: an identifying relation would close a cycle of identifying
// relations. The host shows the tables on the cycle; its answer is not used.
class NBXRelIllegalCycleException final : public exception_data {
public:
    NBXRelIllegalCycleException(opf::object* parent, opf::object* child, std::vector<opf::object*> path)
        : parent_(parent), child_(child), path_(std::move(path)) {}
    opf::object* parent() const { return parent_; }
    opf::object* child() const { return child_; }
    // The tables of the cycle, starting from the parent.
    const std::vector<opf::object*>& path() const { return path_; }

private:
    opf::object* parent_;
    opf::object* child_;
    std::vector<opf::object*> path_;
};

// A yes/no question with a remembered answer: the text, and the names of
// two "Dialogs" preferences: the answer (non-zero: no) and the don't-ask
// flag (non-zero: answer from the preference without asking).
class NBXMessageBoxYesNoAskAgainExceptionData final : public exception_data {
public:
    NBXMessageBoxYesNoAskAgainExceptionData(std::string text, std::string answer_preference,
                                            std::string ask_again_preference, std::int32_t box)
        : text_(std::move(text)),
          answer_preference_(std::move(answer_preference)),
          ask_again_preference_(std::move(ask_again_preference)),
          box_(box) {}
    const std::string& text() const { return text_; }
    const std::string& answerPreference() const { return answer_preference_; }
    const std::string& askAgainPreference() const { return ask_again_preference_; }
    std::int32_t box() const { return box_; }

private:
    std::string text_;
    std::string answer_preference_;
    std::string ask_again_preference_;
    std::int32_t box_;
};

// A handler reads the question's data (and may fill the answer fields of
// its kind) and returns the answer code.
using handler = std::function<std::int32_t(exception_data& data)>;

// Appends a handler for the kind to the table; an earlier one of the same
// kind stays and keeps answering. Always true.
bool addExceptionHandler(ExceptionType type, handler h);
// Makes the handler the only one of its kind (an empty one removes them all).
void setExceptionHandler(ExceptionType type, handler h);
// The first handler registered for the kind; empty when none is.
handler exceptionHandler(ExceptionType type);

// Hands a warning to the handler of message boxes; without one the text is dropped.
void showWarning(const std::string& text, ExceptionMsgBoxType box);

}  // namespace nbx::NBXException
