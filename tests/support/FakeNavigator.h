#pragma once

// Header only: it is used by the window tests, which link the shell library that declares
// Navigator, while the support library itself does not.

#include "core/HistoryGraph.h"
#include "shell/Navigator.h"

#include <QAccessible>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace kvora::test {

// Records every move between windows as "showHome", "showLogin", "setHomeCaption:<text>",
// "openWebPage:<n>", "showGraph:<title>:<points>", "quit" and so on. When home or login is set, it
// shows that window as the program would, and it always hides the window a move came from.
class FakeNavigator : public Navigator
{
public:
    QStringList calls;
    QList<QWidget*> froms; // the from of every showHome and showLogin
    QWidget* home = nullptr;
    QWidget* login = nullptr;

    void showHome(QWidget* from) override { move(QStringLiteral("showHome"), home, from); }
    void setHomeCaption(const QString& caption) override
    {
        calls.append(QStringLiteral("setHomeCaption:") + caption);
        if (home)
            home->setWindowTitle(caption);
    }
    void showLogin(QWidget* from) override { move(QStringLiteral("showLogin"), login, from); }
    QList<QWidget*> owners; // the owner of every tool window asked for
    void openPhoneBook(QWidget* owner) override { tool(QStringLiteral("openPhoneBook"), owner); }
    void openNotebook(QWidget* owner) override { tool(QStringLiteral("openNotebook"), owner); }
    void closeNotebook() override { calls.append(QStringLiteral("closeNotebook")); }
    void showBarcodeChecker(QWidget* owner) override
    {
        tool(QStringLiteral("showBarcodeChecker"), owner);
    }
    void showPlanner(QWidget* owner) override { tool(QStringLiteral("showPlanner"), owner); }
    void showGraph(QWidget* owner, const GraphData& data, const QString& title) override
    {
        owners.append(owner);
        calls.append(QStringLiteral("showGraph:%1:%2").arg(title).arg(data.count));
    }
    void showAbout() override { calls.append(QStringLiteral("showAbout")); }
    void showPassword() override { calls.append(QStringLiteral("showPassword")); }
    void runCalculator() override { calls.append(QStringLiteral("runCalculator")); }
    void openHelp() override { calls.append(QStringLiteral("openHelp")); }
    void openWebPage(int n) override { calls.append(QStringLiteral("openWebPage:%1").arg(n)); }
    void quit() override { calls.append(QStringLiteral("quit")); }

private:
    void tool(const QString& call, QWidget* owner)
    {
        calls.append(call);
        owners.append(owner);
    }
    void move(const QString& call, QWidget* target, QWidget* from)
    {
        calls.append(call);
        froms.append(from);
        if (target)
            target->show();
        if (from)
            from->hide();
    }
};

// Controls of window that a screen reader could not name: named widgets without text of their
// own (picture buttons, boxes, shapes, pictures) whose accessible name is empty. A label that
// shows text is named by that text, whatever it is. Empty when every control carries a name.
inline QStringList controlsWithoutAccessibleName(QWidget* window)
{
    QStringList missing;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->pixmap().isNull())
            continue;
        const QAccessibleInterface* named = QAccessible::queryAccessibleInterface(widget);
        if (!named || named->text(QAccessible::Name).trimmed().isEmpty())
            missing.append(widget->objectName());
    }
    return missing;
}

} // namespace kvora::test
