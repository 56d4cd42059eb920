#pragma once

#include "RecordingDialogs.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QDialog;
class QWidget;

namespace lumo {

// Every text a person can see or hear in a program's windows, gathered as
// they show it: window titles, captions, labels, tooltips, accessible names
// and descriptions, placeholder texts, list and menu entries, and the
// message boxes and file dialogs the program asked for. The list is sorted
// and holds each text once, line breaks written "\n", so that a change of
// any text shows as one changed line against the reviewed list. What a
// teacher typed (field contents) is not the program's text and stays out.
class TextInventory
{
public:
    // Parts of texts that depend on the machine (the test's folder) are
    // written as the placeholder instead.
    void Replace(const QString &machinePart, const QString &placeholder);

    void Add(const QString &text);
    // The widget and everything inside it, shown or hidden.
    void AddWidgets(const QWidget *root);
    void AddAction(const QAction *action);
    // The messages and file dialogs recorded since the last call.
    void AddDialogs(RecordingDialogs &dialogs);

    // Runs a step that opens a modal dialog, takes the dialog's texts while
    // it is open and hands it to close (which accepts or rejects it).
    // Whether a dialog opened.
    bool AddModalDialog(const std::function<void()> &step, const std::function<void(QDialog &)> &close);

    // One text a line, sorted, UTF-8.
    QByteArray Lines() const;

private:
    QSet<QString> m_texts;
    QList<std::pair<QString, QString>> m_replacements;
    qsizetype m_messagesSeen = 0;
    qsizetype m_fileDialogsSeen = 0;
};

} // namespace lumo
