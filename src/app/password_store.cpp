// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/password_store.h"

#include <qt6keychain/keychain.h>

namespace kurovane {
namespace {

// Keeps mail passwords in a session map backed by the desktop keyring. Find looks in the map first
// and starts a read job on a miss; Remember fills the map, then starts a write or delete job. Both
// jobs run through Start, which hands the answer to a callback. Once keyringAvailable_ turns false
// it stays so, and both methods work from the map alone. The callbacks hold a bare pointer to the
// store, so it must outlive a pending job or that job's context.
const char* const kService = "Kurovane mail";

// Starts the job; done gets it when the keyring has answered. The job deletes itself afterwards.
void Start(QKeychain::Job* job, QObject* context, std::function<void(QKeychain::Job&)> done)
{
    job->setAutoDelete(true);
    QObject::connect(job, &QKeychain::Job::finished, context, [done = std::move(done)](QKeychain::Job* finished) {
        done(*finished);
    });
    job->start();
}

} // namespace

// The result also names the keyring entry, so another format would leave passwords saved earlier
// unfound.
QString PasswordStore::Key(const QString& user, const QString& server, long port)
{
    return user + "@" + server + ":" + QString::number(port);
}

void PasswordStore::Find(const QString& key, QObject* context, std::function<void(const QString&)> then)
{
    // Here then runs before Find returns; on the keyring's path it runs later. Callers must work
    // with either order.
    if (const auto known = session_.constFind(key); known != session_.constEnd() || !keyringAvailable_) {
        then(known != session_.constEnd() ? *known : QString());
        return;
    }
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(key);
    Start(job, context, [this, key, then = std::move(then)](QKeychain::Job& finished) {
        const QKeychain::Error error = finished.error();
        // Any answer but "no such entry" means no usable keyring (no service on the bus, or locked
        // and refused): the session's memory holds the passwords from now on.
        if (error != QKeychain::NoError && error != QKeychain::EntryNotFound)
            keyringAvailable_ = false;
        // A missing entry is not put in the map, so the next Find asks the keyring again.
        if (error != QKeychain::NoError) {
            then({});
            return;
        }
        const QString password = static_cast<QKeychain::ReadPasswordJob&>(finished).textData();
        session_.insert(key, password);
        then(password);
    });
}

void PasswordStore::Remember(const QString& key, const QString& password, bool inKeyring, QObject* context,
                             std::function<void(bool)> then)
{
    session_.insert(key, password);
    if (!keyringAvailable_) {
        // False when asked to save, true when asked to remove.
        then(!inKeyring);
        return;
    }
    QKeychain::Job* job;
    if (inKeyring) {
        auto* write = new QKeychain::WritePasswordJob(kService);
        write->setTextData(password);
        job = write;
    } else {
        job = new QKeychain::DeletePasswordJob(kService);
    }
    job->setKey(key);
    Start(job, context, [this, inKeyring, then = std::move(then)](QKeychain::Job& finished) {
        QKeychain::Error error = finished.error();
        if (!inKeyring && error == QKeychain::EntryNotFound)
            error = QKeychain::NoError;
        // Narrower than in Find: after another error, such as a refused write, the keyring is
        // still tried next time.
        if (error == QKeychain::NoBackendAvailable)
            keyringAvailable_ = false;
        then(error == QKeychain::NoError || !inKeyring);
    });
}

} // namespace kurovane
