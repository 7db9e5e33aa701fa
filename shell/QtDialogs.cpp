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

namespace {

// The window a box or dialog stands over: the one its request names, otherwise the active one.
QWidget* ownerWindow(QObject* owner)
{
    if (auto* widget = qobject_cast<QWidget*>(owner))
        return widget;
    return QApplication::activeWindow();
}

BoxAnswer askText(QWidget* parent, const BoxRequest& request, const QString& defaultText,
                  QLineEdit::EchoMode echo)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(request.title.isEmpty() ? AppTitle : request.title);
    dialog.setLabelText(request.text);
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
        return {};
    return {true, dialog.textValue()};
}

} // namespace

BoxAnswer QtDialogs::ask(const BoxRequest& request)
{
    QWidget* parent = ownerWindow(request.owner);
    switch (request.kind) {
    case BoxRequest::Kind::Message:
        execAnswerable(*makeBox(request.text, request.icon, request.title, Buttons::Ok,
                                DefaultButton::Yes, parent));
        return {true, {}};
    case BoxRequest::Kind::Question:
        return {execAnswerable(*makeBox(request.text, request.icon, request.title, Buttons::YesNo,
                                        request.defaultButton, parent)) == QMessageBox::Yes,
                {}};
    case BoxRequest::Kind::RetryCancel:
        return {execAnswerable(*makeBox(request.text, request.icon, request.title,
                                        Buttons::RetryCancel, DefaultButton::Yes, parent)) ==
                    QMessageBox::Retry,
                {}};
    case BoxRequest::Kind::Input:
        return askText(parent, request, request.defaultText, QLineEdit::Normal);
    case BoxRequest::Kind::Password:
        return askText(parent, request, QString(), QLineEdit::Password);
    }
    return {};
}

QString QtDialogs::chooseFile(const FileRequest& request)
{
    const bool opening = request.purpose == FileRequest::Purpose::Open;
    if (opening)
        m_lastFolder = request.initialFolder;
    // Qt's own dialog, so that it speaks the program's language whatever the desktop is.
    QFileDialog dialog(ownerWindow(request.owner), request.title, m_lastFolder, request.filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(opening ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // An open dialog takes a name that does not exist, as the caller asks whether it exists; a
    // save dialog leaves the question about overwriting to the caller as well.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!opening)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.defaultName.isEmpty())
        dialog.selectFile(request.defaultName);
    if (execAnswerable(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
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
