/*
 * Collects the texts that widgets, actions, recorded dialogs and modal dialogs show, and writes
 * them as sorted UTF-8 lines for comparison with a golden file. Every route goes through Add,
 * which applies the registered replacements, escapes line breaks and tabs, and drops texts made
 * only of numbers; the set keeps each text once. Replace must come before the texts it should
 * change, because Add rewrites each text as it stores it. AddDialogs remembers how many recorded
 * entries it has taken, so later calls add only new ones.
 */
#include "TextInventory.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include <QRegularExpression>

#include <algorithm>

namespace lumo {

namespace {

// The tooltip Qt gives an action that has none of its own: its text
// without access key and ellipsis, which no menu shows.
QString defaultToolTip(const QString &text)
{
    QString stripped = text;
    // "&&" goes as a whole before single "&": "&Open..." becomes "Open".
    stripped.remove(QStringLiteral("&&")).remove(u'&');
    stripped.remove(QStringLiteral("...")).remove(u'…');
    return stripped.trimmed();
}

// The title as the window system shows it: Qt's "[*]" becomes the unsaved
// changes' mark or goes.
QString shownTitle(const QWidget *window)
{
    QString title = window->windowTitle();
    // "Datei[*]" shows as "Datei*" while modified and as "Datei" otherwise.
    title.replace(QStringLiteral("[*]"), window->isWindowModified() ? QStringLiteral("*") : QString());
    return title;
}

}

void TextInventory::Replace(const QString &machinePart, const QString &placeholder)
{
    // An empty part is skipped, because replacing an empty string would insert the placeholder
    // between every character.
    if (!machinePart.isEmpty())
        m_replacements.append({machinePart, placeholder});
}

void TextInventory::Add(const QString &text)
{
    QString shown = text;
    // Replacements run in the order they were registered, and before escaping, so a part
    // containing a line break still matches.
    for (const auto &[part, placeholder] : std::as_const(m_replacements))
        shown.replace(part, placeholder);
    // \r\n is joined first, so it becomes a single "\n" escape and not a stray \r followed by one.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Escaping keeps each text on one line of the output.
    shown.replace(u'\n', QStringLiteral("\\n"));
    shown.replace(u'\t', QStringLiteral("\\t"));
    // Numbers alone (counts, positions) are no texts to review.
    static const QRegularExpression numbersOnly(QStringLiteral("^[\\d\\s.,:]*$"));
    // The pattern also matches an empty string, so empty texts are never stored; "1.234, 5:" is
    // dropped as well.
    if (!numbersOnly.match(shown).hasMatch())
        m_texts.insert(shown);
}

void TextInventory::AddAction(const QAction *action)
{
    // Hidden entries (the recent files' empty places) show nothing.
    if (!action || action->isSeparator() || !action->isVisible())
        return;
    Add(action->text());
    // A tooltip equal to the one Qt derives from the text repeats the text: for "&Open..." with no
    // tooltip of its own, "Open" is skipped.
    if (action->toolTip() != defaultToolTip(action->text()))
        Add(action->toolTip());
    Add(action->statusTip());
    Add(action->whatsThis());
    // A submenu's widgets and actions are collected through AddWidgets.
    if (const QMenu *menu = action->menu())
        AddWidgets(menu);
}

void TextInventory::AddWidgets(const QWidget *root)
{
    if (!root)
        return;
    QList<const QWidget *> widgets{root};
    // findChildren searches all descendants. Widget visibility is not checked here, so hidden
    // widgets add their texts too; only actions are filtered.
    for (const QWidget *child : root->findChildren<QWidget *>())
        widgets.append(child);
    for (const QWidget *w : std::as_const(widgets)) {
        if (w->isWindow())
            Add(shownTitle(w));
        Add(w->toolTip());
        Add(w->statusTip());
        Add(w->whatsThis());
        Add(w->accessibleName());
        Add(w->accessibleDescription());
        for (const QAction *action : w->actions())
            AddAction(action);
        // The casts are not exclusive: a QSpinBox passes both spin box checks below.
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            Add(button->text());
        if (const auto *label = qobject_cast<const QLabel *>(w))
            Add(label->text());
        if (const auto *group = qobject_cast<const QGroupBox *>(w))
            Add(group->title());
        if (const auto *menu = qobject_cast<const QMenu *>(w))
            Add(menu->title());
        if (const auto *edit = qobject_cast<const QLineEdit *>(w))
            Add(edit->placeholderText());
        if (const auto *edit = qobject_cast<const QPlainTextEdit *>(w))
            Add(edit->placeholderText());
        if (const auto *edit = qobject_cast<const QTextEdit *>(w))
            Add(edit->placeholderText());
        if (const auto *spin = qobject_cast<const QSpinBox *>(w)) {
            Add(spin->prefix());
            Add(spin->suffix());
        }
        if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
            Add(spin->specialValueText());
        if (const auto *progress = qobject_cast<const QProgressDialog *>(w))
            Add(progress->labelText());
        if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                Add(combo->itemText(i));
            Add(combo->placeholderText());
        }
        if (const auto *tabs = qobject_cast<const QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                Add(tabs->tabText(i));
                Add(tabs->tabToolTip(i));
            }
        }
        // At most 200 rows of a model are read; data a model does not provide converts to an empty
        // string, which Add drops.
        if (const auto *view = qobject_cast<const QAbstractItemView *>(w); view && view->model()) {
            const QAbstractItemModel *model = view->model();
            for (int row = 0; row < qMin(model->rowCount(), 200); ++row) {
                for (int column = 0; column < model->columnCount(); ++column) {
                    const QModelIndex index = model->index(row, column);
                    for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole),
                                     int(Qt::AccessibleDescriptionRole), int(Qt::StatusTipRole)})
                        Add(model->data(index, role).toString());
                }
            }
        }
    }
}

void TextInventory::AddDialogs(RecordingDialogs &dialogs)
{
    // Starting at the counts already seen means a second call adds only dialogs recorded since the
    // first.
    for (qsizetype i = m_messagesSeen; i < dialogs.messages.size(); ++i) {
        Add(dialogs.messages.at(i).title);
        Add(dialogs.messages.at(i).text);
    }
    m_messagesSeen = dialogs.messages.size();
    for (qsizetype i = m_fileDialogsSeen; i < dialogs.fileDialogs.size(); ++i) {
        Add(dialogs.fileDialogs.at(i).title);
        for (const QString &filter : dialogs.fileDialogs.at(i).filters)
            Add(filter);
    }
    m_fileDialogsSeen = dialogs.fileDialogs.size();
}

// step is expected to open a modal dialog that runs its own event loop; the 10 ms timer fires
// inside that loop. The first visible modal QDialog is collected and handed to close, which must
// end it so that step can return. The result is false when no such dialog appeared.
bool TextInventory::AddModalDialog(const std::function<void()> &step, const std::function<void(QDialog &)> &close)
{
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || seen || !dialog->isVisible())
            return;
        // seen and the stop keep a still-visible dialog from being handled twice.
        seen = true;
        poll.stop();
        AddWidgets(dialog);
        close(*dialog);
    });
    poll.start(10);
    step();
    // Stops the timer in the case where no dialog appeared and the timer is still running.
    poll.stop();
    return seen;
}

QByteArray TextInventory::Lines() const
{
    QStringList texts(m_texts.begin(), m_texts.end());
    // Sorting gives a stable order; QString compares by UTF-16 code units.
    std::sort(texts.begin(), texts.end());
    QByteArray out;
    for (const QString &text : std::as_const(texts))
        out += text.toUtf8() + '\n';
    return out;
}

} // namespace lumo
