#pragma once

#include <QMainWindow>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kvora {

struct AppContext;
class Navigator;
class SharedBars;

// The open/create screen: the user creates a new data file or opens an existing one, plain or
// protected. It offers the file used last, so the settings must be read (ReadSettings) before it
// is made.
class OpenScreen : public QMainWindow
{
    Q_OBJECT

public:
    OpenScreen(AppContext& app, Navigator& navigator, QWidget* parent = nullptr);

    // Offers path for opening, as the program does with a file named on its command line that it
    // cannot open at once: the path in the file name box, "open" chosen and the focus in the
    // password box.
    void offerFile(const QString& path);
    // Opens path as cmdGo opens a plain file, as the program does with a data file named on its
    // command line. When it fails, path stays offered, with the focus in the file name box
    // when the file is missing.
    void openFromCommandLine(const QString& path, bool missing);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void enablePasswordGroup(bool enabled);
    void prefixDataFolder();
    // The folder "Директория Kvora" puts before a name, with its separator: the data folder, or
    // the program's folder when that is missing.
    QString dataFolderPrefix() const;
    void browseForFile();
    // The open/create flow.
    void openOrCreate();
    void runFlow();
    bool openFile();
    bool createFile();
    void finishFlow();

    AppContext& m_app;
    Navigator& m_navigator;
    SharedBars* m_bars;
    QRadioButton* m_createOption;
    QRadioButton* m_openOption;
    QLineEdit* m_fileBox;
    QLineEdit* m_passwordBox;
    QPushButton* m_goButton;
};

} // namespace kvora
