#pragma once

// Header only, for the end-to-end tests: the whole program as main.cpp starts it, with the
// desktop's dialogs, launcher, clock and leaving replaced by recording stand-ins.

#include "ChildControl.h"
#include "FakeDialogs.h"
#include "ScratchFiles.h"
#include "SilentDialogs.h"
#include "WindowFixture.h"
#include "app/KvoraApplication.h"
#include "pages/HomePage.h"
#include "shell/Launcher.h"
#include "shell/OpenScreen.h"
#include "shell/SplashWindow.h"
#include "storage/DataFileFormat.h"
#include "storage/OriginalCipher.h"
#include "storage/SealedFile.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

namespace kvora::test {

// Opens and starts nothing; records what it was asked to open or start.
struct RecordingLauncher : Launcher
{
    QStringList started;
    QList<QUrl> opened;

    QString findProgram(const QString&) override { return {}; }
    bool startProgram(const QString& program, QString&) override
    {
        started.append(program);
        return true;
    }
    bool openUrl(const QUrl& url, std::function<void()>) override
    {
        opened.append(url);
        return true;
    }
};

// A scratch program folder with the program started over it: a portable copy, which keeps
// AppDir (the settings, the data folder) in it.
struct ProgramFixture
{
    QTemporaryDir dir;
    QString programFolder = portableProgramFolder(dir.path());
    FakeDialogs dialogs;
    RecordingLauncher launcher;
    QDateTime clock{QDate(2024, 3, 15), QTime(9, 30)};
    int quits = 0;
    QString lockFolder = path(QStringLiteral("run"));
    std::unique_ptr<KvoraApplication> program;

    ~ProgramFixture() { end(); }

    // A path in the program folder.
    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    // Where older copies of the program deciphered protected files.
    QString workFile() const { return path(QStringLiteral("kvorase.tmp")); }

    // Starts the program as "kvora" followed by arguments; false when it refused to start.
    bool start(const QStringList& arguments = {})
    {
        KvoraApplication::Seams seams;
        seams.dialogs = &dialogs;
        seams.launcher = &launcher;
        seams.programFolder = programFolder;
        seams.lockFolder = lockFolder;
        seams.now = [this] { return clock; };
        seams.quit = [this] { ++quits; };
        program = std::make_unique<KvoraApplication>(seams);
        return program->start(QStringList{QStringLiteral("kvora")} + arguments);
    }
    // What main does once the event loop has ended.
    void end()
    {
        program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    OpenScreen& login() const { return *program->login(); }
    HomePage& home() const { return *program->home(); }

    // The object names of the program's visible top-level windows, sorted.
    static QStringList shownWindows()
    {
        QStringList names;
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (window->isVisible())
                names.append(window->objectName());
        }
        names.sort();
        return names;
    }

    // Ends the splash's wait as a user does, with a click on it.
    void clickSplash()
    {
        QVERIFY(program->splash());
        QTest::mouseClick(child(program->splash(), "Frame1"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!program->splash());
    }

    // Presses Enter in box, whose window becomes the active one first, as under a user's hand.
    static void pressEnterIn(QWidget* box)
    {
        QApplication::setActiveWindow(box->window());
        QVERIFY(QTest::qWaitForWindowActive(box->window()));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
    }

    // Spends sum on purpose through the spend page, confirmed; the home page is shown again.
    void spend(const QString& sum, const QString& purpose)
    {
        QTest::mouseClick(child<QPushButton>(&home(), "cmdBuy"), Qt::LeftButton);
        QWidget* page = home().loadedPage(HomePage::Operation::Spend);
        QVERIFY(page);
        typeInto(child<QLineEdit>(page, "txtSum"), sum);
        typeInto(child<QLineEdit>(page, "txtPovod"), purpose);
        dialogs.answerYes();
        pressEnterIn(child<QLineEdit>(page, "txtPovod"));
    }

    // Clicks into box and types text over what it held, as a user selects a box's text
    // (Ctrl+A) before typing.
    static void typeInto(QWidget* box, const QString& text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        typeText(box, text);
    }
};

// The plain text a protected file at path enciphers, in either format, in the data file's code
// page; empty when it does not decipher with password.
inline QByteArray decipheredBytes(const QString& path, const QString& password)
{
    const QByteArray file = ReadBytes(path);
    if (IsSealed(file))
        return Unseal(file, password).plain;
    SilentDialogs quiet;
    return DecryptFile(quiet, path, password).value_or(QByteArray());
}

// text with its line breaks and tabs made visible, for a failure message.
inline QString visible(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"));
}

} // namespace kvora::test

// Compares two texts and shows both whole when they differ (QCOMPARE cuts long texts short).
#define KVORA_COMPARE_TEXT(actual, expected)                                                       \
    do {                                                                                           \
        const QString actualText = (actual);                                                       \
        const QString expectedText = (expected);                                                   \
        QVERIFY2(actualText == expectedText,                                                       \
                 qPrintable(QStringLiteral("\n   Actual:   ") + kvora::test::visible(actualText) + \
                            QStringLiteral("\n   Expected: ") +                                    \
                            kvora::test::visible(expectedText)));                                  \
    } while (false)
