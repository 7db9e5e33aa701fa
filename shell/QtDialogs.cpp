#include "shell/QtDialogs.h"

#include "core/AppState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLayout>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTranslator>

namespace kvora {

namespace {

QMessageBox::Icon boxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A box wants its answer also while a command keeps its window disabled and the pointer busy:
// a window made over a disabled one starts disabled, and the arrow shows while the box is up.
class Answerable
{
public:
    explicit Answerable(QWidget& box) : m_busy(QApplication::overrideCursor() != nullptr)
    {
        box.setEnabled(true);
        if (m_busy)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~Answerable()
    {
        if (m_busy)
            QApplication::restoreOverrideCursor();
    }
    Answerable(const Answerable&) = delete;
    Answerable& operator=(const Answerable&) = delete;

private:
    const bool m_busy;
};

int execAnswerable(QDialog& box)
{
    const Answerable answerable(box);
    return box.exec();
}

// The message texts use CR LF line breaks; Qt breaks lines at LF alone.
QString boxText(const QString& text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

} // namespace

std::unique_ptr<QMessageBox> QtDialogs::makeBox(const QString& text, MsgIcon icon,
                                                const QString& title, Buttons buttons,
                                                DefaultButton defaultButton, QWidget* parent)
{
    QMessageBox::StandardButtons standard = QMessageBox::Ok;
    QMessageBox::StandardButton preferred = QMessageBox::Ok;
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    if (buttons == Buttons::YesNo) {
        standard = QMessageBox::Yes | QMessageBox::No;
        preferred = defaultButton == DefaultButton::No ? QMessageBox::No : QMessageBox::Yes;
        escape = QMessageBox::No;
    } else if (buttons == Buttons::RetryCancel) {
        standard = QMessageBox::Retry | QMessageBox::Cancel;
        preferred = QMessageBox::Retry;
        escape = QMessageBox::Cancel;
    }
    auto box = std::make_unique<QMessageBox>(boxIcon(icon), title.isEmpty() ? AppTitle : title,
                                             boxText(text), standard,
                                             parent ? parent : QApplication::activeWindow());
    box->setDefaultButton(preferred);
    box->setEscapeButton(escape);
    box->setTextFormat(Qt::PlainText);
    // The program's own words for the buttons, with or without Qt's translations installed.
    const std::pair<QMessageBox::StandardButton, QString> captions[] = {
        {QMessageBox::Yes, QStringLiteral("&Да")},
        {QMessageBox::No, QStringLiteral("&Нет")},
        {QMessageBox::Retry, QStringLiteral("&Повтор")},
        {QMessageBox::Cancel, QStringLiteral("Отмена")}};
    for (const auto& [button, caption] : captions) {
        if (QAbstractButton* shown = box->button(button))
            shown->setText(caption);
    }
    return box;
}

void QtDialogs::message(const QString& text, MsgIcon icon, const QString& title)
{
    execAnswerable(*makeBox(text, icon, title, Buttons::Ok, DefaultButton::Yes, boxParent()));
}

bool QtDialogs::question(const QString& text, MsgIcon icon, DefaultButton defaultButton)
{
    return execAnswerable(*makeBox(text, icon, QString(), Buttons::YesNo, defaultButton,
                                   boxParent())) == QMessageBox::Yes;
}

bool QtDialogs::retryCancel(const QString& text, MsgIcon icon)
{
    return execAnswerable(*makeBox(text, icon, QString(), Buttons::RetryCancel, DefaultButton::Yes,
                                   boxParent())) == QMessageBox::Retry;
}

namespace {

QString askText(QWidget* parent, const QString& prompt, const QString& title,
                const QString& defaultText, QLineEdit::EchoMode echo)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title.isEmpty() ? AppTitle : title);
    dialog.setLabelText(prompt);
    dialog.setTextEchoMode(echo);
    dialog.setTextValue(defaultText);
    // The window's title bar is as wide as the box: the text box makes it wide enough for the
    // whole title beside the title bar's buttons, or "Изменение имени пользователя" is cut short.
    constexpr int TitleBarButtonsRoom = 120;
    if (auto* box = dialog.findChild<QLineEdit*>()) {
        const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
        box->setMinimumWidth(dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) +
                             TitleBarButtonsRoom - margins.left() - margins.right());
    }
    if (execAnswerable(dialog) != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

} // namespace

QString QtDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    return askText(boxParent(), prompt, title, defaultText, QLineEdit::Normal);
}

QString QtDialogs::passwordBox(const QString& prompt, const QString& title)
{
    return askText(boxParent(), prompt, title, QString(), QLineEdit::Password);
}

QString QtDialogs::openFileDialog(QObject* owner, const QString& title, const QString& filter,
                                  const QString& defaultExtension, const QString& initialFolder)
{
    // Qt's own dialog, so that it speaks the program's language whatever the desktop is.
    QFileDialog dialog(ownerWidget(owner), title, initialFolder, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A name that does not exist may be typed; the caller asks whether it exists.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultExtension);
    m_lastFolder = initialFolder;
    if (execAnswerable(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

QString QtDialogs::saveFileDialog(QObject* owner, const QString& title, const QString& filter,
                                  const QString& defaultExtension, const QString& defaultName)
{
    QFileDialog dialog(ownerWidget(owner), title, m_lastFolder, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The caller asks about overwriting itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultExtension);
    if (!defaultName.isEmpty())
        dialog.selectFile(defaultName);
    if (execAnswerable(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

QWidget* QtDialogs::boxParent() const
{
    return m_boxOwner ? m_boxOwner.data() : QApplication::activeWindow();
}

QWidget* QtDialogs::ownerWidget(QObject* owner) const
{
    if (auto* widget = qobject_cast<QWidget*>(owner))
        return widget;
    return boxParent();
}

void QtDialogs::setBoxOwner(QObject* owner)
{
    m_boxOwner = qobject_cast<QWidget*>(owner);
}

void QtDialogs::setBusyPointer(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_busyDepth;
    } else if (m_busyDepth > 0) {
        QApplication::restoreOverrideCursor();
        --m_busyDepth;
    }
}

bool LoadQtTranslations(QTranslator& translator)
{
    if (!translator.load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

} // namespace kvora
