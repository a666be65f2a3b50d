#pragma once
// Where saved passwords live: the desktop keyring, never the settings file
// or a model file, and never a log. The program reaches the keyring through
// this interface so that tests can put an in-process one in its place.
// Without a keyring nothing is saved: the program asks for the password
// each time it needs it (SavedPasswords).

#include <QString>
#include <memory>

namespace qm::shell {

class PasswordVault {
public:
    enum class Status {
        Found,
        NotFound,     // the keyring works but holds no such entry
        Unavailable,  // no keyring, or it refused access
    };
    struct Lookup {
        Status status = Status::Unavailable;
        QString password;  // for Found only
    };

    virtual ~PasswordVault() = default;
    virtual Lookup read(const QString& key) = 0;
    // False when the keyring cannot keep it (none, or access refused).
    virtual bool write(const QString& key, const QString& password) = 0;
    // True when the entry is gone (also when there was none).
    virtual bool erase(const QString& key) = 0;
};

// The desktop keyring (Secret Service or KWallet through QtKeychain), under
// the service name "Quillmarsh". No plain-text fallback.
std::unique_ptr<PasswordVault> makeDesktopKeyring();

// The program's vault, the desktop keyring unless a test put another in
// its place (null restores the desktop keyring).
PasswordVault& passwordVault();
void usePasswordVault(std::unique_ptr<PasswordVault> vault);

}  // namespace qm::shell
