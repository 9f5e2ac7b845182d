// SPDX-License-Identifier: GPL-3.0-or-later
// Mail passwords: the desktop keyring through QtKeychain, keyed by user, server and port, and this
// session's memory. Without a keyring service only the memory holds them; never the settings file.
// The keyring answers through its own bus; the window goes on meanwhile and continues when the
// answer comes.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

namespace kurovane {

class PasswordStore {
public:
    // "user@server:port": one password per account on each server.
    static QString Key(const QString& user, const QString& server, long port);

    // From this session's memory at once, else from the keyring once it answers: then gets the
    // password, empty when neither holds one. then runs on context's thread, and not at all once
    // context is gone.
    void Find(const QString& key, QObject* context, std::function<void(const QString&)> then);
    // This session's memory alone.
    QString Known(const QString& key) const { return session_.value(key); }
    // Kept for the session at once; in the keyring as well when inKeyring is set, and taken out of
    // it when not. then gets false when the keyring was asked to keep it and could not.
    void Remember(const QString& key, const QString& password, bool inKeyring, QObject* context,
                  std::function<void(bool)> then);
    // Kept for the session only.
    void KeepForSession(const QString& key, const QString& password) { session_.insert(key, password); }
    // False once the keyring has answered that there is no keyring service.
    bool KeyringAvailable() const { return keyringAvailable_; }

private:
    QHash<QString, QString> session_;
    bool keyringAvailable_ = true;
};

} // namespace kurovane
