#pragma once

#include "core/AppState.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kvora {

struct AppContext;
class Navigator;

// The password dialog: sets, changes or removes the open file's password, and chooses the
// cipher of a protected file. It changes only FilePassword, FileCrypted and FileFormat; the file
// takes its new form at the next save. It is made afresh
// for each opening and, once closed, goes away and shows the home page again.
class PasswordDialog : public QDialog
{
    Q_OBJECT

public:
    PasswordDialog(AppContext& app, Navigator& navigator, QWidget* parent = nullptr);

    // Offers the choices that suit the open file: a new password for a plain file, a change or
    // removal for a protected one, and the strong cipher ticked for a new password or a sealed
    // file.
    void offerChoicesForOpenFile();

    void done(int result) override;

private:
    void fitFieldsToLabels();
    void applyOption();
    void applyChoice();
    bool newPasswordAccepted();
    // The format the check box chooses for a protected file.
    CipherFormat chosenFormat() const;
    // True when typed is the open file's password.
    bool isFilePassword(const QString& typed) const;

    AppContext& m_app;
    Navigator& m_navigator;
    QRadioButton* m_newOption;
    QRadioButton* m_changeOption;
    QRadioButton* m_removeOption;
    QLabel* m_oldLabel;
    QLineEdit* m_oldPassword;
    QLabel* m_newLabel;
    QLineEdit* m_newPassword;
    QLabel* m_confirmationLabel;
    QLineEdit* m_confirmation;
    QCheckBox* m_strong;
};

} // namespace kvora
