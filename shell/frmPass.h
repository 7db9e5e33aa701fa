#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace kvora {

struct AppContext;
class Navigator;

// The password dialog: sets, changes or removes the open file's password. It changes only
// FilePassword and FileCrypted; the file takes its new form at the next save. It is made afresh
// for each opening and, once closed, goes away and shows the home page again.
class frmPass : public QDialog
{
    Q_OBJECT

public:
    frmPass(AppContext& app, Navigator& navigator, QWidget* parent = nullptr);

    // Offers the choices that suit the open file: a new password for a plain file, a change or
    // removal for a protected one.
    void offerChoicesForOpenFile();

    void done(int result) override;

private:
    void fitFieldsToLabels();
    void applyOption();
    void cmdReady_Click();
    bool newPasswordAccepted();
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
};

} // namespace kvora
