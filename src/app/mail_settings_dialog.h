// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog of how mail reaches the server, opened by ButtonO beside the SMTP field: port,
// encryption, user, password (with "キーリングに保存") and the navi mail domain.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace kurovane {

struct MailSettingsValues {
    int port = 25;
    QString security = "none"; // as the settings file names it; a name the list lacks selects nothing
    QString user;
    QString password;
    bool inKeyring = true;
    QString domain;
};

class MailSettingsDialog : public QDialog {
public:
    MailSettingsDialog(QWidget* parent, const MailSettingsValues& values, bool keyringAvailable);
    MailSettingsValues Values() const;

private:
    void SecurityChosen(int index);

    QSpinBox* port_;
    QComboBox* security_;
    QLineEdit* user_;
    QLineEdit* password_;
    QCheckBox* keyring_;
    QLineEdit* domain_;
    int shownSecurity_;
    QString unknownSecurity_;
};

} // namespace kurovane
