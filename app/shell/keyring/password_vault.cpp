#include "keyring/password_vault.h"

#include <qt6keychain/keychain.h>
#include <QEventLoop>
#include <QTimer>

namespace qm::shell {
namespace {

QString keyringService() { return QStringLiteral("Quillmarsh"); }

// A keyring that does not answer (a locked keyring whose prompt nobody sees)
// must not hang the program for ever.
constexpr int kKeyringPatienceMs = 120000;

// A job of the keyring, run to its end: the job, or null when it did not
// finish in time (it then deletes itself when it ends).
template <typename Job>
std::unique_ptr<Job> runKeychainJob(std::unique_ptr<Job> job) {
    job->setAutoDelete(false);
    job->setInsecureFallback(false);  // never a plain-text file instead of the keyring
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job.get(), &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(kKeyringPatienceMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (finished) return job;
    job.release()->setAutoDelete(true);
    return nullptr;
}

template <typename Job>
std::unique_ptr<Job> keychainJob(const QString& key) {
    auto job = std::make_unique<Job>(keyringService());
    job->setKey(key);
    return job;
}

class DesktopKeyring : public PasswordVault {
public:
    Lookup read(const QString& key) override {
        const auto job = runKeychainJob(keychainJob<QKeychain::ReadPasswordJob>(key));
        if (!job) return {};
        switch (job->error()) {
        case QKeychain::NoError: return {Status::Found, job->textData()};
        case QKeychain::EntryNotFound: return {Status::NotFound, {}};
        default: return {};
        }
    }
    bool write(const QString& key, const QString& password) override {
        auto request = keychainJob<QKeychain::WritePasswordJob>(key);
        request->setTextData(password);
        const auto job = runKeychainJob(std::move(request));
        return job && job->error() == QKeychain::NoError;
    }
    bool erase(const QString& key) override {
        const auto job = runKeychainJob(keychainJob<QKeychain::DeletePasswordJob>(key));
        return job && (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound);
    }
};

std::unique_ptr<PasswordVault>& vaultSlot() {
    static std::unique_ptr<PasswordVault> vault;
    return vault;
}

}  // namespace

std::unique_ptr<PasswordVault> makeDesktopKeyring() { return std::make_unique<DesktopKeyring>(); }

PasswordVault& passwordVault() {
    std::unique_ptr<PasswordVault>& slot = vaultSlot();
    if (!slot) slot = makeDesktopKeyring();
    return *slot;
}

void usePasswordVault(std::unique_ptr<PasswordVault> vault) { vaultSlot() = std::move(vault); }

}  // namespace qm::shell
