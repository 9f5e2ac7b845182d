#include "app/password_store.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace kurovane {
namespace {

const char* const kService = "Kurovane mail";

// The keyring answers through its own bus; the caller waits for the answer, taking no user input
// meanwhile so no second command starts.
QKeychain::Error Run(QKeychain::Job& job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.setAutoDelete(false);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error();
}

} // namespace

QString PasswordStore::Key(const QString& user, const QString& server, long port)
{
    return user + "@" + server + ":" + QString::number(port);
}

QString PasswordStore::Find(const QString& key)
{
    if (const auto known = session_.constFind(key); known != session_.constEnd())
        return *known;
    if (!keyringAvailable_)
        return {};
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(key);
    const QKeychain::Error error = Run(job);
    // Any answer but "no such entry" means no usable keyring (no service on the bus, or locked
    // and refused): the session's memory holds the passwords from now on.
    if (error != QKeychain::NoError && error != QKeychain::EntryNotFound)
        keyringAvailable_ = false;
    if (error != QKeychain::NoError)
        return {};
    session_.insert(key, job.textData());
    return job.textData();
}

bool PasswordStore::Remember(const QString& key, const QString& password, bool inKeyring)
{
    session_.insert(key, password);
    if (!keyringAvailable_)
        return !inKeyring;
    QKeychain::Error error;
    if (inKeyring) {
        QKeychain::WritePasswordJob job(kService);
        job.setKey(key);
        job.setTextData(password);
        error = Run(job);
    } else {
        QKeychain::DeletePasswordJob job(kService);
        job.setKey(key);
        error = Run(job);
        if (error == QKeychain::EntryNotFound)
            error = QKeychain::NoError;
    }
    if (error == QKeychain::NoBackendAvailable)
        keyringAvailable_ = false;
    return error == QKeychain::NoError || !inKeyring;
}

} // namespace kurovane
