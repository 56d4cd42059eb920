#pragma once

#include "platform/UserDialogs.h"

namespace lumo {

// Message boxes and file dialogs with widgets, German button texts.
class WidgetDialogs final : public UserDialogs
{
public:
    Answer message(const QString &text, const QString &title, Icon icon,
                   Buttons buttons = Buttons::Ok, Answer defaultAnswer = Answer::Ok) override;
    QString openFile(const FileRequest &request) override;
    QString saveFile(const FileRequest &request) override;

    // Installs the widget dialogs for the program, except on a platform
    // without a screen ("offscreen", "minimal"), where nobody could answer:
    // there questions keep their default answers and notices go to standard
    // error.
    static void Install();

    // "LumoCalc Datei (*.lumocalc)"; patterns separated by ";" become
    // separated by blanks, as the dialog expects.
    static QString NameFilter(const FileType &type);
    static QStringList NameFilters(const QList<FileType> &types);
    // The filter selected at first: FilterIndex counted from 1, below 1 or
    // past the end taken as the first.
    static QString InitialFilter(const FileRequest &request);
};

} // namespace lumo
