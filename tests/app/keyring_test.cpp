// Mail passwords in a real desktop keyring (GNOME keyring on a private D-Bus session, see
// with_keyring.sh): stored, read back by a later session, kept apart by port, and taken out again.
#include "app/password_store.h"

#include <QTest>

using namespace kurovane;

class KeyringTest : public QObject {
    Q_OBJECT

private slots:
    void storesReadsAndForgets()
    {
        const QString key = PasswordStore::Key("driver", "smtp.example.jp", 587);
        const QString password = QString::fromUtf8("p@ss wörd#1,鍵");
        {
            PasswordStore store;
            QVERIFY(store.Remember(key, password, true));
            QVERIFY(store.KeyringAvailable());
        }
        {
            PasswordStore later; // nothing in its memory: the keyring answers
            QCOMPARE(later.Find(key), password);
            QCOMPARE(later.Find(PasswordStore::Key("driver", "smtp.example.jp", 465)), QString());
            QVERIFY(later.Remember(key, password, false));
        }
        PasswordStore after;
        QCOMPARE(after.Find(key), QString());
        QVERIFY(after.KeyringAvailable());
    }
};

QTEST_MAIN(KeyringTest)
#include "keyring_test.moc"
