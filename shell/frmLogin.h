#pragma once

#include <QMainWindow>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace kvora {

struct AppContext;
class Navigator;
class SharedBars;

// The open/create screen: the user creates a new data file or opens an existing one, plain or
// protected. Its construction is the screen's loading: it reads the settings and offers the file
// used last, so AppDir must be set before.
class frmLogin : public QMainWindow
{
    Q_OBJECT

public:
    frmLogin(AppContext& app, Navigator& navigator, QWidget* parent = nullptr);

    // The open/create flow of cmdGo.
    void cmdGo_Click();
    // Offers path for opening, as the program does with a file named on its command line: the
    // path in txtFile, Option2 selected and the focus in the password box.
    void offerFile(const QString& path);

    QWidget* shpTop;
    QLabel* Image1;
    QWidget* shpLeft;
    QPushButton* cmdCalc;
    QPushButton* cmdShtrih;
    QLabel* Label3;
    QWidget* FrameEway;
    QLabel* Label2;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLabel* Label4;
    QLineEdit* txtFile;
    QPushButton* cmdMD;
    QPushButton* cmdBrowse;
    QGroupBox* framePass;
    QLabel* Label5;
    QLineEdit* txtPass;
    QPushButton* cmdGo;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;
    QLabel* lblInfo;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void enablePasswordGroup(bool enabled);
    void cmdMD_Click();
    void cmdBrowse_Click();
    void runFlow();
    bool openFile();
    bool createFile();
    void finishFlow();

    AppContext& m_app;
    Navigator& m_navigator;
    SharedBars* m_bars;
    bool m_progressShown = false;
};

} // namespace kvora
