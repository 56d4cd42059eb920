/*
 * Implements the UserDialogs calls with Qt widgets. message builds a QMessageBox with German
 * buttons and maps the clicked button back to an Answer. openFile and saveFile set up a
 * QFileDialog through shared helpers and return the chosen path, or an empty string on cancel.
 * Each dialog is parented to the active window, which may be null. Install registers a single
 * static instance and skips platforms without a screen.
 */
#include "gui/WidgetDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace lumo {

namespace {

QMessageBox::Icon toIcon(UserDialogs::Icon icon)
{
    switch (icon) {
    case UserDialogs::Icon::Information: return QMessageBox::Information;
    case UserDialogs::Icon::Question: return QMessageBox::Question;
    case UserDialogs::Icon::Warning: return QMessageBox::Warning;
    case UserDialogs::Icon::Critical: return QMessageBox::Critical;
    // None breaks out to the NoIcon return below, which also catches any value outside the listed
    // cases.
    case UserDialogs::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonChoice
{
    UserDialogs::Answer answer;
    const char16_t *text;
    QMessageBox::ButtonRole role;
};

// A Buttons value outside the four cases falls back to OK alone.
QList<ButtonChoice> buttonsOf(UserDialogs::Buttons buttons)
{
    using A = UserDialogs::Answer;
    // Every button has an access key, so Alt and a letter answers.
    const ButtonChoice ok{A::Ok, u"&OK", QMessageBox::AcceptRole};
    const ButtonChoice cancel{A::Cancel, u"&Abbrechen", QMessageBox::RejectRole};
    const ButtonChoice yes{A::Yes, u"&Ja", QMessageBox::YesRole};
    const ButtonChoice no{A::No, u"&Nein", QMessageBox::NoRole};
    switch (buttons) {
    case UserDialogs::Buttons::Ok: return {ok};
    case UserDialogs::Buttons::OkCancel: return {ok, cancel};
    case UserDialogs::Buttons::YesNo: return {yes, no};
    case UserDialogs::Buttons::YesNoCancel: return {yes, no, cancel};
    }
    return {ok};
}

// Only "\r\n" pairs become "\n"; a lone "\r" is left as it is.
QString displayText(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

QWidget *ownerWindow()
{
    return QApplication::activeWindow();
}

void prepare(QFileDialog &dialog, const UserDialogs::FileRequest &request)
{
    dialog.setWindowTitle(request.title);
    if (!request.initialDir.isEmpty())
        dialog.setDirectory(request.initialDir);
    const QStringList filters = WidgetDialogs::NameFilters(request.types);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(WidgetDialogs::InitialFilter(request));
    }
}

// Both a cancelled dialog and an accepted dialog with no selection give an empty string.
QString chosenFile(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}

}

UserDialogs::Answer WidgetDialogs::message(const QString &text, const QString &title, Icon icon,
                                           Buttons buttons, Answer defaultAnswer)
{
    QMessageBox box(ownerWindow());
    box.setWindowTitle(title);
    box.setText(displayText(text));
    box.setIcon(toIcon(icon));
    const QList<ButtonChoice> choices = buttonsOf(buttons);
    QList<QPair<QAbstractButton *, Answer>> made;
    for (const ButtonChoice &choice : choices) {
        QPushButton *button = box.addButton(QString::fromUtf16(choice.text), choice.role);
        made.append({button, choice.answer});
        // If defaultAnswer matches none of the buttons made, no button is set as the default.
        if (choice.answer == defaultAnswer)
            box.setDefaultButton(button);
    }
    // Escape or the close button count as Cancel where there is one, else as
    // No: closing a question never agrees to it.
    Answer escapeAnswer = Answer::Ok;
    // Example: YesNoCancel escapes as Cancel, YesNo escapes as No, and Ok escapes as Ok.
    if (buttons == Buttons::YesNo)
        escapeAnswer = Answer::No;
    else if (buttons != Buttons::Ok)
        escapeAnswer = Answer::Cancel;
    for (const auto &[button, answer] : made) {
        if (answer == escapeAnswer)
            box.setEscapeButton(button);
    }
    box.exec();
    // After Escape or the close button, clickedButton is the escape button, so the loop finds it;
    // the final return covers a null result.
    QAbstractButton *clicked = box.clickedButton();
    for (const auto &[button, answer] : made) {
        if (button == clicked)
            return answer;
    }
    return escapeAnswer;
}

QString WidgetDialogs::openFile(const FileRequest &request)
{
    QFileDialog dialog(ownerWindow());
    prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

QString WidgetDialogs::saveFile(const FileRequest &request)
{
    QFileDialog dialog(ownerWindow());
    prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The callers ask before overwriting themselves.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    return chosenFile(dialog);
}

void WidgetDialogs::Install()
{
    const QString platform = QGuiApplication::platformName();
    // Returns before setInstance, so the widget dialogs are never registered on these platforms.
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    // A function-local static lives until the process ends, so the pointer given to setInstance
    // stays valid; repeated calls register the same object.
    static WidgetDialogs dialogs;
    UserDialogs::setInstance(&dialogs);
}

QString WidgetDialogs::NameFilter(const FileType &type)
{
    QStringList patterns;
    // Example: the pattern "*.lumocalc; *.lcx;" gives "*.lumocalc *.lcx", because empty parts are
    // skipped and blanks around each part are trimmed.
    for (const QString &part : type.pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        if (!pattern.isEmpty())
            patterns.append(pattern);
    }
    return type.description + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QStringList WidgetDialogs::NameFilters(const QList<FileType> &types)
{
    QStringList filters;
    for (const FileType &type : types)
        filters.append(NameFilter(type));
    return filters;
}

QString WidgetDialogs::InitialFilter(const FileRequest &request)
{
    if (request.types.isEmpty())
        return {};
    // filterIndex counts from 1; with three types, an index of 0 or 4 both select the first type's
    // filter.
    int index = request.filterIndex;
    if (index < 1 || index > request.types.size())
        index = 1;
    return NameFilter(request.types.at(index - 1));
}

} // namespace lumo
