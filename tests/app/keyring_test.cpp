// SPDX-License-Identifier: GPL-3.0-or-later
// Mail passwords in a real desktop keyring (GNOME keyring on a private D-Bus session, see
// with_keyring.sh): stored, read back by a later session, kept apart by port, and taken out again.
// The keyring answers later; the test waits for each answer as the window does, by its callback.
#include "app/password_store.h"

#include <QTest>

#include <optional>

using namespace kurovane;

namespace {

std::optional<QString> Found(PasswordStore& store, const QString& key, QObject& context)
{
    std::optional<QString> found;
    store.Find(key, &context, [&](const QString& password) { found = password; });
    [&] { QTRY_VERIFY(found.has_value()); }();
    return found;
}

std::optional<bool> Remembered(PasswordStore& store, const QString& key, const QString& password, bool inKeyring,
                               QObject& context)
{
    std::optional<bool> kept;
    store.Remember(key, password, inKeyring, &context, [&](bool answer) { kept = answer; });
    [&] { QTRY_VERIFY(kept.has_value()); }();
    return kept;
}

} // namespace

class KeyringTest : public QObject {
    Q_OBJECT

private slots:
    void storesReadsAndForgets()
    {
        const QString key = PasswordStore::Key("driver", "smtp.example.jp", 587);
        const QString password = QString::fromUtf8("p@ss wörd#1,鍵");
        {
            PasswordStore store;
            QCOMPARE(Remembered(store, key, password, true, *this), std::optional<bool>(true));
            QVERIFY(store.KeyringAvailable());
        }
        {
            PasswordStore later; // nothing in its memory: the keyring answers
            QCOMPARE(Found(later, key, *this), std::optional<QString>(password));
            QCOMPARE(Found(later, PasswordStore::Key("driver", "smtp.example.jp", 465), *this),
                     std::optional<QString>(QString()));
            QCOMPARE(Remembered(later, key, password, false, *this), std::optional<bool>(true));
        }
        PasswordStore after;
        QCOMPARE(Found(after, key, *this), std::optional<QString>(QString()));
        QVERIFY(after.KeyringAvailable());
    }
};

QTEST_MAIN(KeyringTest)
#include "keyring_test.moc"
