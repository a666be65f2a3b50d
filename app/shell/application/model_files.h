#pragma once
// Reading model files for the program: the checks a user's open goes through
// (the file's kind, its existence) with their messages, the backup copy of
// an opened file, a new model from a template file, and the small path
// functions around model files.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace opf {
class model;
}

namespace qm::shell {

// Whether the path names a model file by its extension (".nbx" or ".xml",
// ignoring case).
bool hasModelFileExtension(const QString& path);

// Loads a model file the user chose: an unsupported extension, a missing
// file and a file the library cannot read are each told to the user (the
// library tells its own reason) and answer null. A loaded file is copied to
// the path with "1" appended, over an earlier copy.
opf::model* openModelFile(const QString& path);

// What the user is told when the path given to open is a folder.
QString folderText(const QString& path);

// A new model derived from the model file for the database type: a copy
// with an identity of its own, converted to the type, that records the file
// it came from in a Model Source. Null after telling the user why.
opf::model* loadDerivedModel(const QString& path, std::uint32_t databaseType);

// The file name without folder and extension.
QString fileTitleOf(const QString& path);
// The path with its extension replaced ("C:/d/m.nbx", ".nbs" gives "C:/d/m.nbs").
QString changeFileExtension(const QString& path, const QString& extension);

// The arguments of a new process of the program: the file, when given, then
// the extra arguments, each its own argument (no shell sees them).
QStringList newInstanceArguments(const QString& path, const QStringList& arguments);
// Starts another process of the program with those arguments; "Auto Load"
// is off in the new process's first seconds, so it does not reopen the last
// model. True when the process started. The caller writes the frame layout
// first, so that the new process starts with the same layout.
bool startNewInstance(const QString& path, const QStringList& arguments);

// How a new process is started and how long "Auto Load" stays off after it;
// tests put their own in place (both null restores the real ones).
struct InstanceStarter {
    std::function<bool(const QString& program, const QStringList& arguments)> start;
    std::function<void(int milliseconds)> wait;
};
void useInstanceStarter(InstanceStarter starter);

}  // namespace qm::shell
