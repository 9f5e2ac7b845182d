// Mail passwords: the desktop keyring through QtKeychain, keyed by user, server and port, and this
// session's memory. Without a keyring service only the memory holds them; never the settings file.
#pragma once

#include <QHash>
#include <QString>

namespace kurovane {

class PasswordStore {
public:
    // "user@server:port": one password per account on each server.
    static QString Key(const QString& user, const QString& server, long port);

    // From this session's memory, else from the keyring; empty when neither holds one.
    QString Find(const QString& key);
    // Kept for the session; in the keyring as well when inKeyring is set, and taken out of it when
    // not. False when the keyring was asked to keep it and could not.
    bool Remember(const QString& key, const QString& password, bool inKeyring);
    // Kept for the session only.
    void KeepForSession(const QString& key, const QString& password) { session_.insert(key, password); }
    // False once the keyring has answered that there is no keyring service.
    bool KeyringAvailable() const { return keyringAvailable_; }

private:
    QHash<QString, QString> session_;
    bool keyringAvailable_ = true;
};

} // namespace kurovane
