// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mail_settings_dialog.h"
#include "app/qt_text.h"
#include "ui/mail_settings_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace kurovane {
namespace {

// Builds the form for the mail connection, fills it from a set of values and reads the edited set
// back. The constructor copies the given values into the controls, and Values() later collects
// them into a fresh struct, so the caller's own settings change only if it takes that result.
// Between the two, SecurityChosen adjusts the port whenever the user picks an encryption, for
// which the dialog remembers the choice shown before. The controls are children of the dialog and
// are deleted with it.
template <class Control> Control* Named(QWidget* parent, const char* name)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    return control;
}

} // namespace

MailSettingsDialog::MailSettingsDialog(QWidget* parent, const MailSettingsValues& values, bool keyringAvailable)
    : QDialog(parent)
{
    setObjectName("MailSettingsDialog");
    setWindowTitle(Text(msg::kMailSettingsTitle));

    port_ = Named<QSpinBox>(this, "SpinPort");
    // The range must be set before the value: a spin box starts with 0 to 99 and would cut a port
    // such as 587 down to 99.
    port_->setRange(kFirstPort, kLastPort);
    port_->setValue(PortToShow(values.port));
    security_ = Named<QComboBox>(this, "ComboBoxSecurity");
    for (const SecurityChoice& choice : SecurityChoices())
        security_->addItem(Text(choice.caption));
    shownSecurity_ = SecurityIndex(values.security.toStdString());
    // A name the list lacks is kept aside, so that Values() can give it back unchanged if the user
    // picks nothing.
    if (shownSecurity_ < 0)
        unknownSecurity_ = values.security;
    security_->setCurrentIndex(shownSecurity_);
    user_ = Named<QLineEdit>(this, "EditUser");
    user_->setText(values.user);
    user_->setToolTip(Text(msg::kHintUser));
    password_ = Named<QLineEdit>(this, "EditPassword");
    password_->setEchoMode(QLineEdit::Password);
    password_->setText(values.password);
    keyring_ = Named<QCheckBox>(this, "CheckBoxKeyring");
    keyring_->setText(Text(msg::kCheckKeyring));
    // Without a keyring the box is unticked as well as disabled, so Values() reports false
    // whatever was passed in.
    keyring_->setChecked(keyringAvailable && values.inKeyring);
    keyring_->setEnabled(keyringAvailable);
    if (!keyringAvailable)
        keyring_->setToolTip(Text(msg::kHintNoKeyring));
    domain_ = Named<QLineEdit>(this, "EditDomain");
    domain_->setText(values.domain);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // activated comes only from the user's own choice, so a selection set by code leaves the port
    // alone.
    connect(security_, &QComboBox::activated, this, [this](int index) { SecurityChosen(index); });

    auto* form = new QFormLayout(this);
    form->addRow(Text(msg::kLabelSecurity), security_);
    form->addRow(Text(msg::kLabelPort), port_);
    form->addRow(Text(msg::kLabelUser), user_);
    form->addRow(Text(msg::kLabelPassword), password_);
    form->addRow(QString(), keyring_);
    form->addRow(Text(msg::kLabelDomain), domain_);
    form->addRow(buttons);
}

void MailSettingsDialog::SecurityChosen(int index)
{
    // The port is worked out from the old and the new choice, so shownSecurity_ may be overwritten
    // only afterwards.
    port_->setValue(PortAfterSecurityChange(port_->value(), shownSecurity_, index));
    shownSecurity_ = index;
}

MailSettingsValues MailSettingsDialog::Values() const
{
    MailSettingsValues values;
    values.port = port_->value();
    // The index is -1 while nothing is selected, and the table must not be read with it.
    const int index = security_->currentIndex();
    const std::string_view name = index < 0 ? std::string_view() : SecurityChoices()[static_cast<size_t>(index)].name;
    values.security = index < 0 ? unknownSecurity_ : QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    values.user = user_->text().trimmed();
    // Taken exactly as typed, unlike the user and domain, since spaces at its ends may belong to
    // the password.
    values.password = password_->text();
    values.inKeyring = keyring_->isChecked();
    values.domain = domain_->text().trimmed();
    return values;
}

} // namespace kurovane
