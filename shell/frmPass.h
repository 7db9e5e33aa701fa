#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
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
    void Update();

    QWidget* Shape1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label6;
    QRadioButton* opNewP;
    QRadioButton* opChangeP;
    QRadioButton* opDelP;
    QLabel* Label3;
    QLabel* lblOldP;
    QLineEdit* txtOldP;
    QLabel* lblNewP;
    QLineEdit* txtNewP;
    QLabel* lblConfP;
    QLineEdit* txtConfP;
    QWidget* Line1;
    QPushButton* cmdReady;
    QPushButton* cmdCancel;

    void done(int result) override;

private:
    void fitLabelsToText();
    void applyOption();
    void cmdReady_Click();
    bool newPasswordAccepted();
    // True when typed is the open file's password.
    bool isFilePassword(const QString& typed) const;

    AppContext& m_app;
    Navigator& m_navigator;
};

} // namespace kvora
